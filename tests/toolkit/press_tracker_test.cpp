// The press tracker that push, bitmap, speed, check and radio buttons share: what
// a sequence of mouse and key events does to the pressed look and to clicks.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/press_tracker.h"

namespace vesk {
namespace {

constexpr Rect kBounds{0, 0, 75, 25};

Event mouse(EventType t, int x, int y, MouseButton b = MouseButton::Left) {
    Event e;
    e.type = t;
    e.pos = {x, y};
    e.button = t == EventType::MouseMove ? MouseButton::None : b;
    return e;
}
Event down_at(int x, int y, MouseButton b = MouseButton::Left) { return mouse(EventType::MouseDown, x, y, b); }
Event up_at(int x, int y, MouseButton b = MouseButton::Left) { return mouse(EventType::MouseUp, x, y, b); }
Event move_to(int x, int y) { return mouse(EventType::MouseMove, x, y); }
Event key(EventType t, Key k, Modifiers m = {}, bool repeat = false) {
    Event e;
    e.type = t;
    e.key = k;
    e.mods = m;
    e.is_repeat = repeat;
    return e;
}
Event space_down(Modifiers m = {}) { return key(EventType::KeyDown, Key::Space, m); }
Event space_repeat() { return key(EventType::KeyDown, Key::Space, {}, true); }
Event space_up() { return key(EventType::KeyUp, Key::Space); }
Event plain(EventType t) {
    Event e;
    e.type = t;
    return e;
}

struct PressCase {
    const char* name;
    std::vector<Event> inputs;
    int clicks;
    bool pressed_after;  // drawn pressed once the inputs are through
};

TEST(PressTracker, SequencesOfInput) {
    const PressCase cases[] = {
        {"click", {down_at(5, 5), up_at(5, 5)}, 1, false},
        {"held", {down_at(5, 5)}, 0, true},
        {"release outside", {down_at(5, 5), move_to(90, 5), up_at(90, 5)}, 0, false},
        {"release just outside, no move between", {down_at(5, 5), up_at(75, 5)}, 0, false},
        {"moved off", {down_at(5, 5), move_to(75, 5)}, 0, false},
        {"leave and come back", {down_at(5, 5), move_to(90, 5), move_to(74, 24), up_at(74, 24)}, 1, false},
        {"release on the last pixel", {down_at(0, 0), up_at(74, 24)}, 1, false},
        {"press outside", {down_at(80, 5), up_at(5, 5)}, 0, false},
        {"right button", {down_at(5, 5, MouseButton::Right), up_at(5, 5, MouseButton::Right)}, 0, false},
        {"right release while held", {down_at(5, 5), up_at(5, 5, MouseButton::Right)}, 0, true},
        {"two clicks", {down_at(5, 5), up_at(5, 5), down_at(6, 6), up_at(6, 6)}, 2, false},
        {"capture lost while held", {down_at(5, 5), plain(EventType::CaptureLost), up_at(5, 5)}, 0, false},
        {"space bar", {space_down(), space_up()}, 1, false},
        {"space held", {space_down(), space_repeat(), space_repeat()}, 0, true},
        {"space with repeats", {space_down(), space_repeat(), space_up()}, 1, false},
        {"space up alone", {space_up()}, 0, false},
        {"alt and space", {space_down({.alt = true}), space_up()}, 0, false},
        {"focus lost while space held", {space_down(), plain(EventType::FocusOut), space_up()}, 0, false},
        {"mouse release during a space press", {space_down(), up_at(5, 5)}, 0, true},
        {"space press during a mouse press", {down_at(5, 5), space_down(), space_up()}, 0, true},
        {"mouse press then release, space ignored", {down_at(5, 5), space_down(), up_at(5, 5)}, 1, false},
        {"other keys", {key(EventType::KeyDown, Key::Enter), key(EventType::KeyUp, Key::Enter)}, 0, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        PressTracker t;
        int clicks = 0;
        for (const Event& e : c.inputs) clicks += t.on_event(e, kBounds) == PressTracker::Result::Clicked;
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(t.drawn_pressed(), c.pressed_after);
    }
}

// The look follows the pointer while the button is held: each change is reported
// once, so the control repaints only when it must.
TEST(PressTracker, ReportsEachChangeOfLookOnce) {
    PressTracker t;
    EXPECT_EQ(t.on_event(move_to(5, 5), kBounds), PressTracker::Result::Ignored);
    EXPECT_EQ(t.on_event(down_at(5, 5), kBounds), PressTracker::Result::Changed);
    EXPECT_EQ(t.on_event(move_to(6, 5), kBounds), PressTracker::Result::Ignored);
    EXPECT_EQ(t.on_event(move_to(90, 5), kBounds), PressTracker::Result::Changed);
    EXPECT_FALSE(t.drawn_pressed());
    EXPECT_TRUE(t.is_held());
    EXPECT_EQ(t.on_event(move_to(95, 5), kBounds), PressTracker::Result::Ignored);
    EXPECT_EQ(t.on_event(move_to(5, 5), kBounds), PressTracker::Result::Changed);
    EXPECT_TRUE(t.drawn_pressed());
    EXPECT_EQ(t.on_event(up_at(5, 5), kBounds), PressTracker::Result::Clicked);
    EXPECT_FALSE(t.is_held());
    EXPECT_EQ(t.on_event(plain(EventType::FocusOut), kBounds), PressTracker::Result::Ignored);
}

}  // namespace
}  // namespace vesk
