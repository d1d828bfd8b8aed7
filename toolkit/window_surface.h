// A window's native window and its back buffer. The window paints into the buffer
// and the buffer goes to the screen a rectangle at a time: changes collect in the
// dirty region, and a repaint covers that region only, once the event queue is
// empty, then hands those pixels to the backend. Where the backend offers memory it
// presents from itself, the buffer moves there.
#pragma once

#include <functional>

#include "gfx/canvas.h"
#include "platform/backend.h"

namespace vesk {

class WindowSurface {
public:
    explicit WindowSurface(Backend& backend) : m_backend(&backend) {}
    ~WindowSurface() { destroy(); }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    WindowId id() const { return m_native; }
    bool exists() const { return m_native != 0; }
    // Makes the native window; the buffer stays empty until resize().
    WindowId create(const WindowSpec& request);
    // Destroys the native window and drops the buffer and the dirty region.
    void destroy();

    // The buffer takes the size (its contents dropped, filled with background, only
    // when the size changes), and all of it is dirty.
    void resize(Size size, Rgb background);
    Rect area() const { return {0, 0, m_buffer.width(), m_buffer.height()}; }
    const Canvas& buffer() const { return m_buffer; }

    // r in surface coordinates; only its part inside the buffer counts.
    void invalidate(Rect r) { m_dirty = m_dirty.united(r.intersected(area())); }
    void invalidate_all() { invalidate(area()); }
    Rect dirty() const { return m_dirty; }

    // Paints the dirty region (the canvas's origin at the surface's corner, its clip the
    // region) and presents it; nothing happens while nothing is dirty.
    using Painter = std::function<void(Canvas&)>;
    void repaint(const Painter& paint);

    // Moves the buffer into memory the backend presents from itself (shared_pixels),
    // where it offers some, so that frames need no copy on the way: once the window
    // has been presented, at a quiet moment (the move copies the whole buffer). The
    // backend's memory is kept until the size changes.
    void share_buffer();

private:
    Backend* m_backend;
    WindowId m_native = 0;
    Canvas m_buffer;
    bool m_shared = false;     // the buffer is in memory the backend gave (shared_pixels)
    bool m_presented = false;  // presented since the window was made
    Rect m_dirty{};
};

}  // namespace vesk
