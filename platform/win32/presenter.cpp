// Presenting: the program's frame is copied into the window's own back buffer
// and the changed rectangle invalidated; WM_PAINT then puts only the damaged
// part on the screen from the buffer, a top-down 32-bit DIB (menus and lists,
// the popups, alike). Damage the window
// system causes (a window uncovered) is painted from the same buffer, and
// reported as Expose only before the first whole frame.
#include <algorithm>
#include <cstring>

#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

void Win32Backend::present(WindowId id, const PixelView& view, Rect dirty) {
    NativeWindow* w = find(id);
    if (!w || !view.pixels || view.width <= 0 || view.height <= 0 || view.stride < view.width) return;
    if (w->buffer_width != view.width || w->buffer_height != view.height) {
        w->buffer_width = view.width;
        w->buffer_height = view.height;
        w->pixels.assign(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height), 0);
        w->has_frame = false;
    }
    const Rect area = dirty.intersected({0, 0, view.width, view.height});
    if (area.is_empty()) return;
    if (area == Rect{0, 0, view.width, view.height}) w->has_frame = true;
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::uint32_t* from = view.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.stride) + area.x;
        std::uint32_t* to = w->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width) + area.x;
        std::memcpy(to, from, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
    }
    const RECT r{area.x, area.y, area.right(), area.bottom()};
    InvalidateRect(w->hwnd, &r, FALSE);
}

void Win32Backend::on_paint(NativeWindow& w) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w.hwnd, &ps);
    const Rect damage = Rect::from_edges(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    if (!w.has_frame) {
        // Nothing to paint from yet: the program draws the window and presents it.
        if (!damage.is_empty()) {
            Event e = make(EventType::Expose, w.id);
            e.rect = damage;
            push(std::move(e));
        }
        EndPaint(w.hwnd, &ps);
        return;
    }
    const Rect area = damage.intersected({0, 0, w.buffer_width, w.buffer_height});
    if (dc && !area.is_empty()) {
        // The whole buffer, from its origin; the paint DC is clipped to the damage,
        // so only that reaches the screen. A copy of a sub-rectangle would name
        // its source rows from the bottom of the buffer (GDI counts a top-down
        // DIB's rows so whenever the copy does not start at the origin), and
        // land the wrong rows.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w.buffer_width;
        info.bmiHeader.biHeight = -w.buffer_height;  // top-down: row 0 is the top row
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w.buffer_width), static_cast<DWORD>(w.buffer_height), 0, 0,
                          0, static_cast<UINT>(w.buffer_height), w.pixels.data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(w.hwnd, &ps);
}

}  // namespace vesk::win32
