// TListBox: a list of items in a sunken box, one selected at a time. TCheckListBox:
// a list box with a flat check box before each item.
//
// The current item (the caret) is the one the focus rectangle marks while the list
// has the focus; it is the selected item once one is selected, and the first row
// before that, so an empty list shows the rectangle on its empty first row.
//
// Mouse: a left press on an item selects it, moving with the button held selects
//        the item under the pointer (the list scrolls when the pointer leaves it
//        above or below), the release ends it; the scroll bar scrolls.
// Keys:  Up, Down, Home, End, PageUp, PageDown move the selection (with nothing
//        selected, the first key selects the first item); a typed character selects
//        the next item that begins with it, letter case ignored, wrapping round.
//        Space toggles the current item's check box in a check list box.
#pragma once

#include <string>
#include <vector>

#include "base/enum_names.h"
#include "gfx/check_glyphs.h"
#include "gfx/font.h"
#include "toolkit/control.h"
#include "toolkit/scroll_bars.h"

namespace vesk {

#define VESK_LIST_BOX_STYLE_VALUES(X) \
    X(lbStandard) X(lbOwnerDrawFixed) X(lbOwnerDrawVariable) \
    X(lbVirtual) X(lbVirtualOwnerDraw)
enum class ListBoxStyle : std::uint8_t { VESK_LIST_BOX_STYLE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ListBoxStyle, VESK_LIST_BOX_STYLE_VALUES);

// The rows of a list, as the list box and the combo box's drop-down list draw them.
struct ListRowsLook {
    const std::vector<std::string>& items;
    const FontSpec& font;
    int item_height = 13;
    int scroll = 0;        // pixels scrolled off the top
    int selected = -1;     // drawn in the highlight colours
    int focus_row = -1;    // the focus rectangle's row; -1 for none
    bool enabled = true;
    Rgb back{};            // the list's own colour
    // Check list boxes: a check box before each item, in a column of its own.
    const std::vector<CheckState>* checks = nullptr;
    bool flat_checks = true;
};

// Text starts this far in from a row's left edge (from the check column's end).
inline constexpr int kListTextMargin = 2;
// A check list box's check column: the box and a pixel either side.
inline constexpr int kCheckColumnWidth = kCheckBoxSize + 2;

// Row `index` inside area, scrolled by look.scroll.
Rect list_row_rect(Rect area, int item_height, int scroll, int index);
// Fills area with the list's colour and draws the rows that meet it.
void paint_list_rows(Canvas& canvas, Rect area, const ListRowsLook& look, FontEngine& fonts,
                     const SystemColors& colors);

class TListBox : public TWinControl {
public:
    static constexpr std::string_view kKind = "TListBox";
    TListBox();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }
    bool wants_arrows() const override { return true; }

    ListBoxStyle style() const { return m_style; }
    void set_style(ListBoxStyle s);
    int item_height() const { return m_item_height; }  // the rows of owner-drawn lists only
    bool set_item_height(int h);                      // refuses a height below 1
    // The height of every row: the font's cell, or ItemHeight in an owner-drawn list.
    int row_height() const;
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
    void set_border_style(BorderStyle s);  // bsNone or bsSingle: the kinds table admits no other
    bool auto_complete() const { return m_auto_complete; }
    void set_auto_complete(bool on) { m_auto_complete = on; }
    const std::vector<std::string>& items() const { return m_items; }
    void set_items(std::vector<std::string> items);

    // The current item: where the focus rectangle stands while focused.
    int caret() const { return m_caret; }
    // The first row shown at the top, and how many whole rows fit.
    int top_index() const;
    int visible_rows() const;
    // Inside the border, less the scroll bar when there is one.
    Rect item_area() const;
    bool has_scroll_bar() const { return m_scroll_bar.vertical(); }
    // The item at p (in this control's coordinates), or -1.
    int item_at(Point p) const;
    // Row `index` as it stands now, scrolled, in this control's coordinates.
    Rect item_rect(int index) const { return list_row_rect(item_area(), row_height(), m_scroll, index); }

    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;
    void loaded() override;

protected:
    bool handle(const Event& e) override;
    void bounds_changed(Rect old_bounds) override;
    void font_changed() override;
    // A check list box's check boxes, or null.
    virtual const std::vector<CheckState>* check_states() const { return nullptr; }
    virtual bool flat_checks() const { return true; }
    // Space on the current item; a check list box toggles its check box.
    virtual bool toggle_item(int /*index*/) { return false; }
    // The left edge of an item's text column inside its row.
    virtual int text_column() const { return 0; }

private:
    bool is_owner_drawn() const;
    void select(int index);  // selects, makes it the caret and scrolls it into view
    bool key_down(const Event& e);
    bool type_character(const std::string& text);
    void scroll_into_view(int index);
    void set_scroll(int pixels);
    void update_scroll_bar();
    int scroll_limit() const;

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

    int m_caret = 0;
    int m_scroll = 0;  // pixels scrolled off the top; whole rows except at the very end
    ScrollBars m_scroll_bar;
    bool m_selecting = false;  // the left button went down on the items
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

    CheckState state(int index) const;
    void set_state(int index, CheckState s);
    bool checked(int index) const { return state(index) == CheckState::Checked; }

protected:
    bool handle(const Event& e) override;
    const std::vector<CheckState>* check_states() const override;
    bool flat_checks() const override { return m_flat; }
    bool toggle_item(int index) override;
    int text_column() const override { return kCheckColumnWidth; }

private:
    bool m_flat = false;
    bool m_allow_grayed = false;
    Color m_header_color{};
    Color m_header_background_color{};
    std::vector<CheckState> m_states;  // a missing entry is unchecked
};

}  // namespace vesk
