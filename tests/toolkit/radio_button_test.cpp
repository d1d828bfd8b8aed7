// Radio buttons: one checked per parent, the tab stop that follows the check, arrow
// keys that move and check, the pressed look, and a right-to-left reading order
// that changes nothing on this desktop.
#include "tests/toolkit/kinds_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/button.h"
#include "toolkit/group_box.h"
#include "toolkit/radio_button.h"

namespace vesk::test {
namespace {

class RadioButtonTest : public KindsTest {
protected:
    // Two radio buttons on the window (as on the update settings window: they
    // overlap by one row), a third in a group box, and a push button after them.
    void build() {
        m_form = shown_form({50, 50, 300, 200});
        a = &put<TRadioButton>(*m_form, {16, 64, 113, 17}, "Сервер", "A");
        b = &put<TRadioButton>(*m_form, {16, 80, 113, 17}, "Из файла", "B");
        auto& group = put<TGroupBox>(*m_form, {150, 10, 120, 60}, "G", "G");
        c = &put<TRadioButton>(group, {8, 16, 100, 17}, "C", "C");
        button = &put<TButton>(*m_form, {16, 120, 75, 25}, "OK", "Button");
        show(*m_form);
    }
    TForm& form() { return *m_form; }
    std::string checked() const {
        std::string s;
        for (const TRadioButton* r : {a, b, c})
            if (r->checked()) s += r->name();
        return s.empty() ? "none" : s;
    }
    std::string focused() const { return m_form->focused_control() ? m_form->focused_control()->name() : "none"; }

    TRadioButton* a = nullptr;
    TRadioButton* b = nullptr;
    TRadioButton* c = nullptr;
    TButton* button = nullptr;

private:
    std::unique_ptr<TForm> m_form;
};

TEST_F(RadioButtonTest, CheckingOneClearsItsSiblingsOnly) {
    build();
    EXPECT_EQ(checked(), "none");
    EXPECT_FALSE(a->tab_stop());
    EXPECT_FALSE(b->tab_stop());
    click(*b, {40, 8});
    EXPECT_EQ(checked(), "B");
    click(*c, {40, 8});
    EXPECT_EQ(checked(), "BC");  // another parent: another group
    click(*a, {40, 8});
    EXPECT_EQ(checked(), "AC");
    EXPECT_TRUE(a->tab_stop());
    EXPECT_FALSE(b->tab_stop());
    click(*a, {40, 8});
    EXPECT_EQ(checked(), "AC");  // clicking the checked one keeps it
    // The row where B lies over A belongs to B: a press there goes to B.
    click(*a, {40, 16});
    EXPECT_EQ(checked(), "BC");
    // Set from code, as a description does.
    a->set_checked(true);
    EXPECT_EQ(checked(), "AC");
    a->set_checked(false);
    EXPECT_EQ(checked(), "C");
    EXPECT_FALSE(a->tab_stop());
}

// A screen reader hears which one is checked: the state on that one only, each change
// as it happens (the one checked, then the sibling it clears), and its click checks as
// the user's does.
TEST_F(RadioButtonTest, AScreenReaderHearsWhichOneIsChecked) {
    build();
    ToolkitAccessTree tree{ui, [this] { return std::vector<TForm*>{&form()}; }};
    struct Heard : AccessListener {
        const AccessTree* tree = nullptr;
        std::vector<std::string> lines;
        void on_access_event(const AccessEvent& e) override {
            if (e.kind == AccessEventKind::StateChanged && (e.state & kStateChecked))
                lines.push_back(tree->control_name(e.node) + (e.on ? " on" : " off"));
        }
        void tree_detached() override {}
    } heard;
    heard.tree = &tree;
    ui.access_listener = &heard;
    auto checked_in_tree = [&] {
        std::string s;
        for (const TRadioButton* r : {a, b, c})
            if (tree.states(access_node(*r)) & kStateChecked) s += r->name();
        return s.empty() ? "none" : s;
    };
    EXPECT_EQ(tree.role(access_node(*a)), AccessRole::RadioButton);
    EXPECT_EQ(checked_in_tree(), "none");
    click(*b, {40, 8});
    EXPECT_EQ(checked_in_tree(), "B");
    ASSERT_TRUE(tree.do_action(access_node(*a), 0));
    EXPECT_EQ(checked_in_tree(), "A");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"B on", "A on", "B off"}));
    ui.access_listener = nullptr;
}

TEST_F(RadioButtonTest, TabPassesOverUncheckedButtonsAndArrowsMoveAndCheck) {
    build();
    // Neither A nor B is a tab stop; C is not either: the button is the first one.
    EXPECT_EQ(focused(), "Button");
    key(form(), Key::Tab);
    EXPECT_EQ(focused(), "Button");
    // Arrows from the button go to its siblings, tab stop or not, and check them.
    key(form(), Key::Up);
    EXPECT_EQ(focused(), "B");
    EXPECT_EQ(checked(), "B");
    key(form(), Key::Up);
    EXPECT_EQ(focused(), "A");
    EXPECT_EQ(checked(), "A");
    // Now A is a tab stop: Tab from the button reaches it.
    key(form(), Key::Tab);
    EXPECT_EQ(focused(), "Button");
    key(form(), Key::Tab);
    EXPECT_EQ(focused(), "A");
    // Space on the checked one keeps it; a press gives the focus without checking
    // until the release.
    type(form(), " ");
    EXPECT_EQ(checked(), "A");
    backend.press(form().native_id(), at(*b, {40, 8}));
    run_until_idle();
    EXPECT_EQ(focused(), "B");
    EXPECT_EQ(checked(), "A");
    EXPECT_TRUE(b->is_drawn_pressed());
    backend.release(form().native_id(), at(*b, {40, 8}));
    run_until_idle();
    EXPECT_EQ(checked(), "B");
}

TEST_F(RadioButtonTest, GlyphCaptionAndPressedLook) {
    build();
    const GlyphCaptionLayout l = a->layout();
    EXPECT_EQ(l.glyph, (Point{0, 2}));
    EXPECT_EQ(l.text, (Point{17, 2}));
    // The inside of the circle: window colour, face colour while held, and the dot
    // in the window text colour once checked.
    const Point centre{6, 2 + 6};
    EXPECT_EQ(pixel_of(*a, {6, 2 + 3}), sys(SysColor::Window));
    backend.press(form().native_id(), at(*a, {40, 8}));
    run_until_idle();
    EXPECT_EQ(pixel_of(*a, {6, 2 + 3}), sys(SysColor::BtnFace));
    backend.release(form().native_id(), at(*a, {40, 8}));
    run_until_idle();
    EXPECT_EQ(pixel_of(*a, {6, 2 + 3}), sys(SysColor::Window));
    EXPECT_EQ(pixel_of(*a, centre), sys(SysColor::WindowText));
    // Outside the circle's corner the face colour shows.
    EXPECT_EQ(pixel_of(*a, {0, 2}), sys(SysColor::BtnFace));
    save_png(form(), "radio_buttons");
}

TEST_F(RadioButtonTest, RightToLeftReadingOnlyLooksExactlyLikeLeftToRight) {
    auto f = shown_form();
    auto& rtl = put<TRadioButton>(*f, {16, 10, 113, 17}, "Сервер");
    rtl.set_bidi_mode(BiDiMode::bdRightToLeftReadingOnly);
    auto& ltr = put<TRadioButton>(*f, {16, 40, 113, 17}, "Сервер");
    show(*f);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 113; ++x) ASSERT_EQ(pixel_of(rtl, {x, y}), pixel_of(ltr, {x, y})) << x << "," << y;
}

}  // namespace
}  // namespace vesk::test
