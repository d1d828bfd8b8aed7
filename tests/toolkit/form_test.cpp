// A window's life and layout on the headless backend: building, placement, showing
// in its state, close requests, auto-size, scroll bars and the stacking of controls.
#include "tests/toolkit/form_fixture.h"

namespace vesk::test {
namespace {

using WindowTest = FormTest;

// These tests act on a form, or on its native window as the window system would, and then compare
// both sides: the form's bounds and client size, and the rectangle and state the backend holds.
// The form's bounds include the frame while the backend's rectangle is the client area alone, so
// the two differ by 4 at the left, right and bottom and 23 at the top for a sizeable window.
// Events from the backend count only after run_until_idle, whereas show() and the setters are
// often checked directly.
TEST_F(WindowTest, WhileBuildingVisibleAndClientSizeAreOnlyRecorded) {
    auto f = make_form(BorderStyle::bsSizeable, {0, 0, 320, 240});
    f->begin_build();
    f->set_client_width(300);
    f->set_client_height(200);
    f->set_visible(true);
    EXPECT_TRUE(f->wants_visible());
    EXPECT_FALSE(f->is_visible());
    EXPECT_FALSE(f->has_native());
    EXPECT_EQ(f->outer_size(), (Size{320, 240}));
    f->end_build();
    EXPECT_EQ(f->client_size(), (Size{300, 200}));
    EXPECT_EQ(f->outer_size(), (Size{308, 227}));  // the sizeable frame: 4 at the sides and bottom, 23 on top
    // Ending the build applies the client size, but the recorded visible flag still creates no
    // native window.
    EXPECT_FALSE(f->has_native());
}

// Both rectangles include the frame: stored is what the form is given, outer is what it must have
// after show(). The kind and the fixed flag are expected of the native window.
struct PlacementCase {
    const char* name;
    BorderStyle style;
    Position position;
    Rect stored;  // outer
    std::vector<Rect> monitors;
    Rect outer;   // where the window goes
    WindowKind kind;
    bool fixed;
};

TEST_F(WindowTest, FirstShowPlacesTheWindowByItsPolicy) {
    const std::vector<Rect> one{{0, 0, 1024, 768}};
    // The first monitor in the list is the primary one, so a default place means 1280,0 here
    // although the second monitor holds the origin.
    const std::vector<Rect> two{{1280, 0, 1024, 768}, {0, 0, 1280, 1024}};
    // The policy changes the position and keeps the stored size. Centring 200 x 100 on 1024 x 768
    // gives (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    const PlacementCase cases[] = {
        {"designed, sizeable", BorderStyle::bsSizeable, Position::poDesigned, {510, 166, 300, 200}, one,
         {510, 166, 300, 200}, WindowKind::Sizeable, false},
        {"default, frameless: the primary corner", BorderStyle::bsNone, Position::poDefault, {510, 166, 289, 421}, one,
         {0, 0, 289, 421}, WindowKind::Frameless, true},
        {"default, frameless, primary not at 0,0", BorderStyle::bsNone, Position::poDefault, {510, 166, 289, 421}, two,
         {1280, 0, 289, 421}, WindowKind::Frameless, true},
        {"default, framed: cascaded", BorderStyle::bsSizeable, Position::poDefault, {510, 166, 300, 200}, one,
         {24, 24, 300, 200}, WindowKind::Sizeable, false},
        {"screen centre, dialog frame", BorderStyle::bsDialog, Position::poScreenCenter, {5, 5, 200, 100}, one,
         {412, 334, 200, 100}, WindowKind::Dialog, true},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.set_monitors(c.monitors);
        auto f = make_form(c.style, c.stored);
        f->set_position(c.position);
        f->show();
        EXPECT_EQ(f->bounds(), c.outer);
        const auto& w = backend.window(f->native_id());
        const FrameExtents fr = backend.frame_extents(c.kind);
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_EQ(w.fixed_size, c.fixed);
        // For the first case the frame turns {510, 166, 300, 200} into a client rectangle of {514,
        // 189, 292, 173}.
        EXPECT_EQ(w.rect, c.outer.shrunk(fr.left, fr.top, fr.right, fr.bottom));
        EXPECT_TRUE(w.visible);
        EXPECT_EQ(backend.active_window(), f->native_id());
        // The window goes before the next case, because an active window would draw the next one
        // to its own monitor.
        f.reset();
        run_until_idle();
    }
}

TEST_F(WindowTest, AfterItsFirstShowAWindowKeepsItsPlace) {
    auto f = make_form(BorderStyle::bsNone, {300, 200, 100, 100});
    f->set_position(Position::poDefault);
    f->show();
    EXPECT_EQ(f->bounds().top_left(), (Point{0, 0}));
    // Stands for the user moving the window. It has no frame, so the same numbers serve as outer
    // and client rectangle.
    backend.user_configure(f->native_id(), {50, 60, 100, 100});
    run_until_idle();
    f->hide();
    EXPECT_FALSE(backend.window(f->native_id()).visible);
    EXPECT_TRUE(f->has_native());
    // Applying poDefault again would send the window back to 0,0; the policy counts for the first
    // show only.
    f->show();
    EXPECT_EQ(f->bounds().top_left(), (Point{50, 60}));
    // Even a newly created native window opens at the remembered place, since the first show is
    // counted for the form and not for each native window.
    f->destroy_native();
    f->show();
    EXPECT_EQ(backend.window(f->native_id()).rect.top_left(), (Point{50, 60}));
}

TEST_F(WindowTest, AWindowShownWhileAnotherIsActiveGoesToThatMonitor) {
    backend.set_monitors({{0, 0, 1024, 768}, {1024, 0, 800, 600}});
    auto active = make_form(BorderStyle::bsNone, {1100, 50, 100, 100});
    active->show();
    ASSERT_TRUE(active->is_active());

    auto moved = make_form(BorderStyle::bsSizeable, {100, 500, 300, 200});
    // The offset 100,500 on the first monitor becomes 1124,500 on the second. The bottom would be
    // at 700, past that monitor's 600, so the top moves up to 400.
    moved->show();
    // Same offset from the monitor's corner, pushed up to stay inside its bottom edge.
    EXPECT_EQ(moved->bounds(), (Rect{1124, 400, 300, 200}));

    auto desktop = make_form(BorderStyle::bsSizeable, {100, 500, 300, 200});
    desktop->set_default_monitor(DefaultMonitor::dmDesktop);
    // Showing the previous form made it active, so the first one is activated again to give this
    // case the same start.
    backend.activate_window(active->native_id());
    run_until_idle();
    desktop->show();
    EXPECT_EQ(desktop->bounds(), (Rect{100, 500, 300, 200}));
}

TEST_F(WindowTest, WindowStateDecidesHowItIsShown) {
    auto minimized = make_form();
    minimized->set_window_state(WindowState::wsMinimized);
    minimized->show();
    run_until_idle();
    EXPECT_TRUE(backend.window(minimized->native_id()).minimized);
    EXPECT_FALSE(minimized->is_active());
    // Zero means that no window is active: a minimized window does not take the activation.
    EXPECT_EQ(backend.active_window(), 0u);

    auto maximized = make_form(BorderStyle::bsSizeable, {0, 0, 308, 227});
    maximized->set_window_state(WindowState::wsMaximized);
    maximized->show();
    run_until_idle();
    EXPECT_TRUE(backend.window(maximized->native_id()).maximized);
    EXPECT_TRUE(maximized->is_active());
    EXPECT_EQ(maximized->client_size(), (Size{1024 - 8, 768 - 27}));  // the window system's maximised size

    auto fitted = make_form(BorderStyle::bsNone);
    fitted->set_auto_size(true);
    // Auto-size wins over the maximized state: the backend marks the window maximized, yet its
    // rectangle stays at the box's 289 x 401.
    add<Box>(*fitted, {0, 0, 289, 401});
    fitted->set_window_state(WindowState::wsMaximized);
    fitted->show();
    run_until_idle();
    EXPECT_TRUE(backend.window(fitted->native_id()).maximized);
    EXPECT_EQ(backend.window(fitted->native_id()).rect, (Rect{0, 0, 289, 401}));
}

TEST_F(WindowTest, CloseRequestEndsTheProgramOnlyFromTheMainWindow) {
    auto main = make_form();
    auto other = make_form(BorderStyle::bsSizeable);
    // This pointer alone makes a form the main window; without it a close request would merely
    // hide the form.
    ui.main_form = main.get();
    main->show();
    other->show();
    run_until_idle();

    backend.close_request(other->native_id());
    run_until_idle();
    EXPECT_FALSE(other->is_visible());
    EXPECT_FALSE(backend.window(other->native_id()).visible);
    EXPECT_TRUE(other->has_native());
    EXPECT_FALSE(ui.quit_requested);

    backend.close_request(main->native_id());
    run_until_idle();
    // The request only raises the flag. The main window stays up, and ending the loop is left to
    // whoever reads it.
    EXPECT_TRUE(ui.quit_requested);
    EXPECT_TRUE(main->is_visible());
    EXPECT_TRUE(backend.window(main->native_id()).visible);

    // Alt+F4 is a close request too.
    other->show();
    run_until_idle();
    backend.key(other->native_id(), Key::F4, {.alt = true});
    run_until_idle();
    EXPECT_FALSE(other->is_visible());
}

TEST_F(WindowTest, AutoSizeFitsTheControlsAndSnapsBack) {
    auto f = make_form(BorderStyle::bsSizeable, {100, 100, 400, 300});
    f->set_auto_size(true);
    Patch& p = add<Patch>(*f, {10, 20, 50, 30});
    Box& b = add<Box>(*f, {40, 60, 100, 40});
    Patch& hidden = add<Patch>(*f, {300, 300, 10, 10});
    hidden.set_visible(false);
    f->show();
    run_until_idle();
    // The visible controls span 10,20 to 140,100. They move by -10,-20 so that the span starts at
    // 0,0, and its size, 130 x 80, becomes the client size. The hidden control is neither moved
    // nor counted.
    EXPECT_EQ(p.bounds().top_left(), (Point{0, 0}));
    EXPECT_EQ(b.bounds().top_left(), (Point{30, 40}));
    EXPECT_EQ(hidden.bounds().top_left(), (Point{300, 300}));
    EXPECT_EQ(f->client_size(), (Size{130, 80}));
    const WindowId id = f->native_id();
    EXPECT_EQ(backend.window(id).rect, (Rect{104, 123, 130, 80}));
    EXPECT_TRUE(backend.window(id).fixed_size);
    EXPECT_FALSE(f->scroll_bars().horizontal() || f->scroll_bars().vertical());

    // Dragging the frame: the new place stays, the size snaps back.
    backend.user_configure(id, {200, 150, 600, 500});
    run_until_idle();
    EXPECT_EQ(backend.window(id).rect, (Rect{200, 150, 130, 80}));
    EXPECT_EQ(f->client_size(), (Size{130, 80}));
    EXPECT_EQ(f->bounds().top_left(), (Point{196, 127}));
    // The presented surface must shrink back as well, not just the window's rectangle.
    EXPECT_EQ(backend.snapshot(id).width, 130);

    // Controls arranged anew while shown: fitted again.
    b.set_bounds({30, 40, 200, 100});
    run_until_idle();
    EXPECT_EQ(f->client_size(), (Size{230, 140}));
    EXPECT_EQ(backend.window(id).rect.size(), (Size{230, 140}));

    // No visible control: nothing is left of the client area.
    p.set_visible(false);
    b.set_visible(false);
    // No drain is needed here: hiding a control refits the form within the call.
    EXPECT_EQ(f->client_size(), (Size{0, 0}));
}

// red, then blue (windowed), then green (non-windowed, later), then yellow (windowed,
// later); cyan is blue's own child, reaching beyond blue.
TEST_F(WindowTest, PaintingStacksNonWindowedBelowWindowedEachInOrder) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 100, 80});
    add<Patch>(*f, {0, 0, 30, 30}, kRed);
    Box& blue = add<Box>(*f, {20, 20, 30, 30}, kBlue);
    add<Patch>(*f, {10, 10, 30, 30}, kGreen);
    add<Box>(*f, {45, 45, 20, 20}, kYellow);
    // On the form cyan spans x 45 to 64, but blue ends at 49, so just five columns of it may show.
    add<Patch>(blue, {25, 0, 20, 10}, kCyan);
    f->show();
    run_until_idle();
    const Rgb face = ui.colors[SysColor::BtnFace];
    struct Probe { Point p; Rgb expected; const char* why; };
    const Probe probes[] = {
        {{5, 5}, kRed, "alone"},
        {{15, 15}, kGreen, "a later non-windowed control over an earlier one"},
        {{25, 25}, kBlue, "a windowed control over a later non-windowed one"},
        {{47, 47}, kYellow, "a later windowed control over an earlier one"},
        {{47, 22}, kCyan, "a child inside its parent"},
        {{49, 29}, kCyan, "the child's last pixel inside its parent"},
        {{50, 22}, face, "the child clipped to its parent"},
        {{70, 70}, face, "the window's colour"},
    };
    // Each probe lies where the named controls overlap. At 25,25 red, blue and green all cover the
    // pixel, and blue wins although green was added later.
    for (const Probe& pr : probes) EXPECT_EQ(pixel(*f, pr.p.x, pr.p.y), pr.expected) << pr.why;
}

