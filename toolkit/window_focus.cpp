#include "toolkit/window_focus.h"

#include <algorithm>

#include "toolkit/accessible.h"
#include "toolkit/form.h"

namespace vesk {

namespace {

Event focus_event(EventType type, FocusReason reason) {
    Event e;
    e.type = type;
    e.focus_reason = reason;
    return e;
}

bool is_tab_stop(const TWinControl* w) { return w->can_focus() && w->tab_stop(); }

// A container comes before its contents: A holding a1 and a2, then B, gives A, a1, a2, B. Controls
// that cannot take the focus are listed too; the searches filter with is_tab_stop().
void walk_tab_order(const TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* w : parent.tab_list()) {
        out.push_back(w);
        walk_tab_order(*w, out);
    }
}

}  // namespace

void WindowFocus::focus(TWinControl* c, FocusReason reason) {
    if (c && (c == m_window || c->form() != m_window || !c->can_focus())) return;
    if (c == m_focused) return;
    TWinControl* old = m_focused;
    m_focused = c;
    // An inactive window only remembers the control; it gets the focus on activation.
    if (!m_window->is_active()) return;
    if (old) {
        old->dispatch(focus_event(EventType::FocusOut, reason));
        old->invalidate();
        if (old != m_focused) access_notify_state(*old, kStateFocused, false);
    }
    if (c && c == m_focused) {
        c->dispatch(focus_event(EventType::FocusIn, reason));
        c->invalidate();
        if (c == m_focused) access_notify(*c, AccessEventKind::Focus);
    }
}

std::vector<TWinControl*> WindowFocus::tab_sequence() const {
    std::vector<TWinControl*> out;
    walk_tab_order(*m_window, out);
    return out;
}

bool WindowFocus::select_next(bool forward) {
    const std::vector<TWinControl*> seq = tab_sequence();
    const int n = static_cast<int>(seq.size());
    if (n == 0) return false;
    auto at = std::find(seq.begin(), seq.end(), m_focused);
    const int start = at == seq.end() ? -1 : static_cast<int>(at - seq.begin());
    for (int step = 1; step <= n; ++step) {
        // With no start, a forward search begins at 0 and a backward one at n - 1. Otherwise the
        // double modulo keeps the index from going negative: with n 4 and start 0, one step back
        // gives -1, then 3.
        int i = start < 0 ? (forward ? step - 1 : n - step) : ((start + (forward ? step : -step)) % n + n) % n;
        if (seq[i] != m_focused && is_tab_stop(seq[i])) {
            focus(seq[i], FocusReason::Keyboard);
            return true;
        }
    }
    return false;
}

// The siblings are those in the focused control's parent's tab order, tab stops or
// not, wrapping at the ends. A sibling whose part takes the focus for it (a grid and
// its editor) counts as focusable.
bool WindowFocus::navigate_arrow(Key k) {
    TWinControl* cur = m_focused;
    if (!cur || cur->wants_arrows() || !cur->parent()) return false;
    const bool forward = k == Key::Right || k == Key::Down;
    const std::vector<TWinControl*>& list = cur->parent()->tab_list();
    const int n = static_cast<int>(list.size());
    auto at = std::find(list.begin(), list.end(), cur);
    if (at == list.end()) return false;
    const int start = static_cast<int>(at - list.begin());
    // Stopping short of n steps keeps the search from coming back to cur.
    for (int step = 1; step < n; ++step) {
        TWinControl* w = list[((start + (forward ? step : -step)) % n + n) % n]->focus_part();
        if (w && w->can_focus()) {
            focus(w, FocusReason::Keyboard);
            return true;
        }
    }
    return false;
}

void WindowFocus::window_activated(FocusReason reason) {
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

void WindowFocus::window_deactivated() {
    if (m_focused) {
        m_focused->dispatch(focus_event(EventType::FocusOut, FocusReason::Activation));
        m_focused->invalidate();
    }
}

void WindowFocus::moves_from(const TControl& gone) {
    if (!m_focused || !m_focused->lies_within(gone)) return;
    const std::vector<TWinControl*> seq = tab_sequence();
    const int n = static_cast<int>(seq.size());
    const int start = static_cast<int>(std::find(seq.begin(), seq.end(), m_focused) - seq.begin());
    TWinControl* next = nullptr;
    for (int step = 1; step < n && !next; ++step) {
        // Wraps past the end: with 3 controls and the focus on the last, the first step gives
        // index 0.
        TWinControl* w = seq[(start + step) % n];
        if (is_tab_stop(w)) next = w;
    }
    if (next) {
        focus(next, FocusReason::Other);
        return;
    }
    TWinControl* old = m_focused;
    // Cleared before the event, so a handler asking focused() gets null.
    m_focused = nullptr;
    if (m_window->is_active()) old->dispatch(focus_event(EventType::FocusOut, FocusReason::Other));
}

void WindowFocus::forget_controls() {
    // Neither control is owned here. A null m_focused makes a later window_deactivated() or
    // moves_from() do nothing.
    m_focused = nullptr;
    m_active_control = nullptr;
}

}  // namespace vesk
