// A pixel surface with an origin and a clip rectangle. Controls paint in their own
// coordinates: a CanvasScope moves the origin to the control and narrows the clip
// to it, and every drawing call is clipped.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/color.h"
#include "gfx/image.h"
#include "platform/pixels.h"
#include "base/geometry.h"

namespace vesk {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill = kBlack);
    // A copy keeps its pixels in memory of its own, whatever the original used.
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Drops the old contents; the pixels are in memory of the canvas's own again.
    void resize(int width, int height, Rgb fill = kBlack);
    // Moves the pixels into memory someone else owns (a buffer the window system
    // reads itself) and draws there from now on, freeing its own; false, and nothing
    // changed, when the storage is too small or the canvas is empty. The storage
    // must outlive the canvas's use of it: until the next resize or move.
    bool move_to(std::span<std::uint32_t> storage);

    // Pixel access in surface coordinates, for readers of the result (tests, PNG writer).
    Rgb pixel(int x, int y) const;
    PixelView view() const { return {m_data, m_width, m_height, m_width}; }
    std::span<const std::uint32_t> pixels() const {
        return {m_data, static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)};
    }

    // Origin and clip, in surface coordinates.
    Point origin() const { return m_origin; }
    Rect clip() const { return m_clip; }
    void set_origin(Point p) { m_origin = p; }
    void set_clip(Rect r);  // intersected with the surface

    // Drawing, in coordinates relative to the origin, clipped.
    void set_pixel(int x, int y, Rgb c);
    void blend_pixel(int x, int y, std::uint32_t argb);  // source-over with the alpha byte
    void invert_pixel(int x, int y);
    void fill_rect(Rect r, Rgb c);
    void invert_rect(Rect r);
    void draw_hline(int x1, int x2, int y, Rgb c);  // inclusive ends
    void draw_vline(int x, int y1, int y2, Rgb c);
    void draw_line(Point a, Point b, Rgb c);         // Bresenham, both ends drawn
    void draw_dotted_hline(int x1, int x2, int y, Rgb c);  // every other pixel from x1
    void draw_dotted_vline(int x, int y1, int y2, Rgb c);
    void frame_rect(Rect r, Rgb c);                  // one-pixel outline

    // Pictures at their own size with the top-left corner at p: alpha-blended.
    void draw_image(Point p, const Image& img);
    // A bitmap whose bottom-left pixel's colour is transparent.
    void draw_image_transparent_key(Point p, const Image& img);
    // An 8-bit coverage mask (one byte a pixel) painted in colour c; 0 is no paint.
    void draw_mask(Point p, const std::uint8_t* coverage, int width, int height, int stride, Rgb c);
    // The same mask, each covered pixel inverting what lies under it.
    void invert_mask(Point p, const std::uint8_t* coverage, int width, int height, int stride);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;  // empty while the pixels are in storage given to move_to
    std::uint32_t* m_data = nullptr;      // the pixels, in m_pixels or that storage
    Point m_origin{};
    Rect m_clip{};
};

// Moves the origin by offset and narrows the clip to clip_rect (relative to the
// current origin) for the life of the scope.
class CanvasScope {
public:
    CanvasScope(Canvas& c, Point offset, Rect clip_rect);
    ~CanvasScope();
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    Canvas& m_canvas;
    Point m_saved_origin;
    Rect m_saved_clip;
};

}  // namespace vesk
