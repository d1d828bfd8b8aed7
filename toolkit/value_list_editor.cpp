#include "toolkit/value_list_editor.h"

#include <algorithm>

#include "gfx/edges.h"
#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

namespace {

// The sunken edge of the single border style.
constexpr int kEdge = 2;

}  // namespace

// The in-place editor.

TInplaceEdit::TInplaceEdit(TValueListEditor& grid) : m_grid(grid) {
    set_border_style(BorderStyle::bsNone);
    set_auto_size(false);
}

// The grid gets the key before the edit box, so a key that moves the row never reaches the box.
// For other events the box works first and its text is copied afterwards, whether or not it used
// the event, so the row gets the text as it is after the event.
bool TInplaceEdit::handle(const Event& e) {
    if (e.type == EventType::KeyDown && m_grid.editor_key(e)) return true;
    if (e.type == EventType::MouseWheel) return m_grid.editor_wheel(e);
    const bool used = TEdit::handle(e);
    m_grid.take_editor_text();
    return used;
}

// Catches text changes that don't come through handle(). When the grid is the one setting the
// text, m_syncing_editor turns the copy into a no-op.
void TInplaceEdit::caption_changed() {
    TEdit::caption_changed();
    m_grid.take_editor_text();
}

// The grid.

TValueListEditor::TValueListEditor() {
    // The plain pointer is taken before ownership moves to the children list. The editor has to
    // exist before the defaults are applied, because setters such as set_scroll_bars() run
    // layout(), and that ends in place_editor(), which uses m_editor unchecked.
    auto editor = std::make_unique<TInplaceEdit>(*this);
    m_editor = editor.get();
    add_child(std::move(editor));
    apply_kind_defaults(*this, kKind);
    layout();
}

// The editor holds a reference to this grid and writes into m_rows, so it is destroyed here, while
// the grid's own members still exist, and not later in the base class.
TValueListEditor::~TValueListEditor() { destroy_children(); }

void TValueListEditor::set_strings(std::vector<std::string> s) {
    m_rows.set_strings(std::move(s));
    // The editor must be reloaded at once: its old text would otherwise be written into the new
    // strings by the next take_editor_text(), which even strings() calls.
    open_editor();
    layout();
    invalidate();
}

TWinControl* TValueListEditor::focus_part() { return m_editor; }

bool TValueListEditor::set_col_widths(std::vector<int> w) {
    if (w.size() > 2 || std::any_of(w.begin(), w.end(), [](int v) { return v < 0; })) return false;
    // Missing widths are filled from the default: with a default of 64, {80} gives 80 and 64, and
    // an empty list gives 64 twice.
    w.resize(2, m_default_col_width);
    m_rows.set_col_widths(w[0], w[1]);
    layout();
    invalidate();
    return true;
}

bool TValueListEditor::set_default_col_width(int w) {
    if (w < 0) return false;
    m_default_col_width = w;
    // Replaces both current widths, including any set by set_col_widths() or by dragging the
    // border.
    m_rows.set_col_widths(w, w);
    layout();
    invalidate();
    return true;
}

bool TValueListEditor::set_default_row_height(int h) {
    if (h < 1) return false;
    m_rows.set_row_height(h);
    layout();
    invalidate();
    return true;
}

bool TValueListEditor::set_fixed_cols(int n) {
    if (n < 0 || n > 1) return false;
    m_fixed_cols = n;
    invalidate();
    return true;
}

void TValueListEditor::set_display_options(std::uint32_t bits) {
    m_display_options = bits;
    m_rows.set_auto_col_resize(has(DisplayOption::doAutoColResize));
    layout();
    invalidate();
}

void TValueListEditor::set_scroll_bars(ScrollStyle s) {
    m_scroll_bars = s;
    layout();
    invalidate();
}

void TValueListEditor::set_border_style(BorderStyle s) {
    m_border_style = s;
    layout();
    invalidate();
}

bool TValueListEditor::set_drop_down_rows(int n) {
    if (n < 1) return false;
    m_drop_down_rows = n;
    return true;
}

void TValueListEditor::loaded() {
    // The editor is what takes the focus, so the grid's tab stop setting has to be passed on to
    // it.
    m_editor->set_tab_stop(tab_stop());
    layout();
}

