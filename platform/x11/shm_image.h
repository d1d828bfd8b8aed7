// Frames through a shared memory segment (the MIT-SHM extension): the pixels are
// copied into a segment the server reads itself, instead of travelling through the
// socket. Only for a local client of a server that offers the extension, on the
// TrueColor layout the buffer already has; everything else keeps XPutImage.
#pragma once

#include "platform/x11/xlib.h"

#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/backend.h"

namespace vesk::x11 {

class ShmImage {
public:
    // A segment of width x height pixels attached to the server, or null when the
    // display is remote, the server lacks the extension, or the segment cannot be
    // made or attached (a small shared-memory limit, say).
    static std::unique_ptr<ShmImage> create(Display* display, Visual* visual, int width, int height);
    ~ShmImage();
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    int width() const { return m_image->width; }
    int height() const { return m_image->height; }
    // The segment's pixels, row by row with the width as stride.
    std::span<std::uint32_t> pixels() const {
        return {reinterpret_cast<std::uint32_t*>(m_image->data),
                static_cast<std::size_t>(width()) * static_cast<std::size_t>(height())};
    }
    bool holds(const PixelView& view) const {
        return view.pixels == pixels().data() && view.width == width() && view.height == height() &&
               view.stride == width();
    }

    // Copies r of the pixels into the segment and has the server draw it into w at
    // the same place. The segment is written only once the server has finished
    // reading it for the previous frame.
    void put(::Window w, GC gc, const PixelView& pixels, Rect r);
    // Has the server draw r of the segment's own pixels into w at the same place.
    void put_own(::Window w, GC gc, Rect r);
    // Returns once the server has read the segment for the last put, so that it can
    // be written again.
    void wait_until_read();

private:
    explicit ShmImage(Display* display) : m_display(display) {}

    Display* m_display;
    XShmSegmentInfo m_info{};
    XImage* m_image = nullptr;
    bool m_attached = false;
    int m_completion_type = 0;
    unsigned long m_put_request = 0;  // the request number of the last put
    bool m_put_pending = false;
};

// True for a connection through a local socket, whose peer can share memory.
bool is_local_connection(Display* display);

}  // namespace vesk::x11
