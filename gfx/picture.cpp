/*
 * Turns the bytes of a picture file into a list of images, and finds or makes one for a wanted
 * size. decode_picture fills a Picture through the bitmap or the icon decoder, and image_for later
 * chooses from that list. The chosen image may be larger or smaller than asked, so a caller that
 * needs the exact size passes it on to scaled_image, which builds a new image and leaves its
 * source alone.
 */
#include "gfx/picture.h"

#include <algorithm>
#include <cctype>

#include "gfx/bmp.h"

namespace vesk {

namespace {

bool ends_with_ignoring_case(std::string_view s, std::string_view suffix) {
    // A name shorter than the suffix must stop here, or the subtraction below would reach before
    // its start.
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          // std::tolower takes only unsigned char values or EOF, and a plain char
                          // may be negative.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

const Image& Picture::image_for(Size size) const {
    const IconEntry* best = nullptr;
    auto area = [](const Image& i) { return static_cast<long long>(i.width) * i.height; };
    for (const IconEntry& e : images) {
        const Image& i = e.image;
        if (i.width == size.width && i.height == size.height) {
            // Of equal sizes a later image wins only with more bits per pixel, so a tie keeps the
            // first.
            if (!best || best->image.width != size.width || best->image.height != size.height ||
                e.bits_per_pixel > best->bits_per_pixel)
                best = &e;
        }
    }
    if (best) return best->image;
    for (const IconEntry& e : images) {
        const Image& i = e.image;
        // Both sides must cover the request: for 32 x 32, a 48 x 48 image beats 64 x 64, while 64
        // x 16 does not count.
        if (i.width >= size.width && i.height >= size.height && (!best || area(i) < area(best->image))) best = &e;
    }
    if (best) return best->image;
    for (const IconEntry& e : images)
        if (!best || area(e.image) > area(best->image)) best = &e;
    return best->image;
}

std::vector<IconImage> Picture::icon_images() const {
    std::vector<IconImage> out;
    for (const IconEntry& e : images) {
        // Read through pixels(), because argb is empty in an image whose pixels are read in place.
        const std::span<const std::uint32_t> pixels = e.image.pixels();
        out.push_back({e.image.width, e.image.height, {pixels.begin(), pixels.end()}});
    }
    return out;
}

Result<Picture> decode_picture(std::string_view file_name, std::span<const std::uint8_t> bytes) {
    Picture p;
    p.name = std::string(file_name);
    LoadError why;
    if (ends_with_ignoring_case(file_name, ".bmp")) {
        p.kind = PictureKind::Bitmap;
        Result<Image> img = decode_bmp(bytes);
        if (!img) why = img.error();
        else p.images.push_back({std::move(*img), 24});
    } else if (ends_with_ignoring_case(file_name, ".ico")) {
        p.kind = PictureKind::Icon;
        Result<std::vector<IconEntry>> entries = decode_ico(bytes);
        if (!entries) why = entries.error();
        else p.images = std::move(*entries);
    } else {
        why.message = "not a picture file (the name ends neither in .bmp nor in .ico)";
    }
    // An empty list marks failure for every branch above; the file name is added here, once for
    // all of them.
    if (p.images.empty()) {
        why.file = std::string(file_name);
        return why;
    }
    return p;
}

Image scaled_image(const Image& src, Size size) {
    Image out;
    if (size.width <= 0 || size.height <= 0) return out;
    out.width = size.width;
    out.height = size.height;
    out.argb.assign(static_cast<std::size_t>(size.width) * size.height, 0);
    // A source with no area, or with fewer pixels than its size needs, gives a fully transparent
    // image of the wanted size.
    if (src.is_empty() || src.pixels().size() < static_cast<std::size_t>(src.width) * src.height) return out;
    for (int y = 0; y < size.height; ++y) {
        const int y0 = static_cast<int>(static_cast<long long>(y) * src.height / size.height);
        // At least one source row is taken, or enlarging would average nothing: from 2 rows to 4,
        // row 0 would cover 0 to 0. Shrinking 5 rows to 2 covers rows 0-1 and 2-4.
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * src.height / size.height));
        for (int x = 0; x < size.width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * src.width / size.width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * src.width / size.width));
            std::uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t v = src.at(sx, sy);
                    const std::uint32_t alpha = v >> 24;
                    a += alpha;
                    r += alpha * ((v >> 16) & 0xFF);
                    g += alpha * ((v >> 8) & 0xFF);
                    b += alpha * (v & 0xFF);
                    ++n;
                }
            std::uint32_t pixel = 0;
            // Alpha is averaged over the pixel count, colour over the alpha sum, each rounded by
            // adding half the divisor. Opaque red beside a transparent pixel gives alpha (255 + 1)
            // / 2 = 128 and red still 255. With no alpha at all the division by a must not happen,
            // and the pixel stays 0.
            if (a > 0)
                pixel = (static_cast<std::uint32_t>((a + n / 2) / n) << 24) |
                        (static_cast<std::uint32_t>((r + a / 2) / a) << 16) |
                        (static_cast<std::uint32_t>((g + a / 2) / a) << 8) | static_cast<std::uint32_t>((b + a / 2) / a);
            out.argb[static_cast<std::size_t>(y) * size.width + x] = pixel;
        }
    }
    return out;
}

}  // namespace vesk
