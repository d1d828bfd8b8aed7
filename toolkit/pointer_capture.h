// Which controls of a window hold the pointer: the control with the capture, the
// control being dragged, and the control the pointer is over.
//
// Capture: a press gives the control it lands on an implicit capture, so that it
// hears the moves and the release even outside itself; the release of the last
// held button ends it. A control that asks for the capture keeps it until it lets
// go or the window ends it (the activation lost, the grab broken, the control
// hidden); another control asking for it takes it over, and the one that had it
// hears CaptureLost.
//
// Automatic drag: a left press on a control whose DragMode is dmAutomatic drags it
// at once. The pointer is grabbed with the no-drop shape, since no control here
// accepts a drop; the grab is let go when the drag ends.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace vesk {

class TControl;

class PointerCapture {
public:
    explicit PointerCapture(Backend& backend) : m_backend(&backend) {}

    TControl* capture() const { return m_capture; }
    TControl* hover() const { return m_hover; }
    TControl* drag_source() const { return m_drag_source; }
    bool is_dragging() const { return m_drag_source != nullptr; }

    // Every press and release passes here first, so that the capture knows when
    // the last held button goes up.
    void count_buttons(const Event& e);
    // A press landed on c with no capture running: c holds the pointer until the
    // last release.
    void capture_press(TControl& c);
    // After a release went to the capture: true if that ended the press's capture.
    bool end_press_capture();
    // A control asks for the capture (c) or lets it go (null); its capture outlasts
    // the release.
    void set_capture(TControl* c);

    void start_drag(TControl& source, WindowId window, std::uint32_t time);
    void end_drag();

    // Ends the drag and the capture and forgets the held buttons; with notify the
    // control that had the capture hears CaptureLost.
    void end(bool notify);

    // The pointer moved onto under (null: off every control); the control it left
    // hears MouseLeave.
    void track_hover(TControl* under);
    // A control is going from view: a drag from inside it ends and it is no longer
    // under the pointer. (Its capture the window ends, as it has more to undo.)
    void forget_within(const TControl& gone);
    // The window is going: its controls are no longer told anything.
    void forget_controls();

private:
    Backend* m_backend;
    TControl* m_capture = nullptr;
    bool m_implicit = false;  // the capture came from a press and ends with the last release
    unsigned m_buttons_down = 0;  // bit per MouseButton
    TControl* m_drag_source = nullptr;  // a drag runs until the left button is released
    TControl* m_hover = nullptr;
};

}  // namespace vesk
