// Menus: TMenuItem is one item with its sub-items (each item owns its own);
// TMainMenu is a window's menu bar with its items; TPopupMenu opens at the pointer
// over a control that names it. Items are named components of their window: the
// window finds them through find_child_component.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "gfx/canvas.h"
#include "platform/event.h"
#include "toolkit/control.h"
#include "toolkit/window_bindings.h"

namespace vesk {

#define VESK_MENU_BREAK_VALUES(X) X(mbNone) X(mbBreak) X(mbBarBreak)
enum class MenuBreak : std::uint8_t { VESK_MENU_BREAK_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(MenuBreak, VESK_MENU_BREAK_VALUES);
// maParent only for items: take the flag of the parent item or menu.
#define VESK_MENU_AUTO_FLAG_VALUES(X) X(maAutomatic) X(maManual) X(maParent)
enum class MenuAutoFlag : std::uint8_t { VESK_MENU_AUTO_FLAG_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(MenuAutoFlag, VESK_MENU_AUTO_FLAG_VALUES);
#define VESK_POPUP_ALIGNMENT_VALUES(X) X(paLeft) X(paRight) X(paCenter)
enum class PopupAlignment : std::uint8_t { VESK_POPUP_ALIGNMENT_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(PopupAlignment, VESK_POPUP_ALIGNMENT_VALUES);
#define VESK_TRACK_BUTTON_VALUES(X) X(tbRightButton) X(tbLeftButton)
enum class TrackButton : std::uint8_t { VESK_TRACK_BUTTON_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(TrackButton, VESK_TRACK_BUTTON_VALUES);

// A shortcut as stored: the key's virtual-key code plus these bits.
inline constexpr int kShortcutShift = 8192;
inline constexpr int kShortcutCtrl = 16384;
inline constexpr int kShortcutAlt = 32768;
// The shortcut a key press makes: F1 alone is 112, Ctrl+S is 16384 + 83.
int shortcut_of(const Event& key_down);

class TMenu;
class MenuTracker;

class TMenuItem : public TComponent {
public:
    static constexpr std::string_view kKind = "TMenuItem";
    TMenuItem();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::string& caption() const { return m_caption; }
    void set_caption(std::string c) { m_caption = std::move(c); }
    int shortcut() const { return m_shortcut; }  // 0: none
    bool set_shortcut(int s);                    // 0 .. 65535
    MenuBreak menu_break() const { return m_break; }
    void set_break(MenuBreak b) { m_break = b; }
    int group_index() const { return m_group_index; }
    bool set_group_index(int g);  // 0 .. 255
    MenuAutoFlag auto_hotkeys() const { return m_auto_hotkeys; }
    void set_auto_hotkeys(MenuAutoFlag f) { m_auto_hotkeys = f; }
    MenuAutoFlag auto_line_reduction() const { return m_auto_line_reduction; }
    void set_auto_line_reduction(MenuAutoFlag f) { m_auto_line_reduction = f; }
    // The flags in effect: maParent resolved through the parent items to the menu.
    bool has_automatic_hotkeys() const;
    bool has_automatic_line_reduction() const;
    bool is_visible() const { return m_visible; }
    void set_visible(bool on) { m_visible = on; }
    bool is_enabled() const { return m_enabled; }
    void set_enabled(bool on) { m_enabled = on; }
    bool checked() const { return m_checked; }
    void set_checked(bool on) { m_checked = on; }
    bool radio_item() const { return m_radio_item; }
    void set_radio_item(bool on) { m_radio_item = on; }
    bool is_default() const { return m_default; }
    void set_default(bool on) { m_default = on; }
    int image_index() const { return m_image_index; }
    void set_image_index(int i) { m_image_index = i; }
    int help_context() const { return m_help_context; }
    void set_help_context(int c) { m_help_context = c; }
    const std::string& hint() const { return m_hint; }
    void set_hint(std::string h) { m_hint = std::move(h); }

    void set_on_click(WindowBindings::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any, with this item as sender

    // The tree.
    TMenuItem* parent_item() const { return m_parent; }
    TMenu* menu() const;  // the menu at the root, null while the item stands alone
    const std::vector<std::unique_ptr<TMenuItem>>& items() const { return m_items; }
    TMenuItem& add_item(std::unique_ptr<TMenuItem> item);
    TComponent* find_child_component(std::string_view name) const override;

private:
    friend class TMenu;
    std::string m_caption;
    int m_shortcut = 0;
    MenuBreak m_break = MenuBreak::mbNone;
    int m_group_index = 0;
    MenuAutoFlag m_auto_hotkeys = MenuAutoFlag::maParent;
    MenuAutoFlag m_auto_line_reduction = MenuAutoFlag::maParent;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_radio_item = false;
    bool m_default = false;
    int m_image_index = -1;
    int m_help_context = 0;
    std::string m_hint;
    WindowBindings::Handler m_on_click;
    TMenuItem* m_parent = nullptr;
    TMenu* m_menu = nullptr;  // set on the top-level items only
    std::vector<std::unique_ptr<TMenuItem>> m_items;
};

class TMenu : public TComponent {
public:
    TMenu();
    ~TMenu() override;
    const std::vector<std::unique_ptr<TMenuItem>>& items() const { return m_items; }
    TMenuItem& add_item(std::unique_ptr<TMenuItem> item);
    TComponent* find_child_component(std::string_view name) const override;

