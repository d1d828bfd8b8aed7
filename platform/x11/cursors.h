// The pointer shapes: Arrow, IBeam and SizeWE from the user's cursor theme, else the
// core cursor font; Drag and NoDrop drawn here as two-colour pixmap cursors, because the core font has no
// slashed circle and a bare server has no cursor theme.
#pragma once

#include "platform/x11/xlib.h"


#include "platform/backend.h"

namespace vesk::x11 {

class CursorSet {
public:
    explicit CursorSet(Display* d);
    ~CursorSet();
    CursorSet(const CursorSet&) = delete;
    CursorSet& operator=(const CursorSet&) = delete;

    Cursor get(CursorShape shape);  // created on first use

private:
    Cursor from_font(unsigned shape);
    Cursor make_drawn(CursorShape shape);

    Display* m_display;
    Cursor m_cursors[5] = {};
    unsigned m_core_font = 0;  // the core cursor font, opened on first need
};

}  // namespace vesk::x11
