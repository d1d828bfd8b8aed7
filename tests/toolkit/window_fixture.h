// One window built in code on the headless backend, for the tests of one kind of
// control: the test's build() makes the window and its controls, once before each
// test and again by fresh() for each table row that needs a window of its own.
#pragma once

#include <memory>

#include "tests/toolkit/form_fixture.h"

namespace vesk::test {

class WindowTest : public FormTest {
protected:
    void SetUp() override { build(); }
    virtual void build() = 0;

    // The window and its controls made anew; the previous ones go once the new exist.
    void fresh() { build(); }

    // For build(): a frameless window of the face colour, then its controls.
    void make_window(Rect bounds) { form = make_form(BorderStyle::bsNone, bounds); }
    template <typename T>
    T& place(Rect r) {
        auto c = std::make_unique<T>();
        T& ref = *c;
        ref.set_bounds(r);
        form->add_child(std::move(c));
        return ref;
    }

    using FormTest::ink;
    using FormTest::show;
    void show() { show(*form); }
    WindowId id() const { return form->native_id(); }
    Rgb at(int x, int y) const { return pixel(*form, x, y); }
    Rgb color(SysColor c) const { return ui.colors[c]; }
    // The bounding box of the presented pixels of colour c inside r (surface coordinates).
    Rect ink(Rect r, Rgb c) const { return ink(*form, r, c); }

    std::unique_ptr<TForm> form;
};

}  // namespace vesk::test