void TValueListEditor::bounds_changed(Rect /*old_bounds*/) {
    layout();
    invalidate();
}

// Layout. The horizontal bar shows when the columns with their lines are wider than
// the client area, and only if ScrollBars allows one; it takes its height from the
// rows. No vertical bar ever shows: moving the current row scrolls the rows instead.

void TValueListEditor::layout() {
    // The order matters. The rows get the client width before columns_extent() is read, since
    // fitted columns depend on it; the scroll bar is laid out next, and only then is the height
    // left for rows known. With bsSingle a control 200 wide has a client width of 200 - 4 = 196,
    // and one 3 wide has 0, not -1.
    const int edge = m_border_style == BorderStyle::bsSingle ? kEdge : 0;
    const Rect client{edge, edge, std::max(0, bounds().width - 2 * edge), std::max(0, bounds().height - 2 * edge)};
    m_rows.set_client_width(client.width);
    const bool horizontal = m_scroll_bars == ScrollStyle::ssHorizontal || m_scroll_bars == ScrollStyle::ssBoth;
    // An extent of 0 asks for no bar in that direction, which is why the vertical one is a
    // constant.
    m_scroll.layout(client, {horizontal ? m_rows.columns_extent() : 0, 0});
    m_rows.set_view_height(m_scroll.view().height);
    place_editor();
}

// The editor covers the current value cell up to its lines, moved in just so far
// that its text stands where the cell's own text would.
void TValueListEditor::place_editor() {
    // The editor is a child placed relative to client_origin(), so only the scroll offset is
    // applied here; cell_rect() adds the origin of the cells area as well.
    const Rect cell = m_rows.cell_rect(m_rows.current_row(), 1).translated(-m_scroll.position().x, 0);
    const Point text = m_editor->text_origin();
    // If the box draws its text 1 pixel in and kTextInset is 2, the editor moves in by 1. If its
    // text already starts at 2 or more, the clamp leaves it at the cell's corner.
    const int dx = std::clamp(kTextInset - text.x, 0, cell.width), dy = std::clamp(kTextInset - text.y, 0, cell.height);
    m_editor->set_bounds(cell.shrunk(dx, dy, 0, 0));
    if (!(m_editor->color() == color())) m_editor->set_color(color());
}

Rect TValueListEditor::cell_rect(int row, int col) const {
    const Rect r = m_rows.cell_rect(row, col);
    // An empty rectangle is returned unmoved.
    if (r.is_empty()) return r;
    return r.translated(cells_rect().top_left() - Point{m_scroll.position().x, 0});
}

void TValueListEditor::scrolled() {
    place_editor();
    invalidate();
}

// The editor.

void TValueListEditor::open_editor() {
    const int row = m_rows.current_row();
    // Keeps the whole stored string, not just the value, so that Esc can put the row back as it
    // was.
    m_original = m_rows.stored_string(row);
    m_syncing_editor = true;
    m_editor->set_text(m_rows.value(row));
    m_syncing_editor = false;
    select_editor_text();
}

void TValueListEditor::select_editor_text() { m_editor->select_all(); }

void TValueListEditor::take_editor_text() const {
    // m_editor is still null while the editor is being constructed. The method is const because
    // strings() and rows() call it before reading; m_rows is mutable for that reason.
    if (m_syncing_editor || !m_editor) return;
    m_rows.set_value(m_rows.current_row(), m_editor->text());
}

// The value typed so far stays in the row it was typed into, and decides whether
// that row is empty when the move leaves it.
void TValueListEditor::go_to_row(int row) {
    take_editor_text();
    if (!m_rows.move_to(row)) return;
    open_editor();
    scroll_to_current_cell();
    place_editor();
    invalidate();
    // The editor now stands for another row: it is named after that row's key.
    access_notify(*this, AccessEventKind::SelectionChanged);
    access_notify(*m_editor, AccessEventKind::NameChanged);
}

