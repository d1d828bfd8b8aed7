// A window's automatic scroll bars. A bar shows when the controls reach beyond the
// client area on its axis; a horizontal bar takes height from the area, which can
// make a vertical bar necessary, and the other way round. The position is how far
// the content is scrolled; the window shifts its controls by it.
//
// Mouse: down on an arrow -> one line, the arrow drawn pressed while the pointer
//        stays on it; down on the track -> one page towards the pointer, that part
//        of the track drawn pressed; down on the thumb -> the thumb follows the
//        pointer along the bar until the button is released. Releasing ends it.
//        There is no repeat while an arrow is held: nothing runs on a timer.
#pragma once

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "platform/event.h"

namespace vesk {

class ScrollBars {
public:
    static constexpr int kThickness = 17;  // the classic bar's width, and its arrow buttons' size
    static constexpr int kLineStep = 8;    // pixels per arrow click
    static constexpr int kMinThumb = 8;

    // Lays the bars out over area (the client area in surface coordinates) for
    // content reaching extent (the controls' right and bottom edges, unscrolled),
    // keeping the position inside the new range. Returns whether the position changed.
    bool layout(Rect area, Size extent);
    bool clear();  // no bars, position 0; returns whether the position changed

    bool horizontal() const { return m_h.shown; }
    bool vertical() const { return m_v.shown; }
    Point position() const { return {m_h.pos, m_v.pos}; }
    Rect view() const { return m_view; }  // the area less the bars
    Rect horizontal_rect() const { return m_h.shown ? m_h.rect : Rect{}; }
    Rect vertical_rect() const { return m_v.shown ? m_v.rect : Rect{}; }
    bool contains(Point p) const;   // on a bar or on the corner between them
    bool is_tracking() const { return m_pressed != Part::None; }

    // A mouse event in surface coordinates. Returns whether the bars used it; sets
    // scrolled when the position changed and repaint when the bars' look changed.
    bool on_mouse(const Event& e, bool& scrolled, bool& repaint);
    void cancel() { m_pressed = Part::None; }
    bool scroll_by(Point delta);  // returns whether the position changed
    bool scroll_to(Point pos);

    void paint(Canvas& canvas, const SystemColors& colors) const;

private:
    enum class Part { None, FirstArrow, SecondArrow, TrackBefore, TrackAfter, Thumb };

    // One bar: its rectangle and its numbers along its axis.
    struct Bar {
        bool shown = false;
        bool vertical = false;
        Rect rect{};
        int range = 0;  // length of the content
        int page = 0;   // length of the view
        int pos = 0;

        int max_pos() const { return range > page ? range - page : 0; }
        int length() const { return vertical ? rect.height : rect.width; }
        int start() const { return vertical ? rect.y : rect.x; }
        int arrow() const;  // the arrow buttons' length, less when the bar is short
        int track_length() const { return length() - 2 * arrow(); }
        int thumb_length() const;  // 0: no room for a thumb
        int thumb_offset() const;  // from the track's start
        Rect part(Part p) const;   // in surface coordinates
        Part part_at(Point p) const;
        bool set_pos(int v);
    };

    Bar* pressed_bar() { return m_pressed_vertical ? &m_v : &m_h; }
    const Bar* pressed_bar() const { return m_pressed_vertical ? &m_v : &m_h; }
    void paint_bar(Canvas& canvas, const Bar& bar, const SystemColors& colors) const;

    Bar m_h{.vertical = false};
    Bar m_v{.vertical = true};
    Rect m_view{};
    Part m_pressed = Part::None;
    bool m_pressed_vertical = false;
    bool m_pointer_on_part = false;  // the pressed part is drawn pressed only while the pointer is on it
    int m_drag_grip = 0;             // where on the thumb it was taken, along the bar
};

}  // namespace vesk
