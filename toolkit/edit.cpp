#include "toolkit/edit.h"

#include <algorithm>
#include <limits>

#include "gfx/edges.h"
#include "base/case_mapping.h"
#include "base/utf8.h"
#include "toolkit/accessible.h"
#include "toolkit/menu/edit_context_menu.h"
#include "toolkit/form.h"
#include "toolkit/memory_release.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {
namespace {

// The sunken edge takes 2 pixels a side and the text 2 pixels of margin a side:
// eight times the thin border's height in all.
constexpr int kEditFrameHeight = 8;

// The characters of the OEM code page of a Cyrillic system (866) above ASCII: the
// Cyrillic letters, box drawing and blocks, and a few signs. OEMConvert keeps these
// and printable ASCII, and drops the rest.
bool in_oem_code_page(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return true;
    if (c >= 0x0410 && c <= 0x044F) return true;  // А .. я
    static constexpr char32_t kOthers[] = {
        0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
        0x2116, 0x00A4, 0x25A0, 0x00A0, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
        0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
        0x2584, 0x258C, 0x2590, 0x2580};
    return std::find(std::begin(kOthers), std::end(kOthers), c) != std::end(kOthers);
}

}  // namespace

TEdit::TEdit() { apply_kind_defaults(*this, kKind); }
TEdit::~TEdit() = default;

// Settings.

void TEdit::set_text(std::string_view utf8) {
    const Snapshot before = snapshot();
    m_editor.set_text(utf8);
    sync_marks();
    const std::size_t held = m_editor.held_bytes() + measure_bytes();
    if (held < before.held) release_freed_memory(before.held - held);
    if (access_listening(ui()))
        access_notify_edit(*this, before.text, m_editor.text(), static_cast<int>(before.caret), 0);
    m_scroll = 0;
    invalidate();
}

void TEdit::caption_changed() { set_text(caption()); }

void TEdit::set_auto_size(bool on) {
    m_auto_size = on;
    adjust_height();
}

void TEdit::set_border_style(BorderStyle s) {
    m_border_style = s;
    adjust_height();
    invalidate();
}

bool TEdit::set_max_length(int n) {
    if (n < 0) return false;
    m_editor.set_max_length(static_cast<std::size_t>(n));
    return true;
}

bool TEdit::set_password_char(std::string c) {
    if (LineEditor::code_points(LineEditor::cleaned(c)) > 1) return false;
    m_password_char = LineEditor::cleaned(c);
    m_measured = false;
    invalidate();
    return true;
}

int TEdit::height_for_font() const {
    UiContext* context = ui();
    if (!context) return bounds().height;
    return context->fonts.metrics(font()).cell_height + kEditFrameHeight;
}

void TEdit::loaded() {
    m_loaded = true;
    adjust_height();
}

void TEdit::font_changed() {
    m_measured = false;
    adjust_height();
    scroll_to_caret();
    TWinControl::font_changed();
}

void TEdit::bounds_changed(Rect /*old_bounds*/) { scroll_to_caret(); }

// Until the window is built the stored height stands.
void TEdit::adjust_height() {
    if (!m_loaded || !m_auto_size || m_border_style != BorderStyle::bsSingle || !ui()) return;
    const int h = height_for_font();
    if (h != bounds().height) set_height(h);
}

// Geometry. The text line's cell starts one pixel inside the edge on the left and at
// the top, and the text shows between one-pixel margins left and right.

Rect TEdit::inner_rect() const {
    const Rect box{0, 0, bounds().width, bounds().height};
    return m_border_style == BorderStyle::bsSingle ? inner_rect_of(box, kSunkenEdge) : box;
}

Point TEdit::text_origin() const {
    const Rect inner = inner_rect();
    return {inner.x + 1, inner.y + 1};
}

Rect TEdit::text_view() const {
    const Rect inner = inner_rect();
    return {inner.x + 1, inner.y, std::max(0, inner.width - 2), std::max(0, inner.height)};
}

int TEdit::cell_height() const {
    UiContext* context = ui();
    return context ? context->fonts.metrics(font()).cell_height : 0;
}

int TEdit::x_of(std::size_t pos) const { return text_origin().x + offset(pos) - m_scroll; }

// Measuring.

int TEdit::glyph_width() const {
    UiContext* context = ui();
    if (!context) return 0;
    return m_password_char.empty() ? -1 : context->fonts.text_width(font(), m_password_char);
}

