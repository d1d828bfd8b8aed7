/*
 * Software drawing on a surface of packed 32-bit pixels, reached through m_data whether they lie
 * in the canvas's own vector or in storage handed to move_to. A drawing call shifts its
 * coordinates by the origin, cuts them to the clip, and writes what is left, so set_clip and
 * resize carry the weight of keeping writes inside the surface. Lines and frames are built from
 * filled rectangles and single pixels, while pictures and masks run row by row through blend.
 * CanvasScope changes origin and clip for a nested area and puts both back when it ends.
 */
#include "gfx/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/process.h"

namespace vesk {

namespace {

// The three colour bytes of a pixel. Inverting flips just these bits, so the top byte stays as it
// was.
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

std::uint32_t pack(Rgb c) { return c.packed(); }

// Source-over of one channel; exact at alpha 0 and 255.
std::uint32_t mix(std::uint32_t src, std::uint32_t dst, std::uint32_t alpha) {
    // Adding 127 before the division rounds to nearest instead of down: src 1 over dst 0 at alpha
    // 128 gives (128 + 127) / 255 = 1, where plain division would give 0. The largest sum, 255 *
    // 255 + 127, is far below the 32-bit limit.
    return (src * alpha + dst * (255 - alpha) + 127) / 255;
}

// Works on straight, not premultiplied, colour. The top byte of src_rgb is ignored, so callers can
// pass a whole ARGB value and its alpha separately. Except at alpha 0, which returns dst
// untouched, the result has a zero top byte.
std::uint32_t blend(std::uint32_t dst, std::uint32_t src_rgb, std::uint32_t alpha) {
    if (alpha == 0) return dst;
    if (alpha >= 255) return src_rgb & kRgbMask;
    std::uint32_t r = mix((src_rgb >> 16) & 0xFF, (dst >> 16) & 0xFF, alpha);
    std::uint32_t g = mix((src_rgb >> 8) & 0xFF, (dst >> 8) & 0xFF, alpha);
    std::uint32_t b = mix(src_rgb & 0xFF, dst & 0xFF, alpha);
    return (r << 16) | (g << 8) | b;
}

// The picture loops index pixels() from width and height alone, so an image whose buffer is
// shorter than those two promise must be turned away before the first read.
bool image_is_whole(const Image& img) {
    return !img.is_empty() && img.pixels().size() >= static_cast<std::size_t>(img.width) * img.height;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill) { resize(width, height, fill); }

// m_pixels is declared before m_data, so it is already filled when m_data takes its address;
// swapping the two declarations would break this constructor. Copying through pixels() also covers
// an original that draws into storage from move_to, where its own vector is empty.
Canvas::Canvas(const Canvas& other)
    : m_width(other.m_width), m_height(other.m_height), m_pixels(other.pixels().begin(), other.pixels().end()),
      m_data(m_pixels.data()), m_origin(other.m_origin), m_clip(other.m_clip) {}

Canvas& Canvas::operator=(const Canvas& other) {
    if (this == &other) return *this;
    m_pixels.assign(other.pixels().begin(), other.pixels().end());
    // Has to follow the assign, which may have moved the vector to a new block.
    m_data = m_pixels.data();
    m_width = other.m_width;
    m_height = other.m_height;
    m_origin = other.m_origin;
    m_clip = other.m_clip;
    return *this;
}

// The default member initializers first make this an empty canvas, and the assignment then takes
// over the other's pixels.
Canvas::Canvas(Canvas&& other) noexcept { *this = std::move(other); }

// The moved-from canvas is left empty, so that it never points at the pixels it gave away.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this == &other) return *this;
    m_pixels = std::move(other.m_pixels);
    // A moved vector hands over its block at the same address, so the other's pointer stays right
    // here, both for pixels in the vector and for pixels in outside storage.
    m_data = other.m_data;
    m_width = other.m_width;
    m_height = other.m_height;
    m_origin = other.m_origin;
    m_clip = other.m_clip;
    other.m_pixels.clear();
    other.m_data = nullptr;
    other.m_width = other.m_height = 0;
    other.m_origin = {};
    other.m_clip = {};
    return *this;
}

// Negative sizes count as 0 and give an empty canvas. Origin and clip start afresh, since the old
// clip might reach past the new surface.
void Canvas::resize(int width, int height, Rgb fill) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, pack(fill));
    m_data = m_pixels.data();
    m_origin = {};
    m_clip = {0, 0, m_width, m_height};
}

