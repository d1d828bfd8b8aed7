// The control tree: values taken from the parent, input dropped for controls that
// cannot take it, hit testing by stacking order, and coordinates through parents.
#include "tests/toolkit/form_fixture.h"

namespace vesk::test {
namespace {

using ControlTest = FormTest;

// A container whose children start inside a frame, as a panel with a border.
class Framed : public Group {
public:
    Point client_origin() const override { return {2, 15}; }
    Rect client_rect() const override { return {2, 15, bounds().width - 4, bounds().height - 17}; }
};

TEST_F(ControlTest, ParentValuesAreFollowedUntilAControlSetsItsOwn) {
    auto f = make_form();
    Group& g = add<Group>(*f, {0, 0, 100, 100});
    Patch& inner = add<Patch>(g, {0, 0, 10, 10});
    Patch& own = add<Patch>(g, {0, 20, 10, 10});
    FontSpec arial{.name = "Arial", .height = -24, .style = 1};
    own.set_font(arial);
    own.set_color(Color::fixed(kRed));
    own.set_bidi_mode(BiDiMode::bdRightToLeftReadingOnly);
    EXPECT_FALSE(own.parent_font());
    EXPECT_FALSE(own.parent_color());
    EXPECT_FALSE(own.parent_bidi_mode());
    // Attached controls took the window's values.
    EXPECT_EQ(inner.color(), Color::system(SysColor::BtnFace));

    FontSpec bold;
    bold.style = static_cast<std::uint8_t>(FontStyle::Bold);
    f->set_font(bold);
    f->set_color(Color::system(SysColor::Window));
    f->set_bidi_mode(BiDiMode::bdRightToLeft);
    f->set_show_hint(true);
    // Two levels down, through the group, which follows the window.
    EXPECT_EQ(g.font(), bold);
    EXPECT_EQ(inner.font(), bold);
    EXPECT_EQ(inner.color(), Color::system(SysColor::Window));
    EXPECT_EQ(inner.bidi_mode(), BiDiMode::bdRightToLeft);
    EXPECT_TRUE(inner.show_hint());
    EXPECT_EQ(own.font(), arial);
    EXPECT_EQ(own.color(), Color::fixed(kRed));
    EXPECT_EQ(own.bidi_mode(), BiDiMode::bdRightToLeftReadingOnly);

    // Turning the flag on again takes the parent's value at once.
    own.set_parent_font(true);
    own.set_parent_color(true);
    EXPECT_EQ(own.font(), bold);
    EXPECT_EQ(own.color(), Color::system(SysColor::Window));

    // A group with a font of its own passes that on instead.
    g.set_font(arial);
    EXPECT_EQ(inner.font(), arial);
    f->set_font(FontSpec{});
    EXPECT_EQ(inner.font(), arial);
}

// A container filled before it is added: its controls learn the window with it, and
// a repaint they ask for reaches the window two levels up.
TEST_F(ControlTest, ControlsAddedWithTheirParentLearnItsWindow) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 100, 80});
    EXPECT_EQ(f->form(), f.get());
    auto group = std::make_unique<Group>();
    Group& g = *group;
    g.set_bounds({10, 10, 50, 50});
    Patch& inner = add<Patch>(g, {5, 5, 10, 10}, kBlue);
    EXPECT_EQ(inner.form(), nullptr);
    EXPECT_EQ(inner.ui(), nullptr);
    inner.invalidate();  // on no window yet: nothing to repaint
    f->add_child(std::move(group));
    EXPECT_EQ(g.form(), f.get());
    EXPECT_EQ(inner.form(), f.get());
    EXPECT_EQ(inner.ui(), &ui);

    f->show();
    run_until_idle();
    EXPECT_EQ(pixel(*f, 15, 15), kBlue);
    inner.fill = kGreen;
    inner.invalidate();
    run_until_idle();
    EXPECT_EQ(pixel(*f, 15, 15), kGreen);
}

