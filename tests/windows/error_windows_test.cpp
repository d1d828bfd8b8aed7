// The three error message windows as built from their descriptions: fitted to
// their controls whatever the frame asks, the warning picture in its corner, the
// picture's automatic drag with the no-drop cursor, and the button as the only
// control that takes the focus.
#include "tests/windows/windows_fixture.h"

namespace vesk::test {
namespace {

class ErrorWindows : public WindowSetTest {
protected:
    struct Window {
        const char* name;
        TForm* form;
        TLabel* label;
        TImage* image;
        TButton* button;
        Size fitted;  // the client size the stored layout gives
    };
    std::vector<Window> windows() {
        return {
            {"Form5", form5.get(), form5->Label1, form5->Image1, form5->Button1, {242, 105}},
            {"Form6", form6.get(), form6->Label1, form6->Image1, form6->BitBtn1, {315, 105}},
            {"Form7", form7.get(), form7->Label1, form7->Image1, form7->BitBtn1, {240, 113}},
        };
    }
};

TEST_F(ErrorWindows, ClientFitsTheControlsAndTheFrameCannotChangeIt) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        show(*w.form);
        // The box of the controls: the label's measured right edge, the button's bottom.
        const int label_right = w.label->bounds().x + fonts().text_width(w.label->font(), w.label->caption());
        EXPECT_EQ(w.label->bounds().right(), label_right);
        EXPECT_EQ(w.label->bounds().height, 13);
        EXPECT_EQ(w.form->client_size(), (Size{label_right, w.button->bounds().bottom()}));
        EXPECT_EQ(w.form->client_size(), w.fitted);  // the font measures the texts as stored
        EXPECT_EQ(w.image->bounds(), (Rect{0, 0, 57, 89}));
        const Rect shown = native_rect(*w.form);
        EXPECT_EQ(shown.size(), w.fitted);
        EXPECT_EQ(w.form->outer_size(), (Size{w.fitted.width + 8, w.fitted.height + 27}));
        EXPECT_TRUE(backend.window(w.form->native_id()).fixed_size);
        EXPECT_FALSE(w.form->scroll_bars().horizontal() || w.form->scroll_bars().vertical());

        // Larger, smaller, maximised: the fitted size comes back.
        for (Rect asked : {Rect{shown.x, shown.y, 400, 300}, Rect{shown.x, shown.y, 100, 50},
                           Rect{0, 0, 1024, 768}}) {
            drag_frame(*w.form, asked);
            EXPECT_EQ(native_rect(*w.form).size(), w.fitted);
            EXPECT_EQ(w.form->client_size(), w.fitted);
        }
        EXPECT_EQ(native_rect(*w.form).top_left(), (Point{0, 0}));  // the move stands
    }
}

// The picture at its own size from the control's top-left corner; the rest of the
// control, and the picture's transparent pixels, show the window colour.
TEST_F(ErrorWindows, WarningPictureInTheTopLeftCornerOfItsControl) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        show(*w.form);
        render(*w.form, std::string("error_") + w.name);
        const Rgb face = role(SysColor::BtnFace);
        int painted_rows_first = -1, painted_rows_last = -1, painted_cols_last = -1;
        for (int y = 0; y < 89; ++y)
            for (int x = 0; x < 56; ++x) {  // column 56 on holds the label's first pixels
                if (pixel(*w.image, {x, y}) == face) continue;
                EXPECT_LT(x, 48) << x << "," << y;
                EXPECT_LT(y, 48) << x << "," << y;
                if (painted_rows_first < 0) painted_rows_first = y;
                painted_rows_last = y;
                painted_cols_last = std::max(painted_cols_last, x);
            }
        // The triangle's rows 4 to 46, across the image's width.
        EXPECT_EQ(painted_rows_first, 4);
        EXPECT_EQ(painted_rows_last, 46);
        EXPECT_EQ(painted_cols_last, 47);
        // Yellow inside the triangle, left of the exclamation mark.
        const Rgb inside = pixel(*w.image, {17, 34});
        EXPECT_GT(inside.r, 200);
        EXPECT_GT(inside.g, 150);
        EXPECT_LT(inside.b, 100);
    }
}

