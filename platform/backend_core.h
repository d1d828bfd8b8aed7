// The bookkeeping every backend does the same way, whatever its window system: the
// table of the program's windows (which one is the main window), the event queue,
// the grabbing window and the application's minimised state. A backend keeps its
// native handles in its own window record and drives the window system; the core
// decides what is reported.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event.h"

namespace vesk {

// The program's windows in creation order. W is a backend's window record with a
// `WindowId id` member.
template <class W>
class WindowTable {
public:
    using List = std::vector<std::unique_ptr<W>>;

    // The id for the next window, taken before its record is added.
    WindowId new_id() { return m_next_id++; }
    // A record with its id; `main`: the toolkit created it as the main window.
    W& add(std::unique_ptr<W> w, bool main) {
        if (main) m_main = w->id;
        m_windows.push_back(std::move(w));
        return *m_windows.back();
    }
    // Takes the record out (nullptr for an unknown id).
    std::unique_ptr<W> remove(WindowId id) {
        auto it = std::find_if(m_windows.begin(), m_windows.end(), [id](const auto& w) { return w->id == id; });
        if (it == m_windows.end()) return nullptr;
        std::unique_ptr<W> w = std::move(*it);
        m_windows.erase(it);
        if (m_main == id) m_main = 0;
        return w;
    }
    W* find(WindowId id) {
        for (auto& w : m_windows)
            if (w->id == id) return w.get();
        return nullptr;
    }
    const W* find(WindowId id) const {
        for (const auto& w : m_windows)
            if (w->id == id) return w.get();
        return nullptr;
    }
    template <class Pred>
    W* find_if(Pred pred) {
        for (auto& w : m_windows)
            if (pred(*w)) return w.get();
        return nullptr;
    }
    // The window created as the main one; until there is one, the first window.
    WindowId main_window() const {
        if (find(m_main)) return m_main;
        return m_windows.empty() ? 0 : m_windows.front()->id;
    }

    bool empty() const { return m_windows.empty(); }
    void clear() {
        m_windows.clear();
        m_main = 0;
    }
    typename List::iterator begin() { return m_windows.begin(); }
    typename List::iterator end() { return m_windows.end(); }
    typename List::const_iterator begin() const { return m_windows.begin(); }
    typename List::const_iterator end() const { return m_windows.end(); }
    typename List::reverse_iterator rbegin() { return m_windows.rbegin(); }
    typename List::reverse_iterator rend() { return m_windows.rend(); }

private:
    List m_windows;
    WindowId m_next_id = 1;
    WindowId m_main = 0;
};

// The events waiting for the program, the window that holds the grab, and whether
// the application is minimised.
class BackendCore {
public:
    void push(Event e) { m_queue.push_back(std::move(e)); }
    bool pop(Event& out);
    bool has_events() const { return !m_queue.empty(); }
    std::size_t queued() const { return m_queue.size(); }
    void clear_queue() { m_queue.clear(); }
    // The last event queued, to merge into (pointer moves back to back); nullptr if none.
    Event* last() { return m_queue.empty() ? nullptr : &m_queue.back(); }
    // A window that is destroyed hears nothing more: its queued events go, and it
    // no longer holds the grab.
    void forget(WindowId id);

    WindowId grab() const { return m_grab; }
    void set_grab(WindowId id) { m_grab = id; }
    // The grab ended without the program asking (the window system took it, or the
    // program lost the activation or was minimised): CaptureLost, stamped `time`,
    // for the window that held it. The id of that window (0: none was held), for
    // the driver to release its own.
    WindowId lose_grab(std::uint32_t time);

    bool app_minimized() const { return m_app_minimized; }
    // The window system reports the application minimised or restored. When that
    // changes the state, `driver` hides or shows the backend's windows (a minimised
    // program has lost its grab first), then AppMinimized or AppRestored, stamped
    // `time`, is queued for `main`, and the result is true. A repeat reports nothing.
    bool app_state(bool minimized, WindowId main, std::uint32_t time, const std::function<void()>& driver = {});
    // The state as the program itself sets it at the start, reported to nobody.
    void set_app_minimized(bool minimized) { m_app_minimized = minimized; }

private:
    std::deque<Event> m_queue;
    WindowId m_grab = 0;
    bool m_app_minimized = false;
};

}  // namespace vesk
