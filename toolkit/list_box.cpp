#include "toolkit/list_box.h"

#include <algorithm>

#include "gfx/edges.h"
#include "toolkit/accessible.h"
#include "toolkit/item_search.h"
#include "toolkit/ui_context.h"
#include "toolkit/wheel.h"
#include "toolkit/kinds.h"

namespace vesk {

// The rows.

Rect list_row_rect(Rect area, int item_height, int scroll, int index) {
    return {area.x, area.y + index * item_height - scroll, area.width, item_height};
}

void paint_list_rows(Canvas& canvas, Rect area, const ListRowsLook& look, FontEngine& fonts,
                     const SystemColors& colors) {
    CanvasScope scope(canvas, {0, 0}, area);
    canvas.fill_rect(area, look.back);
    const int h = std::max(1, look.item_height);
    const int n = static_cast<int>(look.items.size());
    const int cell = fonts.metrics(look.font).cell_height;
    const int column = look.checks ? kCheckColumnWidth : 0;
    const int first = std::max(0, look.scroll / h);
    for (int i = first; i < n; ++i) {
        const Rect row = list_row_rect(area, h, look.scroll, i);
        if (row.top() >= area.bottom()) break;
        CanvasScope row_scope(canvas, {0, 0}, row);
        if (look.checks) {
            const CheckState s = i < static_cast<int>(look.checks->size()) ? (*look.checks)[i] : CheckState::Unchecked;
            draw_check_box(canvas, {row.x + 1, row.y + (h - kCheckBoxSize) / 2},
                           {.state = s, .enabled = look.enabled, .pressed = false, .flat = look.flat_checks}, colors);
        }
        const Rect text_part{row.x + column, row.y, row.width - column, h};
        Rgb ink = look.enabled ? colors.resolve_text(look.font.color) : colors[SysColor::GrayText];
        if (i == look.selected) {
            canvas.fill_rect(text_part, colors[SysColor::Highlight]);
            ink = colors[SysColor::HighlightText];
        }
        fonts.draw_text(canvas, {text_part.x + kListTextMargin, row.y + (h - cell) / 2}, look.font, look.items[i], ink);
    }
    if (look.focus_row >= 0) {
        Rect row = list_row_rect(area, h, look.scroll, look.focus_row);
        if (look.focus_row < n) row = row.shrunk(column, 0, 0, 0);
        draw_focus_rect(canvas, row);
    }
}

// TListBox.

TListBox::TListBox() { apply_kind_defaults(*this, kKind); }

// The style decides whether rows take their height from the item height or the font, so the scroll
// range may change with it.
void TListBox::set_style(ListBoxStyle s) {
    m_style = s;
    update_scroll_bar();
    invalidate();
}

bool TListBox::set_item_height(int h) {
    if (h < 1) return false;
    m_item_height = h;
    update_scroll_bar();
    invalidate();
    return true;
}

bool TListBox::set_item_index(int i) {
    if (i < -1) return false;
    // Not checked against the items: an index past the last one is kept, and painting and key_down
    // treat it as no selection. With -1 the caret stays where it was.
    m_item_index = i;
    if (i >= 0) {
        m_caret = i;
        scroll_into_view(i);
    }
    invalidate();
    access_notify(*this, AccessEventKind::SelectionChanged);
    return true;
}

bool TListBox::set_columns(int n) {
    if (n < 0) return false;
    m_columns = n;
    invalidate();
    return true;
}

void TListBox::set_border_style(BorderStyle s) {
    m_border_style = s;
    update_scroll_bar();
    invalidate();
}

void TListBox::set_items(std::vector<std::string> items) {
    m_items = std::move(items);
    update_scroll_bar();
    invalidate();
}

// Geometry.

// An owner-drawn list's rows are as high as its ItemHeight says; every other list's
// rows are as high as its font's cell, so that they grow with the font.
bool TListBox::is_owner_drawn() const {
    return m_style == ListBoxStyle::lbOwnerDrawFixed || m_style == ListBoxStyle::lbOwnerDrawVariable ||
           m_style == ListBoxStyle::lbVirtualOwnerDraw;
}

int TListBox::row_height() const {
    UiContext* context = ui();
    // Without a context there are no font metrics, so the item height stands in. The result is at
    // least 1, as callers divide by it.
    if (is_owner_drawn() || !context) return std::max(1, m_item_height);
    return std::max(1, context->fonts.metrics(font()).cell_height);
}

void TListBox::font_changed() {
    update_scroll_bar();
    invalidate();
}

void TListBox::loaded() { update_scroll_bar(); }

Rect TListBox::item_area() const {
    if (m_scroll_bar.vertical()) return m_scroll_bar.view();
    const Rect all{0, 0, bounds().width, bounds().height};
    return m_border_style == BorderStyle::bsSingle ? inner_rect_of(all, kSunkenEdge) : all;
}

int TListBox::top_index() const { return m_scroll / row_height(); }

int TListBox::visible_rows() const { return std::max(1, item_area().height / row_height()); }

int TListBox::scroll_limit() const {
    // Twenty rows of 16 in an area 100 high give 320 - 100 = 220. The limit need not be a multiple
    // of the row height, so at the end the top row may be cut.
    return std::max(0, static_cast<int>(m_items.size()) * row_height() - item_area().height);
}

int TListBox::item_at(Point p) const {
    const Rect area = item_area();
    if (!area.contains(p) || row_height() < 1) return -1;
    const int i = (p.y - area.y + m_scroll) / row_height();
    return i < static_cast<int>(m_items.size()) ? i : -1;
}

void TListBox::update_scroll_bar() {
    const Rect all{0, 0, bounds().width, bounds().height};
    const Rect inner = m_border_style == BorderStyle::bsSingle ? inner_rect_of(all, kSunkenEdge) : all;
    // No horizontal bar: the content is never wider than the list.
    m_scroll_bar.layout(inner, {0, static_cast<int>(m_items.size()) * row_height()});
    // Fits the old offset to the new range. It must follow layout, because scroll_limit reads
    // item_area, which takes its rectangle from the bar while that shows.
    set_scroll(m_scroll);
}

void TListBox::bounds_changed(Rect old_bounds) {
    if (old_bounds.size() != bounds().size()) update_scroll_bar();
}

void TListBox::set_scroll(int pixels) {
    pixels = std::clamp(pixels, 0, scroll_limit());
    // The bar is told even when m_scroll stays the same, since its own position may differ after a
    // layout or a press that was rounded to a row.
    m_scroll_bar.scroll_to({0, pixels});
    if (pixels == m_scroll) return;
    m_scroll = pixels;
    invalidate();
}

void TListBox::scroll_into_view(int index) {
    if (index < 0 || row_height() < 1) return;
    // Scrolls no further than needed: at scroll 40 with 16-pixel rows and a view of 100, row 8
    // ends at 144 and moves the offset to 44, while row 1 moves it to 16.
    const int top = index * row_height(), bottom = top + row_height();
    const int view = item_area().height;
    if (top < m_scroll)
        set_scroll(top);
    else if (bottom > m_scroll + view)
        set_scroll(bottom - view);
}

void TListBox::select(int index) {
    const int n = static_cast<int>(m_items.size());
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    // The row may have been scrolled out of view by the wheel or the bar, so it is brought back
    // even when already selected.
    if (index == m_item_index && index == m_caret) {
        scroll_into_view(index);
        return;
    }
    m_item_index = index;
    m_caret = index;
    scroll_into_view(index);
    invalidate();
}

// Input.

bool TListBox::key_down(const Event& e) {
    const int n = static_cast<int>(m_items.size());
    const bool none_selected = m_item_index < 0 || m_item_index >= n;
    // With nothing selected, movement starts from the caret, held within the items, and Up or Down
    // selects that row itself instead of its neighbour.
    const int from = none_selected ? std::min(m_caret, std::max(0, n - 1)) : m_item_index;
    // One row less than fits, so that a row of the old page stays in sight.
    const int page = std::max(1, visible_rows() - 1);
    if (e.mods.alt || e.mods.ctrl) return false;
    switch (e.key) {
    case Key::Up: select(none_selected ? from : from - 1); return true;
    case Key::Down: select(none_selected ? from : from + 1); return true;
    case Key::Home: select(0); return true;
    case Key::End: select(n - 1); return true;
    case Key::PageUp: select(from - page); return true;
    case Key::PageDown: select(from + page); return true;
    case Key::Space:
        if (toggle_item(m_caret)) return true;
        return false;
    default: return false;
    }
}

bool TListBox::type_character(const std::string& text) {
    // The cast matters where char is signed: the lead byte of a non-ASCII character would be
    // negative and pass for a control character.
    if (text.empty() || static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F) return false;
    const int found = find_item_starting_with(m_items, text, m_item_index);
    if (found >= 0) select(found);
    return true;
}

bool TListBox::handle(const Event& e) {
    switch (e.type) {
    case EventType::KeyDown:
        return key_down(e);
    case EventType::TextInput:
        return type_character(e.text);
    case EventType::MouseDown: {
        if (e.button != MouseButton::Left) return false;
        if (m_scroll_bar.contains(e.pos) || m_scroll_bar.is_tracking()) {
            bool scrolled = false, repaint = false;
            m_scroll_bar.on_mouse(e, scrolled, repaint);
            if (scrolled) {
                // Arrow and page steps land on whole rows.
                const int h = row_height();
                const int raw = m_scroll_bar.position().y;
                int rows = (raw + h / 2) / h;
                // A step of less than half a row would round back to where it began. From 32 with
                // rows of 16, raw 37 rounds to row 2, so it is pushed on to row 3, at 48.
                if (rows * h == m_scroll && raw != m_scroll) rows += raw > m_scroll ? 1 : -1;
                // The end is taken exactly: with a limit of 214, rounding could stop at 13 * 16 =
                // 208 and leave the last row cut.
                set_scroll(raw >= scroll_limit() ? scroll_limit() : rows * h);
            }
            invalidate();
            return true;
        }
        if (!item_area().contains(e.pos) || m_items.empty()) return true;
        m_selecting = true;
        const int i = item_at(e.pos);
        select(i >= 0 ? i : static_cast<int>(m_items.size()) - 1);  // below the last row: the last item
        return true;
    }
    case EventType::MouseMove: {
        if (m_scroll_bar.is_tracking()) {
            bool scrolled = false, repaint = false;
            m_scroll_bar.on_mouse(e, scrolled, repaint);
            // A drag of the bar follows the pointer by pixels, without the rounding to rows.
            if (scrolled) set_scroll(m_scroll_bar.position().y);
            if (repaint || scrolled) invalidate();
            return true;
        }
        if (!m_selecting) return false;
        const Rect area = item_area();
        // Past either edge, each mouse move goes one row further. At scroll 40 with rows of 16,
        // row 2 is cut at the top and is selected first; once the offset is 32, row 1 follows.
        // Below, with a height of 100, (40 + 100) / 16 selects row 8, and from offset 44 row 9.
        // select clamps at both ends.
        if (e.pos.y < area.y)
            select(top_index() - (m_scroll % row_height() == 0 ? 1 : 0));
        else if (e.pos.y >= area.bottom())
            select((m_scroll + area.height) / row_height());
        else {
            // Tested at the area's left edge, so a drag that strays sideways still selects by
            // height.
            const int i = item_at({area.x, e.pos.y});
            select(i >= 0 ? i : static_cast<int>(m_items.size()) - 1);
        }
        return true;
    }
    case EventType::MouseUp:
        if (e.button != MouseButton::Left) return false;
        if (m_scroll_bar.is_tracking()) {
            bool scrolled = false, repaint = false;
            m_scroll_bar.on_mouse(e, scrolled, repaint);
            invalidate();
        }
        m_selecting = false;
        return true;
    case EventType::MouseWheel:
        set_scroll(m_scroll - e.clicks * kWheelLines * row_height());
        return true;
    // The release may not arrive here once capture is gone, so both kinds of drag end now.
    case EventType::CaptureLost:
        m_selecting = false;
        m_scroll_bar.cancel();
        invalidate();
        return true;
    case EventType::FocusIn:
    case EventType::FocusOut:
        invalidate();
        return true;
    default:
        return false;
    }
}

void TListBox::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    const SystemColors& colors = context->colors;
    const Rect all{0, 0, bounds().width, bounds().height};
    if (m_border_style == BorderStyle::bsSingle) draw_edge(canvas, all, kSunkenEdge, colors);
    const ListRowsLook look{
        .items = m_items,
        .font = font(),
        .item_height = row_height(),
        .scroll = m_scroll,
        .selected = m_item_index,
        .focus_row = has_focus() ? m_caret : -1,
        .enabled = is_enabled(),
        .back = colors.resolve_fill(color()),
        .checks = check_states(),
        .flat_checks = flat_checks(),
    };
    paint_list_rows(canvas, item_area(), look, context->fonts, colors);
    m_scroll_bar.paint(canvas, colors);
}

