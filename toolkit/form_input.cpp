// Routing a window's native events. Keys: the menu's shortcuts first, then the
// dialog keys (Alt+F4, Tab, arrows), then the focused control. Mouse: the scroll
// bars and the menu bar take what lands on them; everything else goes to the
// control with the capture, or to the deepest control under the pointer, with the
// position in that control's coordinates (PointerCapture keeps who holds the pointer).
//
// Automatic dragging: the dragged control hears neither the press nor the release;
// the release of either button, Esc or the loss of the grab ends the drag with no
// effect.
#include "toolkit/form.h"
#include "toolkit/menu/form_menu.h"
#include "toolkit/menu/menu.h"
#include "toolkit/wheel.h"

namespace vesk {

namespace {

bool is_arrow(Key k) { return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }

}  // namespace

void TForm::handle_native(const Event& e) {
    switch (e.type) {
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::TextInput:
        route_key(e);
        break;
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
    case EventType::MouseWheel:
        route_mouse(e);
        break;
    case EventType::MouseLeave:
        if (m_pointer.hover() != m_pointer.capture()) m_pointer.track_hover(nullptr);
        break;
    case EventType::Expose:
        invalidate_surface(e.rect);
        break;
    case EventType::Configure:
        on_configure(e.rect);
        break;
    case EventType::CloseRequest:
        close();
        break;
    case EventType::FocusIn:
        activate(FocusReason::Activation);
        break;
    case EventType::FocusOut:
        deactivate();
        break;
    case EventType::CaptureLost:
        form_menu::capture_lost(*this);
        end_capture(true);
        break;
    case EventType::InputGrabbed:
        form_menu::input_grabbed(*this);
        break;
    case EventType::ColorsChanged:
        context().refresh_colors();
        invalidate_surface({0, 0, surface_size().width, surface_size().height});
        break;
    case EventType::AppMinimized:
    case EventType::AppRestored:
    case EventType::Terminate:
        break;
    }
}

bool TForm::handle(const Event& /*e*/) { return false; }

// A key press that the menu or navigation takes ends there: the text it types
// (a tab, a control character) does not reach the focused control either.
bool TForm::route_key(const Event& e) {
    // Esc ends a drag, and goes no further.
    if (m_pointer.is_dragging() && e.type == EventType::KeyDown && e.key == Key::Escape) {
        m_pointer.end_drag();
        m_key_taken = true;
        return true;
    }
    if (e.type == EventType::KeyDown) {
        m_key_taken = take_key(e);
        if (m_key_taken) return true;
    }
    // An open menu hears the characters even of a key it took: a Cyrillic access
    // key is the character its key (without a code of its own) types.
    if (e.type != EventType::KeyDown && form_menu::track_key(*this, e)) return true;
    if (e.type == EventType::TextInput && m_key_taken) return true;
    TWinControl* focused = m_focus.focused();
    return focused && focused->dispatch(e);
}

bool TForm::take_key(const Event& e) {
    if (form_menu::track_key(*this, e)) return true;  // an open menu
    if (m_menu && form_menu::key_down(*m_menu, *this, e)) return true;
    const bool plain_nav = !e.mods.ctrl && !e.mods.alt;
    TWinControl* focused = m_focus.focused();
    if (e.key == Key::F4 && e.mods.alt && !e.mods.ctrl) {
        close();
        return true;
    }
    if (e.key == Key::Tab && plain_nav && !(focused && focused->wants_tab())) {
        m_focus.select_next(!e.mods.shift);
        return true;
    }
    if (focused && is_context_menu_key(e) && open_context_menu(focused, focused->screen_relative_rect().top_left()))
        return true;
    return is_arrow(e.key) && plain_nav && m_focus.navigate_arrow(e.key);
}

bool TForm::route_mouse(const Event& e) {
    m_pointer.count_buttons(e);
    if (form_menu::track_mouse(*this, e)) return true;  // an open menu takes the pointer

    // The scroll bars: what lands on them, and everything while they track a press.
    TControl* const captured = m_pointer.capture();
    if (m_scroll_bars.is_tracking() || (!captured && m_scroll_bars.contains(e.pos) && e.type != EventType::MouseWheel)) {
        bool scrolled = false, repaint = false;
        const bool used = m_scroll_bars.on_mouse(e, scrolled, repaint);
        if (scrolled) {
            m_surface.invalidate_all();
        } else if (repaint) {
            m_surface.invalidate(m_scroll_bars.horizontal_rect());
            m_surface.invalidate(m_scroll_bars.vertical_rect());
        }
        if (used) {
            m_pointer.track_hover(nullptr);
            return true;
        }
    }

    // The menu bar.
    if (!captured && m_menu && e.type != EventType::MouseWheel && e.pos.y >= 0 && e.pos.y < menu_bar_height()) {
        m_pointer.track_hover(nullptr);
        return form_menu::mouse(*m_menu, *this, e);
    }

    if (e.type == EventType::MouseWheel) {
        if (TWinControl* focused = m_focus.focused()) {
            Event local = e;
            local.pos = e.pos - focused->surface_origin();
            if (focused->dispatch(local)) return true;
        }
        if (m_scroll_bars.scroll_by({0, -e.clicks * kWheelLines * ScrollBars::kLineStep})) {
            m_surface.invalidate_all();
            return true;
        }
        return false;
    }

    // The release of either button ends a drag.
    if (m_pointer.is_dragging()) {
        if (e.type == EventType::MouseUp) m_pointer.end_drag();
        return true;
    }

    TControl* under = child_at(e.pos);
    if (!under) under = this;
    if (!captured && e.type == EventType::MouseMove) m_pointer.track_hover(under);

    if (e.type == EventType::MouseDown && !captured) {
        const bool drag = e.button == MouseButton::Left && under != this &&
                          under->drag_mode() == DragMode::dmAutomatic && under->can_take_input();
        // The press gives the focus before it arrives: a windowed control that can take
        // it gets it; anything else (a label, a picture, a group box) leaves it.
        TWinControl* w = under != this && under->is_windowed() && !drag ? static_cast<TWinControl*>(under) : nullptr;
        if (w && !w->can_focus()) w = nullptr;
        if (!is_active() && has_native() && is_visible()) {
            if (w) focus_control(w, FocusReason::Mouse);
            m_ui->backend.activate_window(m_surface.id());
            activate(w ? FocusReason::Mouse : FocusReason::Activation);
        } else if (w) {
            focus_control(w, FocusReason::Mouse);
        }
        m_pointer.track_hover(under);
        if (drag) {
            m_pointer.start_drag(*under, m_surface.id(), e.time);
            return true;
        }
        m_pointer.capture_press(*under);
    }

    TControl* target = m_pointer.capture() ? m_pointer.capture() : under;
    Event local = e;
    local.pos = e.pos - target->surface_origin();
    const bool used = target->dispatch(local);

    if (e.type == EventType::MouseUp && m_pointer.end_press_capture()) {
        TControl* now_under = child_at(e.pos);
        m_pointer.track_hover(now_under ? now_under : this);
    }
    if (e.type == EventType::MouseUp && e.button == MouseButton::Right && open_context_menu(target, e.screen_pos))
        return true;
    return used;
}

// The popup menu of the control or of its nearest parent that names one, if it
// opens by itself (AutoPopup). A control with a menu of its own ends the search.
bool TForm::open_context_menu(const TControl* from, Point screen_pos) {
    for (const TControl* c = from; c; c = c->parent()) {
        if (TPopupMenu* m = c->popup_menu()) return m->auto_popup() && form_menu::open_popup(*m, *this, screen_pos);
        if (c->has_own_context_menu()) return false;
    }
    return false;
}

// The window itself never holds the capture: asking for it lets go of it.
void TForm::set_capture(TControl* c) { m_pointer.set_capture(c == this ? nullptr : c); }

void TForm::end_capture(bool notify) {
    if (m_scroll_bars.is_tracking()) {
        m_scroll_bars.cancel();
        m_surface.invalidate(m_scroll_bars.horizontal_rect());
        m_surface.invalidate(m_scroll_bars.vertical_rect());
    }
    m_pointer.end(notify);
}

}  // namespace vesk
