// The state machine of an open menu chain: the bar of a main menu (when a main menu
// is open) and the pop-up levels under it, or a popup menu's levels. At most one
// chain is open in the program (UiContext::menu_tracker); opening another closes it.
//
// While open the chain holds the pointer and keyboard grab of its window (taken with
// the time of the event that opened it; if the grab fails the chain does not open)
// and hears every pointer and key event first, wherever it lands; positions are
// compared in screen coordinates.
//
// Mouse:
//   press on a caption        -> its menu opens (on the caption whose menu is open: all close)
//   move along the bar        -> while a menu is open, the caption under the pointer opens its own
//   move over an item         -> it is highlighted; an item with sub-items opens them
//   release on an item        -> it is chosen
//   press outside every level -> all close, nothing is chosen; the press and its release go nowhere else
// Keys:
//   Left, Right  -> along the bar (between columns of a pop-up first; into and out of sub-menus)
//   Down, Up     -> through the items of the deepest level, wrapping, past separators and disabled items;
//                   on the bar: open its menu
//   Home, End    -> the first, the last item of the deepest level that can be chosen; nothing on the bar
//   Enter        -> choose the highlighted item (or open its sub-menu, or the bar item's menu)
//   Esc          -> close one level: a drop-down back to its highlighted caption, the bar to nothing
//   a letter     -> the item of the deepest level with that access key is chosen (or opened);
//                   on the bar, and with Alt anywhere, the caption with that key opens its menu
//   F1           -> a help request on the highlighted item: no item names help, so nothing shows
//   Alt, F10     -> all close
//   Alt+F4       -> all close, and the key goes on to the window, which closes
//   anything else is taken and does nothing.
// Choosing: the chain closes first, then the item's click runs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/event.h"
#include "toolkit/menu/menu_bar.h"
#include "toolkit/menu/menu_level.h"
#include "toolkit/menu/menu_popup.h"

namespace vesk {

class TForm;
class TMainMenu;

class MenuTracker {
public:
    // Which item of a level opened from the keyboard is highlighted first.
    enum class Pick : std::uint8_t { None, First, Last };

    explicit MenuTracker(TMenu& menu);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool is_open() const { return m_form != nullptr; }
    TForm* form() const { return m_form; }
    // The bar caption that is selected or open (an index into the bar's level), -1 if none.
    int bar_index() const { return m_bar_index; }
    int depth() const { return m_depth; }  // pop-up levels open
    const MenuPopup& popup(int level) const { return *m_popups[static_cast<std::size_t>(level)]; }
    TMenu& menu() const { return m_menu; }
    // The item a screen reader follows while open: the highlighted item of the deepest
    // level that has one, else the selected bar caption; null if none.
    const TMenuItem* current_item() const;

    // A main menu on `form`: selects the bar caption `index`; with `drop_down` its menu
    // opens too, with `pick` highlighted. False if the chain could not open.
    bool select_bar(TForm& form, int index, bool drop_down, Pick pick, std::uint32_t time);
    // A popup menu: its items open at `screen_pos` with `form` as owner.
    bool open_at(TForm& form, Point screen_pos, std::uint32_t time);
    // Closes every level, choosing nothing.
    void close();

    // Input while open: true if the key was taken (Alt+F4 is not).
    bool key(const Event& e);
    void mouse(const Event& e);

private:
    bool handle_key(const Event& e);
    void handle_mouse(const Event& e);
    // Tells the accessibility listener when current_item() changed since it last heard.
    void announce();
    void close_chain(bool announce_it);
    bool start(TForm& form, std::uint32_t time);
    void show_bar_item(int index, bool drop_down, Pick pick);
    void open_level(int depth, TMenuItem* parent, std::vector<MenuEntry> level, Point at, Point instead, Pick pick);
    void open_submenu(int level, int entry, Pick pick);
    void close_from(int depth);
    void choose(TMenuItem& item);
    void set_bar_look(int index, BarHot look);
    void escape();
    void move_vertically(int direction);
    void move_sideways(int direction);
    void enter();
    void access_key(char32_t c, bool with_alt);
    Rect monitor_at(Point p) const;
    bool chooses(MouseButton b) const;
    MenuPopup& deepest() { return *m_popups[static_cast<std::size_t>(m_depth - 1)]; }

    TMenu& m_menu;
    TMainMenu* m_bar = nullptr;  // the menu when it is a main menu
    TForm* m_form = nullptr;     // the owner while open
    std::vector<MenuEntry> m_bar_level;
    std::vector<Rect> m_bar_rects;  // screen coordinates
    int m_bar_index = -1;
    std::vector<std::unique_ptr<MenuPopup>> m_popups;  // kept for reuse; the first m_depth are open
    int m_depth = 0;
    bool m_alt_down = false;  // Alt was pressed while open and nothing since
    MouseButton m_swallow = MouseButton::None;  // closed by this press: its release still goes nowhere
    const TMenuItem* m_announced = nullptr;      // current_item() as last announced
};

}  // namespace vesk
