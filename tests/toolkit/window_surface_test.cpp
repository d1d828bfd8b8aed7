// A window's native surface and back buffer: only the dirty region is repainted and
// presented, it never reaches outside the buffer, and a resize or a destroy leaves
// the buffer in a known state.
#include "tests/toolkit/form_fixture.h"
#include "toolkit/window_surface.h"

#include <span>
#include <string>
#include <vector>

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

// A backend that offers memory of its own from its second present on, as the X11
// backend offers a shared segment once the first frame is out; it notes the order
// of the calls that concern that memory.
class SharingBackend : public HeadlessBackend {
public:
    std::vector<std::uint32_t> memory;
    std::vector<std::string> log;
    const std::uint32_t* last_presented = nullptr;

    std::span<std::uint32_t> shared_pixels(WindowId, Size size) override {
        log.push_back("ask " + std::to_string(size.width) + "x" + std::to_string(size.height));
        if (presents < 1) return {};
        memory.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
        return memory;
    }
    void begin_paint(WindowId) override { log.push_back("begin"); }
    void present(WindowId id, const PixelView& pixels, Rect dirty) override {
        ++presents;
        last_presented = pixels.pixels;
        log.push_back("present");
        HeadlessBackend::present(id, pixels, dirty);
    }

private:
    int presents = 0;
};

TEST(WindowSurfaceSharing, TheBufferMovesIntoTheBackendsMemoryKeepingItsPixels) {
    SharingBackend backend;
    WindowSurface surface(backend);
    surface.create({});
    surface.resize({8, 4}, kRed);
    surface.share_buffer();  // nothing presented yet: not asked
    EXPECT_TRUE(backend.log.empty());
    surface.repaint([](Canvas& c) { c.fill_rect({0, 0, 2, 2}, kBlue); });  // the first frame: own buffer
    EXPECT_NE(backend.last_presented, backend.memory.data());

    backend.log.clear();
    surface.share_buffer();
    EXPECT_EQ(backend.log, (std::vector<std::string>{"ask 8x4"}));
    EXPECT_EQ(surface.buffer().pixels().data(), backend.memory.data());
    EXPECT_EQ(surface.buffer().pixel(0, 0), kBlue);  // what was drawn before the move is there
    EXPECT_EQ(surface.buffer().pixel(3, 3), kRed);

    // Every paint waits for the memory first and is presented from it; no more asking.
    surface.invalidate({6, 0, 2, 4});
    backend.log.clear();
    surface.repaint([](Canvas& c) { c.fill_rect({0, 0, 8, 4}, kGreen); });
    surface.share_buffer();
    EXPECT_EQ(backend.log, (std::vector<std::string>{"begin", "present"}));
    EXPECT_EQ(backend.last_presented, backend.memory.data());
    EXPECT_EQ(surface.buffer().pixel(7, 3), kGreen);
    EXPECT_EQ(surface.buffer().pixel(0, 0), kBlue);

    // A copy of the buffer owns its pixels; a new size leaves the memory and asks anew.
    const Canvas copy = surface.buffer();
    EXPECT_NE(copy.pixels().data(), backend.memory.data());
    EXPECT_EQ(copy.pixel(0, 0), kBlue);
    surface.resize({5, 5}, kRed);
    EXPECT_NE(surface.buffer().pixels().data(), backend.memory.data());
    backend.log.clear();
    surface.share_buffer();
    EXPECT_EQ(backend.log, (std::vector<std::string>{"ask 5x5"}));
    EXPECT_EQ(surface.buffer().pixel(4, 4), kRed);
    surface.destroy();
}

}  // namespace
}  // namespace vesk::test