bool Canvas::move_to(std::span<std::uint32_t> storage) {
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    if (count == 0 || storage.size() < count) return false;
    // Already drawing there. Going on would copy each block onto itself and then discard the very
    // pages that hold it.
    if (storage.data() == m_data) return true;
    // A block at a time, each given back to the system once copied, so that the
    // pixels are not held twice over while they move.
    constexpr std::size_t kBlock = 16 * 1024;
    for (std::size_t i = 0; i < count; i += kBlock) {
        // The last block is usually shorter: 800 x 600 is 480000 pixels, which makes 29 blocks of
        // 16384 and a last one of 4864.
        const std::size_t n = std::min(kBlock, count - i);
        std::copy_n(m_data + i, n, storage.data() + i);
        discard_pages(m_data + i, n * sizeof(std::uint32_t));
    }
    m_data = storage.data();
    std::vector<std::uint32_t>().swap(m_pixels);  // its memory goes back now, not at the next resize
    return true;
}

// Takes surface coordinates and ignores both origin and clip; a point off the surface gives a
// default Rgb.
Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    return Rgb::from_packed(m_data[static_cast<std::size_t>(y) * m_width + x]);
}

// Takes surface coordinates, whatever the origin is. The cut to the surface lets the drawing calls
// index m_data after testing the clip alone.
void Canvas::set_clip(Rect r) { m_clip = r.intersected({0, 0, m_width, m_height}); }

// Every drawing call below maps its coordinates to the surface by adding the origin
// and then touches only pixels inside m_clip, which never extends past the surface.

void Canvas::set_pixel(int x, int y, Rgb c) {
    Point s{x + m_origin.x, y + m_origin.y};
    if (m_clip.contains(s)) m_data[static_cast<std::size_t>(s.y) * m_width + s.x] = pack(c);
}

void Canvas::blend_pixel(int x, int y, std::uint32_t argb) {
    Point s{x + m_origin.x, y + m_origin.y};
    if (!m_clip.contains(s)) return;
    std::uint32_t& px = m_data[static_cast<std::size_t>(s.y) * m_width + s.x];
    px = blend(px, argb, argb >> 24);
}

// Flipping the same bits a second time restores the pixel, so a mark drawn this way is removed by
// drawing it again.
void Canvas::invert_pixel(int x, int y) {
    Point s{x + m_origin.x, y + m_origin.y};
    if (m_clip.contains(s)) m_data[static_cast<std::size_t>(s.y) * m_width + s.x] ^= kRgbMask;
}

void Canvas::fill_rect(Rect r, Rgb c) {
    Rect s = r.translated(m_origin).intersected(m_clip);
    // What follows needs at least one row and one column, because the first row is written without
    // a further test.
    if (s.is_empty()) return;
    const std::uint32_t v = pack(c);
    const std::size_t w = static_cast<std::size_t>(s.width);
    std::uint32_t* first = &m_data[static_cast<std::size_t>(s.top()) * m_width + s.left()];
    std::fill_n(first, w, v);
    // The other rows copy the first: a block copy moves many pixels an instruction,
    // which pays off from a few pixels wide (the backgrounds); a line stays a loop.
    constexpr std::size_t kCopyFrom = 8;
    for (int y = s.top() + 1; y < s.bottom(); ++y) {
        std::uint32_t* row = &m_data[static_cast<std::size_t>(y) * m_width + s.left()];
        if (w >= kCopyFrom) std::memcpy(row, first, w * sizeof(std::uint32_t));
        else std::fill_n(row, w, v);
    }
}

void Canvas::invert_rect(Rect r) {
    Rect s = r.translated(m_origin).intersected(m_clip);
    for (int y = s.top(); y < s.bottom(); ++y) {
        std::uint32_t* row = &m_data[static_cast<std::size_t>(y) * m_width];
        for (int x = s.left(); x < s.right(); ++x) row[x] ^= kRgbMask;
    }
}

