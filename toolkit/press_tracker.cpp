/*
 * Turns a control's mouse, Space and loss events into a held and a drawn-pressed state, kept in
 * m_down and m_inside beside the m_source that began the press. on_event routes to mouse or key,
 * and both finish a press through cancel.
 */
#include "toolkit/press_tracker.h"

namespace vesk {

PressTracker::Result PressTracker::on_event(const Event& e, Rect bounds) {
    switch (e.type) {
    case EventType::MouseDown:
    case EventType::MouseMove:
    case EventType::MouseUp:
        return mouse(e, bounds);
    case EventType::KeyDown:
    case EventType::KeyUp:
        return key(e);
    case EventType::FocusOut:
    case EventType::CaptureLost:
        if (!m_down) return Result::Ignored;
        cancel();
        return Result::Changed;
    default:
        return Result::Ignored;
    }
}

void PressTracker::cancel() {
    m_down = false;
    m_inside = false;
}

PressTracker::Result PressTracker::mouse(const Event& e, Rect bounds) {
    const bool inside = bounds.contains(e.pos);
    if (e.type == EventType::MouseDown) {
        // A double click is a second press.
        if (e.button != MouseButton::Left || m_down || !inside) return Result::Ignored;
        m_down = true;
        m_inside = true;
        m_source = Source::Mouse;
        return Result::Changed;
    }
    // Moves and releases count only during a press that the mouse began.
    if (!m_down || m_source != Source::Mouse) return Result::Ignored;
    if (e.type == EventType::MouseMove) {
        if (inside == m_inside) return Result::Ignored;
        m_inside = inside;
        return Result::Changed;
    }
    if (e.button != MouseButton::Left) return Result::Ignored;
    // Taken before cancel clears m_inside. The last reported state must be inside too: a release
    // back inside with no move before it gives Changed, not Clicked.
    const bool click = m_inside && inside;
    cancel();
    return click ? Result::Clicked : Result::Changed;
}

PressTracker::Result PressTracker::key(const Event& e) {
    if (e.key != Key::Space) return Result::Ignored;
    if (e.type == EventType::KeyDown) {
        if (m_down || e.mods.alt) return Result::Ignored;  // a repeat, or a press by the mouse
        m_down = true;
        m_inside = true;
        m_source = Source::Key;
        return Result::Changed;
    }
    // A Space release whose press was cancelled, say by lost focus, finds m_down false and clicks
    // nothing.
    if (!m_down || m_source != Source::Key) return Result::Ignored;
    cancel();
    return Result::Clicked;
}

}  // namespace vesk