// Sideways, as far as needed for the current value cell to show, its left edge first
// when it is wider than the cells area.
void TValueListEditor::scroll_to_current_cell() {
    const Rect cell = m_rows.cell_rect(m_rows.current_row(), 1);
    int x = m_scroll.position().x;
    // With a view 100 wide and a cell from 80 to 140, x goes from 0 to 40, just showing the right
    // edge. A cell from 80 to 230 would give 130, which the next line brings back to 80, its left
    // edge.
    x = std::max(x, cell.right() - cells_rect().width);
    x = std::min(x, cell.x);
    m_scroll.scroll_to({x, 0});
}

bool TValueListEditor::editor_key(const Event& e) {
    // False hands the key to the edit box, so Alt combinations are left to it.
    if (e.mods.alt) return false;
    take_editor_text();
    const int row = m_rows.current_row();
    switch (e.key) {
    case Key::Up:
        go_to_row(row - 1);
        return true;
    case Key::Down:
        go_to_row(row + 1);
        return true;
    case Key::PageUp:
        go_to_row(row - m_rows.whole_rows_shown());
        return true;
    case Key::PageDown:
        go_to_row(row + m_rows.whole_rows_shown());
        return true;
    case Key::Home:
        // Without Ctrl, Home and End stay with the edit box.
        if (!e.mods.ctrl) return false;
        go_to_row(0);
        return true;
    case Key::End:
        if (!e.mods.ctrl) return false;
        go_to_row(m_rows.row_count() - 1);
        return true;
    case Key::Escape:
        // m_original is kept, so Esc works again after further typing in the same row. The flag
        // keeps the reloaded value from being written back over the restored string.
        m_rows.restore_string(row, m_original);
        m_syncing_editor = true;
        m_editor->set_text(m_rows.value(row));
        m_syncing_editor = false;
        select_editor_text();
        return true;
    default:
        return false;
    }
}

bool TValueListEditor::editor_wheel(const Event& e) {
    if (e.clicks == 0) return false;
    // Positive clicks move up: from row 5, 2 clicks lead to row 3.
    go_to_row(m_rows.current_row() - e.clicks);
    return true;
}

// Mouse.

bool TValueListEditor::handle(const Event& e) {
    switch (e.type) {
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
    case EventType::MouseLeave:
    case EventType::CaptureLost:
        return mouse(e);
    case EventType::MouseWheel:
        return editor_wheel(e);
    default:
        return false;
    }
}

bool TValueListEditor::mouse(const Event& e) {
    if (e.type == EventType::CaptureLost) {
        m_sizing_grip.reset();
        m_scroll.cancel();
        set_cursor(CursorShape::Arrow);
        invalidate();
        return true;
    }
    if (e.type == EventType::MouseLeave) {
        if (!m_sizing_grip) set_cursor(CursorShape::Arrow);
        return true;
    }

    // The scroll bar: what lands on it, and everything while it tracks a press.
    if (m_scroll.is_tracking() || (e.type == EventType::MouseDown && m_scroll.contains(e.pos))) {
        bool moved = false, repaint = false;
        const bool used = m_scroll.on_mouse(e, moved, repaint);
        if (moved)
            scrolled();
        else if (repaint)
            invalidate();
        if (used) return true;
    }

    // p: in the cells' own coordinates, before scrolling.
    const Point p = e.pos - cells_rect().top_left() + Point{m_scroll.position().x, 0};
    if (m_sizing_grip) {
        if (e.type == EventType::MouseMove || e.type == EventType::MouseUp) {
            m_rows.set_key_width(p.x - *m_sizing_grip);
            layout();
            invalidate();
        }
        if (e.type == EventType::MouseUp && e.button == MouseButton::Left) m_sizing_grip.reset();
        return true;
    }

    const bool on_border = has(GridOption::goColSizing) && cells_rect().contains(e.pos) && m_rows.on_key_border(p, kSizingSlack);
    if (e.type == EventType::MouseMove || e.type == EventType::MouseUp) {
        set_cursor(on_border ? CursorShape::SizeWE : CursorShape::Arrow);
        return e.type == EventType::MouseMove;
    }
    if (e.type != EventType::MouseDown || e.button != MouseButton::Left) return false;
    if (on_border) {
        m_sizing_grip = p.x - m_rows.key_width();
        return true;
    }
    if (!cells_rect().contains(e.pos)) return false;
    // A key cell is never current. A press on one leaves the current cell where it is
    // while its row holds a key or a value; from an empty row it moves to the pressed
    // row's value cell, leaving (and so deleting) the empty row as any move does.
    take_editor_text();
    if (auto cell = m_rows.cell_at(p); cell && cell->row >= 0 && (cell->col == 1 || m_rows.is_empty_row(m_rows.current_row())))
        go_to_row(cell->row);
    m_editor->set_focus(FocusReason::Mouse);
    return true;
}

