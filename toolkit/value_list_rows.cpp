/*
 * Keeps the strings, the current row and what shows on the screen in step. Edits split and rejoin
 * text at the first "=", moves may delete rows on the way, and keep_current_shown() then brings
 * m_top back into range around the current row. The column setters end in fit_columns().
 * cell_rect() and cell_at() are opposite mappings over the same pitch and widths, so a change to
 * one needs the other.
 */
#include "toolkit/value_list_rows.h"

#include <algorithm>
#include <cstdlib>

namespace vesk {

std::string_view ValueListRows::key_of(std::string_view s) {
    const std::size_t eq = s.find('=');
    return eq == std::string_view::npos ? std::string_view{} : s.substr(0, eq);
}

std::string_view ValueListRows::value_of(std::string_view s) {
    const std::size_t eq = s.find('=');
    return eq == std::string_view::npos ? s : s.substr(eq + 1);
}

// Rows.

void ValueListRows::set_strings(std::vector<std::string> s) {
    m_strings = std::move(s);
    m_current = 0;
    m_top = 0;
}

std::string ValueListRows::key(int row) const {
    if (row < 0 || row >= static_cast<int>(m_strings.size())) return {};
    return std::string(key_of(m_strings[row]));
}

std::string ValueListRows::value(int row) const {
    if (row < 0 || row >= static_cast<int>(m_strings.size())) return {};
    return std::string(value_of(m_strings[row]));
}

// Only the first "=" splits, so a value may hold more of them: "k=a" given "b=c" becomes "k=b=c"
// and reads back as "b=c". Text without "=" gains one: "abc" given "x" becomes "=x".
bool ValueListRows::set_value(int row, std::string_view v) {
    if (row < 0 || row >= row_count() || value(row) == v) return false;
    std::string s = key(row) + "=" + std::string(v);
    if (m_strings.empty())
        m_strings.push_back(std::move(s));
    else
        m_strings[row] = std::move(s);
    return true;
}

std::optional<std::string> ValueListRows::stored_string(int row) const {
    if (row < 0 || row >= static_cast<int>(m_strings.size())) return std::nullopt;
    return m_strings[row];
}

void ValueListRows::restore_string(int row, const std::optional<std::string>& s) {
    if (row < 0 || row >= row_count()) return;
    if (!s) {
        // Only the empty row shown for no strings has none: it goes back to being shown only.
        if (m_strings.size() == 1 && row == 0) m_strings.clear();
        return;
    }
    if (m_strings.empty())
        m_strings.push_back(*s);
    else
        m_strings[row] = *s;
}

void ValueListRows::erase_row(int row) {
    // The last row is never deleted, even when empty. m_current and m_top stay as they are, so the
    // caller must put them right.
    if (row < 0 || row >= static_cast<int>(m_strings.size()) || row_count() <= 1) return;
    m_strings.erase(m_strings.begin() + row);
}

bool ValueListRows::move_to(int target) {
    target = std::clamp(target, 0, row_count() - 1);
    const int rows_before = row_count(), current_before = m_current;
    // Each deletion brings the target one place nearer while m_current stands still. With rows
    // "=", "=", "a" and a move from 0 to 2, two deletions take target to 0 and "a" is current at
    // index 0, which is why the result compares the row count too.
    while (target > m_current) {
        if (!is_empty_row(m_current)) {
            m_current = target;
            break;
        }
        erase_row(m_current);
        --target;
    }
    if (target < m_current) {
        // The deleted row lies below the target, so target needs no adjusting.
        if (is_empty_row(m_current)) erase_row(m_current);
        m_current = target;
    }
    keep_current_shown();
    return row_count() != rows_before || m_current != current_before;
}

// Columns.

void ValueListRows::set_col_widths(int key, int value) {
    m_key_width = std::max(0, key);
    m_value_width = std::max(0, value);
    fit_columns();
}

void ValueListRows::set_auto_col_resize(bool on) {
    m_auto_col_resize = on;
    fit_columns();
}

void ValueListRows::set_client_width(int w) {
    m_client_width = std::max(0, w);
    m_has_client_width = true;
    fit_columns();
}

void ValueListRows::set_key_width(int w) {
    m_key_width = std::max(kMinColumnWidth, w);
    fit_columns();
}

// Until the editor has a width the stored widths stand.
void ValueListRows::fit_columns() {
    if (!m_auto_col_resize || !m_has_client_width) return;
    // A client width of 300 and a key column of 150 give 148; a key column of 295 leaves 3, raised
    // to 8.
    m_value_width = std::max(kMinColumnWidth, m_client_width - m_key_width - 2 * kGridLine);
}

// Rows on the screen.

void ValueListRows::set_row_height(int h) {
    m_row_height = std::max(1, h);
    keep_current_shown();
}

void ValueListRows::set_view_height(int h) {
    m_view_height = std::max(0, h);
    keep_current_shown();
}

int ValueListRows::whole_rows_shown() const {
    // A height of 100 at pitch 19 gives 81 / 19 = 4; a height of 0 gives -1, raised to 1.
    return std::max(1, (m_view_height - row_pitch()) / row_pitch());
}

// The current row shows whole, and no more rows than needed lie hidden above.
void ValueListRows::keep_current_shown() {
    const int shown = whole_rows_shown();
    m_top = std::clamp(m_top, 0, std::max(0, row_count() - shown));
    if (m_current < m_top) m_top = m_current;
    if (m_current >= m_top + shown) m_top = m_current - shown + 1;
}

Rect ValueListRows::cell_rect(int row, int col) const {
    const int x = col == 0 ? 0 : m_key_width + kGridLine;
    const int w = col == 0 ? m_key_width : m_value_width;
    if (row < 0) return {x, 0, w, m_row_height};
    if (row < m_top) return {};
    return {x, (row - m_top + 1) * row_pitch(), w, m_row_height};
}

std::optional<ValueListRows::Cell> ValueListRows::cell_at(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= columns_extent()) return std::nullopt;
    const int col = p.x < m_key_width + kGridLine ? 0 : 1;
    // At pitch 19 a y of 40 falls in band 2, which is row m_top + 1.
    const int band = p.y / row_pitch();
    if (band == 0) return Cell{-1, col};
    const int row = m_top + band - 1;
    if (row >= row_count()) return std::nullopt;
    return Cell{row, col};
}

bool ValueListRows::on_key_border(Point p, int slack) const {
    return p.y >= 0 && p.y < row_pitch() && std::abs(p.x - m_key_width) <= slack;
}

}  // namespace vesk
