/*
 * Decides which scroll bars an area needs, keeps a clamped position for each axis and turns mouse
 * input into scrolling. layout sets each bar's rectangle, range and page; the Bar methods derive
 * arrows, track and thumb from these on demand, and part gives the rectangles for both hit testing
 * and drawing the arrows and thumb. on_mouse records the pressed part, and later moves act on that
 * part wherever the pointer is, until the left release, cancel, clear or a layout that hides the
 * bar ends it.
 */
#include "toolkit/scroll_bars.h"

#include <algorithm>

#include "gfx/scroll_parts.h"

namespace vesk {

namespace {

int along(Point p, bool vertical) { return vertical ? p.y : p.x; }

}  // namespace

// Bar geometry. Along the bar: the first arrow, the track with the thumb in it, the
// second arrow. A bar shorter than two arrows shares its length between them.

int ScrollBars::Bar::arrow() const {
    // A length of 40 gives arrows of 17 and a track of 6; a length of 21 gives arrows of 10 and a
    // track of 1.
    int l = length();
    return l >= 2 * kThickness ? kThickness : l / 2;
}

int ScrollBars::Bar::thumb_length() const {
    int track = track_length();
    if (range <= 0 || track < kMinThumb) return 0;
    // The thumb is to the track as the page is to the range: track 100, page 50 and range 200 give
    // 25, while page 5 gives 2, raised to 8. A thumb that would fill the track is dropped.
    int t = std::max(kMinThumb, static_cast<int>(static_cast<long long>(track) * page / range));
    return t >= track ? 0 : t;
}

int ScrollBars::Bar::thumb_offset() const {
    int t = thumb_length();
    if (t == 0 || max_pos() == 0) return 0;
    // Scaled so that max_pos() puts the thumb's end exactly at the track's end.
    return static_cast<int>(static_cast<long long>(track_length() - t) * pos / max_pos());
}

Rect ScrollBars::Bar::part(Part p) const {
    const int a0 = start(), l = length(), a = arrow();
    const int ts = a0 + a, t = thumb_length(), off = thumb_offset();
    int from = 0, to = 0;
    switch (p) {
    case Part::None: return {};
    case Part::FirstArrow: from = a0; to = a0 + a; break;
    case Part::SecondArrow: from = a0 + l - a; to = a0 + l; break;
    // Without a thumb the track has no parts, so part_at gives None there.
    case Part::TrackBefore: if (t == 0) return {}; from = ts; to = ts + off; break;
    case Part::Thumb: if (t == 0) return {}; from = ts + off; to = ts + off + t; break;
    case Part::TrackAfter: if (t == 0) return {}; from = ts + off + t; to = a0 + l - a; break;
    }
    if (to <= from) return {};
    return vertical ? Rect{rect.x, from, rect.width, to - from} : Rect{from, rect.y, to - from, rect.height};
}

ScrollBars::Part ScrollBars::Bar::part_at(Point p) const {
    for (Part q : {Part::FirstArrow, Part::SecondArrow, Part::Thumb, Part::TrackBefore, Part::TrackAfter})
        if (part(q).contains(p)) return q;
    return Part::None;
}

bool ScrollBars::Bar::set_pos(int v) {
    v = std::clamp(v, 0, max_pos());
    if (v == pos) return false;
    pos = v;
    return true;
}

// Layout.

bool ScrollBars::layout(Rect area, Size extent) {
    const Point before = position();
    // An area of 100 x 100 with content of 100 x 120 first needs the vertical bar, which leaves a
    // width of 83, so the second pass adds the horizontal bar and the third confirms both.
    bool need_h = false, need_v = false;
    // Each bar narrows the other axis, so settle the two needs together; they only grow.
    for (int i = 0; i < 3; ++i) {
        int w = std::max(0, area.width - (need_v ? kThickness : 0));
        int h = std::max(0, area.height - (need_h ? kThickness : 0));
        bool h2 = extent.width > w, v2 = extent.height > h;
        if (h2 == need_h && v2 == need_v) break;
        need_h = h2;
        need_v = v2;
    }
    const int w = std::max(0, area.width - (need_v ? kThickness : 0));
    const int h = std::max(0, area.height - (need_h ? kThickness : 0));
    m_view = {area.x, area.y, w, h};

    m_h.shown = need_h;
    m_h.rect = {area.x, area.y + h, w, std::min(kThickness, area.height)};
    m_h.range = extent.width;
    m_h.page = w;
    m_v.shown = need_v;
    m_v.rect = {area.x + w, area.y, std::min(kThickness, area.width), h};
    m_v.range = extent.height;
    m_v.page = h;
    // Clamped only now, since max_pos() depends on the range and page just set.
    for (Bar* b : {&m_h, &m_v}) {
        if (!b->shown) b->pos = 0;
        b->pos = std::clamp(b->pos, 0, b->max_pos());
    }
    // A press cannot go on once its bar is no longer shown.
    if (m_pressed != Part::None && !pressed_bar()->shown) m_pressed = Part::None;
    return position() != before;
}

bool ScrollBars::clear() {
    const Point before = position();
    m_h = Bar{.vertical = false};
    m_v = Bar{.vertical = true};
    m_view = {};
    m_pressed = Part::None;
    return position() != before;
}

bool ScrollBars::contains(Point p) const {
    if (m_h.shown && m_h.rect.contains(p)) return true;
    if (m_v.shown && m_v.rect.contains(p)) return true;
    // The corner belongs to neither bar, yet on_mouse claims a press there without scrolling.
    if (m_h.shown && m_v.shown) return Rect{m_v.rect.x, m_h.rect.y, m_v.rect.width, m_h.rect.height}.contains(p);
    return false;
}

bool ScrollBars::scroll_by(Point delta) {
    // Both axes move before the results are joined; calling set_pos inside the || would skip the
    // vertical one once the horizontal had changed.
    bool a = m_h.shown && m_h.set_pos(m_h.pos + delta.x);
    bool b = m_v.shown && m_v.set_pos(m_v.pos + delta.y);
    return a || b;
}

bool ScrollBars::scroll_to(Point pos) {
    bool a = m_h.shown && m_h.set_pos(pos.x);
    bool b = m_v.shown && m_v.set_pos(pos.y);
    return a || b;
}

// Mouse.

bool ScrollBars::on_mouse(const Event& e, bool& scrolled, bool& repaint) {
    scrolled = false;
    repaint = false;
    switch (e.type) {
    case EventType::MouseDown: {
        // Another button pressed during a hold is swallowed and leaves the held part as it was.
        if (m_pressed != Part::None) return true;
        if (e.button != MouseButton::Left) return contains(e.pos);
        for (Bar* bar : {&m_v, &m_h}) {
            if (!bar->shown || !bar->rect.contains(e.pos)) continue;
            Part p = bar->part_at(e.pos);
            if (p == Part::None) return true;
            m_pressed = p;
            m_pressed_vertical = bar->vertical;
            m_pointer_on_part = true;
            switch (p) {
            case Part::FirstArrow: scrolled = bar->set_pos(bar->pos - kLineStep); break;
            case Part::SecondArrow: scrolled = bar->set_pos(bar->pos + kLineStep); break;
            case Part::TrackBefore: scrolled = bar->set_pos(bar->pos - bar->page); break;
            case Part::TrackAfter: scrolled = bar->set_pos(bar->pos + bar->page); break;
            // Keeps the distance from the thumb's start to the pointer, so that the thumb does not
            // jump on the first move.
            case Part::Thumb: m_drag_grip = along(e.pos, bar->vertical) - along(bar->part(Part::Thumb).top_left(), bar->vertical); break;
            case Part::None: break;
            }
            repaint = true;
            return true;
        }
        return contains(e.pos);
    }
    case EventType::MouseMove: {
        if (m_pressed == Part::None) return contains(e.pos);
        Bar* bar = pressed_bar();
        if (m_pressed == Part::Thumb) {
            int free = bar->track_length() - bar->thumb_length();
            if (free > 0) {
                int offset = along(e.pos, bar->vertical) - m_drag_grip - (bar->start() + bar->arrow());
                // The inverse of thumb_offset, rounded to the nearest by adding half of free: with
                // free 75 and max_pos() 100, offset 38 gives 3837 / 75 = 51. A pointer beyond the
                // track's ends gives a value outside the range, hence the clamp before narrowing
                // to int.
                long long v = (static_cast<long long>(offset) * bar->max_pos() + free / 2) / free;
                scrolled = bar->set_pos(static_cast<int>(std::clamp<long long>(v, 0, bar->max_pos())));
                repaint = scrolled;
            }
            return true;
        }
        // The part is measured afresh, so after a page step the thumb may already lie under the
        // pointer, and the track is then no longer drawn pressed.
        bool on = bar->part(m_pressed).contains(e.pos);
        if (on != m_pointer_on_part) {
            m_pointer_on_part = on;
            repaint = true;
        }
        return true;
    }
    case EventType::MouseUp:
        if (m_pressed == Part::None) return contains(e.pos);
        if (e.button == MouseButton::Left) {
            m_pressed = Part::None;
            repaint = true;
        }
        return true;
    default:
        return false;
    }
}

// Painting.

void ScrollBars::paint_bar(Canvas& canvas, const Bar& bar, const SystemColors& colors) const {
    const bool mine = m_pressed != Part::None && m_pressed_vertical == bar.vertical;
    auto held = [&](Part p) { return mine && m_pressed == p && m_pointer_on_part; };
    ArrowDirection first = bar.vertical ? ArrowDirection::Up : ArrowDirection::Left;
    ArrowDirection second = bar.vertical ? ArrowDirection::Down : ArrowDirection::Right;
    draw_scroll_arrow_button(canvas, bar.part(Part::FirstArrow), {first, held(Part::FirstArrow), true}, colors);
    draw_scroll_arrow_button(canvas, bar.part(Part::SecondArrow), {second, held(Part::SecondArrow), true}, colors);
    const int a = bar.arrow();
    Rect track = bar.vertical ? Rect{bar.rect.x, bar.rect.y + a, bar.rect.width, bar.track_length()}
                              : Rect{bar.rect.x + a, bar.rect.y, bar.track_length(), bar.rect.height};
    // The whole track goes down first, then a held stretch over it, and the thumb last, since the
    // track runs beneath it.
    draw_scroll_track(canvas, track, colors);
    for (Part p : {Part::TrackBefore, Part::TrackAfter})
        if (held(p)) draw_scroll_track(canvas, bar.part(p), colors, true);
    Rect thumb = bar.part(Part::Thumb);
    if (!thumb.is_empty()) draw_scroll_thumb(canvas, thumb, colors);
}

void ScrollBars::paint(Canvas& canvas, const SystemColors& colors) const {
    if (m_h.shown) paint_bar(canvas, m_h, colors);
    if (m_v.shown) paint_bar(canvas, m_v, colors);
    if (m_h.shown && m_v.shown)
        canvas.fill_rect({m_v.rect.x, m_h.rect.y, m_v.rect.width, m_h.rect.height}, colors[SysColor::BtnFace]);
}

}  // namespace vesk