void TEdit::sync_marks() const {
    std::size_t keep = 1;
    if (m_measured && m_measured_revision == m_editor.revision()) return;
    if (m_measured && m_measured_revision + 1 == m_editor.revision())
        keep = std::min(m_marks.size(), m_editor.last_change().pos / kMarkStep + 1);
    if (m_marks.empty()) m_marks.push_back({0, 0});
    m_marks.resize(keep);
    // A text that shrank to a small part of what was measured gives the room back.
    if (m_marks.capacity() > 1024 && m_marks.capacity() > 4 * (m_editor.length() / kMarkStep + 1))
        std::vector<Mark>(m_marks).swap(m_marks);
    m_measured = true;
    m_measured_revision = m_editor.revision();
}

std::size_t TEdit::mark_end(std::size_t k) const {
    const std::string& text = m_editor.text();
    std::size_t b = m_marks[k].byte;
    if (m_editor.length() == text.size()) return std::min(text.size(), b + kMarkStep);  // one byte a code point
    for (std::size_t n = 0; n < kMarkStep && b < text.size(); ++n) {
        ++b;
        while (b < text.size() && (static_cast<unsigned char>(text[b]) & 0xC0) == 0x80) ++b;
    }
    return b;
}

void TEdit::extend_marks(std::size_t count, int x_beyond) const {
    const std::size_t all = m_editor.length() / kMarkStep + 1;
    count = std::min(count, all);
    FontEngine& fonts = ui()->fonts;
    const std::string_view text = m_editor.text();
    if (m_marks.capacity() < all && m_marks.size() < count) m_marks.reserve(all);  // grown once, to its size
    // Up to 256 marks at a time: their bytes first, then their x from one measure of the run.
    constexpr std::size_t kBatch = 256;
    while (m_marks.size() < all && (m_marks.size() < count || m_marks.back().x <= x_beyond)) {
        const std::size_t first = m_marks.size() - 1;
        const std::size_t n = std::min(kBatch, all - m_marks.size());
        for (std::size_t i = 0; i < n; ++i) m_marks.push_back({mark_end(m_marks.size() - 1), 0});
        const std::size_t start = m_marks[first].byte;
        const std::vector<int> o = fonts.caret_offsets(font(), text.substr(start, m_marks.back().byte - start));
        for (std::size_t i = 1; i <= n; ++i) m_marks[first + i].x = m_marks[first].x + o[i * kMarkStep];
    }
}

int TEdit::offset(std::size_t pos) const {
    pos = std::min(pos, m_editor.length());
    const int w = glyph_width();
    if (w >= 0) return static_cast<int>(pos) * w;
    sync_marks();
    const std::size_t k = pos / kMarkStep;
    extend_marks(k + 1, std::numeric_limits<int>::min());
    const Mark& m = m_marks[k];
    const std::string_view text = m_editor.text();
    std::size_t b = m.byte;
    if (m_editor.length() == text.size()) {
        b += pos - k * kMarkStep;  // one byte a code point
    } else {
        for (std::size_t n = k * kMarkStep; n < pos; ++n) {
            ++b;
            while (b < text.size() && (static_cast<unsigned char>(text[b]) & 0xC0) == 0x80) ++b;
        }
    }
    return m.x + ui()->fonts.text_width(font(), text.substr(m.byte, b - m.byte));
}

std::size_t TEdit::first_after(int x) const {
    const std::size_t n = m_editor.length();
    const int w = glyph_width();
    if (x < 0) return 0;
    if (w == 0) return n + 1;
    if (w > 0) return std::min(n + 1, static_cast<std::size_t>(x / w) + 1);
    sync_marks();
    extend_marks(0, x);
    // The last mark at or before x starts the block that holds the answer.
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), x,
                                        [](int v, const Mark& m) { return v < m.x; });
    const std::size_t k = static_cast<std::size_t>(after - m_marks.begin()) - 1;
    const Mark& m = m_marks[k];
    const std::string_view block = std::string_view(m_editor.text()).substr(m.byte, mark_end(k) - m.byte);
    const std::vector<int> o = ui()->fonts.caret_offsets(font(), block);
    for (std::size_t i = 0; i < o.size(); ++i)
        if (m.x + o[i] > x) return k * kMarkStep + i;
    return k * kMarkStep + o.size() == n + 1 ? n + 1 : k * kMarkStep + o.size();
}

std::string TEdit::shown_text(std::size_t from, std::size_t to) const {
    if (m_password_char.empty()) {
        const std::size_t b = m_editor.byte_offset(from);
        return m_editor.text().substr(b, m_editor.byte_offset(to) - b);
    }
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += m_password_char;
    return out;
}