    MenuAutoFlag auto_hotkeys() const { return m_auto_hotkeys; }
    bool set_auto_hotkeys(MenuAutoFlag f);  // maAutomatic or maManual
    MenuAutoFlag auto_line_reduction() const { return m_auto_line_reduction; }
    bool set_auto_line_reduction(MenuAutoFlag f);

    // Where the menu stood in the design view; no effect on the running window.
    Point design_place() const { return m_design_place; }
    void set_design_left(int v) { m_design_place.x = v; }
    void set_design_top(int v) { m_design_place.y = v; }

    // The first item, at any depth and in menu order, with this shortcut that is
    // visible and enabled up its chain of parents; null if none.
    TMenuItem* find_shortcut(int shortcut) const;

    // The state machine of this menu while it is open, made when first needed.
    MenuTracker& tracker();
    bool is_open() const;

private:
    std::vector<std::unique_ptr<TMenuItem>> m_items;
    std::unique_ptr<MenuTracker> m_tracker;
    MenuAutoFlag m_auto_hotkeys = MenuAutoFlag::maAutomatic;
    MenuAutoFlag m_auto_line_reduction = MenuAutoFlag::maAutomatic;
    Point m_design_place{};
};

// How the bar draws its selected caption: raised while selected from the keyboard
// with no menu open, sunken while its menu is open.
enum class BarHot : std::uint8_t { None, Raised, Sunken };
struct BarLook {
    const TMenuItem* hot = nullptr;
    BarHot hot_look = BarHot::None;
};

class TMainMenu : public TMenu {
public:
    static constexpr std::string_view kKind = "TMainMenu";
    TMainMenu();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool auto_merge() const { return m_auto_merge; }
    void set_auto_merge(bool on) { m_auto_merge = on; }

    // The bar's height on `form`: 19 pixels of bar and a 1-pixel line under it
    // when the menu has a visible item, else 0.
    int bar_height(const TForm& form) const;
    // A KeyDown matched against the shortcuts of every item: the item's parent items
    // are clicked from the top down, then the item itself; true if one matched.
    bool handle_shortcut(TForm& form, const Event& e);
    // The bar in clMenu with the captions of the visible top-level items.
    void paint_bar(Canvas& canvas, Rect bar, const TForm& form) const;

    // Keys while no menu is open. F10 alone, and Alt pressed and released with nothing
    // between, select the first caption; Alt with a caption's access key opens its
    // menu; every other key is matched against the shortcuts. True if taken.
    bool key_down(TForm& form, const Event& e);
    bool key_up(TForm& form, const Event& e);
    // A pointer event on the bar (pos in surface coordinates) while no menu is open:
    // a left press on a caption opens its menu. The bar takes every event on it.
    bool bar_mouse(TForm& form, const Event& e);
    // A press of a mouse button, or the window's loss of the activation: Alt
    // released after it selects nothing.
    void forget_alt() { m_alt_alone = false; }

    BarLook bar_look() const { return m_bar_look; }
    void set_bar_look(TForm& form, BarLook look);  // repaints the bar

private:
    bool m_auto_merge = false;
    bool m_alt_alone = false;  // Alt is down and nothing else happened since
    BarLook m_bar_look;
};

class TPopupMenu : public TMenu {
public:
    static constexpr std::string_view kKind = "TPopupMenu";
    TPopupMenu();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool auto_popup() const { return m_auto_popup; }
    void set_auto_popup(bool on) { m_auto_popup = on; }
    PopupAlignment alignment() const { return m_alignment; }
    void set_alignment(PopupAlignment a) { m_alignment = a; }
    TrackButton track_button() const { return m_track_button; }
    void set_track_button(TrackButton b) { m_track_button = b; }

    // Opens the menu at screen_pos (a point in screen coordinates, usually the
    // pointer's), placed by alignment() (paLeft: its top-left corner there) and kept on
    // the screen, with `owner` as its window (shown; the window of the control that
    // asks). `time` is the time of the event that asks, for the pointer grab (0: now).
    // Any other open menu closes first. False if nothing opened: no visible item, or
    // the grab failed. The call returns at once; the menu then follows the pointer and
    // the keys by itself (as a main menu's drop-down does), and choosing an item closes
    // it and then runs the item's click.
    //
    //   auto menu = std::make_unique<TPopupMenu>();  // items made in code
    //   auto item = std::make_unique<TMenuItem>();
    //   item->set_caption("&Undo");
    //   item->set_on_click([this](TComponent&) { undo(); });
    //   menu->add_item(std::move(item));
    //   ...
    //   // on the right button's release (e.screen_pos, e.time):
    //   menu->popup(e.screen_pos, *form(), e.time);
    bool popup(Point screen_pos, TForm& owner, std::uint32_t time = 0);

private:
    bool m_auto_popup = false;
    PopupAlignment m_alignment = PopupAlignment::paLeft;
    TrackButton m_track_button = TrackButton::tbRightButton;
};

}  // namespace vesk