void Canvas::draw_hline(int x1, int x2, int y, Rgb c) {
    if (x1 > x2) std::swap(x1, x2);
    // The ends are inclusive and a rectangle's right edge is not, hence the + 1: from 2 to 5 fills
    // columns 2, 3, 4 and 5.
    fill_rect(Rect::from_edges(x1, y, x2 + 1, y + 1), c);
}

void Canvas::draw_vline(int x, int y1, int y2, Rgb c) {
    if (y1 > y2) std::swap(y1, y2);
    fill_rect(Rect::from_edges(x, y1, x + 1, y2 + 1), c);
}

// Steps one pixel at a time, with err telling which axis is behind. From (0,0) to (3,1), dx = 3,
// dy = -1 and err starts at 2; the pixels are (0,0), (1,0), (2,1), (3,1). The whole line is walked
// even when little of it is inside the clip, as set_pixel does the clipping.
void Canvas::draw_line(Point a, Point b, Rgb c) {
    if (a.y == b.y) return draw_hline(a.x, b.x, a.y, c);
    if (a.x == b.x) return draw_vline(a.x, a.y, b.y, c);
    // A line whose bounding box misses the clip draws nothing; skip the walk.
    Rect box = Rect::from_edges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                                std::max(a.y, b.y) + 1);
    if (box.translated(m_origin).intersected(m_clip).is_empty()) return;
    // Widened before subtracting, because the distance between two ints may not fit in an int.
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1;
    int sy = a.y < b.y ? 1 : -1;
    long long err = dx + dy;
    Point p = a;
    for (;;) {
        set_pixel(p.x, p.y, c);
        if (p == b) break;
        long long e2 = 2 * err;
        if (e2 >= dy) { err += dy; p.x += sx; }
        if (e2 <= dx) { err += dx; p.y += sy; }
    }
}

void Canvas::draw_dotted_hline(int x1, int x2, int y, Rgb c) {
    int lo = std::min(x1, x2), hi = std::max(x1, x2);
    int sy = y + m_origin.y;
    if (sy < m_clip.top() || sy >= m_clip.bottom()) return;
    // Dots stand where (x - x1) is even; start at the first such column inside the clip.
    long long first = std::max<long long>(lo, static_cast<long long>(m_clip.left()) - m_origin.x);
    // Keeps the dots in step with x1 wherever the clip begins, so partial repaints line up: with
    // x1 = 0 and the clip starting at 3, the first dot is at 4. The test is against 0 because the
    // remainder is -1 when x1 is the right end.
    if ((first - x1) % 2 != 0) ++first;
    long long last = std::min<long long>(hi, static_cast<long long>(m_clip.right()) - 1 - m_origin.x);
    for (long long x = first; x <= last; x += 2) set_pixel(static_cast<int>(x), y, c);
}

// The same as the horizontal one with the axes exchanged; the dots are counted from y1, even when
// y1 is the lower end.
void Canvas::draw_dotted_vline(int x, int y1, int y2, Rgb c) {
    int lo = std::min(y1, y2), hi = std::max(y1, y2);
    int sx = x + m_origin.x;
    if (sx < m_clip.left() || sx >= m_clip.right()) return;
    long long first = std::max<long long>(lo, static_cast<long long>(m_clip.top()) - m_origin.y);
    if ((first - y1) % 2 != 0) ++first;
    long long last = std::min<long long>(hi, static_cast<long long>(m_clip.bottom()) - 1 - m_origin.y);
    for (long long y = first; y <= last; y += 2) set_pixel(x, static_cast<int>(y), c);
}

void Canvas::frame_rect(Rect r, Rgb c) {
    if (r.is_empty()) return;
    draw_hline(r.left(), r.right() - 1, r.top(), c);
    if (r.height > 1) draw_hline(r.left(), r.right() - 1, r.bottom() - 1, c);
    // The sides leave out the corners the top and bottom lines have painted. At height 2 the ends
    // would be 1 and 0, which draw_vline would swap and paint again instead of drawing nothing.
    if (r.height > 2) {
        draw_vline(r.left(), r.top() + 1, r.bottom() - 2, c);
        if (r.width > 1) draw_vline(r.right() - 1, r.top() + 1, r.bottom() - 2, c);
    }
}