std::size_t TEdit::position_at(int x) const {
    const int tx = x - text_origin().x + m_scroll;
    const std::size_t after = first_after(tx);
    if (after == 0) return 0;
    const std::size_t n = m_editor.length();
    if (after > n) return n;
    const std::size_t before = after - 1;
    return tx - offset(before) < offset(after) - tx ? before : after;
}

std::size_t TEdit::code_point_at(int x) const {
    const std::size_t after = first_after(x - text_origin().x + m_scroll);
    return after == 0 ? 0 : after - 1;
}

// Painting. The caret is a steady one-pixel line that inverts what lies under it, shown
// while the box has the focus. It does not blink: blinking needs a timer, and the
// program never wakes while nothing happens.

bool TEdit::shows_selection() const { return has_focus() || !m_hide_selection; }

void TEdit::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    const SystemColors& colors = context->colors;
    FontEngine& fonts = context->fonts;
    const Rect box{0, 0, bounds().width, bounds().height};
    const Rect inner = m_border_style == BorderStyle::bsSingle ? draw_edge(canvas, box, kSunkenEdge, colors) : box;
    // The box's own Enabled gives its look; a hidden window (a gallery picture of one
    // never shown) or a disabled parent does not grey it, as on the classic desktop.
    const bool enabled = is_enabled();
    canvas.fill_rect(inner, enabled ? colors.resolve_fill(color()) : colors[SysColor::BtnFace]);

    const Rect view = text_view();
    const Point origin = text_origin();
    const int cell = cell_height();
    const int x0 = origin.x - m_scroll;
    // Only the code points that reach into the view are drawn, with one more on each
    // side for glyphs that overhang their cells.
    const std::size_t n = m_editor.length();
    std::size_t first = first_after(m_scroll);
    first = first > 1 ? first - 2 : 0;
    std::size_t last = first_after(m_scroll + view.width - 1);  // the first at or beyond the right edge
    last = std::min(n, last + 1);
    const std::string shown = first < last ? shown_text(first, last) : std::string();
    const Point at{x0 + offset(first), origin.y};
    {
        CanvasScope scope(canvas, {0, 0}, view);
        fonts.draw_text(canvas, at, font(), shown, enabled ? colors.resolve_text(font().color) : colors[SysColor::GrayText]);
    }
    if (enabled && m_editor.has_selection() && shows_selection()) {
        const Rect selection = Rect::from_edges(x0 + offset(m_editor.selection_start()), origin.y,
                                                x0 + offset(m_editor.selection_end()), origin.y + cell)
                                   .intersected(view);
        if (!selection.is_empty()) {
            canvas.fill_rect(selection, colors[SysColor::Highlight]);
            CanvasScope scope(canvas, {0, 0}, selection);
            fonts.draw_text(canvas, at, font(), shown, colors[SysColor::HighlightText]);
        }
    }
    const Rect caret = Rect{x0 + offset(m_editor.caret()), origin.y, 1, cell}.intersected(inner);
    if (has_focus()) canvas.invert_rect(caret);
    place_system_caret(has_focus() ? caret : Rect{});
}

// The window system's caret follows the drawn one (screen readers and magnifiers track it).
void TEdit::place_system_caret(Rect caret) const {
    UiContext* context = ui();
    const TForm* f = form();
    const WindowId id = f && f->has_native() ? f->native_id() : 0;
    if (!context || (caret.is_empty() && m_system_caret == 0)) return;
    if (caret.is_empty() || id == 0) {
        context->backend.set_text_caret(m_system_caret, {});
        m_system_caret = 0;
        return;
    }
    const Point at = surface_origin();
    context->backend.set_text_caret(id, caret.translated({at.x, at.y}));
    m_system_caret = id;
}

// Changes.

void TEdit::scroll_to_caret() {
    const int width = text_view().width;
    const int x = offset(m_editor.caret());
    // Out of view, the text jumps by a third of the view, as the classic box scrolls.
    if (x < m_scroll)
        m_scroll = std::max(0, x - width / 3);
    else if (x > m_scroll + width)
        m_scroll = x - width + width / 3;
}

void TEdit::invalidate_caret(std::size_t pos) { invalidate({x_of(pos), text_origin().y, 1, cell_height()}); }

TEdit::Snapshot TEdit::snapshot() const {
    Snapshot s{m_editor.revision(), m_editor.caret(), m_editor.anchor(), m_scroll, {},
               m_editor.held_bytes() + measure_bytes()};
    if (access_listening(ui())) s.text = m_editor.text();
    return s;
}

