// The live control tree. TComponent is anything a window holds by name;
// TControl has a place on its parent; TWinControl can hold children and the
// focus. A parent owns its children; every other pointer is a non-owning view.
//
// Contract of a control kind: paint(Canvas&) draws the current state and changes
// nothing (the canvas origin is the control's top-left corner, the clip its visible
// part); handle(const Event&) changes state, calls invalidate(), and returns
// whether it used the event. Input reaches handle() only through dispatch(),
// which drops it for hidden or disabled controls.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "platform/accessibility.h"
#include "platform/event.h"
#include "toolkit/types.h"

namespace vesk {

class TForm;
class TWinControl;
class TPopupMenu;
struct UiContext;

// The keys that open the focused control's context menu: Menu alone, or Shift+F10.
inline bool is_context_menu_key(const Event& e) {
    return (e.key == Key::Apps && e.mods.none()) || (e.key == Key::F10 && e.mods == Modifiers{.shift = true});
}

// What a control is to a screen reader, by its kind: its role, the states its kind
// adds, and whether a label beside it names it (a field, a bar that shows progress:
// kinds with no caption of their own).
struct AccessFacts {
    AccessRole role = AccessRole::Filler;
    std::uint32_t states = 0;
    bool named_by_label = false;
};

class TComponent {
public:
    virtual ~TComponent() = default;
    virtual std::string_view kind() const = 0;  // the description's kind name, "TEdit"
    const std::string& name() const { return m_name; }
    void set_name(std::string n) { m_name = std::move(n); }
    // A component that holds named components of its own (a menu holds its items)
    // finds them here, at any depth; the window's find_component asks it.
    virtual TComponent* find_child_component(std::string_view /*name*/) const { return nullptr; }

private:
    std::string m_name;
};

class TControl : public TComponent {
public:
    ~TControl() override;

    // Tree.
    TWinControl* parent() const { return m_parent; }
    // The window this control lies on (a form is its own), null until the control is
    // attached to one. It is settled when the control (or a parent of it) is added.
    TForm* form() { return m_form; }
    const TForm* form() const { return m_form; }
    UiContext* ui() const;   // null until the control is attached to a window
    bool lies_within(const TControl& ancestor) const;  // it is ancestor or inside it
    virtual bool is_windowed() const { return false; }

    // Geometry: bounds in the parent's client coordinates.
    Rect bounds() const { return m_bounds; }
    void set_bounds(Rect r);
    void set_left(int v) { set_bounds({v, m_bounds.y, m_bounds.width, m_bounds.height}); }
    void set_top(int v) { set_bounds({m_bounds.x, v, m_bounds.width, m_bounds.height}); }
    void set_width(int v) { set_bounds({m_bounds.x, m_bounds.y, v, m_bounds.height}); }
    void set_height(int v) { set_bounds({m_bounds.x, m_bounds.y, m_bounds.width, v}); }
    // This control's top-left corner in its window's surface coordinates.
    Point surface_origin() const;
    Rect surface_rect() const { return {surface_origin().x, surface_origin().y, m_bounds.width, m_bounds.height}; }
    // This control's rectangle in screen coordinates (a form's is its surface's), empty
    // until the control is attached to a window.
    Rect screen_relative_rect() const;

    // Visibility and enabling.
    bool is_visible() const { return m_visible; }
    virtual void set_visible(bool v);
    bool is_enabled() const { return m_enabled; }
    virtual void set_enabled(bool v);
    bool is_showing() const;      // it and every parent visible
    bool can_take_input() const;  // showing, and it and every parent enabled

    // Text, font, colour.
    const std::string& caption() const { return m_caption; }
    void set_caption(std::string text);
    const FontSpec& font() const { return m_font; }
    void set_font(const FontSpec& f);  // also turns ParentFont off
    bool parent_font() const { return m_parent_font; }
    void set_parent_font(bool on);
    Color color() const { return m_color; }
    void set_color(Color c);  // also turns ParentColor off
    bool parent_color() const { return m_parent_color; }
    void set_parent_color(bool on);
    BiDiMode bidi_mode() const { return m_bidi_mode; }
    void set_bidi_mode(BiDiMode m);  // also turns ParentBiDiMode off
    bool parent_bidi_mode() const { return m_parent_bidi_mode; }
    void set_parent_bidi_mode(bool on);
    bool show_hint() const { return m_show_hint; }
    void set_show_hint(bool on);  // also turns ParentShowHint off
    bool parent_show_hint() const { return m_parent_show_hint; }
    void set_parent_show_hint(bool on);
    const std::string& hint() const { return m_hint; }
    void set_hint(std::string h) { m_hint = std::move(h); }

    // Tab sequence.
    int tab_order() const { return m_tab_order; }
    void set_tab_order(int v);
    bool tab_stop() const { return m_tab_stop; }
    void set_tab_stop(bool v) { m_tab_stop = v; }

