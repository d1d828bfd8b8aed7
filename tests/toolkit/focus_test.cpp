// The tab sequence, Tab and arrow navigation, first focus and its return on
// reactivation, and what a click does to the focus.
#include <string>

#include "tests/toolkit/form_fixture.h"

namespace vesk::test {
namespace {

// These tests build a form from boxes, groups and patches, show it, queue keys or clicks on the
// headless backend, drain the queue with run_until_idle and then compare the name of the focused
// control. Queued input shows its effect only after the drain, while direct calls such as
// set_focus or set_visible act at once and are checked straight away. Whole sequences are joined
// into one string of names, so a single comparison covers both members and order.
class FocusTest : public FormTest {
protected:
    std::string names(const std::vector<TWinControl*>& list) {
        std::string s;
        for (const TWinControl* w : list) s += (s.empty() ? "" : " ") + w->name();
        return s;
    }
    // Reports the control the form remembers, which it keeps even while its window is inactive;
    // has_focus() is the check for really holding the focus.
    std::string focused(const TForm& f) { return f.focused_control() ? f.focused_control()->name() : "none"; }
    void press_tab(const TForm& f, bool shift = false) {
        backend.key(f.native_id(), Key::Tab, {.shift = shift});
        run_until_idle();
    }
};

struct TabOrderCase {
    const char* name;
    bool while_building;
    // Read by the index of the box, so each case needs four entries.
    std::vector<int> orders;  // set on A, B, C, D in turn; -1 sets nothing
    const char* sequence;
};

TEST_F(FocusTest, StoredTabOrderPlacesControlsAndIgnoresValuesPastTheEnd) {
    const TabOrderCase cases[] = {
        {"creation order", true, {-1, -1, -1, -1}, "A B C D"},
        {"reversed", true, {3, 2, 1, 0}, "D C B A"},
        {"value past the end takes a free place", true, {9, 0, -1, 1}, "B D C A"},
        {"two claim one place: the first wins", true, {1, 1, 0, 2}, "C A D B"},
        {"moved later: to the front", false, {-1, -1, -1, 0}, "D A B C"},
        {"moved later: to the end", false, {3, -1, -1, -1}, "B C D A"},
        {"moved later: past the end is ignored", false, {-1, 4, -1, -1}, "A B C D"},
        {"moved later: negative is ignored", false, {-1, -1, -1, -2}, "A B C D"},
    };
    // Worked case {9, 0, -1, 1}: B takes place 0 and D place 1. A's 9 lies past the last place, 3,
    // and C stores nothing, so the two share what is left, C at 2 and A at 3.
    for (const TabOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = make_form();
        if (c.while_building) f->begin_build();
        std::vector<Box*> boxes;
        for (const char* n : {"A", "B", "C", "D"}) boxes.push_back(&add<Box>(*f, {0, 0, 10, 10}, {}, n));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (c.orders[i] != -1) boxes[i]->set_tab_order(c.orders[i]);
        // Orders set during the build are wishes that sort_tab_list settles together. Outside a
        // build each call moves its control at once, which is why those cases set just one order.
        if (c.while_building) {
            f->sort_tab_list();
            f->end_build();
        }
        EXPECT_EQ(names(f->tab_list()), c.sequence);
        // The order read back is the place really held, not the number asked for: the A that asked
        // for 9 reports 3.
        for (std::size_t i = 0; i < f->tab_list().size(); ++i) EXPECT_EQ(f->tab_list()[i]->tab_order(), int(i));
    }
}

// A: box; G: group holding G1 and G2, whose stored order puts G2 first; B: box.
TEST_F(FocusTest, SequenceWalksIntoContainersAndTabWrapsBothWays) {
    auto f = make_form();
    f->begin_build();
    add<Box>(*f, {0, 0, 20, 20}, {}, "A");
    Group& g = add<Group>(*f, {30, 0, 100, 100}, {}, "G");
    add<Box>(g, {5, 5, 20, 20}, {}, "G1").set_tab_order(1);
    add<Box>(g, {5, 40, 20, 20}, {}, "G2").set_tab_order(0);
    add<Box>(*f, {0, 40, 20, 20}, {}, "B");
    f->sort_tab_list();
    // G1 and G2 are in the group's own list, not in the form's, so the group is sorted separately.
    g.sort_tab_list();
    f->end_build();
    // The group is listed although it refuses the focus; skipping it is left to the navigation.
    EXPECT_EQ(names(f->tab_sequence()), "A G G2 G1 B");

    f->show();
    run_until_idle();
    EXPECT_EQ(focused(*f), "A");
    std::string forward;
    for (int i = 0; i < 4; ++i) {
        press_tab(*f);
        forward += focused(*f) + " ";
    }
    EXPECT_EQ(forward, "G2 G1 B A ");  // the group itself is skipped; B wraps to A
    // The forward walk ended on A, so the first Shift+Tab wraps from the first stop to the last.
    std::string backward;
    for (int i = 0; i < 4; ++i) {
        press_tab(*f, true);
        backward += focused(*f) + " ";
    }
    EXPECT_EQ(backward, "B G1 G2 A ");
}

TEST_F(FocusTest, TabWithCtrlOrAltOrInAControlThatTakesTabDoesNotMove) {
    auto f = make_form();
    Box& a = add<Box>(*f, {0, 0, 20, 20}, {}, "A");
    add<Box>(*f, {0, 30, 20, 20}, {}, "B");
    f->show();
    run_until_idle();
    backend.key(f->native_id(), Key::Tab, {.ctrl = true});
    backend.key(f->native_id(), Key::Tab, {.alt = true});
    run_until_idle();
    EXPECT_EQ(focused(*f), "A");
    EXPECT_EQ(a.count(EventType::KeyDown), 2);  // they reach the control instead

    // Box returns this flag from wants_tab(), so even a plain Tab now arrives as a key press, the
    // third one counted.
    a.uses_tab = true;
    press_tab(*f);
    EXPECT_EQ(focused(*f), "A");
    EXPECT_EQ(a.count(EventType::KeyDown), 3);
}

TEST_F(FocusTest, TheTextOfAKeyThatNavigationTookGoesNowhere) {
    auto f = make_form();
    add<Box>(*f, {0, 0, 20, 20}, {}, "A");
    Box& b = add<Box>(*f, {0, 30, 20, 20}, {}, "B");
    f->show();
    run_until_idle();
    const WindowId id = f->native_id();
    // The text event is built by hand so that it can be queued between the press and the release
    // of Tab. By then the focus is already on B, which would receive the tab character if it were
    // not dropped.
    Event tab_text;
    tab_text.type = EventType::TextInput;
    tab_text.window = id;
    tab_text.text = "\t";
    backend.key_down(id, Key::Tab);
    backend.push(tab_text);
    backend.key_up(id, Key::Tab);
    backend.type_text(id, "x");
    run_until_idle();
    EXPECT_EQ(focused(*f), "B");
    EXPECT_EQ(b.count(EventType::TextInput), 1);  // the "x" only
    // One release is Tab's own, which reaches B because the focus moved on the press; the other
    // comes with the typed "x".
    EXPECT_EQ(b.count(EventType::KeyUp), 2);
}

TEST_F(FocusTest, ArrowsMoveAmongFocusableSiblingsTabStopOrNot) {
    auto f = make_form();
    add<Box>(*f, {0, 100, 20, 20}, {}, "Outside");
    Group& g = add<Group>(*f, {30, 0, 150, 100}, {}, "G");
    Box& x = add<Box>(g, {0, 0, 20, 20}, {}, "X");
    Box& y = add<Box>(g, {30, 0, 20, 20}, {}, "Y");
    Box& hidden = add<Box>(g, {60, 0, 20, 20}, {}, "Hidden");
    add<Box>(g, {90, 0, 20, 20}, {}, "Z");
    y.set_tab_stop(false);
    hidden.set_visible(false);
    f->show();
    // Arrows start from the focused control, so X is focused by hand; Outside comes first in the
    // tab order.
    x.set_focus();
    run_until_idle();

    struct Step { Key key; const char* after; };
    const Step steps[] = {
        {Key::Right, "Y"},  // not a tab stop, still reached by arrows
        {Key::Down, "Z"},   // the hidden sibling is skipped
        {Key::Right, "X"},  // wraps at the end, never leaving the group
        {Key::Left, "Z"},   // wraps at the start
        {Key::Up, "Y"},
    };
    // The steps build on each other, X to Y, Z, X, Z and back to Y, which leaves Y focused for the
    // check below.
    for (const Step& s : steps) {
        backend.key(f->native_id(), s.key);
        run_until_idle();
        EXPECT_EQ(focused(*f), s.after);
    }

    // A control that uses the arrow keys itself keeps them.
    y.uses_arrows = true;
    backend.key(f->native_id(), Key::Right);
    run_until_idle();
    EXPECT_EQ(focused(*f), "Y");
    EXPECT_EQ(y.last(EventType::KeyDown) != nullptr, true);
}

TEST_F(FocusTest, HiddenAndDisabledControlsNeverTakeTheFocus) {
    auto f = make_form();
    Box& a = add<Box>(*f, {0, 0, 20, 20}, {}, "A");
    Box& b = add<Box>(*f, {0, 30, 20, 20}, {}, "B");
    Box& c = add<Box>(*f, {0, 60, 20, 20}, {}, "C");
    Group& g = add<Group>(*f, {50, 0, 100, 100}, {}, "G");
    Box& inner = add<Box>(g, {0, 0, 20, 20}, {}, "Inner");
    b.set_enabled(false);
    g.set_visible(false);
    f->show();
    run_until_idle();

    press_tab(*f);
    EXPECT_EQ(focused(*f), "C");  // B is disabled
    press_tab(*f);
    EXPECT_EQ(focused(*f), "A");  // Inner lies in a hidden group
    EXPECT_FALSE(b.set_focus());
    EXPECT_FALSE(inner.set_focus());
    EXPECT_EQ(focused(*f), "A");

    // Hiding or disabling the focused control moves the focus on.
    a.set_visible(false);
    // Checked without draining the queue: the focus leaves within the call that hides the control.
    EXPECT_EQ(focused(*f), "C");
    EXPECT_EQ(a.last(EventType::FocusOut) != nullptr, true);
    c.set_enabled(false);
    // A is hidden, B disabled and Inner inside a hidden group, so no control is left to take it.
    EXPECT_EQ(focused(*f), "none");
    EXPECT_FALSE(c.has_focus());
}

TEST_F(FocusTest, FirstActivationFocusesFirstTabStopAndLaterOnesReturnToTheLastControl) {
    auto main = make_form();
    main->set_name("Main");
    Box& a = add<Box>(*main, {0, 0, 20, 20}, {}, "A");
    Box& b = add<Box>(*main, {0, 30, 20, 20}, {}, "B");
    a.set_tab_stop(false);
    auto other = make_form();
    Box& o = add<Box>(*other, {0, 0, 20, 20}, {}, "O");
    add<Box>(*other, {0, 30, 20, 20}, {}, "P");
    other->set_active_control(other->tab_list()[1]);

    main->show();
    run_until_idle();
    EXPECT_TRUE(main->is_active());
    EXPECT_TRUE(b.has_focus());  // A is not a tab stop
    ASSERT_NE(b.last(EventType::FocusIn), nullptr);
    // The first focus enters the control (as the program would give it), not given back.
    EXPECT_EQ(b.last(EventType::FocusIn)->reason, FocusReason::Other);

    // Being no tab stop only keeps A out of the Tab walk; a direct call can still focus it.
    a.set_focus(FocusReason::Keyboard);
    other->show();  // activates the other window; the description's active control gets the focus
    run_until_idle();
    EXPECT_EQ(focused(*other), "P");
    EXPECT_EQ(o.count(EventType::FocusIn), 0);
    EXPECT_FALSE(main->is_active());
    EXPECT_FALSE(a.has_focus());
    EXPECT_EQ(main->focused_control(), &a);  // remembered while inactive
    EXPECT_EQ(a.count(EventType::FocusOut), 1);

    backend.activate_window(main->native_id());
    run_until_idle();
    EXPECT_TRUE(a.has_focus());
    // This reason lets a control tell a returned focus from a newly given one, which arrived as
    // Other above.
    EXPECT_EQ(a.last(EventType::FocusIn)->reason, FocusReason::Activation);
    EXPECT_EQ(ui.active_form, main.get());
}

TEST_F(FocusTest, PressGivesFocusBeforeItArrivesOnlyToControlsThatTakeIt) {
    auto f = make_form();
    Box& a = add<Box>(*f, {0, 0, 20, 20}, {}, "A");
    Box& b = add<Box>(*f, {30, 0, 20, 20}, {}, "B");
    Patch& label = add<Patch>(*f, {0, 30, 40, 13}, {}, "Label");
    Group& g = add<Group>(*f, {60, 0, 100, 100}, {}, "G");
    Patch& inside = add<Patch>(g, {10, 10, 20, 20}, {}, "Picture");
    f->show();
    run_until_idle();
    ASSERT_TRUE(a.has_focus());

    // The points hit, in turn, the label, bare group area, and the picture, which spans 70,10 to
    // 90,30 on the form.
    for (Point p : {Point{5, 35}, Point{100, 80}, Point{75, 15}}) {
        backend.click(f->native_id(), p);
        run_until_idle();
        EXPECT_TRUE(a.has_focus()) << p.x << "," << p.y;
    }
    EXPECT_EQ(label.count(EventType::MouseDown), 1);
    EXPECT_EQ(g.count(EventType::MouseDown), 1);
    EXPECT_EQ(inside.count(EventType::MouseDown), 1);

    backend.click(f->native_id(), {35, 5});
    run_until_idle();
    EXPECT_TRUE(b.has_focus());
    ASSERT_GE(b.heard.size(), 2u);
    // Fixed indexes work because B has heard nothing before this click; they prove that the focus
    // comes ahead of the press.
    EXPECT_EQ(b.heard[0].type, EventType::FocusIn);
    EXPECT_EQ(b.heard[0].reason, FocusReason::Mouse);
    EXPECT_EQ(b.heard[1].type, EventType::MouseDown);
    // The click at 35,5 less B's corner at 30,0.
    EXPECT_EQ(b.heard[1].pos, (Point{5, 5}));
}

}  // namespace
}  // namespace vesk::test
