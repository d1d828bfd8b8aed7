// Whether an assistive technology wants the program's accessible tree, asked of the
// session bus without loading any library: first whether the accessibility bus
// (org.a11y.Bus) has an owner, and only then whether its IsEnabled property is on.
// Only the owner's answers and signals count, and only the bus daemon's word on who
// the owner is.
// It keeps listening, so that a screen reader started later (which starts that bus
// and turns the property on) is heard: `on_enabled` runs once, the first time the
// answer is yes. Everything runs from the program's wait (the bus is a WaitSource).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/session_bus.h"

namespace vesk {

class AccessibilityWatch {
public:
    // Null if there is no session bus to ask (nothing to do then, for the whole run).
    static std::unique_ptr<AccessibilityWatch> start(Backend& backend, std::function<void()> on_enabled,
                                                     std::string& error);
    ~AccessibilityWatch();
    AccessibilityWatch(const AccessibilityWatch&) = delete;
    AccessibilityWatch& operator=(const AccessibilityWatch&) = delete;

    // The messages of the bus, one by one (public for the tests).
    void handle(const BusMessage& m);
    bool enabled() const { return m_enabled; }

    AccessibilityWatch(Backend* backend, std::unique_ptr<SessionBus> bus, std::function<void()> on_enabled);

private:
    void ask_enabled();
    void set_enabled();

    Backend* m_backend;
    std::unique_ptr<SessionBus> m_bus;
    std::function<void()> m_on_enabled;
    std::uint32_t m_owner_call = 0;
    std::string m_owner;  // the accessibility bus's owner (a unique name), once known
    std::uint32_t m_get_call = 0;
    bool m_enabled = false;
};

// The body of a PropertiesChanged signal of org.a11y.Status: IsEnabled's new value,
// if the signal carries it.
std::optional<bool> is_enabled_in_properties_changed(std::string_view body, bool big_endian = false);

}  // namespace vesk
