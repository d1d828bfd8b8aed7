// Draws the program's pictures and writes them into the folder given as the only
// argument: vesk-draw-pictures resources
// Text is drawn by the font engine, shapes as supersampled coverage; the files are
// committed, so this runs only when a picture is to change, and a test checks that
// what it draws equals them byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "resources/embedded.h"
#include "tools/pictures/picture_app_icon.h"
#include "tools/pictures/picture_files.h"
#include "tools/pictures/picture_raster.h"

namespace vesk::pictures {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};
const Rgba kOpaqueBlack = rgb(0, 0, 0);
const Rgba kOpaqueWhite = rgb(255, 255, 255);
const Rgba kPureRed = rgb(255, 0, 0);

FontSpec face(const char* name, bool bold) {
    FontSpec f;
    f.name = name;
    f.style = bold ? static_cast<std::uint8_t>(FontStyle::Bold) : 0;
    return f;
}

Coverage rect_coverage(int width, int height, int left, int top, int right, int bottom) {
    Coverage c(width, height);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) c(x, y) = 1;
    return c;
}

// A text whose ink fills the inclusive box of columns x1..x2 and rows y1..y2. A text
// too short for its box can be spread: `widen` > 0 spaces its characters so that,
// made that many times wider, it fills the box.
Coverage text_in_box(FontEngine& engine, int width, int height, const char* text, FontSpec font, int x1, int y1,
                     int x2, int y2, double widen = 0) {
    TextFit fit;
    fit.font = font;
    fit.text = text;
    fit.box_width = x2 - x1 + 1;
    fit.box_height = y2 - y1 + 1;
    fit.track_to_fill = widen > 0;
    fit.stretch = widen > 0 ? widen : 1;
    return placed(fit_text(engine, fit), width, height, x1, y1);
}

// Small lettering reads better with firmer edges: the faintest fringe goes, and
// what is mostly covered becomes solid.
Coverage crisp(Coverage c) {
    const double lo = 0.15, hi = 0.7;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c(x, y) = std::clamp((c(x, y) - lo) / (hi - lo), 0.0, 1.0);
    return c;
}

// The banner: a black panel in a white margin with a white band below, and the
// product's lettering, red with dark red edges (white with grey edges for the maker).
Image draw_banner(FontEngine& engine) {
    const int w = 289, h = 73;
    Layer l(w, h, kOpaqueWhite);
    l.paint(rect_coverage(w, h, 2, 2, 287, 64), kOpaqueBlack);
    const FontSpec bold = face("Arial", true);
    // The maker's line is short for its long box: spaced out and widened by half.
    l.paint(crisp(text_in_box(engine, w, h, "Qor 2006-2008", bold, 3, 5, 156, 12, 1.5)), kOpaqueWhite);
    l.paint(text_in_box(engine, w, h, "Standart", bold, 23, 24, 117, 40), kPureRed);
    l.paint(text_in_box(engine, w, h, "Vesk", face("Arial", false), 174, 28, 274, 60), kPureRed);
    l.paint(crisp(text_in_box(engine, w, h, "1.0", bold, 267, 15, 284, 25)), kPureRed);
    l.paint(crisp(text_in_box(engine, w, h, "Програма розшифровки Е кодов.", bold, 6, 53, 149, 60)), kPureRed);
    return l.to_image();
}

Image draw_red_cross() {
    Layer l(16, 16, kOpaqueWhite);
    l.paint(rect_coverage(16, 16, 6, 1, 9, 14), kPureRed);
    l.paint(rect_coverage(16, 16, 1, 6, 14, 9), kPureRed);
    return l.to_image();
}

