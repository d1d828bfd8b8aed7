// TValueListEditor: a grid of two columns, keys and values, under a title row.
// Each stored string is one row: the key before the first "=", the value after it
// (rows, columns and moves: toolkit/value_list_rows.h).
//
// The current cell is always a value cell, and an in-place editor (TInplaceEdit, an
// edit box without a border) stays open in it: typing, selection, the clipboard and
// the edit box's own menu are the edit box's, and every change of its text is
// written into the row's string at once. The editor, not the grid, takes the focus:
// the grid is a stop of the Tab key through it, and Tab leaves the grid.
//
// Keys the editor hands to the grid first:
//   Up, Down, PageUp, PageDown    move the current row (by one, by the rows shown)
//   Ctrl+Home, Ctrl+End           to the first, the last row
//   Esc                           the value as it was when the cell became current
// Every other key is the edit box's. Insert adds no row and Ctrl+Delete deletes
// none: the keys only edit the value.
//
// Mouse on the grid:
//   press on a value cell              -> that row's value cell becomes current
//   press on a key cell                -> nothing moves while the current row holds a
//      key or a value; from an empty current row, as a press on that row's value cell
//   press on the border after the key column in the title row -> the border follows
//      the pointer until the release (the SizeWE cursor shows over the border)
//   wheel                              -> one row per notch, as Up and Down
//   the horizontal scroll bar, when the columns are wider than the grid
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "platform/backend.h"
#include "toolkit/control.h"
#include "toolkit/edit.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/value_list_rows.h"

namespace vesk {

// Options bits, in this order: bit i is the option's index.
#define VESK_GRID_OPTION_VALUES(X) \
    X(goFixedVertLine) X(goFixedHorzLine) X(goVertLine) X(goHorzLine) X(goRangeSelect) X(goDrawFocusSelected) \
    X(goRowSizing) X(goColSizing) X(goRowMoving) X(goColMoving) X(goEditing) X(goTabs) X(goRowSelect) \
    X(goAlwaysShowEditor) X(goThumbTracking)
enum class GridOption : std::uint8_t { VESK_GRID_OPTION_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(GridOption, VESK_GRID_OPTION_VALUES);
#define VESK_DISPLAY_OPTION_VALUES(X) X(doColumnTitles) X(doAutoColResize) X(doKeyColFixed)
enum class DisplayOption : std::uint8_t { VESK_DISPLAY_OPTION_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(DisplayOption, VESK_DISPLAY_OPTION_VALUES);
#define VESK_KEY_OPTION_VALUES(X) X(keyEdit) X(keyAdd) X(keyDelete) X(keyUnique)
enum class KeyOption : std::uint8_t { VESK_KEY_OPTION_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(KeyOption, VESK_KEY_OPTION_VALUES);

class TValueListEditor;

// The edit box open in the current value cell.
class TInplaceEdit final : public TEdit {
public:
    static constexpr std::string_view kKind = "TInplaceEdit";
    explicit TInplaceEdit(TValueListEditor& grid);
    std::string_view kind() const override { return kKind; }
    bool wants_arrows() const override { return true; }
    // The edit box's menu, not the grid's popup menu.
    bool has_own_context_menu() const override { return true; }

protected:
    bool handle(const Event& e) override;
    void caption_changed() override;

private:
    TValueListEditor& m_grid;
};

class TValueListEditor : public TWinControl {
public:
    static constexpr std::string_view kKind = "TValueListEditor";
    // Within this many pixels of the border after the key column, a press in the
    // title row takes the border.
    static constexpr int kSizingSlack = 2;
    // Cell text starts this far right of and below the cell's top-left corner.
    static constexpr int kTextInset = 2;

    TValueListEditor();  // with the defaults of its kind
    ~TValueListEditor() override;
    std::string_view kind() const override { return kKind; }

