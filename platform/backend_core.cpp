/*
 * Turns changes the window system reports, a lost grab or a new minimised state, into single
 * queued events that the program later pops in order.
 */
#include "platform/backend_core.h"

namespace vesk {

namespace {

Event event_for(EventType type, WindowId id, std::uint32_t time) {
    Event e;
    e.type = type;
    e.window = id;
    e.time = time;
    return e;
}

}  // namespace

bool BackendCore::pop(Event& out) {
    if (m_queue.empty()) return false;
    out = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void BackendCore::forget(WindowId id) {
    if (m_grab == id) m_grab = 0;
    // Events of other windows keep their order.
    std::erase_if(m_queue, [id](const Event& e) { return e.window == id; });
}

WindowId BackendCore::lose_grab(std::uint32_t time) {
    const WindowId g = m_grab;
    if (!g) return 0;
    m_grab = 0;
    push(event_for(EventType::CaptureLost, g, time));
    return g;
}

bool BackendCore::app_state(bool minimized, WindowId main, std::uint32_t time, const std::function<void()>& driver) {
    if (minimized == m_app_minimized) return false;
    // Stored before the driver runs, so the same state reported again from inside it counts as a
    // repeat and queues no second event.
    m_app_minimized = minimized;
    if (driver) driver();
    push(event_for(minimized ? EventType::AppMinimized : EventType::AppRestored, main, time));
    return true;
}

}  // namespace vesk
