// TComboBox: an edit part and a drop-down list of items (csDropDown), or a list
// alone (csDropDownList). The edit part's text is the caption.
#pragma once

#include <string>
#include <vector>

#include "toolkit/control.h"

namespace vesk {

enum class ComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
public:
    static constexpr std::string_view kKind = "TComboBox";
    TComboBox();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::string& text() const { return caption(); }

    ComboBoxStyle style() const { return m_style; }
    void set_style(ComboBoxStyle s) { m_style = s; invalidate(); }
    int item_height() const { return m_item_height; }  // used by owner-drawn lists only
    bool set_item_height(int h);                      // refuses a height below 1
    int drop_down_count() const { return m_drop_down_count; }
    bool set_drop_down_count(int n);  // refuses a count below 1
    // -1 for none. Stored as given: a description may store ItemIndex before Items.
    int item_index() const { return m_item_index; }
    bool set_item_index(int i);
    bool sorted() const { return m_sorted; }
    void set_sorted(bool on) { m_sorted = on; }
    int max_length() const { return m_max_length; }  // 0: no limit
    bool set_max_length(int n);
    bool auto_complete() const { return m_auto_complete; }
    void set_auto_complete(bool on) { m_auto_complete = on; }
    bool auto_close_up() const { return m_auto_close_up; }
    void set_auto_close_up(bool on) { m_auto_close_up = on; }
    const std::vector<std::string>& items() const { return m_items; }
    void set_items(std::vector<std::string> items) { m_items = std::move(items); invalidate(); }

private:
    ComboBoxStyle m_style = ComboBoxStyle::csDropDown;
    int m_item_height = 0;
    int m_drop_down_count = 0;
    int m_item_index = -1;
    bool m_sorted = false;
    int m_max_length = 0;
    bool m_auto_complete = false;
    bool m_auto_close_up = false;
    std::vector<std::string> m_items;
};

}  // namespace vesk
