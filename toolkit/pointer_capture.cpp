/*
 * Tracks which control holds the pointer through presses, explicit captures and drags, and which
 * one it hovers over. Controls are kept as plain pointers and not owned. count_buttons() has to
 * see a release before end_press_capture() can act on it.
 */
#include "toolkit/pointer_capture.h"

#include "toolkit/control.h"

namespace vesk {

namespace {

// Each button has its own bit, so several can be held at once: a button numbered 2 gives 4.
unsigned button_bit(MouseButton b) { return b == MouseButton::None ? 0u : 1u << static_cast<unsigned>(b); }

Event plain_event(EventType type) {
    Event e;
    e.type = type;
    return e;
}

}  // namespace

void PointerCapture::count_buttons(const Event& e) {
    if (e.type == EventType::MouseDown) m_buttons_down |= button_bit(e.button);
    if (e.type == EventType::MouseUp) m_buttons_down &= ~button_bit(e.button);
}

void PointerCapture::capture_press(TControl& c) {
    m_capture = &c;
    m_implicit = true;
}

bool PointerCapture::end_press_capture() {
    // Releasing one of two held buttons ends nothing, and an explicit capture is left alone.
    if (!m_implicit || m_buttons_down != 0) return false;
    m_capture = nullptr;
    m_implicit = false;
    return true;
}

void PointerCapture::set_capture(TControl* c) {
    // Cleared even for the same control, so a press capture becomes explicit and outlasts the
    // release.
    m_implicit = false;
    if (c == m_capture) return;
    TControl* old = m_capture;
    m_capture = c;
    // Another control taking the capture tells the one that had it.
    if (old && c) old->dispatch(plain_event(EventType::CaptureLost));
}

void PointerCapture::start_drag(TControl& source, WindowId window, std::uint32_t time) {
    m_drag_source = &source;
    m_backend->grab_pointer(window, CursorShape::NoDrop, time);
}

void PointerCapture::end_drag() {
    if (!m_drag_source) return;
    m_drag_source = nullptr;
    m_backend->release_grab();
}

void PointerCapture::end(bool notify) {
    end_drag();
    TControl* c = m_capture;
    m_capture = nullptr;
    m_implicit = false;
    m_buttons_down = 0;
    // Sent after the fields are reset, so a capture taken by the handler is kept.
    if (c && notify) c->dispatch(plain_event(EventType::CaptureLost));
}

void PointerCapture::track_hover(TControl* under) {
    if (under == m_hover) return;
    if (m_hover) m_hover->dispatch(plain_event(EventType::MouseLeave));
    m_hover = under;
}

void PointerCapture::forget_within(const TControl& gone) {
    if (m_drag_source && m_drag_source->lies_within(gone)) end_drag();
    if (m_hover && m_hover->lies_within(gone)) m_hover = nullptr;
}

void PointerCapture::forget_controls() {
    m_capture = nullptr;
    m_hover = nullptr;
}

}  // namespace vesk
