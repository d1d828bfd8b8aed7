// The rows and columns of a value list editor, as a plain value: the stored strings
// and the rows they give, the current row and the first row shown, the two column
// widths, and where every cell lies. TValueListEditor paints and routes input
// through it; nothing here draws.
//
// Rows. Each stored string is one data row: the key is the text before the first
// "=" (empty when there is none), the value the text after it (the whole string
// when there is none). With no strings one empty data row shows, which becomes a
// string only when a value is typed into it. Rows are counted from 0 here; the
// title row is not a data row.
//
// Moving the current row. A row whose key and value are both empty is deleted when
// the current row leaves it. The rows below a deleted row move up into its place,
// the target of a move down with them; so a move down leaves every row between in
// turn, each empty one is deleted, and the move ends when the target has come up
// to the current place or a row that is not empty was left. A move up leaves only
// the row it starts from. There is always at least one data row.
//
// Geometry, in the cells area (the client area less a horizontal scroll bar),
// before horizontal scrolling:
//
//   x: 0 .. key-1 key cell | key: line | key+1 .. key+value value cell | line
//   y: 0 .. 17 title row   | 18: line  | data row i shown at (i - top + 1) * 19
//
// Every row is its height (18) plus a 1-pixel grid line below it; every column its
// width plus a 1-pixel line to its right. With DisplayOptions doAutoColResize the
// value column takes the client width less the key column less the two lines,
// whenever the width or a column changes; the key column keeps its width (this
// editor always behaves as doKeyColFixed).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace vesk {

class ValueListRows {
public:
    static constexpr int kGridLine = 1;
    // No column gets narrower than this, so its border stays within the pointer's
    // reach; when the key column is dragged wider than the editor, the value column
    // holds at this width and the columns reach beyond the client area.
    static constexpr int kMinColumnWidth = 8;

    // Key and value of one stored string.
    static std::string_view key_of(std::string_view s);
    static std::string_view value_of(std::string_view s);

    // Rows.
    const std::vector<std::string>& strings() const { return m_strings; }
    void set_strings(std::vector<std::string> s);  // the current row goes back to the first
    int row_count() const { return m_strings.empty() ? 1 : static_cast<int>(m_strings.size()); }
    std::string key(int row) const;
    std::string value(int row) const;
    bool is_empty_row(int row) const { return key(row).empty() && value(row).empty(); }
    // A changed value rewrites the row's string as key "=" value; the empty row
    // shown for no strings becomes the string "=" value. Returns whether a string changed.
    bool set_value(int row, std::string_view value);
    // The row's stored string, nullopt for the empty row shown for no strings; putting
    // it back undoes set_value on that row.
    std::optional<std::string> stored_string(int row) const;
    void restore_string(int row, const std::optional<std::string>& s);

    // The current row and moves (see the head comment). Each returns whether the
    // rows or the current row changed.
    int current_row() const { return m_current; }
    bool move_to(int row);  // clamped to the rows
    bool move_by(int delta) { return move_to(m_current + delta); }
    bool page_down() { return move_by(whole_rows_shown()); }
    bool page_up() { return move_by(-whole_rows_shown()); }

    // Columns: widths without their lines.
    int key_width() const { return m_key_width; }
    int value_width() const { return m_value_width; }
    void set_col_widths(int key, int value);  // the stored widths, then the fitting rule
    void set_auto_col_resize(bool on);
    // The client width the value column is fitted to (the control's width less its edge).
    void set_client_width(int w);
    int client_width() const { return m_client_width; }
    // Dragging the border after the key column: the key column takes w, the value
    // column what the fitting rule gives.
    void set_key_width(int w);
    // Both columns with their lines: what a horizontal scroll bar measures.
    int columns_extent() const { return m_key_width + m_value_width + 2 * kGridLine; }

    // Rows on the screen.
    int row_height() const { return m_row_height; }
    void set_row_height(int h);  // without its line; at least 1
    int row_pitch() const { return m_row_height + kGridLine; }
    // The height of the cells area, title row included.
    void set_view_height(int h);
    int view_height() const { return m_view_height; }
    // Data rows shown whole under the title row; at least 1, so paging always moves.
    int whole_rows_shown() const;
    int top_row() const { return m_top; }  // the first data row shown

    // Cells in the cells area; column 0 is the key column, 1 the value column. The
    // title row is row -1. A data row above the top row gives an empty rectangle.
    Rect cell_rect(int row, int col) const;
    struct Cell {
        int row = -1;  // -1: the title row
        int col = 0;
    };
    // The cell under p, nullopt beyond the last row or the last column (a grid line
    // counts with the cell before it).
    std::optional<Cell> cell_at(Point p) const;
    // Whether p is on the border after the key column in the title row, within
    // `slack` pixels of it: where a press starts sizing the column.
    bool on_key_border(Point p, int slack) const;

private:
    void erase_row(int row);
    void fit_columns();
    void keep_current_shown();

    std::vector<std::string> m_strings;
    int m_current = 0;
    int m_top = 0;
    int m_key_width = 150;
    int m_value_width = 150;
    bool m_auto_col_resize = true;
    int m_client_width = 0;
    bool m_has_client_width = false;
    int m_row_height = 18;
    int m_view_height = 0;
};

}  // namespace vesk
