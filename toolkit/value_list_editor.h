// TValueListEditor: a grid of two columns, keys and values, under a title row.
// Each stored string is one row: the key before the first "=", the value after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace vesk {

// Options bits, in this order: bit i is the option's index.
enum class GridOption : std::uint8_t {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking
};
enum class DisplayOption : std::uint8_t { doColumnTitles, doAutoColResize, doKeyColFixed };
enum class KeyOption : std::uint8_t { keyEdit, keyAdd, keyDelete, keyUnique };

class TValueListEditor : public TWinControl {
public:
    static constexpr std::string_view kKind = "TValueListEditor";
    TValueListEditor();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::vector<std::string>& title_captions() const { return m_title_captions; }
    void set_title_captions(std::vector<std::string> t) { m_title_captions = std::move(t); invalidate(); }
    const std::vector<std::string>& strings() const { return m_strings; }
    void set_strings(std::vector<std::string> s) { m_strings = std::move(s); invalidate(); }
    // Stored column widths, key column first; empty: DefaultColWidth for each.
    const std::vector<int>& col_widths() const { return m_col_widths; }
    bool set_col_widths(std::vector<int> w);  // refuses a negative width
    int default_col_width() const { return m_default_col_width; }
    bool set_default_col_width(int w);
    int default_row_height() const { return m_default_row_height; }
    bool set_default_row_height(int h);
    int fixed_cols() const { return m_fixed_cols; }
    bool set_fixed_cols(int n);  // 0 or 1: the key column is the only one that can be fixed
    std::uint32_t options() const { return m_options; }
    void set_options(std::uint32_t bits) { m_options = bits; invalidate(); }
    bool has(GridOption o) const { return (m_options >> static_cast<int>(o)) & 1u; }
    std::uint32_t display_options() const { return m_display_options; }
    void set_display_options(std::uint32_t bits) { m_display_options = bits; invalidate(); }
    bool has(DisplayOption o) const { return (m_display_options >> static_cast<int>(o)) & 1u; }
    std::uint32_t key_options() const { return m_key_options; }
    void set_key_options(std::uint32_t bits) { m_key_options = bits; }
    bool has(KeyOption o) const { return (m_key_options >> static_cast<int>(o)) & 1u; }
    ScrollStyle scroll_bars() const { return m_scroll_bars; }
    void set_scroll_bars(ScrollStyle s) { m_scroll_bars = s; invalidate(); }
    BorderStyle border_style() const { return m_border_style; }
    bool set_border_style(BorderStyle s);  // bsNone or bsSingle only
    Color fixed_color() const { return m_fixed_color; }
    void set_fixed_color(Color c) { m_fixed_color = c; invalidate(); }
    int drop_down_rows() const { return m_drop_down_rows; }
    bool set_drop_down_rows(int n);

private:
    std::vector<std::string> m_title_captions;
    std::vector<std::string> m_strings;
    std::vector<int> m_col_widths;
    int m_default_col_width = 0;
    int m_default_row_height = 0;
    int m_fixed_cols = 0;
    std::uint32_t m_options = 0;
    std::uint32_t m_display_options = 0;
    std::uint32_t m_key_options = 0;
    ScrollStyle m_scroll_bars = ScrollStyle::ssNone;
    BorderStyle m_border_style = BorderStyle::bsNone;
    Color m_fixed_color{};
    int m_drop_down_rows = 0;
};

}  // namespace vesk