void TEdit::refresh(const Snapshot& before) {
    if (access_listening(ui())) {
        access_notify_edit(*this, before.revision == m_editor.revision() ? m_editor.text() : before.text,
                           m_editor.text(), static_cast<int>(before.caret), static_cast<int>(m_editor.caret()));
        const bool had = before.caret != before.anchor;
        if ((had || m_editor.has_selection()) && (before.caret != m_editor.caret() || before.anchor != m_editor.anchor()))
            access_notify(*this, AccessEventKind::TextSelectionChanged);
    }
    scroll_to_caret();  // also drops the marks the change made stale
    const std::size_t held = m_editor.held_bytes() + measure_bytes();
    if (held < before.held) release_freed_memory(before.held - held);
    const bool same_view = before.revision == m_editor.revision() && before.scroll == m_scroll;
    if (same_view && before.caret == m_editor.caret() && before.anchor == m_editor.anchor()) return;
    if (same_view && before.caret == before.anchor && !m_editor.has_selection()) {
        invalidate_caret(before.caret);
        invalidate_caret(m_editor.caret());
        return;
    }
    invalidate(inner_rect());
}

// Commands.

void TEdit::cut() {
    if (m_read_only || !m_password_char.empty() || !m_editor.has_selection()) return;
    copy();
    delete_selection();
}

void TEdit::copy() {
    UiContext* context = ui();
    if (!context || !m_password_char.empty() || !m_editor.has_selection()) return;
    context->backend.set_clipboard_text(std::string(m_editor.selected_text()));
}

// The clipboard's text up to its first line break, with invalid bytes as U+FFFD, cut
// to what MaxLength still lets in.
void TEdit::paste() {
    UiContext* context = ui();
    if (!context || m_read_only) return;
    std::optional<std::string> clip = context->backend.clipboard_text();
    if (!clip) return;
    const Snapshot before = snapshot();
    // The clipboard's text is moved through to the line, so that a long paste is held once.
    m_editor.insert(filtered(LineEditor::pasted_text(std::move(*clip))), LineEditor::Source::Paste);
    refresh(before);
}

void TEdit::insert_text(std::string_view utf8) {
    if (m_read_only) return;
    const Snapshot before = snapshot();
    m_editor.insert(filtered(LineEditor::pasted_text(utf8)), LineEditor::Source::Paste);
    refresh(before);
}

void TEdit::undo() {
    if (m_read_only) return;
    const Snapshot before = snapshot();
    m_editor.undo();
    refresh(before);
}

void TEdit::delete_selection() {
    if (m_read_only) return;
    const Snapshot before = snapshot();
    m_editor.delete_selection();
    refresh(before);
}

void TEdit::select_all() {
    const Snapshot before = snapshot();
    m_editor.select_all();
    refresh(before);
}

void TEdit::select(std::size_t anchor, std::size_t caret) {
    const Snapshot before = snapshot();
    m_editor.select(anchor, caret);
    refresh(before);
}

std::string TEdit::filtered(std::string text) const {
    if (m_char_case == EditCharCase::ecNormal && !m_oem_convert) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = next_code_point(text, i);
        if (m_oem_convert && !in_oem_code_page(c)) continue;
        if (m_char_case == EditCharCase::ecUpperCase) c = to_upper(c);
        if (m_char_case == EditCharCase::ecLowerCase) c = to_lower(c);
        append_utf8(out, c);
    }
    return out;
}

bool TEdit::open_context_menu(Point screen_pos, std::uint32_t time) {
    TForm* f = form();
    if (!f || !ui()) return false;
    if (!m_menu) m_menu = std::make_unique<EditContextMenu>(*this);
    return m_menu->open(*f, screen_pos, time);
}

// Input.

bool TEdit::handle(const Event& e) {
    const Snapshot before = snapshot();
    bool used = true;
    switch (e.type) {
    case EventType::KeyDown:
        used = key_down(e);
        break;
    case EventType::TextInput:
        text_input(e.text);
        break;
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
        used = mouse(e);
        break;
    case EventType::MouseLeave:
        pointer_gone();
        break;
    case EventType::FocusIn:
        focus_in(e.focus_reason);
        break;
    case EventType::FocusOut:
    case EventType::CaptureLost:
        m_selecting = false;
        break;
    default:
        used = false;
        break;
    }
    refresh(before);
    return used;
}