// TCheckListBox.

TCheckListBox::TCheckListBox() { apply_kind_defaults(*this, kKind); }

CheckState TCheckListBox::state(int index) const {
    if (index < 0 || index >= static_cast<int>(m_states.size())) return CheckState::Unchecked;
    return m_states[index];
}

void TCheckListBox::set_state(int index, CheckState s) {
    if (index < 0 || index >= static_cast<int>(items().size())) return;
    // Grows only as far as needed: the first state set, on item 2, makes three entries.
    if (index >= static_cast<int>(m_states.size())) m_states.resize(index + 1, CheckState::Unchecked);
    m_states[index] = s;
    invalidate();
}

// Being non-null, even with no states yet, is what makes paint_list_rows keep the check column.
const std::vector<CheckState>* TCheckListBox::check_states() const { return &m_states; }

// Unchecked -> checked -> (greyed, when allowed) -> unchecked.
bool TCheckListBox::toggle_item(int index) {
    // False makes key_down report Space as unused, as in an empty list.
    if (index < 0 || index >= static_cast<int>(items().size())) return false;
    switch (state(index)) {
    case CheckState::Unchecked: set_state(index, CheckState::Checked); break;
    case CheckState::Checked: set_state(index, m_allow_grayed ? CheckState::Grayed : CheckState::Unchecked); break;
    case CheckState::Grayed: set_state(index, CheckState::Unchecked); break;
    }
    return true;
}

// A press on an item's check box toggles it as well as selecting the item; the
// space typed after Space's key press is not a character to search for.
bool TCheckListBox::handle(const Event& e) {
    if (e.type == EventType::TextInput && e.text == " ") return true;
    // Runs first and may scroll a partly hidden row into view. Such a row slides only until it is
    // whole, so item_at below still finds it under the pointer.
    const bool used = TListBox::handle(e);
    if (e.type == EventType::MouseDown && e.button == MouseButton::Left) {
        const int i = item_at(e.pos);
        if (i >= 0 && e.pos.x - item_area().x < kCheckColumnWidth) toggle_item(i);
    }
    return used;
}

// To a screen reader.

AccessFacts TListBox::access_facts() const {
    return {AccessRole::List, multi_select() ? std::uint32_t{kStateMultiSelectable} : 0};
}

}  // namespace vesk