enum class DragEnd { LeftRelease, RightRelease, Escape, GrabBroken, FocusLost };

// A left press on the picture grabs the pointer with the no-drop cursor at once and
// holds it until the drag ends; nothing else happens: the focus stays on the button,
// the picture stays where it is, and the pointer returns to the arrow.
TEST_F(ErrorWindows, PictureDragsAutomaticallyWithTheNoDropCursorUntilTheDragEnds) {
    struct Case {
        const char* name;
        bool double_click;
        DragEnd end;
    };
    const Case cases[] = {
        {"left button released", false, DragEnd::LeftRelease},
        {"right button released", false, DragEnd::RightRelease},
        {"Esc", false, DragEnd::Escape},
        {"grab broken by another client", false, DragEnd::GrabBroken},
        {"window deactivated", false, DragEnd::FocusLost},
        {"double-click starts it too", true, DragEnd::LeftRelease},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build_all();
        if (c.end == DragEnd::FocusLost) show(*form1);
        TForm& f = *form5;
        show(f);
        const WindowId id = f.native_id();
        ASSERT_EQ(f.focused_control(), form5->Button1);
        const Point p = on(*form5->Image1, {20, 30});
        if (c.double_click) {
            backend.click(id, p);
            backend.press(id, p, MouseButton::Left, 2);
        } else {
            backend.press(id, p);
        }
        run_until_idle();
        EXPECT_EQ(backend.grab_window(), id);
        EXPECT_EQ(backend.grab_cursor(), CursorShape::NoDrop);
        // Moving about and over the button changes nothing; the press reaches nobody.
        backend.move(id, on(*form5->Button1, {10, 10}));
        backend.move(id, {300, 200});
        run_until_idle();
        EXPECT_EQ(backend.grab_cursor(), CursorShape::NoDrop);
        switch (c.end) {
        case DragEnd::LeftRelease: backend.release(id, p); break;
        case DragEnd::RightRelease:
            backend.press(id, p, MouseButton::Right);
            backend.release(id, p, MouseButton::Right);
            break;
        case DragEnd::Escape: backend.key(id, Key::Escape); break;
        case DragEnd::GrabBroken: backend.break_grab(); break;
        case DragEnd::FocusLost: backend.activate_window(form1->native_id()); break;
        }
        run_until_idle();
        EXPECT_EQ(backend.grab_window(), 0u);
        EXPECT_EQ(backend.grab_cursor(), CursorShape::Arrow);
        EXPECT_EQ(backend.window(id).cursor, CursorShape::Arrow);
        EXPECT_EQ(form5->Image1->bounds(), (Rect{0, 0, 57, 89}));
        EXPECT_EQ(f.focused_control(), form5->Button1);
        // Over: a press on the button works as always.
        if (c.end != DragEnd::FocusLost && c.end != DragEnd::LeftRelease) backend.release(id, p);
        run_until_idle();
        EXPECT_EQ(f.capture(), nullptr);
    }
}

TEST_F(ErrorWindows, TheButtonIsTheOnlyControlThatTakesTheFocus) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        show(*w.form);
        EXPECT_EQ(w.form->focused_control(), w.button);
        for (Key k : {Key::Tab, Key::Right, Key::Down, Key::Left}) {
            key(*w.form, k);
            EXPECT_EQ(w.form->focused_control(), w.button);
        }
        click(*w.label, {5, 5});
        click(*w.image, {50, 60});  // outside the picture: still the control, which drags
        EXPECT_EQ(w.form->focused_control(), w.button);
        // The close box hides the window; the program goes on.
        backend.close_request(w.form->native_id());
        run_until_idle();
        EXPECT_FALSE(w.form->is_visible());
        EXPECT_FALSE(ui.quit_requested);
    }
}

}  // namespace
}  // namespace vesk::test
