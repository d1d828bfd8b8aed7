// TListBox: a list of items in a sunken box, one (or, with MultiSelect, several)
// selected. TCheckListBox: a list box with a check box before each item.
#pragma once

#include <string>
#include <vector>

#include "toolkit/control.h"

namespace vesk {

enum class ListBoxStyle : std::uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };

class TListBox : public TWinControl {
public:
    static constexpr std::string_view kKind = "TListBox";
    TListBox();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    ListBoxStyle style() const { return m_style; }
    void set_style(ListBoxStyle s) { m_style = s; invalidate(); }
    int item_height() const { return m_item_height; }
    bool set_item_height(int h);  // refuses a height below 1
    // -1 for none. Stored as given: a description may store ItemIndex before Items.
    int item_index() const { return m_item_index; }
    bool set_item_index(int i);
    bool multi_select() const { return m_multi_select; }
    void set_multi_select(bool on) { m_multi_select = on; }
    bool extended_select() const { return m_extended_select; }
    void set_extended_select(bool on) { m_extended_select = on; }
    bool sorted() const { return m_sorted; }
    void set_sorted(bool on) { m_sorted = on; }
    int columns() const { return m_columns; }
    bool set_columns(int n);  // 0: one column that scrolls vertically
    bool integral_height() const { return m_integral_height; }
    void set_integral_height(bool on) { m_integral_height = on; }
    BorderStyle border_style() const { return m_border_style; }
    bool set_border_style(BorderStyle s);  // bsNone or bsSingle only
    bool auto_complete() const { return m_auto_complete; }
    void set_auto_complete(bool on) { m_auto_complete = on; }
    const std::vector<std::string>& items() const { return m_items; }
    void set_items(std::vector<std::string> items) { m_items = std::move(items); invalidate(); }

private:
    ListBoxStyle m_style = ListBoxStyle::lbStandard;
    int m_item_height = 0;
    int m_item_index = -1;
    bool m_multi_select = false;
    bool m_extended_select = false;
    bool m_sorted = false;
    int m_columns = 0;
    bool m_integral_height = false;
    BorderStyle m_border_style = BorderStyle::bsNone;
    bool m_auto_complete = false;
    std::vector<std::string> m_items;
};

class TCheckListBox : public TListBox {
public:
    static constexpr std::string_view kKind = "TCheckListBox";
    TCheckListBox();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool flat() const { return m_flat; }
    void set_flat(bool on) { m_flat = on; invalidate(); }
    bool allow_grayed() const { return m_allow_grayed; }
    void set_allow_grayed(bool on) { m_allow_grayed = on; }
    Color header_color() const { return m_header_color; }
    void set_header_color(Color c) { m_header_color = c; invalidate(); }
    Color header_background_color() const { return m_header_background_color; }
    void set_header_background_color(Color c) { m_header_background_color = c; invalidate(); }

private:
    bool m_flat = false;
    bool m_allow_grayed = false;
    Color m_header_color{};
    Color m_header_background_color{};
};

}  // namespace vesk
