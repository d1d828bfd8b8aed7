// The keyboard focus inside a window: which control holds it, the tab sequence,
// Tab and arrow-key navigation, the active control the description names, and what
// the window's activation does to the focus.
//
// A window remembers its focused control while it is inactive; the control has the
// focus (has_focus()) only while its window is the active one. Activation gives the
// focus back to that control, or, the first time, to the active control named by
// the description, else to the first tab stop of the sequence that can take it.
// Only the latter enters the control (an edit box with AutoSelect selects its text);
// the control given back keeps its caret and selection.
#pragma once

#include <vector>

#include "platform/event.h"
#include "toolkit/types.h"

namespace vesk {

class TControl;
class TForm;
class TWinControl;

class WindowFocus {
public:
    explicit WindowFocus(TForm& window) : m_window(&window) {}

    TWinControl* focused() const { return m_focused; }
    // Moves the focus to c (null: to no control) if c lies in the window and can take
    // it; the control losing it hears FocusOut, the one getting it FocusIn. An
    // inactive window only remembers c.
    void focus(TWinControl* c, FocusReason reason);

    // The control the description names to take the focus on the first activation.
    TWinControl* active_control() const { return m_active_control; }
    void set_active_control(TWinControl* c) { m_active_control = c; }

    std::vector<TWinControl*> tab_sequence() const;  // depth-first in tab order
    bool select_next(bool forward);                  // Tab / Shift+Tab, wrapping
    // Right and Down to the next, Left and Up to the previous sibling; false if the
    // focused control keeps the arrows or no sibling can take the focus.
    bool navigate_arrow(Key k);

    // The window became the active one (the focus is given back or chosen), or
    // stopped being it (the focused control hears FocusOut and stays remembered).
    void window_activated(FocusReason reason);
    void window_deactivated();
    // A control inside the window was hidden or disabled: if the focus lay in it, it
    // moves on to the next tab stop that can take it, else to no control.
    void moves_from(const TControl& gone);
    // The window is going: its controls are no longer told anything.
    void forget_controls();

private:
    TForm* m_window;
    TWinControl* m_focused = nullptr;
    TWinControl* m_active_control = nullptr;
};

}  // namespace vesk
