/*
 * Carries a window's back buffer through its cycle: resize() sizes it and marks it dirty,
 * repaint() paints and presents the dirty part, and share_buffer() can move it into backend memory
 * after a first present.
 */
#include "toolkit/window_surface.h"

#include "platform/process.h"

namespace vesk {

WindowId WindowSurface::create(const WindowSpec& request) {
    // While a window exists, request is ignored and the existing id returned.
    if (!exists()) m_native = m_backend->create_window(request);
    return m_native;
}

void WindowSurface::destroy() {
    if (!exists()) return;
    m_backend->destroy_window(m_native);
    m_native = 0;
    m_buffer.resize(0, 0);
    m_shared = false;
    m_presented = false;
    m_dirty = {};
}

void WindowSurface::resize(Size size, Rgb background) {
    if (m_buffer.width() != size.width || m_buffer.height() != size.height) {
        m_buffer.resize(size.width, size.height, background);
        m_shared = false;
    }
    m_dirty = area();
}

void WindowSurface::repaint(const Painter& paint) {
    if (!exists() || m_dirty.is_empty()) return;
    const Rect all = area();
    const Rect dirty = m_dirty.intersected(all);
    // Cleared before painting, so an invalidate() made during paint survives for the next repaint.
    m_dirty = {};
    if (dirty.is_empty()) return;
    // The painter is about to write into memory the backend presents from.
    if (m_shared) m_backend->begin_paint(m_native);
    m_buffer.set_origin({0, 0});
    m_buffer.set_clip(dirty);
    paint(m_buffer);
    m_buffer.set_clip(all);
    m_backend->present(m_native, m_buffer.view(), dirty);
    m_presented = true;
}

void WindowSurface::share_buffer() {
    if (!exists() || m_shared || !m_presented || m_buffer.width() <= 0 || m_buffer.height() <= 0) return;
    // An empty span or failed move leaves m_shared false, so a later call tries again.
    const std::span<std::uint32_t> shared = m_backend->shared_pixels(m_native, area().size());
    m_shared = !shared.empty() && m_buffer.move_to(shared);
    // The buffer's old memory may sit inside the C library's heap, which keeps it
    // until asked.
    if (m_shared) return_freed_memory();
}

}  // namespace vesk
