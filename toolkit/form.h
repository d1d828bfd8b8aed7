// TForm: a top-level window. It owns its controls, its settings and its build state,
// and four helpers: the native window with its back buffer (WindowSurface), the
// keyboard focus and tab sequence (WindowFocus), the pointer's capture and automatic
// drag (PointerCapture), and what its class binds by name: handlers, components and
// fields (WindowBindings). It routes native events: key presses go first to the
// menu's shortcuts, then to Tab and arrow navigation, then to the focused control;
// mouse events go to the control with the capture or under the pointer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/image.h"
#include "toolkit/control.h"
#include "toolkit/pointer_capture.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/ui_context.h"
#include "toolkit/window_bindings.h"
#include "toolkit/window_focus.h"
#include "toolkit/window_surface.h"

namespace vesk {

class TMainMenu;

class TForm : public TWinControl, public NativeTarget {
public:
    explicit TForm(UiContext& ui);
    ~TForm() override;
    std::string_view kind() const override { return m_class_name; }
    void set_class_name(std::string n) { m_class_name = std::move(n); }

    UiContext& context() const { return *m_ui; }

    // Window settings.
    BorderStyle border_style() const { return m_border_style; }
    void set_border_style(BorderStyle s);  // also sets AutoScroll: on for a sizeable frame
    std::uint8_t border_icons() const { return m_border_icons; }
    void set_border_icons(std::uint8_t b) { m_border_icons = b; }
    Position position() const { return m_position; }
    void set_position(Position p) { m_position = p; }
    DefaultMonitor default_monitor() const { return m_default_monitor; }
    void set_default_monitor(DefaultMonitor m) { m_default_monitor = m; }
    WindowState window_state() const { return m_window_state; }
    void set_window_state(WindowState s);
    FormStyle form_style() const { return m_form_style; }
    void set_form_style(FormStyle s) { m_form_style = s; }
    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool on);
    bool auto_scroll() const { return m_auto_scroll; }
    void set_auto_scroll(bool on);
    int pixels_per_inch() const { return m_pixels_per_inch; }
    void set_pixels_per_inch(int v) { m_pixels_per_inch = v; }
    int text_height() const { return m_text_height; }
    void set_text_height(int v) { m_text_height = v; }
    bool scaled() const { return m_scaled; }
    void set_scaled(bool on) { m_scaled = on; }
    bool old_create_order() const { return m_old_create_order; }
    void set_old_create_order(bool on) { m_old_create_order = on; }
    const std::vector<Image>& icon() const { return m_icon; }
    void set_icon(std::vector<Image> images) { m_icon = std::move(images); }
    TMainMenu* menu() const { return m_menu; }
    void set_menu(TMainMenu* m);
    TWinControl* active_control() const { return m_focus.active_control(); }
    void set_active_control(TWinControl* c);

    // Size. The outer size includes the platform's frame (for a sizeable window)
    // and the menu bar; the client size excludes both.
    Size outer_size() const;
    void set_outer_width(int w);
    void set_outer_height(int h);
    Size client_size() const;
    void set_client_width(int w);
    void set_client_height(int h);
    // The menu's bar height for this window; the menu may read outer_size() and frame()
    // to find it, but not client_size(), which is computed from it.
    int menu_bar_height() const;
    Size surface_size() const;  // what the native window shows: the menu bar and the client area
    FrameExtents frame() const;  // the platform's frame for this border style
    Rect surface_screen_rect() const;  // the surface's rectangle in screen coordinates
    Point client_origin() const override;  // below the menu bar, shifted by scrolling
    Rect client_rect() const override;

    // Building: while on, Visible and a client size are only recorded.
    bool is_building() const { return m_building; }
    void begin_build() { m_building = true; }
    void end_build();  // applies the recorded client size
    bool wants_visible() const { return m_wants_visible; }
    // The client size recorded while building (scaling scales it before end_build).
    std::optional<int> recorded_client_width() const { return m_recorded_client_width; }
    std::optional<int> recorded_client_height() const { return m_recorded_client_height; }

    // Showing and hiding. A window gets its native window when first shown.
    void set_visible(bool v) override;
    void show();
    void hide();
    WindowId native_id() const { return m_surface.id(); }
    bool has_native() const { return m_surface.exists(); }
    void destroy_native();

    // Close request: ask, then hide (a main window requests termination instead).
    void close();

