// Windows built in code from the check box, radio button, list box, combo box and
// progress bar kinds, on the headless backend: controls put on a form with their
// kind's defaults, input sent through the window, pixels read from what it presented.
#pragma once

#include <memory>
#include <string>

#include "tests/toolkit/form_fixture.h"

namespace vesk::test {

class KindsTest : public FormTest {
protected:
    // A control of kind T on parent at r, with its caption.
    template <typename T>
    T& put(TWinControl& parent, Rect r, std::string caption = {}, std::string name = {}) {
        auto c = std::make_unique<T>();
        T& ref = *c;
        ref.set_name(std::move(name));
        ref.set_bounds(r);
        if (!caption.empty()) ref.set_caption(std::move(caption));
        parent.add_child(std::move(c));
        return ref;
    }

    // A shown window in the face colour, as the windows of the program are.
    std::unique_ptr<TForm> shown_form(Rect bounds = {100, 100, 240, 160}) {
        auto f = make_form(BorderStyle::bsNone, bounds);
        f->set_color(Color::system(SysColor::BtnFace));
        return f;
    }

    // Position p in control c's coordinates, as the window's surface sees it.
    Point at(const TControl& c, Point p) const { return c.surface_origin() + p; }
    // The presented pixel at p in control c's coordinates.
    Rgb pixel_of(const TControl& c, Point p) const {
        return Rgb::from_packed(backend.pixel(c.form()->native_id(), at(c, p).x, at(c, p).y));
    }
    Rgb sys(SysColor role) const { return ui.colors[role]; }
};

}  // namespace vesk::test