TEST_F(WindowTest, ScrollBarsShowOnlyWhenControlsReachBeyondTheClientArea) {
    // Client area 200 x 150 inside the sizeable frame.
    auto f = make_form(BorderStyle::bsSizeable, {0, 0, 208, 177});
    // Reaches exactly 200 x 150, the edge of the client area, which must not bring up a bar.
    Box& b = add<Box>(*f, {10, 10, 190, 140}, kBlue);
    f->show();
    run_until_idle();
    const ScrollBars& bars = f->scroll_bars();
    EXPECT_FALSE(bars.horizontal());
    EXPECT_FALSE(bars.vertical());

    // The right edge is now at 260, past 200. The bottom edge at 110 still fits into the 133 rows
    // left above the bar.
    b.set_bounds({10, 10, 250, 100});
    run_until_idle();
    EXPECT_TRUE(bars.horizontal());
    EXPECT_FALSE(bars.vertical());
    EXPECT_EQ(bars.horizontal_rect(), (Rect{0, 133, 200, 17}));
    EXPECT_EQ(f->client_rect(), (Rect{0, 0, 200, 133}));
    EXPECT_EQ(pixel(*f, 100, 149), ui.colors[SysColor::DkShadow3D]);  // the thumb's bottom edge
    EXPECT_NE(pixel(*f, 160, 149), ui.colors[SysColor::DkShadow3D]);  // the track beyond it

    // The right arrow scrolls one line: the control moves left on the surface.
    backend.click(f->native_id(), {192, 141});
    run_until_idle();
    EXPECT_EQ(bars.position(), (Point{ScrollBars::kLineStep, 0}));
    EXPECT_EQ(b.surface_origin(), (Point{10 - ScrollBars::kLineStep, 10}));
    // Before scrolling the box began at x 10, so this column showed the window's colour.
    EXPECT_EQ(pixel(*f, 2, 10), kBlue);
    EXPECT_EQ(b.count(EventType::MouseDown), 0);

    // The horizontal bar takes 17 rows, so a control 130 high no longer fits.
    b.set_bounds({10, 10, 250, 130});
    run_until_idle();
    EXPECT_TRUE(bars.horizontal());
    EXPECT_TRUE(bars.vertical());

    // A fitted window has nothing to scroll, so the offset must return to zero too; otherwise the
    // controls would stay shifted.
    f->set_auto_size(true);
    EXPECT_FALSE(bars.horizontal() || bars.vertical());
    EXPECT_EQ(bars.position(), (Point{0, 0}));
}

TEST_F(WindowTest, AFramelessWindowHasNoAutomaticScrollBars) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 100, 100});
    EXPECT_FALSE(f->auto_scroll());
    add<Box>(*f, {50, 50, 200, 200});
    f->show();
    EXPECT_FALSE(f->scroll_bars().horizontal() || f->scroll_bars().vertical());
    // Automatic scrolling follows the border style here: the test never sets it, and changing the
    // style is enough to turn it on.
    f->set_border_style(BorderStyle::bsSizeable);
    EXPECT_TRUE(f->auto_scroll());
}

TEST_F(WindowTest, DestroyingWindowsDestroysTheirNativeWindowsInThatOrder) {
    auto first = make_form();
    auto second = make_form();
    first->show();
    second->show();
    const WindowId a = first->native_id(), b = second->native_id();
    second.reset();
    first.reset();
    EXPECT_EQ(backend.calls_of("destroy_window"), (std::vector<WindowId>{b, a}));
    // run_until_idle calls flush() through the pointers in this map, so a form must take itself
    // out when it is destroyed.
    EXPECT_TRUE(ui.targets.empty());
    EXPECT_EQ(ui.active_form, nullptr);
}

}  // namespace
}  // namespace vesk::test
