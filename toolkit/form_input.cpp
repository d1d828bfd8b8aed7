// Routing a window's native events. Keys: the menu's shortcuts first, then the
// dialog keys (Alt+F4, Tab, arrows), then the focused control. Mouse: the scroll
// bars and the menu bar take what lands on them; everything else goes to the
// control with the capture, or to the deepest control under the pointer, with the
// position in that control's coordinates.
//
// Automatic dragging: a left press on a control whose DragMode is dmAutomatic starts
// dragging it at once; the control hears neither the press nor the release. The
// pointer is grabbed with the no-drop shape, since no control here accepts a drop,
// and the release of either button, Esc or the loss of the grab ends the drag with
// no effect.
//
// Capture: a press gives the control it lands on an implicit capture, so that it
// hears the moves and the release even outside itself; the release of the last
// held button ends it. A control that asks for the capture keeps it until it lets
// go, the window loses the activation or the window system breaks the grab.
#include "toolkit/form.h"
#include "toolkit/menu/form_menu.h"
#include "toolkit/menu/menu.h"
#include "toolkit/wheel.h"

namespace vesk {

namespace {

unsigned button_bit(MouseButton b) { return b == MouseButton::None ? 0u : 1u << static_cast<unsigned>(b); }

bool is_arrow(Key k) { return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }

Event plain_event(EventType type) {
    Event e;
    e.type = type;
    return e;
}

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
        if (m_hover != m_capture) track_hover(nullptr);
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
    if (m_drag_source && e.type == EventType::KeyDown && e.key == Key::Escape) {
        end_drag();
        m_key_taken = true;
        return true;
    }
    if (e.type == EventType::KeyDown) {
        m_key_taken = take_key(e);
        if (m_key_taken) return true;
    }
    if (e.type == EventType::TextInput && m_key_taken) return true;
    if (e.type != EventType::KeyDown && form_menu::track_key(*this, e)) return true;
    return m_focused && m_focused->dispatch(e);
}

bool TForm::take_key(const Event& e) {
    if (form_menu::track_key(*this, e)) return true;  // an open menu
    if (m_menu && form_menu::key_down(*m_menu, *this, e)) return true;
    const bool plain_nav = !e.mods.ctrl && !e.mods.alt;
    if (e.key == Key::F4 && e.mods.alt && !e.mods.ctrl) {
        close();
        return true;
    }
    if (e.key == Key::Tab && plain_nav && !(m_focused && m_focused->wants_tab())) {
        select_next(!e.mods.shift);
        return true;
    }
    if (m_focused && ((e.key == Key::Apps && e.mods.none()) || (e.key == Key::F10 && e.mods == Modifiers{.shift = true})))
        if (open_context_menu(m_focused, surface_screen_rect().top_left() + m_focused->surface_origin())) return true;
    return is_arrow(e.key) && plain_nav && navigate_arrow(e.key);
}

void TForm::track_hover(TControl* under) {
    if (under == m_hover) return;
    if (m_hover) m_hover->dispatch(plain_event(EventType::MouseLeave));
    m_hover = under;
}

bool TForm::route_mouse(const Event& e) {
    if (e.type == EventType::MouseDown) m_buttons_down |= button_bit(e.button);
    if (e.type == EventType::MouseUp) m_buttons_down &= ~button_bit(e.button);
    if (form_menu::track_mouse(*this, e)) return true;  // an open menu takes the pointer

    // The scroll bars: what lands on them, and everything while they track a press.
    if (m_scroll_bars.is_tracking() || (!m_capture && m_scroll_bars.contains(e.pos) && e.type != EventType::MouseWheel)) {
        bool scrolled = false, repaint = false;
        const bool used = m_scroll_bars.on_mouse(e, scrolled, repaint);
        if (scrolled) {
            m_scroll = m_scroll_bars.position();
            invalidate_surface({0, 0, m_surface.width(), m_surface.height()});
        } else if (repaint) {
            invalidate_surface(m_scroll_bars.horizontal_rect());
            invalidate_surface(m_scroll_bars.vertical_rect());
        }
        if (used) {
            track_hover(nullptr);
            return true;
        }
    }

    // The menu bar.
    if (!m_capture && m_menu && e.type != EventType::MouseWheel && e.pos.y >= 0 && e.pos.y < menu_bar_height()) {
        track_hover(nullptr);
        return form_menu::mouse(*m_menu, *this, e);
    }

    if (e.type == EventType::MouseWheel) {
        if (m_focused) {
            Event local = e;
            local.pos = e.pos - m_focused->surface_origin();
            if (m_focused->dispatch(local)) return true;
        }
        if (m_scroll_bars.scroll_by({0, -e.clicks * kWheelLines * ScrollBars::kLineStep})) {
            m_scroll = m_scroll_bars.position();
            invalidate_surface({0, 0, m_surface.width(), m_surface.height()});
            return true;
        }
        return false;
    }

    // The release of either button ends a drag.
    if (m_drag_source) {
        if (e.type == EventType::MouseUp) end_drag();
        return true;
    }

    TControl* under = child_at(e.pos);
    if (!under) under = this;
    if (!m_capture && e.type == EventType::MouseMove) track_hover(under);

    if (e.type == EventType::MouseDown && !m_capture) {
        const bool drag = e.button == MouseButton::Left && under != this &&
                          under->drag_mode() == DragMode::dmAutomatic && under->can_take_input();
        // The press gives the focus before it arrives: a windowed control that can take
        // it gets it; anything else (a label, a picture, a group box) leaves it.
        TWinControl* w = under != this && under->is_windowed() && !drag ? static_cast<TWinControl*>(under) : nullptr;
        if (w && !w->can_focus()) w = nullptr;
        if (!is_active() && has_native() && is_visible()) {
            if (w) focus_control(w, FocusReason::Mouse);
            m_ui->backend.activate_window(m_native);
            activate(w ? FocusReason::Mouse : FocusReason::Activation);
        } else if (w) {
            focus_control(w, FocusReason::Mouse);
        }
        track_hover(under);
        if (drag) {
            m_drag_source = under;
            m_ui->backend.grab_pointer(m_native, CursorShape::NoDrop, e.time);
            return true;
        }
        m_capture = under;
        m_implicit_capture = true;
    }

    TControl* target = m_capture ? m_capture : under;
    Event local = e;
    local.pos = e.pos - target->surface_origin();
    const bool used = target->dispatch(local);

    if (e.type == EventType::MouseUp && m_implicit_capture && m_buttons_down == 0) {
        m_capture = nullptr;
        m_implicit_capture = false;
        TControl* now_under = child_at(e.pos);
        track_hover(now_under ? now_under : this);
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

void TForm::set_capture(TControl* c) {
    if (c == this) c = nullptr;
    m_implicit_capture = false;
    if (c == m_capture) return;
    TControl* old = m_capture;
    m_capture = c;
    // Another control taking the capture tells the one that had it.
    if (old && c) old->dispatch(plain_event(EventType::CaptureLost));
}

void TForm::end_drag() {
    if (!m_drag_source) return;
    m_drag_source = nullptr;
    if (has_native()) m_ui->backend.release_grab();
}

void TForm::end_capture(bool notify) {
    end_drag();
    if (m_scroll_bars.is_tracking()) {
        m_scroll_bars.cancel();
        invalidate_surface(m_scroll_bars.horizontal_rect());
        invalidate_surface(m_scroll_bars.vertical_rect());
    }
    TControl* c = m_capture;
    m_capture = nullptr;
    m_implicit_capture = false;
    m_buttons_down = 0;
    if (c && notify) c->dispatch(plain_event(EventType::CaptureLost));
}

}  // namespace vesk
