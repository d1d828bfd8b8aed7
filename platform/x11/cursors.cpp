#include "platform/x11/cursors.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib-xcb.h>

#include "platform/drag_cursor.h"
#include "base/small_math.h"

namespace vesk::x11 {

namespace {

constexpr int kSize = kDragCursorSize;

// A mask bit makes a pixel visible, and the source bit then picks black over white. A source bit
// without its mask bit shows nothing.
struct Bitmaps {
    std::vector<unsigned char> source = std::vector<unsigned char>(kSize * kSize / 8, 0);
    std::vector<unsigned char> mask = std::vector<unsigned char>(kSize * kSize / 8, 0);
    void set(std::vector<unsigned char>& bits, int x, int y) {
        // Lowest bit first, as XCreateBitmapFromData expects: x = 10 lands in the row's second
        // byte, bit 2.
        bits[static_cast<size_t>(y * (kSize / 8) + x / 8)] |= static_cast<unsigned char>(1u << (x % 8));
    }
};

void draw_drag(Bitmaps& b) {
    int y = 0;
    for (const char* row : kDragCursorPicture) {
        for (int x = 0; row[x] && x < kSize; ++x) {
            if (row[x] == ' ') continue;
            // Any other character except a space sets only the mask and so comes out white.
            if (row[x] == 'B') b.set(b.source, x, y);
            b.set(b.mask, x, y);
        }
        ++y;
    }
}

// A black ring with a slash from top left to bottom right, outlined in white.
void draw_no_drop(Bitmaps& b) {
    auto black = [](int x, int y) {
        const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
        // Squared distances, exact for pixel centres: the ring between radii 9 and
        // 13, the slash within 2 of the diagonal ((dx - dy) / sqrt 2, squared) inside 10.
        const double d2 = dx * dx + dy * dy;
        const bool ring = d2 >= 81.0 && d2 <= 169.0;
        const bool slash = (dx - dy) * (dx - dy) <= 8.0 && d2 < 100.0;
        return ring || slash;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (black(x, y)) b.set(b.source, x, y);
            bool near = false;
            for (int oy = -1; oy <= 1 && !near; ++oy)
                for (int ox = -1; ox <= 1 && !near; ++ox) near = black(x + ox, y + oy);
            if (near) b.set(b.mask, x, y);
        }
}

}  // namespace

CursorSet::CursorSet(Display* d) : m_display(d) {}

CursorSet::~CursorSet() {
    for (Cursor c : m_cursors)
        if (c) XFreeCursor(m_display, c);
    if (m_core_font) xcb_close_font(XGetXCBConnection(m_display), m_core_font);
}

// The user's cursor theme where there is one (libXcursor, called directly: Xlib's
// own font cursors would load a shared copy of it, with a second Xlib beside it);
// otherwise the shape from the core cursor font, black on white, as Xlib makes it.
Cursor CursorSet::from_font(unsigned shape) {
    if (Cursor themed = XcursorShapeLoadCursor(m_display, shape)) return themed;
    xcb_connection_t* c = XGetXCBConnection(m_display);
    if (!m_core_font) {
        m_core_font = xcb_generate_id(c);
        static constexpr char kFont[] = "cursor";
        xcb_open_font(c, m_core_font, sizeof kFont - 1, kFont);
    }
    const xcb_cursor_t cursor = xcb_generate_id(c);
    xcb_create_glyph_cursor(c, cursor, m_core_font, m_core_font, static_cast<uint16_t>(shape),
                            static_cast<uint16_t>(shape + 1), 0, 0, 0, 0xffff, 0xffff, 0xffff);
    return cursor;
}

Cursor CursorSet::get(CursorShape shape) {
    Cursor& c = m_cursors[static_cast<int>(shape)];
    if (c) return c;
    switch (shape) {
    case CursorShape::Arrow: c = from_font(XC_left_ptr); break;
    case CursorShape::IBeam: c = from_font(XC_xterm); break;
    case CursorShape::SizeWE: c = from_font(XC_sb_h_double_arrow); break;
    case CursorShape::Drag:
    case CursorShape::NoDrop: c = make_drawn(shape); break;
    }
    return c;
}

Cursor CursorSet::make_drawn(CursorShape shape) {
    ::Window root = DefaultRootWindow(m_display);
    unsigned best_w = 0, best_h = 0;
    XQueryBestCursor(m_display, root, kSize, kSize, &best_w, &best_h);
    if (best_w < kSize || best_h < kSize)
        return from_font(shape == CursorShape::NoDrop ? XC_circle : XC_left_ptr);
    Bitmaps b;
    int hot_x = 0, hot_y = 0;
    if (shape == CursorShape::NoDrop) {
        draw_no_drop(b);
        hot_x = hot_y = kSize / 2;
    } else {
        draw_drag(b);
    }
    Pixmap source = XCreateBitmapFromData(m_display, root, reinterpret_cast<const char*>(b.source.data()), kSize, kSize);
    Pixmap mask = XCreateBitmapFromData(m_display, root, reinterpret_cast<const char*>(b.mask.data()), kSize, kSize);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xffff;
    black.flags = white.flags = DoRed | DoGreen | DoBlue;
    Cursor c = XCreatePixmapCursor(m_display, source, mask, &black, &white, static_cast<unsigned>(hot_x),
                                   static_cast<unsigned>(hot_y));
    XFreePixmap(m_display, source);
    XFreePixmap(m_display, mask);
    return c;
}

}  // namespace vesk::x11
