// The in-memory backend behaves as a simple window manager does, since the toolkit's
// tests lean on it: activation reports focus changes, present keeps only what was
// presented, maximising respects a fixed size, typing sends what a keyboard sends.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"

namespace vesk {
namespace {

std::string drain(HeadlessBackend& b) {
    std::string s;
    Event e;
    while (b.poll_event(e)) {
        switch (e.type) {
        case EventType::FocusIn: s += "in" + std::to_string(e.window) + " "; break;
        case EventType::FocusOut: s += "out" + std::to_string(e.window) + " "; break;
        case EventType::Expose: s += "expose" + std::to_string(e.window) + " "; break;
        case EventType::Configure: s += "configure" + std::to_string(e.window) + " "; break;
        case EventType::KeyDown: s += "down" + std::to_string(int(e.key)) + (e.mods.shift ? "s " : " "); break;
        case EventType::KeyUp: s += "up" + std::to_string(int(e.key)) + " "; break;
        case EventType::TextInput: s += "text:" + e.text + " "; break;
        default: s += "other "; break;
        }
    }
    return s;
}

WindowSpec request(WindowKind kind, Rect r, bool fixed = false) {
    WindowSpec s;
    s.kind = kind;
    s.rect = r;
    s.fixed_size = fixed;
    return s;
}

TEST(HeadlessBackend, ActivationReportsFocusChangesAsAWindowManagerDoes) {
    HeadlessBackend b;
    WindowId one = b.create_window(request(WindowKind::Frameless, {0, 0, 10, 10}));
    WindowId two = b.create_window(request(WindowKind::Sizeable, {0, 0, 10, 10}));
    WindowId popup = b.create_window(request(WindowKind::Popup, {0, 0, 10, 10}));
    b.show_window(one, true);
    b.show_window(two, true);
    b.show_window(popup, true);  // a popup never takes the focus
    EXPECT_EQ(drain(b), "expose1 in1 expose2 out1 in2 expose3 ");
    EXPECT_EQ(b.active_window(), two);

    b.activate_window(one);
    b.hide_window(one);
    EXPECT_EQ(drain(b), "out2 in1 out1 ");
    EXPECT_EQ(b.active_window(), 0u);

    // A destroyed window hears nothing more, and what was queued for it is gone.
    b.show_window(two, true);
    b.key(two, Key::A);
    b.destroy_window(two);
    EXPECT_EQ(drain(b), "");
    EXPECT_EQ(b.visible_windows(), (std::vector<WindowId>{popup}));
    EXPECT_EQ(b.calls_of("destroy_window"), (std::vector<WindowId>{two}));

    // Waiting never blocks: an empty queue is idle for good.
    EXPECT_FALSE(b.waits_for_events());
    b.wait_for_event();
    EXPECT_EQ(b.wait_count(), 1);
}

TEST(HeadlessBackend, PresentKeepsOnlyThePresentedRectangle) {
    HeadlessBackend b;
    WindowId id = b.create_window(request(WindowKind::Frameless, {0, 0, 4, 3}));
    std::vector<std::uint32_t> pixels(4 * 3, 0x112233);
    b.present(id, {pixels.data(), 4, 3, 4}, {0, 0, 4, 3});
    std::fill(pixels.begin(), pixels.end(), 0xFF0000);
    b.present(id, {pixels.data(), 4, 3, 4}, {3, 2, 5, 5});  // reaches past the surface
    EXPECT_EQ(b.pixel(id, 3, 2), 0xFF0000u);
    EXPECT_EQ(b.pixel(id, 2, 2), 0x112233u);
    EXPECT_EQ(b.pixel(id, 3, 1), 0x112233u);
    EXPECT_EQ(b.window(id).present_count, 2);
}

TEST(HeadlessBackend, MaximisingKeepsAFixedSizeAndFillsTheMonitorOtherwise) {
    HeadlessBackend b;
    b.set_monitors({{100, 0, 800, 600}});
    WindowId fixed = b.create_window(request(WindowKind::Frameless, {0, 0, 289, 421}, true));
    WindowId free = b.create_window(request(WindowKind::Sizeable, {50, 50, 200, 100}));
    b.set_maximized(fixed, true);
    b.set_maximized(free, true);
    EXPECT_TRUE(b.window(fixed).maximized);
    EXPECT_EQ(b.window(fixed).rect, (Rect{0, 0, 289, 421}));
    EXPECT_EQ(b.window(free).rect, (Rect{104, 23, 792, 573}));  // inside the 4, 23, 4, 4 frame
    EXPECT_EQ(drain(b), "configure2 ");
    b.set_maximized(free, false);
    EXPECT_EQ(b.window(free).rect, (Rect{50, 50, 200, 100}));
    EXPECT_EQ(drain(b), "configure2 ");
    EXPECT_EQ(b.frame_extents(WindowKind::Frameless), FrameExtents{});
    EXPECT_EQ(b.frame_extents(WindowKind::Popup), FrameExtents{});
}

TEST(HeadlessBackend, TypingSendsAKeyAndTextForEveryCharacter) {
    HeadlessBackend b;
    WindowId id = b.create_window(request(WindowKind::Frameless, {0, 0, 10, 10}));
    b.type_text(id, "aB Ж");
    EXPECT_EQ(drain(b), "down65 text:a up65 down66s text:B up66 down32 text:  up32 down0 text:Ж up0 ");
}

}  // namespace
}  // namespace vesk