    // Help, dragging, popup menu, anchors: stored settings with the behaviour of their kind.
    HelpType help_type() const { return m_help_type; }
    void set_help_type(HelpType t) { m_help_type = t; }
    const std::string& help_keyword() const { return m_help_keyword; }
    void set_help_keyword(std::string k) { m_help_keyword = std::move(k); }
    int help_context() const { return m_help_context; }
    void set_help_context(int c) { m_help_context = c; }
    bool has_help() const {
        return m_help_context != 0 || (m_help_type == HelpType::htKeyword && !m_help_keyword.empty());
    }
    DragMode drag_mode() const { return m_drag_mode; }
    void set_drag_mode(DragMode m) { m_drag_mode = m; }
    TPopupMenu* popup_menu() const { return m_popup_menu; }
    void set_popup_menu(TPopupMenu* m) { m_popup_menu = m; }
    // A control with a menu of its own (an edit box's) opens it itself when it names no
    // popup menu: the window then opens none of its parents' popup menus for it.
    virtual bool has_own_context_menu() const { return false; }
    std::uint8_t anchors() const { return m_anchors; }
    void set_anchors(std::uint8_t a) { m_anchors = a; }

    // Painting and input.
    virtual void paint(Canvas& canvas) const;
    bool dispatch(const Event& e);  // pos in this control's coordinates
    void invalidate();
    void invalidate(Rect r);  // r in this control's coordinates
    bool has_focus() const;
    bool has_mouse_capture() const;
    void set_mouse_capture(bool on);

    // Called once when the window has been built (labels and edit boxes size themselves).
    virtual void loaded() {}

    // What the control is to a screen reader, as its kind declares it (the tree adds
    // what every control shares: enabled, visible, showing, focus), and its actions by
    // name; do_access_action does one (the tree has already checked that the index is
    // one of them and that the control takes input).
    virtual AccessFacts access_facts() const { return {}; }
    virtual std::vector<std::string> access_actions() const { return {}; }
    virtual void do_access_action(int /*index*/) {}

protected:
    virtual bool handle(const Event& e);
    // Hooks after a change; the default repaints.
    virtual void caption_changed() { invalidate(); }
    virtual void font_changed() { invalidate(); }
    virtual void bounds_changed(Rect /*old_bounds*/) {}

    // The parent's values for ParentFont, ParentColor and ParentBiDiMode.
    void follow_parent();
    // A window is the root of its tree: it names itself as its controls' window.
    void become_window(TForm& self) { m_form = &self; }

private:
    friend class TWinControl;
    void attach_to(TForm* window);  // this control and everything inside it
    TWinControl* m_parent = nullptr;
    TForm* m_form = nullptr;
    Rect m_bounds{};
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    FontSpec m_font{};
    bool m_parent_font = true;
    Color m_color = Color::system(SysColor::BtnFace);
    bool m_parent_color = true;
    BiDiMode m_bidi_mode = BiDiMode::bdLeftToRight;
    bool m_parent_bidi_mode = true;
    bool m_show_hint = false;
    bool m_parent_show_hint = true;
    std::string m_hint;
    int m_tab_order = -1;
    bool m_tab_stop = false;
    HelpType m_help_type = HelpType::htContext;
    std::string m_help_keyword;
    int m_help_context = 0;
    DragMode m_drag_mode = DragMode::dmManual;
    TPopupMenu* m_popup_menu = nullptr;
    std::uint8_t m_anchors = static_cast<std::uint8_t>(Anchor::akLeft) | static_cast<std::uint8_t>(Anchor::akTop);
};

class TWinControl : public TControl {
public:
    bool is_windowed() const override { return true; }

    // Children in description order (creation and stacking order).
    const std::vector<std::unique_ptr<TControl>>& children() const { return m_children; }
    TControl& add_child(std::unique_ptr<TControl> child);
    // Windowed children in tab order.
    const std::vector<TWinControl*>& tab_list() const { return m_tab_list; }
    void sort_tab_list();  // by stored TabOrder, stable; values past the end are ignored

    // Where children's coordinates start, relative to this control's top-left corner.
    virtual Point client_origin() const { return {0, 0}; }
    virtual Rect client_rect() const { return {0, 0, bounds().width, bounds().height}; }

    // Focus.
    bool can_focus() const;  // accepts the focus, showing and enabled up the chain
    // False for a kind that never takes the focus itself (a group box, a radio group);
    // such a control still holds children that do.
    virtual bool accepts_focus() const { return true; }
    // The control that takes the focus when an arrow key moves it to this one: the
    // control itself, or the part that takes the focus for it (a grid's editor).
    virtual TWinControl* focus_part() { return this; }
    bool set_focus(FocusReason reason = FocusReason::Other);
    // Whether the control uses these keys itself rather than leaving them to navigation.
    virtual bool wants_arrows() const { return false; }
    virtual bool wants_tab() const { return false; }

    // The deepest visible child under p (p in this control's coordinates), or null.
    TControl* child_at(Point p) const;

protected:
    // Paints the visible children: non-windowed first, then windowed, each in
    // description order, each with the origin at its top-left corner and clipped to
    // its bounds and this control's client rectangle; a windowed child's own children
    // follow it at once. So a kind's paint() draws only itself.
    void paint_children(Canvas& canvas) const;
    // Called after a child moved, resized, appeared or disappeared.
    virtual void children_arranged() {}
    // Destroys the children now, while the derived object is still whole.
    void destroy_children();
    friend class TControl;

private:
    std::vector<std::unique_ptr<TControl>> m_children;
    std::vector<TWinControl*> m_tab_list;
};

}  // namespace vesk