    // Stored settings.
    const std::vector<std::string>& title_captions() const { return m_title_captions; }
    void set_title_captions(std::vector<std::string> t) { m_title_captions = std::move(t); invalidate(); }
    // The current row's value lives in the editor while it is open: reading the strings
    // or the rows takes it over first, so that a change made through the edit box's menu,
    // which reaches the box and not the grid, shows at once.
    const std::vector<std::string>& strings() const {
        take_editor_text();
        return m_rows.strings();
    }
    void set_strings(std::vector<std::string> s);
    // The two column widths, key column first. Setting fewer gives the others
    // DefaultColWidth; the editor has two columns, so more are refused, as is a
    // negative width.
    std::vector<int> col_widths() const { return {m_rows.key_width(), m_rows.value_width()}; }
    bool set_col_widths(std::vector<int> w);
    int default_col_width() const { return m_default_col_width; }
    bool set_default_col_width(int w);  // every column takes it
    int default_row_height() const { return m_rows.row_height(); }
    bool set_default_row_height(int h);
    int fixed_cols() const { return m_fixed_cols; }
    bool set_fixed_cols(int n);  // 0 or 1: the key column is the only one that can be fixed
    std::uint32_t options() const { return m_options; }
    void set_options(std::uint32_t bits) { m_options = bits; invalidate(); }
    bool has(GridOption o) const { return (m_options >> static_cast<int>(o)) & 1u; }
    std::uint32_t display_options() const { return m_display_options; }
    void set_display_options(std::uint32_t bits);
    bool has(DisplayOption o) const { return (m_display_options >> static_cast<int>(o)) & 1u; }
    std::uint32_t key_options() const { return m_key_options; }
    void set_key_options(std::uint32_t bits) { m_key_options = bits; }
    bool has(KeyOption o) const { return (m_key_options >> static_cast<int>(o)) & 1u; }
    ScrollStyle scroll_bars() const { return m_scroll_bars; }
    void set_scroll_bars(ScrollStyle s);
    BorderStyle border_style() const { return m_border_style; }
    void set_border_style(BorderStyle s);  // bsNone or bsSingle: the kinds table admits no other
    Color fixed_color() const { return m_fixed_color; }
    void set_fixed_color(Color c) { m_fixed_color = c; invalidate(); }
    int drop_down_rows() const { return m_drop_down_rows; }
    bool set_drop_down_rows(int n);

    // The live grid.
    const ValueListRows& rows() const {
        take_editor_text();
        return m_rows;
    }
    int row_count() const { return m_rows.row_count(); }
    int current_row() const { return m_rows.current_row(); }  // data rows from 0
    TInplaceEdit& editor() const { return *m_editor; }
    // The cells area in this control's coordinates: inside the edge, above a
    // horizontal scroll bar.
    Rect cells_rect() const { return m_scroll.view(); }
    // A cell in this control's coordinates, scrolled; row -1 is the title row.
    Rect cell_rect(int row, int col) const;
    bool shows_horizontal_bar() const { return m_scroll.horizontal(); }
    // Moves the current cell to a data row's value cell, as the keys do.
    void go_to_row(int row);

    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;
    // The editor takes the focus for the grid.
    bool accepts_focus() const override { return false; }
    TWinControl* focus_part() override;
    bool wants_arrows() const override { return true; }
    Point client_origin() const override { return cells_rect().top_left(); }
    Rect client_rect() const override { return cells_rect(); }
    void loaded() override;

protected:
    bool handle(const Event& e) override;
    void bounds_changed(Rect old_bounds) override;

private:
    friend class TInplaceEdit;
    // A key press in the editor: true if the grid took it.
    bool editor_key(const Event& e);
    bool editor_wheel(const Event& e);
    // The row's string follows the editor's text.
    void take_editor_text() const;
    // The editor takes the current value, all selected, and remembers it for Esc.
    void open_editor();
    void select_editor_text();
    // Edge, scroll bar, fitted columns, rows shown, and the editor's place.
    void layout();
    void place_editor();
    void scroll_to_current_cell();
    void scrolled();
    bool mouse(const Event& e);
    void set_cursor(CursorShape shape);
    void paint_cells(Canvas& canvas, const SystemColors& colors) const;

    mutable ValueListRows m_rows;  // its current value follows the editor (take_editor_text)
    std::vector<std::string> m_title_captions;
    int m_default_col_width = 0;
    int m_fixed_cols = 0;
    std::uint32_t m_options = 0;
    std::uint32_t m_display_options = 0;
    std::uint32_t m_key_options = 0;
    ScrollStyle m_scroll_bars = ScrollStyle::ssNone;
    BorderStyle m_border_style = BorderStyle::bsNone;
    Color m_fixed_color{};
    int m_drop_down_rows = 0;

    TInplaceEdit* m_editor = nullptr;       // a child, owned by the children list
    std::optional<std::string> m_original;  // the current row's string when it became current
    bool m_syncing_editor = false;          // the grid is setting the editor's text
    ScrollBars m_scroll;                    // the horizontal bar; never a vertical one
    std::optional<int> m_sizing_grip;       // while the key border is dragged: pointer less border
    CursorShape m_cursor = CursorShape::Arrow;
};

}  // namespace vesk
