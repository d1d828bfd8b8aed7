// Check boxes: what a click and Space do to the state, the pressed look while held,
// and where the box, the caption and the focus rectangle are drawn.
#include "tests/toolkit/kinds_fixture.h"
#include "toolkit/check_box.h"

namespace vesk::test {
namespace {

class CheckBoxTest : public KindsTest {};

enum class Act { Click, Space, PressMoveOutRelease, PressLeaveReturnRelease };

TEST_F(CheckBoxTest, ClickAndSpaceStepTheState) {
    struct Case {
        const char* name;
        bool allow_grayed;
        std::vector<Act> acts;
        CheckBoxState state;
        int clicks;  // of the click handler
    };
    const Case cases[] = {
        {"click ticks", false, {Act::Click}, CheckBoxState::cbChecked, 1},
        {"second click unticks", false, {Act::Click, Act::Click}, CheckBoxState::cbUnchecked, 2},
        {"space ticks", false, {Act::Space}, CheckBoxState::cbChecked, 1},
        {"space then click", false, {Act::Space, Act::Click}, CheckBoxState::cbUnchecked, 2},
        {"released outside: nothing", false, {Act::PressMoveOutRelease}, CheckBoxState::cbUnchecked, 0},
        {"left and came back: ticks", false, {Act::PressLeaveReturnRelease}, CheckBoxState::cbChecked, 1},
        {"greyed allowed: second click greys", true, {Act::Click, Act::Click}, CheckBoxState::cbGrayed, 2},
        {"greyed allowed: third click unticks", true, {Act::Click, Act::Click, Act::Click},
         CheckBoxState::cbUnchecked, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = shown_form();
        auto& box = put<TCheckBox>(*f, {8, 48, 169, 17}, "Установить по умолчанию");
        box.set_allow_grayed(c.allow_grayed);
        int clicks = 0;
        box.set_on_click([&](TComponent&) { ++clicks; });
        show(*f);
        const WindowId w = f->native_id();
        for (Act a : c.acts) {
            switch (a) {
            case Act::Click: click(box, {5, 8}); break;
            case Act::Space: type(*f, " "); break;
            case Act::PressMoveOutRelease:
                backend.press(w, at(box, {5, 8}));
                backend.move(w, at(box, {5, 30}));
                backend.release(w, at(box, {5, 30}));
                break;
            case Act::PressLeaveReturnRelease:
                backend.press(w, at(box, {5, 8}));
                backend.move(w, at(box, {200, 8}));
                backend.move(w, at(box, {100, 8}));
                backend.release(w, at(box, {100, 8}));
                break;
            }
            run_until_idle();
        }
        EXPECT_EQ(box.state(), c.state);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// The box's inside (its centre pixel is clear of the check mark) turns face-coloured
// while the button is held on the control, and only while the pointer stays on it.
TEST_F(CheckBoxTest, HeldDownTheBoxLooksPressed) {
    auto f = shown_form();
    auto& box = put<TCheckBox>(*f, {8, 48, 169, 17}, "Установить по умолчанию");
    show(*f);
    const WindowId w = f->native_id();
    const Point inside{2 + 2, 2 + 2};  // the glyph stands at (0, 2)
    EXPECT_EQ(pixel_of(box, inside), sys(SysColor::Window));
    backend.press(w, at(box, {60, 8}));
    run_until_idle();
    EXPECT_TRUE(box.is_drawn_pressed());
    EXPECT_EQ(pixel_of(box, inside), sys(SysColor::BtnFace));
    backend.move(w, at(box, {60, 40}));
    run_until_idle();
    EXPECT_EQ(pixel_of(box, inside), sys(SysColor::Window));
    backend.move(w, at(box, {60, 8}));
    backend.release(w, at(box, {60, 8}));
    run_until_idle();
    EXPECT_FALSE(box.is_drawn_pressed());
    EXPECT_EQ(pixel_of(box, inside), sys(SysColor::Window));
    EXPECT_TRUE(box.checked());
    // The mark: the third column's run reaches the bottom of the stroke.
    EXPECT_EQ(pixel_of(box, {5, 2 + 7}), sys(SysColor::WindowText));
    save_png(*f, "check_box_checked");
}

TEST_F(CheckBoxTest, BoxAtTheLeftCaptionBesideItFocusRectangleAroundTheCaption) {
    auto f = shown_form();
    auto& box = put<TCheckBox>(*f, {8, 48, 169, 17}, "Установить по умолчанию");
    show(*f);
    const GlyphCaptionLayout l = box.layout();
    EXPECT_EQ(l.glyph, (Point{0, 2}));
    EXPECT_EQ(l.text, (Point{17, 2}));
    const int width = fonts().text_width(box.font(), box.caption());
    EXPECT_EQ(l.focus, (Rect{16, 1, width + 2, 15}));
    // The box's sunken edge.
    EXPECT_EQ(pixel_of(box, {0, 2}), sys(SysColor::BtnShadow));
    EXPECT_EQ(pixel_of(box, {12, 14}), sys(SysColor::BtnHighlight));
    // Focused (the first tab stop): the rectangle's dots invert the face colour.
    ASSERT_TRUE(box.has_focus());
    const Rgb face = sys(SysColor::BtnFace);
    const Rgb inverted{std::uint8_t(255 - face.r), std::uint8_t(255 - face.g), std::uint8_t(255 - face.b)};
    EXPECT_EQ(pixel_of(box, {16, 1}), inverted);
    EXPECT_EQ(pixel_of(box, {17, 1}), face);
    EXPECT_EQ(pixel_of(box, {16 + width + 1, 15}), (width % 2 == 0 ? face : inverted));
    f->focus_control(nullptr, FocusReason::Other);
    run_until_idle();
    EXPECT_EQ(pixel_of(box, {16, 1}), face);

    box.set_alignment(Alignment::taLeftJustify);
    EXPECT_EQ(box.layout().glyph, (Point{169 - 13, 2}));
    EXPECT_FALSE(box.set_alignment(Alignment::taCenter));
}

}  // namespace
}  // namespace vesk::test
