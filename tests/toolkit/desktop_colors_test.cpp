// The desktop's colour scheme, where the backend has one: the windows are drawn in
// it, a ColorsChanged event draws them again in the new one, and in high contrast a
// fixed colour gives way to the scheme's, so text stays readable.
#include <memory>

#include "tests/toolkit/form_fixture.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"

namespace vesk::test {
namespace {

DesktopColors scheme_with(std::initializer_list<std::pair<SysColor, Rgb>> changes, bool high_contrast = false) {
    const SystemColors classic = SystemColors::classic();
    DesktopColors d;
    for (std::size_t i = 0; i < kSysColorCount; ++i) d.rgb[i] = classic[static_cast<SysColor>(i)].packed();
    for (const auto& [role, value] : changes) d.rgb[static_cast<std::size_t>(role)] = value.packed();
    d.high_contrast = high_contrast;
    return d;
}

class DesktopColorsTest : public FormTest {
protected:
    void SetUp() override {
        form = make_form(BorderStyle::bsNone, {0, 0, 200, 100});
        auto l = std::make_unique<TLabel>();
        label = l.get();
        label->set_bounds({10, 10, 100, 16});
        label->set_auto_size(false);
        label->set_caption("Внимание");
        FontSpec red = label->font();
        red.color = Color::fixed(kRed);
        label->set_font(red);
        form->add_child(std::move(l));
        auto e = std::make_unique<TEdit>();
        edit = e.get();
        edit->set_bounds({10, 40, 120, 21});
        edit->set_text("E100");
        form->add_child(std::move(e));
        show(*form);
    }
    // The scheme changes, and the window system tells the window.
    void change_scheme(const DesktopColors& d) {
        backend.set_desktop_colors(d);
        Event e;
        e.type = EventType::ColorsChanged;
        e.window = form->native_id();
        backend.push(e);
        run_until_idle();
    }
    std::unique_ptr<TForm> form;
    TLabel* label = nullptr;
    TEdit* edit = nullptr;
};

TEST_F(DesktopColorsTest, WithoutASchemeOfItsOwnTheClassicOneIsDrawn) {
    EXPECT_EQ(pixel(*form, 150, 80), SystemColors::classic()[SysColor::BtnFace]);
    EXPECT_EQ(pixel(*form, 125, 50), kWhite);
    EXPECT_FALSE(ink(*form, {10, 10, 100, 16}, kRed).is_empty());
}

TEST_F(DesktopColorsTest, AChangeOfTheSchemeDrawsTheWindowAgainInIt) {
    const Rgb face{10, 20, 30}, field{250, 240, 200}, selection{160, 0, 160};
    const DesktopColors scheme =
        scheme_with({{SysColor::BtnFace, face}, {SysColor::Window, field}, {SysColor::Highlight, selection}});
    backend.set_desktop_colors(scheme);
    run_until_idle();
    EXPECT_EQ(pixel(*form, 150, 80), SystemColors::classic()[SysColor::BtnFace]) << "read again only when told";

    change_scheme(scheme);
    EXPECT_EQ(pixel(*form, 150, 80), face);
    EXPECT_EQ(pixel(*form, 125, 50), field);
    EXPECT_FALSE(ink(*form, {12, 42, 116, 17}, selection).is_empty()) << "the focused field's selected text";
    EXPECT_FALSE(ink(*form, {10, 10, 100, 16}, kRed).is_empty()) << "a fixed colour stays outside high contrast";
}

// A high-contrast scheme (white on black): the label's fixed red gives way to the
// scheme's text colour on the face, so that nothing is drawn in a colour the user
// did not choose.
TEST_F(DesktopColorsTest, InHighContrastFixedColoursGiveWayToTheSchemes) {
    const Rgb black{0, 0, 0}, white{255, 255, 255}, yellow{255, 255, 0}, cyan{0, 255, 255};
    change_scheme(scheme_with({{SysColor::BtnFace, black}, {SysColor::BtnText, yellow}, {SysColor::Window, black},
                               {SysColor::WindowText, white}, {SysColor::Highlight, cyan}, {SysColor::HighlightText, black}},
                              true));
    EXPECT_EQ(pixel(*form, 150, 80), black);
    EXPECT_TRUE(ink(*form, {10, 10, 100, 16}, kRed).is_empty());
    EXPECT_FALSE(ink(*form, {10, 10, 100, 16}, yellow).is_empty());
    EXPECT_FALSE(ink(*form, {12, 42, 116, 17}, cyan).is_empty());
}

}  // namespace
}  // namespace vesk::test
