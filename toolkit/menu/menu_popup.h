// One pop-up level of an open menu: the drop-down of a bar caption, a sub-menu, or
// a popup menu's own items. It lays its entries out in columns (an item that breaks
// starts a new column; a bar break also draws an etched line between the two),
// paints them in the classic look and shows them in a native pop-up window of its
// own, which may reach outside the window that owns it. Its input goes to the
// tracker of the open menu chain, which decides everything.
#pragma once

#include <vector>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "toolkit/menu/menu_level.h"
#include "toolkit/popup_window.h"
#include "toolkit/ui_context.h"

namespace vesk {

class MenuTracker;

struct PopupLayout {
    Size size;                  // the whole pop-up, frame included
    std::vector<Rect> rects;    // each entry's rectangle (its highlight), in pop-up coordinates
    std::vector<int> columns;   // each entry's column, from 0
    std::vector<int> dividers;  // the left x of each bar-break line (two pixels wide)
    FontSpec font;              // the menu font the entries are laid out and drawn in
};
PopupLayout layout_popup(const std::vector<MenuEntry>& level, FontEngine& fonts, const FontSpec& menu_font);

// The pop-up with `highlighted` (an index into level, or -1) in the highlight colours.
void paint_popup(Canvas& canvas, const std::vector<MenuEntry>& level, const PopupLayout& layout, int highlighted,
                 FontEngine& fonts, const SystemColors& colors);

// Where a pop-up of `size` goes in `area`: at `at` (its top-left corner) if it fits;
// across the right or bottom edge it goes to `instead`'s x or y; then it is pushed
// inside the area.
Rect place_popup(Size size, Point at, Point instead, Rect area);

class MenuPopup : public NativeTarget {
public:
    MenuPopup(UiContext& ui, MenuTracker& tracker);
    ~MenuPopup() override;
    MenuPopup(const MenuPopup&) = delete;
    MenuPopup& operator=(const MenuPopup&) = delete;

    // Shows `level` (the sub-items of `parent`, or a popup menu's items with no parent)
    // in a pop-up window at `where`, in screen coordinates, with nothing highlighted.
    void open(WindowId owner, TMenuItem* parent, std::vector<MenuEntry> level, PopupLayout layout, Point where);
    void close();  // hides the window
    bool is_open() const { return m_open; }

    TMenuItem* parent() const { return m_parent; }
    const std::vector<MenuEntry>& level() const { return m_level; }
    const PopupLayout& layout() const { return m_layout; }
    Rect screen_rect() const { return {m_where.x, m_where.y, m_layout.size.width, m_layout.size.height}; }
    Rect entry_screen_rect(int i) const { return m_layout.rects[static_cast<std::size_t>(i)].translated(m_where); }
    int entry_at(Point screen) const;  // -1 if none
    int highlighted() const { return m_highlighted; }
    void set_highlighted(int i);
    WindowId native_id() const { return m_window.id(); }

    void handle_native(const Event& e) override;
    void flush() override;

private:
    UiContext& m_ui;
    MenuTracker& m_tracker;
    bool m_open = false;
    TMenuItem* m_parent = nullptr;
    std::vector<MenuEntry> m_level;
    PopupLayout m_layout;
    Point m_where{};
    int m_highlighted = -1;
    PopupWindow m_window;
};

}  // namespace vesk
