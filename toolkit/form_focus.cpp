// The keyboard focus inside a window: which control holds it, the tab sequence,
// Tab and arrow-key navigation, and what window activation does to the focus.
//
// A window remembers its focused control while it is inactive; the control has the
// focus (has_focus()) only while its window is the active one. Activation gives the
// focus back to that control, or, the first time, to the active control named by
// the description, else to the first tab stop of the sequence that can take it.
// Only the latter enters the control (an edit box with AutoSelect selects its text);
// the control given back keeps its caret and selection.
#include <algorithm>

#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/menu/form_menu.h"

namespace vesk {

namespace {

Event focus_event(EventType type, FocusReason reason) {
    Event e;
    e.type = type;
    e.focus_reason = reason;
    return e;
}

bool is_tab_stop(const TWinControl* w) { return w->can_focus() && w->tab_stop(); }

void walk_tab_order(const TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* w : parent.tab_list()) {
        out.push_back(w);
        walk_tab_order(*w, out);
    }
}

bool is_within(const TControl* c, const TControl& ancestor) {
    for (; c; c = c->parent())
        if (c == &ancestor) return true;
    return false;
}

}  // namespace

bool TForm::is_active() const { return m_ui->active_form == this; }

void TForm::focus_control(TWinControl* c, FocusReason reason) {
    if (c && (c == this || c->form() != this || !c->can_focus())) return;
    if (c == m_focused) return;
    TWinControl* old = m_focused;
    m_focused = c;
    // An inactive window only remembers the control; it gets the focus on activation.
    if (!is_active()) return;
    if (old) {
        old->dispatch(focus_event(EventType::FocusOut, reason));
        old->invalidate();
    }
    if (c && c == m_focused) {
        c->dispatch(focus_event(EventType::FocusIn, reason));
        c->invalidate();
        if (c == m_focused) access_notify(*c, AccessEventKind::Focus);
    }
}

std::vector<TWinControl*> TForm::tab_sequence() const {
    std::vector<TWinControl*> out;
    walk_tab_order(*this, out);
    return out;
}

bool TForm::select_next(bool forward) {
    const std::vector<TWinControl*> seq = tab_sequence();
    const int n = static_cast<int>(seq.size());
    if (n == 0) return false;
    auto at = std::find(seq.begin(), seq.end(), m_focused);
    const int start = at == seq.end() ? -1 : static_cast<int>(at - seq.begin());
    for (int step = 1; step <= n; ++step) {
        int i = start < 0 ? (forward ? step - 1 : n - step) : ((start + (forward ? step : -step)) % n + n) % n;
        if (seq[i] != m_focused && is_tab_stop(seq[i])) {
            focus_control(seq[i], FocusReason::Keyboard);
            return true;
        }
    }
    return false;
}

// Right and Down go to the next, Left and Up to the previous sibling in its parent's
// tab order that can take the focus, tab stop or not, wrapping at the ends. A sibling
// whose part takes the focus for it (a grid and its editor) counts as focusable.
bool TForm::navigate_arrow(Key k) {
    TWinControl* cur = m_focused;
    if (!cur || cur->wants_arrows() || !cur->parent()) return false;
    const bool forward = k == Key::Right || k == Key::Down;
    const std::vector<TWinControl*>& list = cur->parent()->tab_list();
    const int n = static_cast<int>(list.size());
    auto at = std::find(list.begin(), list.end(), cur);
    if (at == list.end()) return false;
    const int start = static_cast<int>(at - list.begin());
    for (int step = 1; step < n; ++step) {
        TWinControl* w = list[((start + (forward ? step : -step)) % n + n) % n]->focus_part();
        if (w && w->can_focus()) {
            focus_control(w, FocusReason::Keyboard);
            return true;
        }
    }
    return false;
}

void TForm::activate(FocusReason reason) {
    if (!has_native() || !is_visible() || is_active()) return;
    if (TForm* previous = m_ui->active_form) previous->deactivate();
    m_ui->active_form = this;
    if (m_ui->form_activated) m_ui->form_activated(*this);
    access_notify(*this, AccessEventKind::WindowActivated);
    // The control that had the focus gets it back as it was (its caret, its
    // selection); a control chosen afresh is entered, as Tab would enter it.
    FocusReason enter = reason;
    if (!m_focused || !m_focused->can_focus()) {
        enter = FocusReason::Other;
        m_focused = nullptr;
        if (m_active_control && m_active_control->can_focus()) {
            m_focused = m_active_control;
        } else {
            const std::vector<TWinControl*> seq = tab_sequence();
            auto first = std::find_if(seq.begin(), seq.end(), is_tab_stop);
            if (first != seq.end()) m_focused = *first;
        }
    }
    if (m_focused) {
        m_focused->dispatch(focus_event(EventType::FocusIn, enter));
        m_focused->invalidate();
        if (m_focused) access_notify(*m_focused, AccessEventKind::Focus);
    }
}

void TForm::deactivate() {
    form_menu::window_deactivated(*this);  // an open menu of this window closes
    if (!is_active()) return;
    end_capture(true);
    m_ui->active_form = nullptr;
    access_notify(*this, AccessEventKind::WindowDeactivated);
    if (m_focused) {
        m_focused->dispatch(focus_event(EventType::FocusOut, FocusReason::Activation));
        m_focused->invalidate();
    }
}

// A control that is hidden or disabled gives up what it held: the capture, a drag,
// the pointer, and the focus, which moves to the next tab stop that can take it.
void TForm::focus_moves_from(const TControl& gone) {
    if (m_capture && is_within(m_capture, gone)) end_capture(true);
    if (m_drag_source && is_within(m_drag_source, gone)) end_drag();
    if (m_hover && is_within(m_hover, gone)) m_hover = nullptr;
    if (!m_focused || !is_within(m_focused, gone)) return;
    const std::vector<TWinControl*> seq = tab_sequence();
    const int n = static_cast<int>(seq.size());
    const int start = static_cast<int>(std::find(seq.begin(), seq.end(), m_focused) - seq.begin());
    TWinControl* next = nullptr;
    for (int step = 1; step < n && !next; ++step) {
        TWinControl* w = seq[(start + step) % n];
        if (is_tab_stop(w)) next = w;
    }
    if (next) {
        focus_control(next, FocusReason::Other);
        return;
    }
    TWinControl* old = m_focused;
    m_focused = nullptr;
    if (is_active()) old->dispatch(focus_event(EventType::FocusOut, FocusReason::Other));
}

}  // namespace vesk
