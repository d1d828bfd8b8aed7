/*
 * Learns over the session bus whether the accessibility bus's IsEnabled property is on, and runs a
 * callback once when it is. The constructor subscribes to two signals and then asks who owns
 * org.a11y.Bus. The reply, or a later NameOwnerChanged, sets m_owner and sends the property query;
 * that query's reply or a PropertiesChanged signal then leads to set_enabled. Replies are matched
 * to requests by the serials in m_owner_call and m_get_call, and once m_enabled is set handle
 * drops every further message.
 */
#include "platform/accessibility_watch.h"

#include <cstdlib>

namespace vesk {

namespace {

constexpr const char* kA11yBus = "org.a11y.Bus";
constexpr const char* kA11yPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kDBus = "org.freedesktop.DBus";

}  // namespace

std::optional<bool> is_enabled_in_properties_changed(std::string_view body, bool big_endian) {
    BusReader r(body, 0, big_endian);
    std::optional<std::string> interface = r.string();
    if (!interface || *interface != kStatus) return std::nullopt;
    // The length counts bytes, not entries. For this interface name, the string takes 4 + 15 + 1 =
    // 20 bytes and the length field 4 more, so entries begin at offset 24; a length of 16 puts end
    // at 40.
    std::optional<std::uint32_t> length = r.array_start(8);
    if (!length) return std::nullopt;
    const std::size_t end = r.offset() + *length;
    while (r.ok() && r.offset() < end) {
        if (!r.align(8)) return std::nullopt;
        std::optional<std::string> key = r.string();
        if (!key) return std::nullopt;
        if (*key == "IsEnabled") return r.variant_boolean();
        if (!r.skip_variant()) return std::nullopt;
    }
    // The list of invalidated names after the array is not read, since it carries no values.
    return std::nullopt;
}

std::unique_ptr<AccessibilityWatch> AccessibilityWatch::start(Backend& backend, std::function<void()> on_enabled,
                                                              std::string& error) {
    std::unique_ptr<SessionBus> bus = SessionBus::connect(std::getenv("DBUS_SESSION_BUS_ADDRESS"), error);
    if (!bus) return nullptr;
    return std::make_unique<AccessibilityWatch>(&backend, std::move(bus), std::move(on_enabled));
}

AccessibilityWatch::AccessibilityWatch(Backend* backend, std::unique_ptr<SessionBus> bus,
                                       std::function<void()> on_enabled)
    : m_backend(backend), m_bus(std::move(bus)), m_on_enabled(std::move(on_enabled)) {
    if (!m_bus) return;
    // Capturing this holds because the watch owns the bus and can be neither copied nor moved.
    m_bus->on_message = [this](const BusMessage& m) { handle(m); };
    // Listen first, then ask: a change between the two is not missed.
    m_bus->call(kDBus, "/org/freedesktop/DBus", kDBus, "AddMatch",
                {std::string("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                             "member='NameOwnerChanged',arg0='") +
                 kA11yBus + "'"});
    m_bus->call(kDBus, "/org/freedesktop/DBus", kDBus, "AddMatch",
                {std::string("type='signal',sender='") + kA11yBus + "',path='" + kA11yPath +
                 "',interface='" + kProperties + "',member='PropertiesChanged'"});
    m_owner_call = m_bus->call(kDBus, "/org/freedesktop/DBus", kDBus, "GetNameOwner", {kA11yBus});
    if (m_backend) m_backend->add_wait_source(m_bus.get());
}

AccessibilityWatch::~AccessibilityWatch() {
    // The backend holds a raw pointer, so it must be withdrawn before m_bus is freed.
    if (m_backend && m_bus) m_backend->remove_wait_source(m_bus.get());
}

void AccessibilityWatch::ask_enabled() {
    if (!m_bus) return;
    // Overwriting the serial after a change of owner also drops the earlier query: its late reply
    // no longer matches.
    m_get_call = m_bus->call(kA11yBus, kA11yPath, kProperties, "Get", {kStatus, "IsEnabled"});
}

void AccessibilityWatch::set_enabled() {
    if (m_enabled) return;
    // Set before the callback, so that a message handled from inside it cannot run it again.
    // Nothing sets it back.
    m_enabled = true;
    if (m_on_enabled) m_on_enabled();
}

// Only the bus daemon speaks for the names, and only the accessibility bus's owner for
// its status: any other client of the session bus can send a signal of the same
// name, and the daemon relays it to every connection whose match it fits.
void AccessibilityWatch::handle(const BusMessage& m) {
    if (m_enabled) return;
    // Both serials are 0 until a request is sent, so a reply serial of 0 must not be compared with
    // them.
    if ((m.type == BusMessage::MethodReturn || m.type == BusMessage::Error) && m.reply_serial != 0) {
        if (m.reply_serial == m_owner_call && m.sender == kDBus) {
            m_owner_call = 0;
            if (m.type != BusMessage::MethodReturn || m.signature != "s") return;  // no owner yet
            BusReader r(m.body, 0, m.big_endian);
            std::optional<std::string> owner = r.string();
            if (owner && !owner->empty()) {
                m_owner = *owner;
                ask_enabled();
            }
        } else if (m.reply_serial == m_get_call && m.type == BusMessage::MethodReturn && m.signature == "v" &&
                   !m_owner.empty() && m.sender == m_owner) {
            BusReader r(m.body, 0, m.big_endian);
            if (r.variant_boolean().value_or(false)) set_enabled();
        }
        return;
    }
    if (m.type != BusMessage::Signal) return;
    if (m.member == "NameOwnerChanged" && m.interface == kDBus && m.sender == kDBus && m.signature == "sss") {
        BusReader r(m.body, 0, m.big_endian);
        std::optional<std::string> name = r.string();
        std::optional<std::string> old_owner = r.string();
        std::optional<std::string> new_owner = r.string();
        if (!name || *name != kA11yBus || !new_owner) return;
        // Stored even when empty, which means the name lost its owner: status messages are then
        // refused until another owner appears. Senders are compared with this unique name because
        // the daemon stamps messages with it, not with org.a11y.Bus.
        m_owner = *new_owner;
        if (!m_owner.empty()) ask_enabled();
    } else if (m.member == "PropertiesChanged" && m.interface == kProperties && m.path == kA11yPath &&
               !m_owner.empty() && m.sender == m_owner) {
        if (is_enabled_in_properties_changed(m.body, m.big_endian).value_or(false)) set_enabled();
    }
}

}  // namespace vesk
