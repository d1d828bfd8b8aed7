/*
 * Shows a drop-down's rows in a separate native window and turns screen positions into row
 * indexes. open() stores the content, lays out the scroll bar and takes the pointer grab, which
 * close() or the destructor gives back. Mouse events go out to the owner, which can pass them back
 * in through item_at() or scroll_bar_mouse(). Scrolling and highlighting only invalidate the
 * surface; flush() paints it.
 */
#include "toolkit/drop_down_list.h"

#include <algorithm>

#include "gfx/edges.h"
#include "toolkit/list_box.h"

namespace vesk {

DropDownList::DropDownList(UiContext& ui, Owner& owner) : m_ui(ui), m_owner(owner), m_window(ui, *this) {}

DropDownList::~DropDownList() {
    if (m_open) m_ui.backend.release_grab();
}

Size DropDownList::size_for(int width, const Content& content) {
    const int n = content.items ? static_cast<int>(content.items->size()) : 0;
    // An empty list still gets one row. Three items of height 13 with rows = 8 give 3 * 13 + 2 =
    // 41 pixels.
    const int rows = std::clamp(n, 1, std::max(1, content.rows));
    return {width, rows * content.item_height + 2 * kFrame};
}

Rect DropDownList::place(Rect box, Size size, Rect area) {
    Rect r{box.x, box.bottom(), size.width, size.height};
    // Flips only if the list fits whole above the box; when neither side has room it stays below
    // and runs past the area.
    if (r.bottom() > area.bottom() && box.y - size.height >= area.y) r.y = box.y - size.height;
    return r;
}

void DropDownList::open(WindowId owner_window, Rect rect, const Content& content, int highlighted,
                        std::uint32_t time) {
    Backend& b = m_ui.backend;
    m_rect = rect;
    m_content = content;
    // item_at(), set_scroll() and top_index() divide by this height, so it must not be zero.
    m_content.item_height = std::max(1, content.item_height);
    m_scroll = 0;
    m_highlighted = -1;
    m_scroll_bar.layout(inner_rect_of({0, 0, rect.width, rect.height}, kSingleFrame),
                        {0, item_count() * m_content.item_height});
    m_window.place(owner_window, rect, m_ui.colors[SysColor::Window]);
    m_open = true;
    // Needs the scroll bar laid out, since item_area() depends on it, and m_open set, or the owner
    // would not hear of the first highlight.
    set_highlighted(highlighted);
    b.show_window(m_window.id(), false);
    b.grab_pointer(m_window.id(), CursorShape::Arrow, time);
    flush();
}

void DropDownList::close() {
    if (!m_open) return;
    // Cleared first, so handle_native() ignores events that arrive while the grab is let go.
    m_open = false;
    m_scroll_bar.cancel();
    m_ui.backend.release_grab();
    if (m_window.id()) m_ui.backend.hide_window(m_window.id());
}

Rect DropDownList::item_area() const {
    if (m_scroll_bar.vertical()) return m_scroll_bar.view();
    return inner_rect_of({0, 0, m_rect.width, m_rect.height}, kSingleFrame);
}

int DropDownList::item_at(Point screen, bool clamped) const {
    if (!m_open) return -1;
    const Rect area = item_area();
    Point p = screen - m_rect.top_left();
    if (p.x < area.x || p.x >= area.right()) return -1;
    if (!clamped && (p.y < area.y || p.y >= area.bottom())) return -1;
    p.y = std::clamp(p.y, area.y, area.bottom() - 1);
    const int i = (p.y - area.y + m_scroll) / m_content.item_height;
    // Blank space below the last item gives -1, even when clamped.
    return i < item_count() ? i : -1;
}

bool DropDownList::is_on_scroll_bar(Point screen) const {
    return m_open && m_scroll_bar.contains(screen - m_rect.top_left());
}

bool DropDownList::scroll_bar_mouse(const Event& e) {
    if (!m_open) return false;
    Event local = e;
    // Taken from screen_pos, because the event may have landed on the owner's window.
    local.pos = e.screen_pos - m_rect.top_left();
    bool scrolled = false, repaint = false;
    const bool used = m_scroll_bar.on_mouse(local, scrolled, repaint);
    if (scrolled) {
        // Arrow and page steps land on whole rows.
        const int h = m_content.item_height;
        const int raw = m_scroll_bar.position().y;
        int rows = (raw + h / 2) / h;
        // A step under half a row would round back to where it began, so it is pushed one row on:
        // with h = 13 and m_scroll = 26, raw = 30 rounds to row 2 and becomes row 3.
        if (rows * h == m_scroll && raw != m_scroll) rows += raw > m_scroll ? 1 : -1;
        set_scroll(rows * h);
    }
    if (scrolled || repaint) m_window.surface().invalidate_all();
    return used;
}

void DropDownList::scroll_rows(int rows) { set_scroll(m_scroll + rows * m_content.item_height); }

void DropDownList::set_scroll(int pixels) {
    const int h = m_content.item_height;
    const int shown = item_area().height / h;
    const int limit = std::max(0, item_count() - shown) * h;
    pixels = std::clamp(pixels, 0, limit);
    // Comes before the early return, because the bar may stand between rows even when m_scroll is
    // unchanged.
    m_scroll_bar.scroll_to({0, pixels});
    if (pixels == m_scroll) return;
    m_scroll = pixels;
    m_window.surface().invalidate_all();
}

void DropDownList::set_highlighted(int i) {
    if (i < -1 || i >= item_count()) i = -1;
    if (i >= 0) {
        const int h = m_content.item_height;
        const int view = item_area().height;
        if (i * h < m_scroll)
            set_scroll(i * h);
        else if ((i + 1) * h > m_scroll + view)
            set_scroll((i + 1) * h - view / h * h);
    }
    // Tested after scrolling, so highlighting the same row again still brings it back into view.
    if (i == m_highlighted) return;
    const int was = m_highlighted;
    m_highlighted = i;
    m_window.surface().invalidate_all();
    if (m_open) m_owner.drop_down_highlighted(was, i);
}

void DropDownList::handle_native(const Event& e) {
    if (!m_open) return;
    if (e.is_mouse())
        m_owner.drop_down_mouse(e);
    else if (e.type == EventType::Expose)
        m_window.surface().invalidate_all();
    else if (e.type == EventType::ColorsChanged) {
        m_ui.refresh_colors();
        m_window.surface().invalidate_all();
    }
    else if (e.type == EventType::CaptureLost)
        m_owner.drop_down_grab_lost();
}

void DropDownList::paint(Canvas& canvas) const {
    const Rect all{0, 0, m_rect.width, m_rect.height};
    draw_edge(canvas, all, kSingleFrame, m_ui.colors);
    // Gives the conditional below an empty list to use when items is null.
    static const std::vector<std::string> kNone;
    const ListRowsLook look{
        .items = m_content.items ? *m_content.items : kNone,
        .font = m_content.font,
        .item_height = m_content.item_height,
        .scroll = m_scroll,
        .selected = m_highlighted,
        .focus_row = -1,
        .enabled = true,
        .back = m_ui.colors[SysColor::Window],
    };
    paint_list_rows(canvas, item_area(), look, m_ui.fonts, m_ui.colors);
    m_scroll_bar.paint(canvas, m_ui.colors);
}

void DropDownList::flush() {
    if (m_open) m_window.surface().repaint([this](Canvas& canvas) { paint(canvas); });
}

}  // namespace vesk
