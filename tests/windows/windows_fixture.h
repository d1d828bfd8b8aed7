// The seven windows built from their descriptions in the program's order, on the
// headless backend, with the first as the main window; nothing shows until a test
// shows a window. Input goes through the windows (FormTest's click, key and type);
// pixels are read from what they presented, or from their surface painted afresh.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gfx/png_writer.h"
#include "tests/toolkit/form_fixture.h"
#include "builder/builder.h"
#include "windows/Unit1.h"
#include "windows/Unit23.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

namespace vesk::test {

class WindowSetTest : public FormTest {
protected:
    void SetUp() override { build_all(); }

    void build_all() {
        build(form1);
        ui.main_form = form1.get();
        build(form2);
        build(form3);
        build(form4);
        build(form5);
        build(form6);
        build(form7);
    }

    template <class T>
    void build(std::unique_ptr<T>& f) {
        f = std::make_unique<T>(ui);
        Status s = load_window(*f);
        ASSERT_TRUE(s) << s.error().to_string();
    }

    // Shown restored and active, whatever state it stores.
    void show_restored(TForm& f) {
        f.set_window_state(WindowState::wsNormal);
        show(f);
        ASSERT_TRUE(f.is_active());
    }

    // Surface coordinates of a point in a control's own coordinates.
    static Point on(const TControl& c, Point local) { return c.surface_origin() + local; }
    // The window system moves or resizes the window to `surface` (screen coordinates).
    void drag_frame(const TForm& f, Rect surface) {
        backend.user_configure(f.native_id(), surface);
        run_until_idle();
    }
    Rect native_rect(const TForm& f) const { return backend.window(f.native_id()).rect; }

    Rgb pixel(const TControl& c, Point local) const {
        const Point p = on(c, local);
        return Rgb::from_packed(backend.pixel(c.form()->native_id(), p.x, p.y));
    }
    Rgb role(SysColor c) const { return ui.colors[c]; }

    // The name of the control that holds the focus, or of the control whose part
    // holds it (a combo box's edit part, a value list editor's in-place editor).
    static std::string focus_owner(const TForm& f) {
        for (const TControl* c = f.focused_control(); c; c = c->parent())
            if (!c->name().empty()) return c->name();
        return "none";
    }

    // The whole surface painted afresh; with VESK_TEST_PNG_DIR set it also goes to
    // NAME.png there, to be looked at.
    Canvas render(const TForm& f, const std::string& name) const {
        const Size s = f.surface_size();
        Canvas canvas(s.width, s.height);
        f.paint_surface(canvas);
        if (const char* dir = std::getenv("VESK_TEST_PNG_DIR")) {
            std::string error;
            EXPECT_TRUE(write_png(std::string(dir) + "/" + name + ".png", canvas, error)) << error;
        }
        return canvas;
    }

    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<TForm7> form7;
};

}  // namespace vesk::test
