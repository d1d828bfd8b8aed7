// TGroupBox: a frame with its caption set into the top edge, holding controls of
// its own. TRadioGroup: a group box that holds a column (or columns) of radio
// buttons made from its Items; with no items it shows only its frame and caption.
// Neither takes the focus itself; the controls inside them do.
#pragma once

#include <string>
#include <vector>

#include "toolkit/control.h"

namespace vesk {

class TRadioButton;

class TGroupBox : public TWinControl {
public:
    static constexpr std::string_view kKind = "TGroupBox";
    TGroupBox();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }
    bool accepts_focus() const override { return false; }

    // The group's colour, then the etched frame with the caption in the window font.
    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;
};

// The item buttons are children of the group, laid out in Columns columns filled
// top to bottom, each row as high as the space below the caption allows; the one at
// ItemIndex is checked, and checking a button sets ItemIndex.
class TRadioGroup : public TGroupBox {
public:
    static constexpr std::string_view kKind = "TRadioGroup";
    TRadioGroup();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::vector<std::string>& items() const { return m_items; }
    void set_items(std::vector<std::string> items);
    // -1 for none; an index past the items selects nothing until items arrive.
    int item_index() const { return m_item_index; }
    bool set_item_index(int i);
    int columns() const { return m_columns; }
    bool set_columns(int n);  // 1 .. 16
    // The radio button of item i, or null.
    TRadioButton* item_button(int i) const;

    void loaded() override;

protected:
    void bounds_changed(Rect old_bounds) override;
    void font_changed() override;

private:
    friend class RadioGroupButton;
    void arrange_buttons();
    void check_item(int i);
    void button_checked(const TRadioButton& b);

    std::vector<std::string> m_items;
    std::vector<TRadioButton*> m_buttons;  // children, in item order
    int m_item_index = -1;
    int m_columns = 1;
    bool m_updating = false;
};

}  // namespace vesk