    // Focus inside the window.
    TWinControl* focused_control() const { return m_focus.focused(); }
    void focus_control(TWinControl* c, FocusReason reason) { m_focus.focus(c, reason); }
    std::vector<TWinControl*> tab_sequence() const { return m_focus.tab_sequence(); }  // depth-first in tab order
    bool select_next(bool forward) { return m_focus.select_next(forward); }  // Tab / Shift+Tab, wrapping
    bool is_active() const;
    // A modal box (the message box) is read to a screen reader as a modal dialog whose
    // description is its message.
    virtual bool is_modal() const { return false; }
    virtual std::string message() const { return {}; }

    // Mouse capture.
    TControl* capture() const { return m_pointer.capture(); }
    void set_capture(TControl* c);

    // Painting.
    void invalidate_surface(Rect r);  // in surface coordinates
    const Canvas& surface() const { return m_surface.buffer(); }
    void paint_surface(Canvas& canvas) const;  // the whole surface, menu bar included
    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;

    // Auto-size: fit the client area to the bounding box of the visible direct controls.
    void fit_to_controls();
    // Automatic scroll bars (AutoScroll on, AutoSize off).
    const ScrollBars& scroll_bars() const { return m_scroll_bars; }

    // NativeTarget.
    void handle_native(const Event& e) override;
    void flush() override;
    void before_wait() override { m_surface.share_buffer(); }

    // Handler binding by name: a window class registers its methods here.
    using Handler = WindowBindings::Handler;
    void register_handler(std::string name, Handler h) { m_bindings.register_handler(std::move(name), std::move(h)); }
    const Handler* handler(std::string_view name) const { return m_bindings.handler(name); }
    // Fields by name: every control and component the window holds.
    TComponent* find_component(std::string_view name) const;
    void add_component(std::unique_ptr<TComponent> c) { m_bindings.add_component(std::move(c)); }  // menus, dialogs
    const std::vector<std::unique_ptr<TComponent>>& components() const { return m_bindings.components(); }
    // The fields a window class declares, once, in its constructor: each control and
    // component it holds by name. The builder binds them, and fails on a field the
    // description lacks or an entry the class does not declare.
    using Field = WindowBindings::Field;
    void declare_fields(std::vector<Field> fields) { m_bindings.declare_fields(std::move(fields)); }
    const std::vector<Field>* fields() const { return m_bindings.fields(); }

protected:
    bool handle(const Event& e) override;
    void children_arranged() override;
    void bounds_changed(Rect old_bounds) override;
    void caption_changed() override;

private:
    bool route_key(const Event& e);
    bool take_key(const Event& e);  // the menu's shortcuts and the dialog keys
    bool open_context_menu(const TControl* from, Point screen_pos);
    bool route_mouse(const Event& e);
    void end_capture(bool notify);
    void create_native();
    Rect placement_rect();
    void keep_on_active_monitor();
    bool fixed_size() const;
    void apply_surface_size();
    void update_scroll_bars();
    void on_configure(Rect surface);
    void activate(FocusReason reason);
    void deactivate();
    void focus_moves_from(const TControl& hidden);
    friend class TControl;

    UiContext* m_ui;
    std::string m_class_name = "TForm";
    BorderStyle m_border_style = BorderStyle::bsSizeable;
    std::uint8_t m_border_icons = 1 | 2 | 4;
    Position m_position = Position::poDesigned;
    DefaultMonitor m_default_monitor = DefaultMonitor::dmActiveForm;
    WindowState m_window_state = WindowState::wsNormal;
    FormStyle m_form_style = FormStyle::fsNormal;
    bool m_auto_size = false;
    bool m_auto_scroll = true;
    int m_pixels_per_inch = 96;
    int m_text_height = 13;
    bool m_scaled = true;
    bool m_old_create_order = true;
    std::vector<Image> m_icon;
    TMainMenu* m_menu = nullptr;

    bool m_building = false;
    bool m_wants_visible = false;
    std::optional<int> m_recorded_client_width;
    std::optional<int> m_recorded_client_height;
    bool m_shown_once = false;

    WindowSurface m_surface;
    WindowFocus m_focus{*this};
    PointerCapture m_pointer;
    ScrollBars m_scroll_bars;  // their position is how far the controls are scrolled
    bool m_fitting = false;         // fit_to_controls is moving the controls
    bool m_in_configure = false;    // the window system moved or resized the window
    bool m_key_taken = false;  // the last key press went to the menu or to navigation, so its text goes nowhere
    WindowBindings m_bindings;
};

}  // namespace vesk
