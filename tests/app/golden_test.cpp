// The pictures of the windows, exactly: every gallery scene rendered afresh and
// compared pixel for pixel with its picture in tests/golden/. A picture that
// differs is written beside the test program (golden-actual/NAME) to look at;
// scripts/update-golden.sh regenerates the kept pictures once the new ones are right.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gfx/png_writer.h"
#include "app/gallery_scenes.h"
#include "platform/process.h"
#include "resources/embedded.h"

namespace vesk {
namespace {

// One decoded PNG, its rows from the top down with three bytes a pixel and nothing between rows,
// so rgb holds width * height * 3 bytes. The kept pictures are read into it, and each scene's
// canvas is then compared with it by the same layout. Both tests draw through the one font engine.
struct Picture8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

std::optional<Picture8> read_png_rgb(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return std::nullopt;
    }
    // Asking for RGB between the two read calls makes libpng convert whatever the file stores, and
    // PNG_IMAGE_SIZE below depends on it. The row stride of 0 in the finishing call means rows
    // packed without gaps.
    image.format = PNG_FORMAT_RGB;
    Picture8 out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// The engine is made at the first call and shared by both tests, so the second rendering of a
// scene meets an engine that has already been used.
FontEngine& fonts() {
    static FontEngine engine(embedded_faces().regular, embedded_faces().bold);
    return engine;
}

TEST(GoldenPictures, EveryWindowLooksExactlyAsKept) {
    const std::filesystem::path golden_dir = std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "golden";
    const std::filesystem::path actual_dir = std::filesystem::path(executable_path(".")).parent_path() / "golden-actual";
    for (const gallery::Scene& scene : gallery::scenes()) {
        const std::string name(scene.file);
        SCOPED_TRACE(name);
        std::string error;
        const std::optional<Canvas> actual = gallery::render(scene, fonts(), error);
        ASSERT_TRUE(actual) << error;

        // Called only where a check fails, so a passing scene leaves no picture behind; it gives
        // back the path for the message.
        auto keep_actual = [&] {
            std::filesystem::create_directories(actual_dir);
            std::string write_error;
            write_png((actual_dir / name).string(), *actual, write_error);
            return (actual_dir / name).string();
        };
        const std::optional<Picture8> kept = read_png_rgb((golden_dir / name).string(), error);
        if (!kept) {
            ADD_FAILURE() << "no kept picture (" << error << "); the new one is " << keep_actual()
                          << "; scripts/update-golden.sh writes the kept ones";
            // Going on instead of stopping lets one run report every scene that differs and write
            // its picture.
            continue;
        }
        // The sizes must agree before the pixel loop: it runs over the new picture but indexes the
        // kept one.
        if (kept->width != actual->width() || kept->height != actual->height()) {
            ADD_FAILURE() << "kept " << kept->width << "x" << kept->height << ", now " << actual->width() << "x"
                          << actual->height() << "; the new one is " << keep_actual();
            continue;
        }
        int differing = 0;
        Point first{-1, -1};
        for (int y = 0; y < actual->height(); ++y)
            for (int x = 0; x < actual->width(); ++x) {
                // With a width of 200, pixel (5, 2) starts at byte (2 * 200 + 5) * 3 = 1215.
                const std::uint8_t* k = &kept->rgb[(static_cast<std::size_t>(y) * kept->width + x) * 3];
                if (actual->pixel(x, y) != Rgb{k[0], k[1], k[2]}) {
                    // The count is tested before it grows, so only the first difference in row
                    // order sets the point.
                    if (differing++ == 0) first = {x, y};
                }
            }
        if (differing > 0)
            ADD_FAILURE() << differing << " pixels differ, the first at " << first.x << "," << first.y
                          << "; the new picture is " << keep_actual();
    }
}

// Rendering is repeatable: the same scene twice gives the same pixels, so a
// difference from a kept picture is a change in the program.
TEST(GoldenPictures, RenderingTwiceGivesTheSamePixels) {
    const gallery::Scene* scene = gallery::find_scene("form1.png");
    ASSERT_NE(scene, nullptr);
    std::string error;
    const std::optional<Canvas> a = gallery::render(*scene, fonts(), error);
    const std::optional<Canvas> b = gallery::render(*scene, fonts(), error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_TRUE(std::ranges::equal(a->pixels(), b->pixels()));
}

}  // namespace
}  // namespace vesk
