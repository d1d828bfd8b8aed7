// The backend's side of the clipboard: taking ownership with the latest event
// time, and reading another owner's text in a bounded local loop that handles
// the selection's traffic and queues every other event as usual.
#include <poll.h>

#include <chrono>

#include "platform/x11/x11_backend_impl.h"

namespace vesk::x11 {

namespace {
constexpr std::chrono::milliseconds kReadTimeout{2000};  // without progress
}

void X11Backend::set_clipboard_text(std::string utf8) {
    if (alive()) m_clipboard->set_text(std::move(utf8), m_last_time);
}

std::optional<std::string> X11Backend::clipboard_text() {
    if (!alive()) return std::nullopt;
    if (m_clipboard->owns()) return m_clipboard->own_text();
    if (XGetSelectionOwner(m_display, m_atoms.clipboard) == kNone) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    m_clipboard->start_read(m_last_time);
    auto deadline = Clock::now() + kReadTimeout;
    while (alive() && !m_clipboard->read_finished()) {
        while (alive() && !m_clipboard->read_finished() && XPending(m_display) > 0) {
            XEvent ev;
            XNextEvent(m_display, &ev);
            if (XFilterEvent(&ev, kNone)) continue;
            dispatch(ev);
        }
        if (!alive() || m_clipboard->read_finished()) break;
        if (m_clipboard->take_progress()) deadline = Clock::now() + kReadTimeout;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        XFlush(m_display);
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    if (alive()) flush_configures();
    if (!m_clipboard->read_succeeded()) {
        m_clipboard->cancel_read();
        return std::nullopt;
    }
    return m_clipboard->take_result();
}

}  // namespace vesk::x11
