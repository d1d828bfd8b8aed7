// The backend's side of the clipboard: taking ownership with the latest event
// time, and reading another owner's text in a bounded local loop that handles
// the selection's traffic and queues every other event as usual. The loop ends
// when the owner has been silent for kSilence, when the whole paste has taken
// kDeadline, or at once on a termination signal; exposures are repaired from the
// pixels last presented meanwhile, so the windows keep their faces while it waits.
#include <poll.h>

#include <chrono>

#include "platform/x11/x11_backend_impl.h"

namespace vesk::x11 {

namespace {
constexpr std::chrono::milliseconds kSilence{2000};   // without an answer or a chunk
constexpr std::chrono::milliseconds kDeadline{5000};  // for the whole paste

// Whatever way the read ends, an exception included, the reader lets go of it
// and of its data: the next event loop must not feed it the owner's chunks.
struct ReadScope {
    Clipboard& clipboard;
    ~ReadScope() { clipboard.cancel_read(); }
};
}  // namespace

void X11Backend::set_clipboard_text(std::string utf8) {
    if (alive()) m_clipboard->set_text(std::move(utf8), m_last_time);
}

std::optional<std::string> X11Backend::clipboard_text() {
    if (!alive()) return std::nullopt;
    if (m_clipboard->owns()) return m_clipboard->own_text();
    if (XGetSelectionOwner(m_display, m_atoms.clipboard) == kNone) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    ReadScope scope{*m_clipboard};
    m_clipboard->start_read(m_last_time);
    const Clock::time_point end = Clock::now() + kDeadline;
    Clock::time_point quiet_end = Clock::now() + kSilence;
    bool watch_pipe = true;
    bool woken = false;  // a wake() came meanwhile: it is passed on to the next wait
    while (alive() && !m_clipboard->read_finished() && !m_pipe.termination_pending()) {
        while (alive() && !m_clipboard->read_finished() && XPending(m_display) > 0) {
            XEvent ev;
            next_event(ev);
            if (XFilterEvent(&ev, kNone)) continue;
            if (ev.type == kExpose) repair_exposure(ev.xexpose);
            dispatch(ev);
        }
        if (!alive() || m_clipboard->read_finished()) break;
        const Clock::time_point now = Clock::now();
        if (m_clipboard->take_progress()) quiet_end = now + kSilence;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::min(end, quiet_end) - now).count();
        if (left <= 0) break;
        XFlush(m_display);
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_pipe.read_fd(), POLLIN, 0}};
        if (poll(fds, watch_pipe ? 2 : 1, static_cast<int>(left)) > 0 && watch_pipe && (fds[1].revents & POLLIN)) {
            m_pipe.drain();
            if (!m_pipe.termination_pending()) {
                woken = true;
                watch_pipe = false;
            }
        }
    }
    if (woken) m_pipe.wake();
    if (alive()) flush_configures();
    return m_clipboard->finish_read();
}

void X11Backend::repair_exposure(const XExposeEvent& ev) {
    NativeWindow* w = find_x(ev.window);
    if (!w || !w->shown.pixels || w->shown.width != w->rect.width || w->shown.height != w->rect.height) return;
    m_presenter->present(w->xid, w->shown, {ev.x, ev.y, ev.width, ev.height}, w->segment.get());
}

}  // namespace vesk::x11
