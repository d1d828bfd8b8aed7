/*
 * Finds handlers and components by exact name with linear searches; a pointer from handler() may
 * dangle once another name is registered.
 */
#include "toolkit/window_bindings.h"

namespace vesk {

void WindowBindings::register_handler(std::string name, Handler h) {
    for (auto& [n, existing] : m_handlers)
        if (n == name) {
            existing = std::move(h);
            return;
        }
    m_handlers.emplace_back(std::move(name), std::move(h));
}

const WindowBindings::Handler* WindowBindings::handler(std::string_view name) const {
    for (const auto& [n, h] : m_handlers)
        if (n == name) return &h;
    return nullptr;
}

// Searches depth-first in the order added, so a match inside an earlier component wins over a
// later component itself.
TComponent* WindowBindings::find_component(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : m_components) {
        if (c->name() == name) return c.get();
        if (TComponent* inner = c->find_child_component(name)) return inner;
    }
    return nullptr;
}

}  // namespace vesk