TEST_F(ControlTest, InputReachesOnlyControlsThatCanTakeIt) {
    auto f = make_form();
    Group& g = add<Group>(*f, {0, 0, 100, 100});
    Box& b = add<Box>(g, {0, 0, 10, 10});
    f->show();
    Event down;
    down.type = EventType::MouseDown;
    Event key;
    key.type = EventType::KeyDown;
    Event expose;
    expose.type = EventType::Expose;

    struct Case { const char* name; bool box_visible, box_enabled, group_enabled, window_visible; bool input; };
    const Case cases[] = {
        {"showing and enabled", true, true, true, true, true},
        {"hidden", false, true, true, true, false},
        {"disabled", true, false, true, true, false},
        {"parent disabled", true, true, false, true, false},
        {"window hidden", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.set_visible(c.box_visible);
        b.set_enabled(c.box_enabled);
        g.set_enabled(c.group_enabled);
        c.window_visible ? f->show() : f->hide();
        b.heard.clear();
        EXPECT_EQ(b.dispatch(down), c.input);
        EXPECT_EQ(b.dispatch(key), c.input);
        EXPECT_TRUE(b.dispatch(expose));  // not input: always delivered
        EXPECT_EQ(b.can_take_input(), c.input);
        EXPECT_EQ(b.can_focus(), c.input);
        b.set_visible(true);
        b.set_enabled(true);
        g.set_enabled(true);
        f->show();
    }
    EXPECT_FALSE(g.can_focus());  // a container that never takes the focus
}

TEST_F(ControlTest, HitTestFollowsStackingAndFindsTheDeepestControl) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 200, 200});
    Patch& under = add<Patch>(*f, {0, 0, 100, 100});
    Framed& panel = add<Framed>(*f, {50, 50, 100, 100});
    Patch& later_patch = add<Patch>(*f, {60, 60, 20, 20});  // non-windowed: below the panel
    Box& inside = add<Box>(panel, {0, 0, 30, 30});
    Box& hidden = add<Box>(*f, {0, 0, 40, 40});
    hidden.set_visible(false);

    EXPECT_EQ(f->child_at({10, 10}), &under);
    EXPECT_EQ(f->child_at({60, 60}), &panel);  // the panel's frame, above the later patch
    EXPECT_EQ(f->child_at({52, 65}), &inside);  // 50 + 2, 50 + 15: the child's corner
    EXPECT_EQ(f->child_at({81, 94}), &inside);
    EXPECT_EQ(f->child_at({82, 95}), &panel);
    EXPECT_EQ(f->child_at({150, 150}), nullptr);
    EXPECT_EQ(inside.surface_origin(), (Point{52, 65}));
    EXPECT_EQ(inside.surface_rect(), (Rect{52, 65, 30, 30}));
    (void)later_patch;
}

// A control's screen rectangle: its window's surface corner (the frame inside the
// bounds) plus its place in the surface, through a framed parent's client origin.
TEST_F(ControlTest, ScreenRectAddsTheWindowFrameAndEveryParentsClientOrigin) {
    auto f = make_form(BorderStyle::bsSizeable, {100, 40, 300, 200});
    Framed& panel = add<Framed>(*f, {50, 50, 100, 100});
    Box& inside = add<Box>(panel, {5, 6, 30, 30});
    Box loose;
    loose.set_bounds({5, 6, 30, 30});

    EXPECT_EQ(inside.screen_relative_rect(), (Rect{100 + 4 + 57, 40 + 23 + 71, 30, 30}));
    EXPECT_EQ(f->screen_relative_rect(), f->surface_screen_rect());
    EXPECT_EQ(f->screen_relative_rect().top_left(), (Point{104, 63}));
    EXPECT_EQ(loose.screen_relative_rect(), Rect{});  // on no window yet
}

// The keys that open a context menu, and near misses that must not.
TEST_F(ControlTest, ContextMenuKeyIsMenuAloneOrShiftF10) {
    struct Case {
        Key key;
        Modifiers mods;
        bool opens;
    };
    const Case cases[] = {
        {Key::Apps, {}, true},
        {Key::F10, {.shift = true}, true},
        {Key::F10, {}, false},
        {Key::Apps, {.shift = true}, false},
        {Key::Apps, {.ctrl = true}, false},
        {Key::F10, {.shift = true, .ctrl = true}, false},
        {Key::F10, {.alt = true}, false},
    };
    for (const Case& c : cases) {
        Event e;
        e.type = EventType::KeyDown;
        e.key = c.key;
        e.mods = c.mods;
        EXPECT_EQ(is_context_menu_key(e), c.opens) << static_cast<int>(c.key);
    }
}

TEST_F(ControlTest, ChildrenArePaintedInsideTheirParentsClientArea) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 100, 100});
    Framed& panel = add<Framed>(*f, {10, 10, 50, 50}, kBlue);
    add<Patch>(panel, {-5, -5, 100, 100}, kRed);
    f->show();
    run_until_idle();
    EXPECT_EQ(pixel(*f, 11, 24), kBlue);   // the frame above and left of the client area
    EXPECT_EQ(pixel(*f, 12, 25), kRed);    // the client area's first pixel
    EXPECT_EQ(pixel(*f, 57, 57), kRed);    // its last
    EXPECT_EQ(pixel(*f, 58, 57), kBlue);
    EXPECT_EQ(pixel(*f, 57, 58), kBlue);
    EXPECT_EQ(pixel(*f, 60, 60), ui.colors[SysColor::BtnFace]);
}

}  // namespace
}  // namespace vesk::test
