// Puts rectangles of a 0x00RRGGBB buffer into a window with XPutImage. On the
// usual TrueColor visual of depth 24 at 32 bits per pixel the buffer goes out as
// it is; any other visual gets the rectangle converted pixel by pixel.
//
// A palette visual (an 8-bit PseudoColor screen, say) gets each colour as the nearest
// of a 5 x 5 x 5 colour cube whose levels 0, 64, 128, 192 and 255 hold the classic
// look's greys and its dark blue exactly (the face becomes the classic 192 grey). A
// cube colour is allocated read-only in the default colour map when first drawn, so
// at most 125 cells are taken; when the map is full, the nearest colour it already
// holds stands in.
#pragma once

#include "platform/x11/xlib.h"


#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace vesk::x11 {

class ShmImage;

class Presenter {
public:
    Presenter(Display* d, int screen);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // own: the window's own segment (window_segment), drawn from in place when the
    // pixels are the segment's.
    void present(::Window w, const PixelView& pixels, Rect dirty, ShmImage* own = nullptr);
    // A shared segment of width x height pixels that a window's buffer can live in,
    // or null: not on this visual or connection, not before the program's first
    // frame has gone out (making it costs round trips the start does not pay), or the
    // segment could not be made (then never again).
    std::unique_ptr<ShmImage> window_segment(int width, int height);

private:
    struct Channel {
        unsigned long mask = 0;
        int shift = 0;  // of the mask's lowest bit
        int bits = 0;
    };
    // Through the shared segment; false when there is none to use.
    bool present_shared(::Window w, const PixelView& pixels, Rect r);
    unsigned long pixel_for(std::uint32_t rgb);
    unsigned long cube_pixel(int index);
    unsigned long nearest_in_colormap(int red, int green, int blue);

    Display* m_display;
    Visual* m_visual;
    int m_depth;
    GC m_gc;
    bool m_direct = false;  // the buffer's layout is the server's
    Channel m_red, m_green, m_blue;
    std::vector<char> m_scratch;

    // Palette visuals.
    bool m_palette = false;
    Colormap m_colormap = 0;
    std::array<long, 125> m_cube;         // the pixel of each cube colour, -1 until drawn
    std::vector<unsigned long> m_allocated;  // cells this presenter allocated
    std::vector<XColor> m_cells;          // the map's colours, read once it is full

    // Shared-memory frames (direct visuals on a local connection).
    std::unique_ptr<ShmImage> m_shm;  // frames copied through it: windows without a segment of their own
    bool m_shm_off = false;           // the server or the system cannot share memory
    bool m_first_frame_sent = false;
};

}  // namespace vesk::x11
