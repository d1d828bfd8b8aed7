// Writes the program's icon as the PNG files of a desktop icon theme, into
// DIR/<n>x<n>/apps/vesk.png: vesk-desktop-icons DIR
// The 16 and 32 pixel images are those of the program's own icon file, pixel for
// pixel; the larger sizes, which that file does not hold, are drawn by the same
// drawing at their size, with soft edges instead of the file's 16 colours.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "gfx/font.h"
#include "gfx/picture.h"
#include "gfx/png_writer.h"
#include "resources/embedded.h"
#include "tools/pictures/picture_app_icon.h"

namespace {

constexpr int kFileSizes[] = {16, 32};
constexpr int kDrawnSizes[] = {48, 64, 128, 256};

bool write_icon(const std::string& folder, const vesk::Image& image) {
    const std::string dir = folder + "/" + std::to_string(image.width) + "x" + std::to_string(image.height) + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (ec) {
        error = dir + ": " + ec.message();
    } else if (vesk::write_png(dir + "/vesk.png", image, error)) {
        return true;
    }
    std::fprintf(stderr, "vesk-desktop-icons: %s\n", error.c_str());
    return false;
}

int run(const std::string& folder) {
    const auto bytes = vesk::find_embedded("app_icon.ico");
    if (!bytes) {
        std::fprintf(stderr, "vesk-desktop-icons: app_icon.ico: not found among the embedded pictures\n");
        return 1;
    }
    auto icon = vesk::decode_picture("app_icon.ico", *bytes);
    if (!icon) {
        std::fprintf(stderr, "vesk-desktop-icons: %s\n", icon.error().to_string().c_str());
        return 1;
    }
    bool ok = true;
    for (int size : kFileSizes) {
        const vesk::Image& image = icon->image_for({size, size});
        if (image.width != size || image.height != size) {
            std::fprintf(stderr, "vesk-desktop-icons: app_icon.ico has no %dx%d image\n", size, size);
            return 1;
        }
        ok = write_icon(folder, image) && ok;
    }
    vesk::FontEngine engine(vesk::embedded_faces().regular, vesk::embedded_faces().bold);
    for (int size : kDrawnSizes)
        ok = write_icon(folder, vesk::pictures::draw_app_icon_layer(engine, size, true).to_image()) && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vesk-desktop-icons <folder>\n");
        return 2;
    }
    try {
        return run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk-desktop-icons: %s\n", e.what());
        return 1;
    }
}
