// vesk-gallery DIR [FILE...]: renders the pictures of the windows (every scene, or
// the ones named) on the headless backend and writes them to DIR as PNG files
// (DIR is made when missing).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "gfx/png_writer.h"
#include "app/gallery_scenes.h"
#include "resources/embedded.h"

int main(int argc, char** argv) {
    using namespace vesk;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [FILE...]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<const gallery::Scene*> wanted;
    for (int i = 2; i < argc; ++i) {
        const gallery::Scene* s = gallery::find_scene(argv[i]);
        if (!s) {
            std::fprintf(stderr, "vesk-gallery: no scene '%s'\n", argv[i]);
            return 2;
        }
        wanted.push_back(s);
    }
    if (wanted.empty())
        for (const gallery::Scene& s : gallery::scenes()) wanted.push_back(&s);

    // The folder is made when missing, with its parents.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "vesk-gallery: %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    try {
        FontEngine fonts(embedded_faces().regular, embedded_faces().bold);
        for (const gallery::Scene* s : wanted) {
            std::string error;
            std::optional<Canvas> picture = gallery::render(*s, fonts, error);
            const std::string path = dir + "/" + std::string(s->file);
            if (!picture || !write_png(path, *picture, error)) {
                std::fprintf(stderr, "vesk-gallery: %s: %s\n", std::string(s->file).c_str(), error.c_str());
                return 1;
            }
            std::printf("%s %dx%d\n", path.c_str(), picture->width(), picture->height());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk-gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