void Canvas::draw_image(Point p, const Image& img) {
    if (!image_is_whole(img)) return;
    Rect s = Rect{p.x, p.y, img.width, img.height}.translated(m_origin).intersected(m_clip);
    for (int y = s.top(); y < s.bottom(); ++y) {
        std::uint32_t* row = &m_data[static_cast<std::size_t>(y) * m_width];
        // Takes the surface row back to a picture row. With the origin at 10 and p at -3 the
        // picture starts at 7, so a clip starting at 10 begins with its row 3.
        const std::uint32_t* src = &img.pixels()[static_cast<std::size_t>(y - p.y - m_origin.y) * img.width];
        for (int x = s.left(); x < s.right(); ++x) {
            std::uint32_t v = src[x - p.x - m_origin.x];
            row[x] = blend(row[x], v, v >> 24);
        }
    }
}

void Canvas::draw_image_transparent_key(Point p, const Image& img) {
    if (!image_is_whole(img)) return;
    // Only the colour bytes are compared, so alpha plays no part in choosing the key. Pixels of
    // other colours are still blended by their own alpha.
    const std::uint32_t key = img.at(0, img.height - 1) & kRgbMask;
    Rect s = Rect{p.x, p.y, img.width, img.height}.translated(m_origin).intersected(m_clip);
    for (int y = s.top(); y < s.bottom(); ++y) {
        std::uint32_t* row = &m_data[static_cast<std::size_t>(y) * m_width];
        const std::uint32_t* src = &img.pixels()[static_cast<std::size_t>(y - p.y - m_origin.y) * img.width];
        for (int x = s.left(); x < s.right(); ++x) {
            std::uint32_t v = src[x - p.x - m_origin.x];
            if ((v & kRgbMask) != key) row[x] = blend(row[x], v, v >> 24);
        }
    }
}

// Coverage is used as the paint's alpha: 0 leaves the pixel, 255 paints it fully, and
// the monochrome text of the font engine gives only these two values.
void Canvas::draw_mask(Point p, const std::uint8_t* coverage, int width, int height, int stride, Rgb c) {
    if (!coverage || width <= 0 || height <= 0) return;
    const std::uint32_t v = pack(c);
    Rect s = Rect{p.x, p.y, width, height}.translated(m_origin).intersected(m_clip);
    for (int y = s.top(); y < s.bottom(); ++y) {
        std::uint32_t* row = &m_data[static_cast<std::size_t>(y) * m_width];
        // Rows are stride bytes apart, which may be more than width when the mask is padded or is
        // part of a larger one.
        const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(y - p.y - m_origin.y) * stride;
        for (int x = s.left(); x < s.right(); ++x) row[x] = blend(row[x], v, src[x - p.x - m_origin.x]);
    }
}

// Inverting cannot be partial: a pixel counts as covered from coverage 128 up.
void Canvas::invert_mask(Point p, const std::uint8_t* coverage, int width, int height, int stride) {
    if (!coverage || width <= 0 || height <= 0) return;
    Rect s = Rect{p.x, p.y, width, height}.translated(m_origin).intersected(m_clip);
    for (int y = s.top(); y < s.bottom(); ++y) {
        std::uint32_t* row = &m_data[static_cast<std::size_t>(y) * m_width];
        const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(y - p.y - m_origin.y) * stride;
        for (int x = s.left(); x < s.right(); ++x)
            if (src[x - p.x - m_origin.x] >= 128) row[x] ^= kRgbMask;
    }
}

CanvasScope::CanvasScope(Canvas& c, Point offset, Rect clip_rect)
    : m_canvas(c), m_saved_origin(c.origin()), m_saved_clip(c.clip()) {
    // clip_rect is relative to the origin before the shift, so the clip is set from the saved one.
    // With origin (10,10), offset (5,5) and a 20 x 20 clip_rect at (5,5), the area starts at
    // (15,15), which is also the new origin. Intersecting with the saved clip means a nested scope
    // can never paint outside its parent.
    m_canvas.set_clip(m_saved_clip.intersected(clip_rect.translated(m_saved_origin)));
    m_canvas.set_origin(m_saved_origin + offset);
}

// Nested scopes must end in reverse order, as local variables do, or an outer state would be
// overwritten by an inner one.
CanvasScope::~CanvasScope() {
    m_canvas.set_origin(m_saved_origin);
    m_canvas.set_clip(m_saved_clip);
}

}  // namespace vesk
