/*
 * Joins a borderless edit box, a drop-down button and a list window into one control. Keys reach
 * the edit part first, which offers them to edit_key() before using them itself; pointer events go
 * to dropped_mouse() while the list is down. The text and m_item_index are kept in agreement by
 * choose(), edit_typed() and edit_changed(), with m_completing set while the control itself
 * replaces the text. Moving through the open list changes only its highlight, and the text follows
 * when close_up(true) chooses. The list reads m_items through a pointer, so it must be closed
 * before the items are replaced.
 */
#include "toolkit/combo_box.h"

#include <algorithm>

#include "gfx/edges.h"
#include "gfx/scroll_parts.h"
#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/item_search.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/ui_context.h"
#include "toolkit/wheel.h"
#include "toolkit/kinds.h"

namespace vesk {

namespace {

// The drop-down button is as wide as a scroll bar's arrow button.
constexpr int kButtonWidth = ScrollBars::kThickness;

bool is_toggle_key(const Event& e) {
    return (e.key == Key::F4 && e.mods.none()) ||
           ((e.key == Key::Down || e.key == Key::Up) && e.mods.alt && !e.mods.ctrl && !e.mods.shift);
}

}  // namespace

// ---- The edit part ----

ComboEditPart::ComboEditPart(TComboBox& combo) : m_combo(combo) {
    // The combo box draws the edge and sets this part's bounds, so the part has no border and does
    // not size itself.
    set_border_style(BorderStyle::bsNone);
    set_auto_size(false);
}

bool ComboEditPart::handle(const Event& e) {
    // The box sees the key before the editor does, so a key it uses, such as Down or Enter, never
    // moves the caret or edits the text.
    if (e.type == EventType::KeyDown && m_combo.edit_key(e)) return true;
    if (e.type == EventType::FocusOut && m_combo.is_dropped_down()) m_combo.close_up(false);
    // Comparing revisions tells whether the event really changed the text. Only typed text may be
    // completed: if a deletion went the same way, the completion would put back what was just
    // removed.
    const std::uint64_t revision = editor().revision();
    const bool used = TEdit::handle(e);
    if (editor().revision() != revision) {
        if (e.type == EventType::TextInput)
            m_combo.edit_typed();
        else
            m_combo.edit_changed();
    }
    return used;
}

// ---- Settings ----

TComboBox::TComboBox() {
    // The edit part comes before the kind's defaults because the box's setters use m_edit without
    // a check. The child list owns it; m_edit only points to it.
    auto edit = std::make_unique<ComboEditPart>(*this);
    m_edit = edit.get();
    add_child(std::move(edit));
    apply_kind_defaults(*this, kKind);
    arrange_edit_part();
}

TComboBox::~TComboBox() {
    // The list goes first: closing it lets the pointer go and forgets the capture.
    if (is_dropped_down()) close_up(false);
    m_list.reset();
}

void TComboBox::set_text(std::string_view utf8) {
    // While m_completing is set, edit_changed() returns at once, so the index is not judged
    // against a half-made change. The call at the end then checks it once against the final text.
    m_completing = true;
    m_edit->set_text(utf8);
    m_completing = false;
    edit_changed();
}

void TComboBox::caption_changed() { set_text(caption()); }

bool TComboBox::set_item_height(int h) {
    if (h < 1) return false;
    m_item_height = h;
    return true;
}

bool TComboBox::set_drop_down_count(int n) {
    if (n < 1) return false;
    m_drop_down_count = n;
    return true;
}

bool TComboBox::set_item_index(int i) {
    // -1 means no item and leaves the text alone. Before loaded() the number is only stored, so
    // the index may be set ahead of the items; the text is filled in only for an index that
    // exists.
    if (i < -1) return false;
    m_item_index = i;
    if (m_loaded && i >= 0 && i < static_cast<int>(m_items.size())) choose(i);
    invalidate();
    return true;
}

bool TComboBox::set_max_length(int n) {
    if (n < 0) return false;
    m_max_length = n;
    m_edit->set_max_length(n);
    return true;
}

void TComboBox::set_items(std::vector<std::string> items) {
    // The open list holds a pointer to m_items and a highlight into it. m_item_index is not
    // adjusted here, which is why its users check it against the size first.
    if (is_dropped_down()) close_up(false);
    m_items = std::move(items);
    invalidate();
}

// ---- Geometry ----

int TComboBox::height_for_font() const {
    UiContext* context = ui();
    if (!context) return bounds().height;
    return context->fonts.metrics(font()).cell_height + kFrameHeight;
}

int TComboBox::list_item_height() const {
    UiContext* context = ui();
    // The font decides the row height once there is a context; m_item_height serves only without
    // one.
    return context ? context->fonts.metrics(font()).cell_height : std::max(1, m_item_height);
}

Rect TComboBox::button_rect() const {
    const Rect inner = inner_rect_of({0, 0, bounds().width, bounds().height}, kSunkenEdge);
    // In a very narrow box the button shrinks to the inner width, and edit_part_rect() then comes
    // out with width zero, not a negative one.
    const int w = std::min(kButtonWidth, inner.width);
    return {inner.right() - w, inner.y, w, inner.height};
}

Rect TComboBox::edit_part_rect() const {
    const Rect inner = inner_rect_of({0, 0, bounds().width, bounds().height}, kSunkenEdge);
    return {inner.x, inner.y, std::max(0, inner.width - button_rect().width), inner.height};
}

void TComboBox::arrange_edit_part() { m_edit->set_bounds(edit_part_rect()); }

void TComboBox::bounds_changed(Rect old_bounds) {
    // The edit part's rectangle is relative to the box, so a plain move leaves it valid. The list
    // was placed on the screen, so a move closes it too.
    if (old_bounds.size() != bounds().size()) arrange_edit_part();
    if (is_dropped_down()) close_up(false);
}

void TComboBox::adjust_height() {
    // Until loading ends the height is left as it was set, and without a context there is no font
    // to measure.
    if (!m_loaded || !ui()) return;
    const int h = height_for_font();
    if (h != bounds().height) set_height(h);
}

void TComboBox::loaded() {
    // This must be set first, since adjust_height() does nothing without it.
    m_loaded = true;
    adjust_height();
    arrange_edit_part();
}

void TComboBox::font_changed() {
    adjust_height();
    TWinControl::font_changed();
}

// The box's TabStop belongs to its edit part: Tab stops there, and passes over the
// box, which is never a stop itself and only hands on the focus it is given (by an
// arrow key or a press).
bool TComboBox::tab_stop_of_edit_part() const { return m_edit->tab_stop(); }

void TComboBox::set_tab_stop_of_edit_part(bool on) {
    m_edit->set_tab_stop(on);
    set_tab_stop(false);
}

Rect TComboBox::screen_rect() const {
    const TForm* f = form();
    if (!f) return {};
    const FrameExtents fe = f->frame();
    // A form at (200, 100) with a frame 4 wide at the left and 23 high at the top, holding a box
    // at (10, 20) on its surface, gives the corner (214, 143).
    const Point corner{f->bounds().x + fe.left, f->bounds().y + fe.top};
    return {corner.x + surface_origin().x, corner.y + surface_origin().y, bounds().width, bounds().height};
}

// ---- The items ----

int TComboBox::item_for_text() const {
    if (text().empty()) return -1;
    return find_item_starting_with(m_items, text());
}

void TComboBox::choose(int index) {
    // An index outside the items changes nothing, so callers may pass one unchecked.
    if (index < 0 || index >= static_cast<int>(m_items.size())) return;
    m_completing = true;
    m_edit->set_text(m_items[index]);
    m_edit->select_all();
    m_completing = false;
    m_item_index = index;
}

void TComboBox::step_item(int delta) {
    const int n = static_cast<int>(m_items.size());
    if (n == 0) return;
    // Without a valid index the step starts from the item the text begins. If there is none
    // either, both directions go to item 0; otherwise the ends hold, so Down on item 4 of 5 stays
    // there.
    const int from = m_item_index >= 0 && m_item_index < n ? m_item_index : item_for_text();
    choose(from < 0 ? 0 : std::clamp(from + delta, 0, n - 1));
}

// Typing at the end of the text completes it from the first item it begins.
void TComboBox::edit_typed() {
    const LineEditor& ed = m_edit->editor();
    // Text typed in the middle is left alone, since completing it would replace what stands after
    // the caret.
    const bool at_end = !ed.has_selection() && ed.caret() == ed.length();
    if (m_auto_complete && at_end && !ed.is_empty()) {
        const int found = find_item_starting_with(m_items, ed.text());
        if (found >= 0) {
            // The length is taken before set_text() changes the same editor. With an item "Apple",
            // typing "Ap" shows "Apple" with positions 2 to 5 selected, so the next character
            // typed replaces "ple".
            const std::size_t typed = ed.length();
            m_completing = true;
            m_edit->set_text(m_items[found]);
            m_edit->select(typed, m_edit->editor().length());
            m_completing = false;
            m_item_index = found;
            if (is_dropped_down()) m_list->set_highlighted(found);
            return;
        }
    }
    edit_changed();
}

void TComboBox::edit_changed() {
    if (m_completing) return;
    // The index lasts only while its item equals the whole text. The size is tested first because
    // the items may have become fewer since it was set.
    if (m_item_index >= 0 && (m_item_index >= static_cast<int>(m_items.size()) || m_items[m_item_index] != text()))
        m_item_index = -1;
    // A text that merely begins an item highlights that item but does not make it the current one.
    if (is_dropped_down()) m_list->set_highlighted(m_item_index >= 0 ? m_item_index : item_for_text());
}

// ---- Dropping down and closing ----

void TComboBox::drop_down(std::uint32_t time) {
    TForm* f = form();
    UiContext* context = ui();
    // The list opens against the form's native window, so a form without one cannot drop it down.
    if (is_dropped_down() || !f || !context || !f->has_native() || !can_take_input()) return;
    // The list object is made at the first drop and kept for later ones; the content is handed
    // over anew each time, so changes of font or row count take effect at the next drop.
    if (!m_list) m_list = std::make_unique<DropDownList>(*context, static_cast<DropDownList::Owner&>(*this));
    const DropDownList::Content content{
        .items = &m_items, .font = font(), .item_height = list_item_height(), .rows = m_drop_down_count};
    const Rect box = screen_rect();
    const Size size = DropDownList::size_for(box.width, content);
    // The monitor under the box's centre bounds the list, so a box lying across two monitors uses
    // the one holding its middle: a box at (300, 200), 120 by 22, is judged at (360, 211). If no
    // monitor holds that point, the whole screen serves.
    Rect area{0, 0, context->backend.screen_size().width, context->backend.screen_size().height};
    for (const Rect& m : context->backend.monitors())
        if (m.contains({box.x + box.width / 2, box.y + box.height / 2})) area = m;
    const int highlight = m_item_index >= 0 && m_item_index < static_cast<int>(m_items.size()) ? m_item_index
                                                                                                : item_for_text();
    access_notify_drop_down(*this, true);
    m_list->open(f->native_id(), DropDownList::place(box, size, area), content, highlight, time);
    // Every press in the window is the box's to judge while the list is down.
    set_mouse_capture(true);
    invalidate();
}

void TComboBox::close_up(bool choose_highlighted) {
    if (!is_dropped_down()) return;
    // The highlight is read before the list closes, for the notice and the choice below.
    const int highlighted = m_list->highlighted();
    m_list->close();
    access_notify_drop_down(*this, false);
    if (highlighted >= 0) access_notify_drop_down_item(*this, highlighted, -1);
    m_button_down = false;
    // The list is already closed here, so if letting go brings a CaptureLost event, its close_up()
    // returns at the first line.
    set_mouse_capture(false);
    // Without a choice the text and index stay as they are, and the highlight is simply dropped.
    if (choose_highlighted && highlighted >= 0) choose(highlighted);
    invalidate();
}

void TComboBox::drop_down_mouse(const Event& e) { dropped_mouse(e); }

void TComboBox::drop_down_grab_lost() { close_up(false); }

void TComboBox::drop_down_highlighted(int was, int now) { access_notify_drop_down_item(*this, was, now); }

// While dropped every pointer event comes here, from the window (through the
// capture) or from the list's own window; where it is on the screen decides.
bool TComboBox::dropped_mouse(const Event& e) {
    DropDownList& list = *m_list;
    const Point p = e.screen_pos;
    switch (e.type) {
    case EventType::MouseMove:
        // A drag of the scroll bar keeps the pointer until it ends, even when it strays over the
        // items.
        if (list.is_scrolling()) return list.scroll_bar_mouse(e);
        if (int i = list.item_at(p); i >= 0) list.set_highlighted(i);
        return true;
    case EventType::MouseDown:
        if (list.is_on_scroll_bar(p)) return list.scroll_bar_mouse(e);
        if (list.screen_rect().contains(p)) {
            if (int i = list.item_at(p); i >= 0) list.set_highlighted(i);
            return true;
        }
        // The button closes what it opened; a press anywhere else closes the list
        // and goes no further.
        close_up(false);
        return true;
    case EventType::MouseUp:
        if (list.is_scrolling()) return list.scroll_bar_mouse(e);
        if (e.button != MouseButton::Left) return true;
        // This may be the release of the press that opened the list. Over the button it only lets
        // the button up and the list stays; dragged onto an item, the same release chooses it.
        if (m_button_down) {
            m_button_down = false;
            invalidate();
        }
        if (list.screen_rect().contains(p) && list.item_at(p) >= 0) {
            list.set_highlighted(list.item_at(p));
            close_up(true);
        }
        return true;
    case EventType::MouseWheel:
        list.scroll_rows(-e.clicks * kWheelLines);
        return true;
    default:
        return false;
    }
}

// ---- Input ----

bool TComboBox::edit_key(const Event& e) {
    if (is_toggle_key(e)) {
        // Closing by key takes the highlighted item, unlike closing with the button, which leaves
        // the text alone.
        if (is_dropped_down())
            close_up(true);
        else
            drop_down(e.time);
        return true;
    }
    const bool plain = !e.mods.alt && !e.mods.ctrl && !e.mods.shift;
    if (is_dropped_down()) {
        DropDownList& list = *m_list;
        const int n = list.item_count();
        const int at = list.highlighted();
        // A page is one row less than the list shows, but at least one: 20 items with a drop-down
        // count of 8 move by 7, and a single item gives 1.
        const int page = std::max(1, std::min(n, m_drop_down_count) - 1);
        // Keys with modifiers go on to the editor, so that selecting and clipboard keys still work
        // while the list is down. Enter and Escape close it whatever is held.
        if (!plain && e.key != Key::Enter && e.key != Key::Escape) return false;
        switch (e.key) {
        // With nothing highlighted (-1), Down and Up both start at item 0. An empty list keeps -1,
        // as the clamping would otherwise yield an index that does not exist.
        case Key::Down: list.set_highlighted(n == 0 ? -1 : at < 0 ? 0 : std::min(n - 1, at + 1)); return true;
        case Key::Up: list.set_highlighted(n == 0 ? -1 : at < 0 ? 0 : std::max(0, at - 1)); return true;
        case Key::PageDown: list.set_highlighted(n == 0 ? -1 : std::min(n - 1, std::max(0, at) + page)); return true;
        case Key::PageUp: list.set_highlighted(n == 0 ? -1 : std::max(0, at - page)); return true;
        case Key::Enter: close_up(true); return true;
        case Key::Escape: close_up(false); return true;
        default: return false;
        }
    }
    if (!plain) return false;
    // With the list closed, the arrows change the text itself at once; the other keys are the
    // editor's.
    switch (e.key) {
    case Key::Down: step_item(1); return true;
    case Key::Up: step_item(-1); return true;
    default: return false;
    }
}

bool TComboBox::handle(const Event& e) {
    switch (e.type) {
    case EventType::FocusIn:
        // A press on the button or an arrow key gives the box the focus; its edit
        // part takes it, with the text selected.
        m_edit->set_focus(e.focus_reason == FocusReason::Mouse ? FocusReason::Other : e.focus_reason);
        return true;
    case EventType::CaptureLost:
        close_up(false);
        // close_up() does nothing when the list is not down, so a button still held is let up here
        // separately.
        m_button_down = false;
        invalidate();
        return true;
    default:
        break;
    }
    // This comes before the button's own handling: a press on the button while the list is down
    // must close it and not reach drop_down() below, which would open it again.
    if (is_dropped_down() && e.is_mouse()) return dropped_mouse(e);
    switch (e.type) {
    case EventType::MouseDown:
        if (e.button != MouseButton::Left || !button_rect().contains(e.pos)) return false;
        // The button is drawn pushed even if drop_down() declines to open; the release then lets
        // it up below.
        m_button_down = true;
        drop_down(e.time);
        invalidate();
        return true;
    case EventType::MouseUp:
        if (e.button != MouseButton::Left || !m_button_down) return false;
        m_button_down = false;
        invalidate();
        return true;
    default:
        return false;
    }
}

void TComboBox::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    const SystemColors& colors = context->colors;
    const Rect inner = draw_edge(canvas, {0, 0, bounds().width, bounds().height}, kSunkenEdge, colors);
    // A disabled box takes the face colour whatever its own colour is. The text is not drawn here,
    // as it belongs to the edit part.
    canvas.fill_rect(inner, is_enabled() ? colors.resolve_fill(color()) : colors[SysColor::BtnFace]);
    draw_combo_button(canvas, button_rect(), {.pressed = m_button_down, .enabled = is_enabled()}, colors);
}

// To a screen reader.

AccessFacts TComboBox::access_facts() const {
    std::uint32_t s = kStateExpandable;
    if (is_dropped_down()) s |= kStateExpanded;
    // In the csDropDownList style the box is not reported as editable.
    if (style() != ComboBoxStyle::csDropDownList) s |= kStateEditable;
    return {AccessRole::ComboBox, s, true};
}
// Pressing the box drops its list down, or closes it up unchosen.
std::vector<std::string> TComboBox::access_actions() const { return {"press"}; }
void TComboBox::do_access_action(int /*index*/) {
    if (is_dropped_down()) close_up(false);
    else drop_down();
}

}  // namespace vesk