// The magnifying glass, designed on a 32-pixel grid and drawn at any size: a round
// pale-blue lens in a blue-grey rim at the upper right, a grey neck and an orange
// handle to the lower left, and a soft shadow below and right of it all.
Image draw_magnifier(int size) {
    const double k = size / 32.0;
    const double cx = 20.5, cy = 11.5;   // lens centre
    const double rim_outer = 10.5, lens_radius = 8.0;
    const double neck_ax = 14.0, neck_ay = 18.0, neck_bx = 10.0, neck_by = 22.0, neck_half = 1.9;
    const double handle_ax = 10.0, handle_ay = 22.0, handle_bx = 2.6, handle_by = 29.4, handle_half = 3.0;

    const auto grid = [&](auto inside) {
        return sample(size, size, [&](double x, double y) { return inside(x / k, y / k); });
    };
    const Coverage rim = grid([&](double x, double y) { return std::hypot(x - cx, y - cy) <= rim_outer; });
    const Coverage lens = grid([&](double x, double y) { return std::hypot(x - cx, y - cy) <= lens_radius; });
    const Coverage neck = grid([&](double x, double y) {
        return distance_to_segment(x, y, neck_ax, neck_ay, neck_bx, neck_by) <= neck_half;
    });
    // The handle's end at the neck is cut square, its far end rounded.
    const Coverage handle = grid([&](double x, double y) {
        const double along = (x - handle_ax) * (handle_bx - handle_ax) + (y - handle_ay) * (handle_by - handle_ay);
        return along >= 0 && distance_to_segment(x, y, handle_ax, handle_ay, handle_bx, handle_by) <= handle_half;
    });
    // Highlights: a slanted streak at the lens's upper left and a small spot opposite.
    const Coverage glint = grid([&](double x, double y) {
        const double u = ((x - (cx - 3.4)) + (y - (cy - 3.4))) * 0.7071;  // across the streak
        const double v = ((x - (cx - 3.4)) - (y - (cy - 3.4))) * 0.7071;  // along it
        return (u * u) / (1.3 * 1.3) + (v * v) / (3.2 * 3.2) <= 1.0;
    });
    const Coverage spot = grid([&](double x, double y) { return std::hypot(x - (cx + 3.8), y - (cy + 3.6)) <= 1.2; });

    Coverage outline = rim;
    outline.unite(neck).unite(handle);
    Layer l(size, size, kClear);
    l.paint(outline.shifted(1.2 * k, 1.4 * k).blurred(1).scale(0.45), rgb(0, 0, 0, 0.55));

    // The handle is lit from the upper left: lighter along its upper side.
    const double hx = handle_bx - handle_ax, hy = handle_by - handle_ay;
    const double hl = std::hypot(hx, hy);
    const double nx = -hy / hl, ny = hx / hl;  // across the handle, towards its underside
    l.paint_with(handle, [&](double px, double py) {
        const double t = ((px / k - handle_ax) * nx + (py / k - handle_ay) * ny) / handle_half;  // -1 .. 1
        const Rgba light = rgb(255, 178, 74), mid = rgb(242, 138, 28), dark = rgb(176, 84, 8);
        return t < -0.2 ? mix(light, mid, (t + 1) / 0.8) : mix(mid, dark, (t + 0.2) / 1.2);
    });
    l.paint_with(neck, [&](double px, double py) {
        const double t = ((px / k - neck_ax) * nx + (py / k - neck_ay) * ny) / neck_half;
        return mix(rgb(200, 200, 204), rgb(110, 110, 118), (t + 1) / 2);
    });
    l.paint_with(rim, [&](double px, double py) {
        const double dx = px / k - cx, dy = py / k - cy;
        const double d = std::hypot(dx, dy);
        const double light = d > 0 ? -(dx + dy) / (d * 1.4142) : 0;  // 1 at the upper left
        Rgba c = mix(rgb(84, 100, 128), rgb(176, 190, 212), (light + 1) / 2);
        if (d > rim_outer - 0.9) c = mix(c, rgb(58, 68, 90), 0.6);  // a darker outer edge
        return c;
    });
    l.paint_with(lens, [&](double px, double py) {
        const double t = ((px / k - cx) + (py / k - cy)) / (2 * lens_radius) + 0.5;  // 0 upper left
        return mix(rgb(222, 240, 252), rgb(150, 190, 230), t);
    });
    l.paint(glint, rgb(255, 255, 255, 0.95));
    l.paint(spot, rgb(255, 255, 255, 0.8));
    return l.to_image();
}