void TValueListEditor::set_cursor(CursorShape shape) {
    TForm* f = form();
    // The shape is remembered only once it can be passed on, so a call made before the form has a
    // native window doesn't suppress a later one.
    if (shape == m_cursor || !f || !f->has_native()) return;
    m_cursor = shape;
    f->context().backend.set_cursor(f->native_id(), shape);
}

// Painting. The title row's cells are fixed cells: FixedColor with a raised inner
// edge and black lines after them; data cells are the grid's colour with lines in
// the button-face grey. Each cell's line lies to its right and below it.

void TValueListEditor::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    const SystemColors& colors = context->colors;
    if (m_border_style == BorderStyle::bsSingle) draw_edge(canvas, {0, 0, bounds().width, bounds().height}, kSunkenEdge, colors);
    const Rect cells = cells_rect();
    if (!cells.is_empty()) {
        // Inside this scope the top-left corner of the cells area is (0, 0), and drawing is
        // clipped to that area, so a partly visible last row can't spill onto the edge or the
        // scroll bar.
        CanvasScope scope(canvas, cells.top_left(), cells);
        paint_cells(canvas, colors);
    }
    m_scroll.paint(canvas, colors);
}

void TValueListEditor::paint_cells(Canvas& canvas, const SystemColors& colors) const {
    UiContext& context = *ui();
    const Rect area{0, 0, cells_rect().width, cells_rect().height};
    const Rgb background = colors.resolve_fill(color());
    const Rgb text = colors.resolve_text(font().color);
    const Rgb grid_line = colors[SysColor::BtnFace];
    canvas.fill_rect(area, background);
    const int dx = -m_scroll.position().x;
    const int line = ValueListRows::kGridLine;

    auto cell_text = [&](Rect r, const std::string& s) {
        if (s.empty() || r.is_empty()) return;
        CanvasScope clip(canvas, {0, 0}, r);
        context.fonts.draw_text(canvas, {r.x + kTextInset, r.y + kTextInset}, font(), s, text);
    };
    auto lines_after = [&](Rect r, bool vertical, bool horizontal, Rgb c) {
        if (vertical) canvas.draw_vline(r.right(), r.y, r.bottom(), c);
        if (horizontal) canvas.draw_hline(r.x, r.right() + line - 1, r.bottom(), c);
    };

    // Black in every scheme but a high-contrast one, where it could vanish on the face.
    const Rgb outline = colors.high_contrast() ? colors[SysColor::WindowFrame] : kBlack;
    for (int col = 0; col < 2; ++col) {
        const Rect r = m_rows.cell_rect(-1, col).translated(dx, 0);
        canvas.fill_rect(r, colors.resolve_fill(m_fixed_color, SysColor::BtnFace));
        draw_edge(canvas, r, kThinRaisedEdge, colors);
        if (static_cast<std::size_t>(col) < m_title_captions.size()) cell_text(r, m_title_captions[col]);
        lines_after(r, has(GridOption::goFixedVertLine), has(GridOption::goFixedHorzLine), outline);
    }

    for (int row = m_rows.top_row(); row < m_rows.row_count(); ++row) {
        const Rect key = m_rows.cell_rect(row, 0).translated(dx, 0);
        if (key.y >= area.height) break;
        const Rect value = m_rows.cell_rect(row, 1).translated(dx, 0);
        cell_text(key, m_rows.key(row));
        // The current value shows in the editor over its cell.
        if (row != m_rows.current_row()) cell_text(value, m_rows.value(row));
        for (const Rect& r : {key, value}) lines_after(r, has(GridOption::goVertLine), has(GridOption::goHorzLine), grid_line);
    }
}

// To a screen reader.

AccessFacts TValueListEditor::access_facts() const { return {AccessRole::Table}; }

}  // namespace vesk
