/*
 * Paints a captioned frame and keeps a set of radio buttons, one per item, inside such a frame. A
 * change of items, columns, size or font leads to arrange_buttons, which works out all the
 * positions afresh. The selection travels two ways: check_item pushes m_item_index down to the
 * buttons, and a clicked button reports back through button_checked, which stores its index. While
 * check_item runs, m_updating makes button_checked ignore such reports.
 */
#include "toolkit/group_box.h"

#include "gfx/text_look.h"
#include "toolkit/radio_button.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

TGroupBox::TGroupBox() { apply_kind_defaults(*this, kKind); }

void TGroupBox::paint(Canvas& canvas) const {
    UiContext* ui = this->ui();
    if (!ui) return;
    const Rgb face = ui->colors.resolve_fill(color(), SysColor::BtnFace);
    const Rect r{0, 0, bounds().width, bounds().height};
    canvas.fill_rect(r, face);
    const FontSpec f = font();
    draw_group_frame(canvas, r, GroupFrameLook{caption(), f, face, ui->colors.resolve_text(f.color, SysColor::BtnText), is_enabled()},
                     ui->fonts, ui->colors);
}

// ---- TRadioGroup ----

// A radio button of a group's items: it tells the group when a click checks it.
class RadioGroupButton : public TRadioButton {
public:
    explicit RadioGroupButton(TRadioGroup& group) : m_group(group) {}

protected:
    // The state is compared before and after the base class handles the event, so only a change
    // from unchecked to checked is reported; a click on a button already checked leaves the group
    // alone.
    bool handle(const Event& e) override {
        const bool was = checked();
        const bool used = TRadioButton::handle(e);
        if (!was && checked()) m_group.button_checked(*this);
        return used;
    }

private:
    TRadioGroup& m_group;
};

// TGroupBox's constructor has already applied its own row, so these defaults go on top of those.
TRadioGroup::TRadioGroup() { apply_kind_defaults(*this, kKind); }

// Buttons are made as items arrive and kept: surplus ones are hidden, since a
// parent keeps its children for its whole life.
void TRadioGroup::set_items(std::vector<std::string> items) {
    m_items = std::move(items);
    while (m_buttons.size() < m_items.size()) {
        auto b = std::make_unique<RadioGroupButton>(*this);
        // The plain pointer is taken before the move, because add_child then owns the button.
        m_buttons.push_back(b.get());
        add_child(std::move(b));
    }
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        TRadioButton& b = *m_buttons[i];
        const bool used = i < m_items.size();
        if (used) b.set_caption(m_items[i]);
        b.set_visible(used);
    }
    arrange_buttons();
    // The index is kept across a change of items, so one set before its item existed takes effect
    // here.
    check_item(m_item_index);
    invalidate();
}

bool TRadioGroup::set_item_index(int i) {
    if (i < -1) return false;
    m_item_index = i;
    check_item(i);
    invalidate();
    return true;
}

bool TRadioGroup::set_columns(int n) {
    if (n < 1 || n > 16) return false;
    m_columns = n;
    arrange_buttons();
    invalidate();
    return true;
}

TRadioButton* TRadioGroup::item_button(int i) const {
    if (i < 0 || i >= static_cast<int>(m_items.size())) return nullptr;
    return m_buttons[static_cast<std::size_t>(i)];
}

void TRadioGroup::loaded() { arrange_buttons(); }

void TRadioGroup::bounds_changed(Rect old_bounds) {
    // Buttons are placed relative to the group's corner, so a mere move needs no new layout.
    if (old_bounds.size() != bounds().size()) arrange_buttons();
}

void TRadioGroup::font_changed() {
    arrange_buttons();
    TGroupBox::font_changed();
}

// Columns share the width inside the frame; rows share the height below the
// caption, the rest of the division split above and below them.
void TRadioGroup::arrange_buttons() {
    const int n = static_cast<int>(m_items.size());
    UiContext* ui = this->ui();
    if (n == 0 || !ui) return;
    const int cell = ui->fonts.metrics(font()).cell_height;
    // Rounded up: 5 items in 2 columns give 3 rows, filled 0 to 2, then 3 and 4. With height 105
    // and cell 14, 86 pixels are free, each row gets 28 and top is 16.
    const int per_column = (n + m_columns - 1) / m_columns;
    const int column_width = (bounds().width - 10) / m_columns;
    const int free_height = bounds().height - cell - 5;
    const int row_height = free_height / per_column;
    const int top = cell + 1 + (free_height % per_column) / 2;
    for (int i = 0; i < n; ++i) {
        const int column = i / per_column, row = i % per_column;
        m_buttons[static_cast<std::size_t>(i)]->set_bounds(
            {8 + column * column_width, top + row * row_height, column_width, row_height});
    }
}

void TRadioGroup::check_item(int i) {
    m_updating = true;
    for (int k = 0; k < static_cast<int>(m_items.size()); ++k) {
        TRadioButton& b = *m_buttons[static_cast<std::size_t>(k)];
        if (k == i)
            b.set_checked(true);
        else if (b.checked())
            b.set_checked(false);
    }
    m_updating = false;
}

void TRadioGroup::button_checked(const TRadioButton& b) {
    if (m_updating) return;
    for (std::size_t k = 0; k < m_items.size(); ++k)
        if (m_buttons[k] == &b) m_item_index = static_cast<int>(k);
}

// To a screen reader.

AccessFacts TGroupBox::access_facts() const { return {AccessRole::Panel}; }

}  // namespace vesk
