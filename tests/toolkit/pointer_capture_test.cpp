// Who holds a window's pointer: the capture a press gives and the one a control asks
// for, how each ends and who hears of it, the automatic drag and its grab, and the
// control under the pointer.
#include <functional>

#include "tests/toolkit/form_fixture.h"
#include "toolkit/pointer_capture.h"

namespace vesk::test {
namespace {

using PointerCaptureTest = FormTest;

Event button(EventType type, MouseButton b) {
    Event e;
    e.type = type;
    e.button = b;
    return e;
}

// Two controls, a and b, inside a group g, none on a window: the helper alone.
struct Holders {
    Group g;
    Box* a = nullptr;
    Box* b = nullptr;
    Holders() {
        a = &add<Box>(g, {0, 0, 10, 10});
        b = &add<Box>(g, {20, 0, 10, 10});
    }
};

struct CaptureCase {
    const char* name;
    std::function<void(PointerCapture&, Holders&)> steps;
    int holder;  // 0: nobody, 1: a, 2: b
    int a_lost;  // CaptureLost heard by a
};

TEST_F(PointerCaptureTest, EachCaptureEndsByItsOwnRuleAndOnlyATakeoverOrAnEndTellsTheHolder) {
    const CaptureCase cases[] = {
        {"a press's capture outlasts the release of one of two held buttons",
         [](PointerCapture& p, Holders& h) {
             p.count_buttons(button(EventType::MouseDown, MouseButton::Left));
             p.capture_press(*h.a);
             p.count_buttons(button(EventType::MouseDown, MouseButton::Right));
             p.count_buttons(button(EventType::MouseUp, MouseButton::Left));
             EXPECT_FALSE(p.end_press_capture());
         },
         1, 0},
        {"the last release ends a press's capture, telling no one",
         [](PointerCapture& p, Holders& h) {
             p.count_buttons(button(EventType::MouseDown, MouseButton::Left));
             p.capture_press(*h.a);
             p.count_buttons(button(EventType::MouseUp, MouseButton::Left));
             EXPECT_TRUE(p.end_press_capture());
         },
         0, 0},
        {"a capture asked for during a press outlasts the release",
         [](PointerCapture& p, Holders& h) {
             p.count_buttons(button(EventType::MouseDown, MouseButton::Left));
             p.capture_press(*h.a);
             p.set_capture(h.a);
             p.count_buttons(button(EventType::MouseUp, MouseButton::Left));
             EXPECT_FALSE(p.end_press_capture());
         },
         1, 0},
        {"another control taking it tells the one that had it",
         [](PointerCapture& p, Holders& h) {
             p.set_capture(h.a);
             p.set_capture(h.b);
         },
         2, 1},
        {"letting go tells no one", [](PointerCapture& p, Holders& h) {
             p.set_capture(h.a);
             p.set_capture(nullptr);
         },
         0, 0},
        {"ended with notice", [](PointerCapture& p, Holders& h) {
             p.set_capture(h.a);
             p.end(true);
         },
         0, 1},
        {"ended quietly, and the held buttons are forgotten",
         [](PointerCapture& p, Holders& h) {
             p.count_buttons(button(EventType::MouseDown, MouseButton::Left));
             p.set_capture(h.a);
             p.end(false);
             p.capture_press(*h.b);
             EXPECT_TRUE(p.end_press_capture());
         },
         0, 0},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Holders h;
        PointerCapture pointer(backend);
        c.steps(pointer, h);
        TControl* const holders[] = {nullptr, h.a, h.b};
        EXPECT_EQ(pointer.capture(), holders[c.holder]);
        EXPECT_EQ(h.a->count(EventType::CaptureLost), c.a_lost);
        EXPECT_EQ(h.b->count(EventType::CaptureLost), 0);
    }
}

TEST_F(PointerCaptureTest, AControlGoingFromViewTakesItsDragAndItsHoverWithIt) {
    Holders h;
    PointerCapture pointer(backend);
    const WindowId id = backend.create_window({});
    pointer.start_drag(*h.a, id, 0);
    pointer.track_hover(h.a);
    EXPECT_EQ(backend.grab_window(), id);
    EXPECT_EQ(backend.grab_cursor(), CursorShape::NoDrop);

    pointer.forget_within(*h.b);  // a sibling: nothing of a's goes
    EXPECT_TRUE(pointer.is_dragging());
    EXPECT_EQ(pointer.hover(), h.a);

    pointer.forget_within(h.g);  // a's parent
    EXPECT_FALSE(pointer.is_dragging());
    EXPECT_EQ(backend.grab_window(), 0u);
    EXPECT_EQ(pointer.hover(), nullptr);
    pointer.track_hover(h.b);
    EXPECT_EQ(h.a->count(EventType::MouseLeave), 0);  // a gone from view hears nothing more
    pointer.track_hover(nullptr);
    EXPECT_EQ(h.b->count(EventType::MouseLeave), 1);
    backend.destroy_window(id);
}

TEST_F(PointerCaptureTest, PressedControlHearsThePointerUntilTheRelease) {
    auto f = make_form();
    Box& a = add<Box>(*f, {10, 10, 40, 40});
    Box& b = add<Box>(*f, {100, 10, 40, 40});
    f->show();
    run_until_idle();
    const WindowId id = f->native_id();
    backend.move(id, {20, 20});
    backend.press(id, {20, 20});
    backend.move(id, {110, 20});  // over b, outside a
    backend.release(id, {120, 30});
    run_until_idle();
    EXPECT_EQ(a.count(EventType::MouseMove), 2);
    ASSERT_NE(a.last(EventType::MouseUp), nullptr);
    EXPECT_EQ(a.last(EventType::MouseMove)->pos, (Point{100, 10}));  // in a's coordinates
    EXPECT_EQ(a.last(EventType::MouseUp)->pos, (Point{110, 20}));
    EXPECT_EQ(b.heard.size(), 0u);
    EXPECT_EQ(f->capture(), nullptr);
    EXPECT_EQ(a.count(EventType::MouseLeave), 1);  // the pointer is over b now

    backend.move(id, {115, 25});
    run_until_idle();
    EXPECT_EQ(b.count(EventType::MouseMove), 1);
    EXPECT_EQ(a.count(EventType::MouseMove), 2);

    // A capture the control asked for lasts past the release, until the grab breaks.
    a.set_mouse_capture(true);
    backend.click(id, {115, 25});
    run_until_idle();
    EXPECT_EQ(a.count(EventType::MouseUp), 2);
    EXPECT_TRUE(a.has_mouse_capture());
    Event lost;
    lost.type = EventType::CaptureLost;
    lost.window = id;
    backend.push(lost);
    run_until_idle();
    EXPECT_EQ(a.count(EventType::CaptureLost), 1);
    EXPECT_FALSE(a.has_mouse_capture());

    // Disabling the control ends its capture too.
    a.set_mouse_capture(true);
    a.set_enabled(false);
    EXPECT_EQ(f->capture(), nullptr);
}

TEST_F(PointerCaptureTest, AutomaticDragShowsNoDropUntilTheReleaseAndNothingElse) {
    auto f = make_form();
    Box& edit = add<Box>(*f, {0, 0, 20, 20});
    Patch& picture = add<Patch>(*f, {50, 0, 57, 89});
    picture.set_drag_mode(DragMode::dmAutomatic);
    f->show();
    run_until_idle();
    const WindowId id = f->native_id();
    for (int clicks : {1, 2}) {
        SCOPED_TRACE(clicks);
        backend.press(id, {60, 10}, MouseButton::Left, clicks);
        backend.move(id, {150, 100});
        run_until_idle();
        EXPECT_EQ(backend.grab_window(), id);
        EXPECT_EQ(backend.grab_cursor(), CursorShape::NoDrop);
        backend.release(id, {150, 100});
        run_until_idle();
        EXPECT_EQ(backend.grab_window(), 0u);
    }
    EXPECT_EQ(picture.count(EventType::MouseDown) + picture.count(EventType::MouseUp), 0);
    EXPECT_TRUE(edit.has_focus());
    EXPECT_EQ(f->capture(), nullptr);

    // A right press is an ordinary press.
    backend.click(id, {60, 10}, MouseButton::Right);
    run_until_idle();
    EXPECT_EQ(picture.count(EventType::MouseDown), 1);
    EXPECT_EQ(backend.grab_window(), 0u);
}

}  // namespace
}  // namespace vesk::test
