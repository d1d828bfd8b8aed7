// TComboBox: an edit part and a drop-down list of items (csDropDown). The box has
// a sunken edge and the drop-down button at its right; its height follows its font
// (the font's cell height plus 8, as an edit box). The edit part is an edit box of
// its own (a TEdit child without a border), which holds the focus and the text; the
// box itself passes the focus on to it, and it is the edit part that is the tab stop.
//
// The list drops down in a pop-up window under the box (DropDownList), as many rows
// as there are items up to DropDownCount, each as high as the font's cell: ItemHeight
// is for owner-drawn lists only.
//
// Closed:  a press on the button, Alt+Down, Alt+Up or F4 drops the list down with the
//          item that begins the text highlighted; Up and Down choose the previous or
//          next item at once.
// Dropped: the highlight follows the pointer over the list, and Up, Down, PageUp and
//          PageDown; a click on an item, Enter, F4 or Alt+Up/Down choose the
//          highlighted item (its text goes into the edit part, all selected); Esc, a
//          press outside the list, a press on the button or the focus leaving close
//          it without choosing. While dropped the box holds the window's mouse capture
//          and the list the pointer grab, so every press is the box's to judge.
// Typing:  with AutoComplete, once the text typed at the end begins an item (letter
//          case ignored) the edit part takes the item's text with the rest selected,
//          and ItemIndex becomes that item; any other change of the text that leaves
//          it unlike the item sets ItemIndex to -1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "toolkit/control.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/edit.h"

namespace vesk {

#define VESK_COMBO_BOX_STYLE_VALUES(X) \
    X(csDropDown) X(csSimple) X(csDropDownList) \
    X(csOwnerDrawFixed) X(csOwnerDrawVariable)
enum class ComboBoxStyle : std::uint8_t { VESK_COMBO_BOX_STYLE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ComboBoxStyle, VESK_COMBO_BOX_STYLE_VALUES);

class TComboBox;

// The edit part: an edit box that offers its keys to the combo box first and tells
// it what typing did.
class ComboEditPart : public TEdit {
public:
    explicit ComboEditPart(TComboBox& combo);

protected:
    bool handle(const Event& e) override;

private:
    TComboBox& m_combo;
};

class TComboBox : public TWinControl, private DropDownList::Owner {
public:
    static constexpr std::string_view kKind = "TComboBox";
    static constexpr int kFrameHeight = 8;  // the sunken edge and the edit part's margins

    TComboBox();  // with the defaults of its kind
    ~TComboBox() override;
    std::string_view kind() const override { return kKind; }

    // The text lives in the edit part; the description's Text sets the caption,
    // which the edit part takes.
    const std::string& text() const { return m_edit->text(); }
    void set_text(std::string_view utf8);
    ComboEditPart& edit_part() const { return *m_edit; }
    // The stored TabStop: whether Tab stops at the edit part. The box itself never is a stop.
    bool tab_stop_of_edit_part() const;
    void set_tab_stop_of_edit_part(bool on);

    ComboBoxStyle style() const { return m_style; }
    void set_style(ComboBoxStyle s) { m_style = s; invalidate(); }
    int item_height() const { return m_item_height; }  // used by owner-drawn lists only
    bool set_item_height(int h);                      // refuses a height below 1
    int drop_down_count() const { return m_drop_down_count; }
    bool set_drop_down_count(int n);  // refuses a count below 1
    // -1 for none. Stored as given: a description may store ItemIndex before Items.
    // Set later, an item's index also puts its text into the edit part.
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
    void set_items(std::vector<std::string> items);

    // The height the font gives the closed box: cell height + 8.
    int height_for_font() const;
    // Rows of the drop-down list: the font's cell height.
    int list_item_height() const;
    Rect button_rect() const;     // in this control's coordinates
    Rect edit_part_rect() const;  // inside the edge, left of the button

    bool is_dropped_down() const { return m_list && m_list->is_open(); }
    const DropDownList* drop_down_list() const { return m_list.get(); }
    void drop_down(std::uint32_t time = 0);
    void close_up(bool choose);
    // The edit part holds the focus.
    bool is_focused() const { return m_edit->has_focus(); }
    bool is_button_drawn_pressed() const { return m_button_down; }

    bool wants_arrows() const override { return true; }
    // To a screen reader.
    AccessFacts access_facts() const override;
    std::vector<std::string> access_actions() const override;
    void do_access_action(int index) override;
    void paint(Canvas& canvas) const override;
    void loaded() override;

protected:
    bool handle(const Event& e) override;
    void caption_changed() override;
    void font_changed() override;
    void bounds_changed(Rect old_bounds) override;

private:
    friend class ComboEditPart;
    // From the edit part: a key the box takes (true), and what a change did.
    bool edit_key(const Event& e);
    void edit_typed();
    void edit_changed();

    void choose(int index);  // its text into the edit part, all selected
    void step_item(int delta);
    int item_for_text() const;  // the first item the text begins, or -1
    void adjust_height();
    void arrange_edit_part();
    Rect screen_rect() const;
    bool dropped_mouse(const Event& e);  // screen positions decide

    // DropDownList::Owner.
    void drop_down_mouse(const Event& e) override;
    void drop_down_grab_lost() override;
    void drop_down_highlighted(int was, int now) override;

    ComboEditPart* m_edit = nullptr;  // a child, owned by the tree
    std::unique_ptr<DropDownList> m_list;
    ComboBoxStyle m_style = ComboBoxStyle::csDropDown;
    int m_item_height = 0;
    int m_drop_down_count = 0;
    int m_item_index = -1;
    bool m_sorted = false;
    int m_max_length = 0;
    bool m_auto_complete = false;
    bool m_auto_close_up = false;
    std::vector<std::string> m_items;
    bool m_loaded = false;
    bool m_button_down = false;  // the left button went down on the drop-down button
    bool m_completing = false;   // the box itself is changing the edit part's text
};

}  // namespace vesk