bool TEdit::key_down(const Event& e) {
    const Modifiers m = e.mods;
    const bool plain = !m.ctrl && !m.alt;
    const bool ctrl_only = m.ctrl && !m.alt && !m.shift;
    const auto move = [&](CaretMove word, CaretMove one) {
        if (m.alt) return false;
        m_editor.move(m.ctrl ? word : one, m.shift);
        return true;
    };
    switch (e.key) {
    case Key::Left:
    case Key::Up:
        return move(CaretMove::WordLeft, CaretMove::Left);
    case Key::Right:
    case Key::Down:
        return move(CaretMove::WordRight, CaretMove::Right);
    case Key::Home:
        return move(CaretMove::Home, CaretMove::Home);
    case Key::End:
        return move(CaretMove::End, CaretMove::End);
    case Key::Backspace:
        if (m.alt && !m.ctrl) {
            undo();
        } else if (!m.alt && !m_read_only) {
            m_editor.backspace(m.ctrl);
        }
        return true;
    case Key::Delete:
        if (m.shift && plain) {
            cut();
        } else if (!m.alt && !m_read_only) {
            m_editor.delete_forward(m.ctrl);
        }
        return true;
    case Key::Insert:
        if (ctrl_only) copy();
        if (m.shift && plain) paste();
        return true;
    case Key::Apps:
    case Key::F10:
        if (is_context_menu_key(e)) {
            // From the keyboard the menu opens over the middle of the box.
            if (!form()) return false;
            const Rect r = screen_relative_rect();
            open_context_menu({r.x + r.width / 2, r.y + r.height / 2}, 0);
            return true;
        }
        return false;
    default:
        break;
    }
    if (!ctrl_only) return false;
    if (e.key == key_for('A')) {
        m_editor.select_all();
    } else if (e.key == key_for('C')) {
        copy();
    } else if (e.key == key_for('X')) {
        cut();
    } else if (e.key == key_for('V')) {
        paste();
    } else if (e.key == key_for('Z')) {
        undo();
    } else {
        return false;
    }
    return true;
}

// Typed text goes in at the caret in place of the selection; characters past
// MaxLength are refused (the classic box beeps; this one stays silent).
void TEdit::text_input(const std::string& text) {
    if (m_read_only) return;
    m_editor.insert(filtered(LineEditor::typed_text(text)), LineEditor::Source::Typing);
}

// The pointer's shape: the I-beam while the pointer is over the box, the arrow again
// when it leaves. The window tells the box it left when the pointer moves onto another
// control or out of the window.
void TEdit::pointer_over() {
    if (m_pointer_inside) return;
    m_pointer_inside = true;
    if (TForm* f = form(); f && f->has_native()) f->context().backend.set_cursor(f->native_id(), CursorShape::IBeam);
}

void TEdit::pointer_gone() {
    if (!m_pointer_inside) return;
    m_pointer_inside = false;
    if (TForm* f = form(); f && f->has_native()) f->context().backend.set_cursor(f->native_id(), CursorShape::Arrow);
}

// Left press: the caret under the pointer (Shift: the selection extends to it); moves
// with the button held drag the selection's end, scrolling the text when it leaves
// the view; a double-click selects the word under the pointer. The right button's
// release opens the box's menu, unless the box names a popup menu of its own, which
// the window opens.
bool TEdit::mouse(const Event& e) {
    pointer_over();
    switch (e.type) {
    case EventType::MouseDown:
        if (e.button != MouseButton::Left) return e.button == MouseButton::Right;
        if (e.clicks >= 2) {
            m_editor.select_word_at(code_point_at(e.pos.x));
            m_selecting = false;
        } else {
            m_editor.set_caret(position_at(e.pos.x), e.mods.shift);
            m_selecting = true;
        }
        return true;
    case EventType::MouseMove:
        if (!m_selecting) return false;
        m_editor.set_caret(position_at(e.pos.x), true);
        return true;
    case EventType::MouseUp:
        if (e.button == MouseButton::Left) m_selecting = false;
        if (e.button == MouseButton::Right && !popup_menu()) open_context_menu(e.screen_pos, e.time);
        return e.button == MouseButton::Left || e.button == MouseButton::Right;
    default:
        return false;
    }
}

void TEdit::focus_in(FocusReason reason) {
    m_selecting = false;
    // Entering the box selects; a click into it, or its window's re-activation, does not.
    if (m_auto_select && reason != FocusReason::Mouse && reason != FocusReason::Activation) m_editor.select_all();
    invalidate(inner_rect());
}

TMaskEdit::TMaskEdit() { apply_kind_defaults(*this, kKind); }

// To a screen reader.

AccessFacts TEdit::access_facts() const {
    return {AccessRole::TextEntry, (read_only() ? 0 : std::uint32_t{kStateEditable}) | kStateSingleLine, true};
}

}  // namespace vesk
