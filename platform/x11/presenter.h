// Puts rectangles of a 0x00RRGGBB buffer into a window with XPutImage. On the
// usual TrueColor visual of depth 24 at 32 bits per pixel the buffer goes out as
// it is; any other visual gets the rectangle converted pixel by pixel.
#pragma once

#include "platform/x11/xlib.h"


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

    void present(::Window w, const PixelView& pixels, Rect dirty);

private:
    struct Channel {
        unsigned long mask = 0;
        int shift = 0;  // of the mask's lowest bit
        int bits = 0;
    };
    // Through the shared segment; false when there is none to use.
    bool present_shared(::Window w, const PixelView& pixels, Rect r);
    unsigned long pixel_for(std::uint32_t rgb) const;

    Display* m_display;
    Visual* m_visual;
    int m_depth;
    GC m_gc;
    bool m_direct = false;  // the buffer's layout is the server's
    Channel m_red, m_green, m_blue;
    std::vector<char> m_scratch;
    std::unique_ptr<ShmImage> m_shm;  // grown to the largest window presented
    bool m_shm_off = false;           // the server or the system cannot share memory
    bool m_first_frame_sent = false;
};

}  // namespace vesk::x11