// The warning sign: a yellow triangle with rounded corners in a grey rim, a dark
// exclamation mark, and a faint shadow to its right and below. Its visible pixels
// span every column and rows 4 to 46.
Image draw_warning() {
    const int size = 48;
    const double corner = 3.5, rim = 3.0;
    const std::vector<std::pair<double, double>> core{
        {23.0, 4.0 + corner}, {46.0 - corner, 44.5 - corner}, {0.0 + corner, 44.5 - corner}};
    const auto distance = [&](double x, double y) { return signed_distance_to_polygon(x, y, core); };
    const Coverage outer = sample(size, size, [&](double x, double y) { return distance(x, y) <= corner; });
    const Coverage inner = sample(size, size, [&](double x, double y) { return distance(x, y) <= corner - rim; });
    const std::vector<std::pair<double, double>> bar{{20.6, 16.0}, {25.4, 16.0}, {24.4, 32.0}, {21.6, 32.0}};
    const Coverage mark = sample(size, size, [&](double x, double y) {
        return signed_distance_to_polygon(x, y, bar) <= 0.7 || std::hypot(x - 23.0, y - 36.9) <= 2.4;
    });

    Layer l(size, size, kClear);
    l.paint(outer.shifted(1.5, 2.0), rgb(0, 0, 0, 0.3));
    l.paint_with(outer, [&](double, double y) { return mix(rgb(150, 150, 150), rgb(104, 104, 104), (y - 4) / 41); });
    l.paint_with(inner, [&](double, double y) { return mix(rgb(255, 240, 96), rgb(255, 204, 0), (y - 8) / 34); });
    l.paint(mark, rgb(24, 24, 24));
    return l.to_image();
}

// A picture for a 4-bit icon: each pixel of a drawing goes to the nearest palette
// colour; a pixel under half covered is transparent.
Image to_palette(const Layer& l) {
    Image img = l.to_image();
    for (std::uint32_t& p : img.argb) {
        if ((p >> 24) < 128) {
            p = 0;
            continue;
        }
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        std::uint32_t best = 0;
        long best_distance = -1;
        for (std::uint32_t c : kPalette16) {
            const long dr = r - long(c >> 16), dg = g - long((c >> 8) & 0xFF), db = b - long(c & 0xFF);
            const long d = dr * dr + dg * dg + db * db;
            if (best_distance < 0 || d < best_distance) best = c, best_distance = d;
        }
        p = 0xFF000000u | best;
    }
    return img;
}

// The product-name icon: "V" large at the left, "e", "s", "k" stacked at the right,
// red with maroon shading on black, every pixel opaque.
Image draw_product_icon(FontEngine& engine) {
    const int size = 32;
    const FontSpec bold = face("Arial", true);
    Coverage letters = text_in_box(engine, size, size, "V", bold, 3, 6, 17, 25);
    letters.unite(text_in_box(engine, size, size, "e", bold, 21, 1, 26, 8));
    letters.unite(text_in_box(engine, size, size, "s", bold, 21, 11, 26, 18));
    letters.unite(text_in_box(engine, size, size, "k", bold, 21, 21, 26, 28));
    Image img;
    img.width = img.height = size;
    img.argb.resize(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double c = letters.at(x, y);
            img.argb[std::size_t(y) * size + x] = c >= 0.55 ? 0xFFFF0000u : c >= 0.18 ? 0xFF800000u : 0xFF000000u;
        }
    return img;
}

// The application icon at 32 and 16 pixels, in the 16 colours of its icon file.
Image draw_app_icon(FontEngine& engine, int size) { return to_palette(draw_app_icon_layer(engine, size, false)); }

bool write(const std::string& folder, const char* name, const Bytes& bytes) {
    std::string error;
    if (!write_file(folder + "/" + name, bytes, error)) {
        std::fprintf(stderr, "vesk-draw-pictures: %s\n", error.c_str());
        return false;
    }
    std::printf("%s/%s: %zu bytes\n", folder.c_str(), name, bytes.size());
    return true;
}

int run(const std::string& folder) {
    FontEngine engine(embedded_faces().regular, embedded_faces().bold);
    bool ok = write(folder, "banner.bmp", encode_bmp24(draw_banner(engine)));
    ok = write(folder, "red_cross.bmp", encode_bmp24(draw_red_cross())) && ok;
    ok = write(folder, "magnifier.ico", encode_ico({{draw_magnifier(32), 32}})) && ok;
    ok = write(folder, "form2_icon.ico", encode_ico({{draw_magnifier(24), 32}})) && ok;
    ok = write(folder, "warning.ico", encode_ico({{draw_warning(), 32}})) && ok;
    ok = write(folder, "product_icon.ico", encode_ico({{draw_product_icon(engine), 4}})) && ok;
    ok = write(folder, "app_icon.ico", encode_ico({{draw_app_icon(engine, 32), 4}, {draw_app_icon(engine, 16), 4}})) && ok;
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace vesk::pictures

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vesk-draw-pictures <folder>\n");
        return 2;
    }
    try {
        return vesk::pictures::run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk-draw-pictures: %s\n", e.what());
        return 1;
    }
}
