// PressTracker: the press, move and release behaviour that push, bitmap, speed,
// check and radio buttons share. The control passes it every event it hears and
// the rectangle where the pointer counts as over it; the answer says whether the
// look changed or the button was clicked.
//
// Mouse: left down inside -> pressed; leave -> drawn up, still held; come back ->
//        pressed; left up while held inside -> click; up outside -> nothing.
// Keys:  Space down -> pressed; Space up -> click; focus lost while pressed -> nothing.
// A press by one means is ended only by the same means: the mouse's release does
// not end a Space press, nor Space's release a mouse press. Losing the capture or
// the focus ends either without a click.
#pragma once

#include "platform/event.h"
#include "base/geometry.h"

namespace vesk {

class PressTracker {
public:
    enum class Result { Ignored, Changed, Clicked };

    // bounds is in the event's coordinates (a control passes {0, 0, width, height}).
    Result on_event(const Event& e, Rect bounds);
    bool drawn_pressed() const { return m_down && m_inside; }
    bool is_held() const { return m_down; }
    // Forget a press without a click (the control was disabled or hidden).
    void cancel();

private:
    enum class Source { Mouse, Key };

    Result mouse(const Event& e, Rect bounds);
    Result key(const Event& e);

    bool m_down = false;
    bool m_inside = false;
    Source m_source = Source::Mouse;
};

}  // namespace vesk
