// A window's native surface and back buffer: only the dirty region is repainted and
// presented, it never reaches outside the buffer, and a resize or a destroy leaves
// the buffer in a known state.
#include "tests/toolkit/form_fixture.h"
#include "toolkit/window_surface.h"

namespace vesk::test {
namespace {

using WindowSurfaceTest = FormTest;

TEST_F(WindowSurfaceTest, RepaintCoversTheDirtyRegionInsideTheBufferAndNothingElse) {
    WindowSurface surface(backend);
    int paints = 0;
    auto fill = [&](Rgb c) {
        return [&paints, c](Canvas& canvas) {
            ++paints;
            canvas.fill_rect({0, 0, 100, 100}, c);  // the clip keeps it to the dirty region
        };
    };
    surface.resize({20, 10}, kRed);
    surface.repaint(fill(kGreen));
    EXPECT_EQ(paints, 0);  // no native window yet

    const WindowId id = surface.create({});
    ASSERT_TRUE(surface.exists());
    surface.repaint(fill(kGreen));
    EXPECT_EQ(backend.window(id).last_present, (Rect{0, 0, 20, 10}));
    const int presents = backend.window(id).present_count;
    surface.repaint(fill(kGreen));
    EXPECT_EQ(paints, 1);  // nothing dirty: neither painted nor presented
    EXPECT_EQ(backend.window(id).present_count, presents);

    surface.invalidate({15, 5, 20, 20});  // reaches past the right and bottom edges
    surface.invalidate({-5, -5, 3, 3});   // wholly outside
    EXPECT_EQ(surface.dirty(), (Rect{15, 5, 5, 5}));
    surface.repaint(fill(kBlue));
    EXPECT_EQ(backend.window(id).last_present, (Rect{15, 5, 5, 5}));
    const Canvas& buffer = surface.buffer();
    EXPECT_EQ(buffer.pixel(14, 5), kGreen);
    EXPECT_EQ(buffer.pixel(15, 4), kGreen);
    EXPECT_EQ(buffer.pixel(15, 5), kBlue);
    EXPECT_EQ(buffer.pixel(19, 9), kBlue);  // the last column and row
    EXPECT_EQ(Rgb::from_packed(backend.snapshot(id).at(19, 9)), kBlue);

    // The same size keeps the pixels and repaints all; a new size starts afresh.
    surface.resize({20, 10}, kRed);
    EXPECT_EQ(surface.dirty(), surface.area());
    EXPECT_EQ(buffer.pixel(0, 0), kGreen);
    surface.resize({30, 12}, kRed);
    EXPECT_EQ(buffer.pixel(0, 0), kRed);
    EXPECT_EQ(surface.dirty(), (Rect{0, 0, 30, 12}));

    surface.destroy();
    EXPECT_FALSE(surface.exists());
    EXPECT_EQ(backend.calls_of("destroy_window"), (std::vector<WindowId>{id}));
    surface.invalidate({0, 0, 5, 5});
    EXPECT_TRUE(surface.dirty().is_empty());
    EXPECT_EQ(surface.area(), (Rect{0, 0, 0, 0}));
}

TEST_F(WindowSurfaceTest, OnlyWhatIsDirtyIsRepaintedAndPresented) {
    auto f = make_form(BorderStyle::bsNone, {0, 0, 100, 80});
    Box& b = add<Box>(*f, {10, 10, 20, 20}, kBlue);
    f->show();
    run_until_idle();
    const WindowId id = f->native_id();
    const int presents = backend.window(id).present_count;
    run_until_idle();
    EXPECT_EQ(backend.window(id).present_count, presents);

    b.set_bounds({50, 40, 20, 20});
    run_until_idle();
    EXPECT_EQ(backend.window(id).present_count, presents + 1);
    EXPECT_EQ(backend.window(id).last_present, (Rect{10, 10, 60, 50}));  // old and new place
    EXPECT_EQ(pixel(*f, 15, 15), ui.colors[SysColor::BtnFace]);
    EXPECT_EQ(pixel(*f, 55, 45), kBlue);

    Event expose;
    expose.type = EventType::Expose;
    expose.window = id;
    expose.rect = {0, 0, 5, 5};
    backend.push(expose);
    run_until_idle();
    EXPECT_EQ(backend.window(id).last_present, (Rect{0, 0, 5, 5}));
}

}  // namespace
}  // namespace vesk::test
