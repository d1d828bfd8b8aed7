/*
 * Waits until the desktop wants screen-reader access, then finds an accessibility bus that answers
 * and watches that it goes on answering. handle() takes the session bus's messages and learns that
 * access is wanted, check_bus() finds an address, try_address() opens a trial connection, and
 * dispatch() turns that connection into m_live once its Hello is answered. From then on dispatch()
 * sends pings at intervals. Deadlines are times on the monotonic clock, with 0 for one that is not
 * set, and prepare() turns the nearest one into a limit on the backend's wait.
 */
#include "platform/accessibility_watch.h"

#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "platform/posix/monotonic_clock.h"

namespace vesk {

namespace {

constexpr const char* kA11yBus = "org.a11y.Bus";
constexpr const char* kA11yPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kDBus = "org.freedesktop.DBus";
constexpr const char* kAddressVariable = "AT_SPI_BUS_ADDRESS";

}  // namespace

// The watch's view of the accessibility bus, for the bridge's callers.
class AccessBusLiveness final : public AccessBusState {
public:
    explicit AccessBusLiveness(AccessibilityWatch& w) : m_watch(w) {}
    // Reads the last known state without traffic, so it can lag behind a bus that has just
    // stopped; confirm_answering() spends a round trip instead. dispatch() sets m_live before it
    // makes this object.
    bool answering() const override { return m_watch.m_live_answering && m_watch.m_live->connected(); }
    bool confirm_answering() override { return m_watch.live_confirm(); }

private:
    AccessibilityWatch& m_watch;
};

// The body holds an interface name, then an array of property names with variant values; what
// follows the array is not read. An empty result means nothing readable was said of IsEnabled,
// which is not the same as a false value.
std::optional<bool> is_enabled_in_properties_changed(std::string_view body, bool big_endian) {
    BusReader r(body, 0, big_endian);
    std::optional<std::string> interface = r.string();
    if (!interface || *interface != kStatus) return std::nullopt;
    std::optional<std::uint32_t> length = r.array_start(8);
    if (!length) return std::nullopt;
    // The length counts from the first entry, where array_start() leaves the reader. Here the
    // interface name takes bytes 0 to 19, the length 20 to 23, and the entries start at 24; a
    // single IsEnabled entry is 24 bytes long, so end is 48.
    const std::size_t end = r.offset() + *length;
    while (r.ok() && r.offset() < end) {
        if (!r.align(8)) return std::nullopt;
        std::optional<std::string> key = r.string();
        if (!key) return std::nullopt;
        if (*key == "IsEnabled") return r.variant_boolean();
        // The value of another property has to be stepped over to reach the next key; one that
        // cannot be skipped ends the search.
        if (!r.skip_variant()) return std::nullopt;
    }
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
    m_bus->on_message = [this](const BusMessage& m) { handle(m); };
    // Listen first, then ask: a change between the two is not missed.
    m_bus->call(kDBus, "/org/freedesktop/DBus", kDBus, "AddMatch",
                {std::string("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                             "member='NameOwnerChanged',arg0='") +
                 kA11yBus + "'"});
    m_bus->call(kDBus, "/org/freedesktop/DBus", kDBus, "AddMatch",
                {std::string("type='signal',sender='") + kA11yBus + "',path='" + kA11yPath +
                 "',interface='" + kProperties + "',member='PropertiesChanged'"});
    // An error in reply means that nobody owns the name yet; the NameOwnerChanged match above then
    // brings the owner when it appears.
    m_owner_call = m_bus->call(kDBus, "/org/freedesktop/DBus", kDBus, "GetNameOwner", {kA11yBus});
    if (m_backend) {
        m_backend->add_wait_source(this);
        m_backend->add_wait_source(m_bus.get());
    }
}

AccessibilityWatch::~AccessibilityWatch() {
    if (!m_backend) return;
    // The sources are taken out of the backend before the members that own them are destroyed.
    // m_spent needs no removal here, since check_failed() has already done it.
    if (m_probe) m_backend->remove_wait_source(m_probe.get());
    if (m_live) m_backend->remove_wait_source(m_live.get());
    if (m_bus) m_backend->remove_wait_source(m_bus.get());
    m_backend->remove_wait_source(this);
}

void AccessibilityWatch::ask_enabled() {
    if (!m_bus) return;
    m_get_call = m_bus->call(kA11yBus, kA11yPath, kProperties, "Get", {kStatus, "IsEnabled"});
}

void AccessibilityWatch::set_enabled() {
    // IsEnabled can be reported true more than once, by the reply and by signals; the search
    // starts on the first.
    if (m_wanted) return;
    m_wanted = true;
    check_bus();
}

// The address first: the launcher's, else the one org.a11y.Bus gives.
void AccessibilityWatch::check_bus() {
    // Cleared first, or dispatch() would start another check at its next turn while this one is
    // under way.
    m_retry_at = 0;
    const char* given = std::getenv(kAddressVariable);
    if (given && *given) {
        try_address(given);
        return;
    }
    // handle() accepts the address only from the known owner, so without one the call would be
    // pointless. The retry looks again later.
    if (!m_bus || !m_bus->connected() || m_owner.empty()) {
        check_failed("the session bus does not name the accessibility bus");
        return;
    }
    m_address_call = m_bus->call(kA11yBus, kA11yPath, "org.a11y.Bus", "GetAddress");
    m_deadline = monotonic_ms() + kStepLimitMs;
}

void AccessibilityWatch::try_address(const std::string& address) {
    m_address_call = 0;
    // Kept because dispatch() puts it in the environment once the bus has answered.
    m_address = address;
    m_answered = false;
    std::string error;
    m_probe = SessionBus::connect(address.c_str(), error, static_cast<int>(kStepLimitMs));
    if (!m_probe) {
        check_failed("the accessibility bus cannot be reached");
        return;
    }
    // The connection's first call is its Hello; the bus's return to it is the answer.
    m_probe->on_message = [this](const BusMessage& m) {
        // Just a flag: dispatch() replaces on_message later, outside this function, which must not
        // be destroyed while it runs.
        if (m.type == BusMessage::MethodReturn && m.reply_serial == 1) m_answered = true;
    };
    m_deadline = monotonic_ms() + kStepLimitMs;
    if (m_backend) m_backend->add_wait_source(m_probe.get());
}

void AccessibilityWatch::check_failed(const char* why) {
    // With this at 0, handle() ignores a GetAddress reply that comes too late.
    m_address_call = 0;
    m_deadline = 0;
    if (m_probe) {
        if (m_backend) m_backend->remove_wait_source(m_probe.get());
        // The failed connection is not destroyed here but in the next dispatch(), which prepare()
        // brings on at once with a zero timeout.
        m_spent = std::move(m_probe);
    }
    // Said once, so that a bus that stays away does not print a line at every retry.
    if (!m_said_failure) {
        m_said_failure = true;
        std::fprintf(stderr, "vesk: screen-reader access waits: %s; trying again every %ld s\n", why, kRetryMs / 1000);
    }
    m_retry_at = monotonic_ms() + kRetryMs;
}

// A negative timeout_ms means no limit so far. A deadline 200 ms ahead turns -1 or 500 into 200
// and leaves 50 alone, and one already past gives 0. The watch adds no descriptor, as its
// connections are wait sources themselves.
void AccessibilityWatch::prepare(std::vector<WaitFd>& /*fds*/, int& timeout_ms) {
    auto at_most = [&timeout_ms](long at) {
        if (at == 0) return;
        const long left = at - monotonic_ms();
        const int t = static_cast<int>(left < 0 ? 0 : left);
        if (timeout_ms < 0 || t < timeout_ms) timeout_ms = t;
    };
    if (m_spent || m_answered) timeout_ms = 0;
    at_most(m_deadline);
    at_most(m_retry_at);
    // While a ping is out its own limit counts, otherwise the time of the next ping.
    if (m_live) at_most(m_live_call != 0 ? m_live_due : m_live_next);
}

// A ping to the registry (the peer the bridge's waiting calls go to), through the bus's
// daemon: any answer, an error included, shows both are running.
void AccessibilityWatch::live_ask(long now) {
    // This overwrites the serial of an older ping still unanswered, which is then no longer timed,
    // though live_heard() still accepts its answer.
    m_live_call = m_live->call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.freedesktop.DBus.Peer", "Ping");
    m_live_due = now + kLiveLimitMs;
    m_live_next = now + kLiveEveryMs;
}

// A late answer still counts: the stopped bus answers every ping it was sent once it
// continues, and that is when it answers again.
void AccessibilityWatch::live_heard(const BusMessage& m) {
    // Serial 1 was the Hello, which says nothing of the registry, and 0 means the message replies
    // to nothing.
    if ((m.type != BusMessage::MethodReturn && m.type != BusMessage::Error) || m.reply_serial <= 1) return;
    if (m.reply_serial == m_live_call) m_live_call = 0;
    m_live_answering = true;
}

bool AccessibilityWatch::live_confirm() {
    // With no live connection yet there is nothing to deny, so the result is true; a connection
    // that has closed gives false.
    if (!m_live || !m_live->connected()) return m_live == nullptr;
    // A bus already known to be silent is not waited for again, so callers are not held up each
    // time until an answer arrives.
    if (!m_live_answering) return false;
    const long start = monotonic_ms();
    // A ping of its own, even with a periodic one under way: only an answer that comes
    // after this moment shows the bus answers now.
    live_ask(start);
    // live_heard() clears m_live_call on the answer to this very ping, which ends the loop below;
    // a late answer to an earlier ping leaves it equal to waited.
    const std::uint32_t waited = m_live_call;
    // The connection served here alone, for a bounded time.
    std::vector<WaitFd> fds;
    std::vector<pollfd> p;
    for (;;) {
        const long left = start + kConfirmLimitMs - monotonic_ms();
        if (left <= 0) break;
        fds.clear();
        int timeout = -1;
        m_live->prepare(fds, timeout);
        p.clear();
        for (const WaitFd& f : fds) p.push_back({f.fd, f.events, 0});
        // The wait is cut to the time that remains: with 70 ms left, both -1 and 500 become 70.
        if (timeout < 0 || timeout > left) timeout = static_cast<int>(left);
        ::poll(p.data(), p.size(), timeout);
        for (std::size_t i = 0; i < fds.size(); ++i) fds[i].revents = p[i].revents;
        m_live->dispatch(fds);
        if (m_live_call != waited || !m_live->connected()) break;
    }
    if (m_live_call == waited) live_lost();
    return m_live_answering && m_live->connected();
}

// The ping under way was not answered in time.
void AccessibilityWatch::live_lost() {
    m_live_call = 0;
    if (m_live_answering && !m_said_pause) {
        m_said_pause = true;
        std::fprintf(stderr, "vesk: screen-reader access pauses: the accessibility bus does not answer; "
                             "it resumes when the bus does\n");
    }
    m_live_answering = false;
}

void AccessibilityWatch::dispatch(std::vector<WaitFd>& /*fds*/) {
    m_spent.reset();
    const long now = monotonic_ms();
    if (m_live) {
        // The order matters: live_lost() clears m_live_call, so the next ping can go out in the
        // same turn if it is due. That is how a silent bus goes on being asked.
        if (m_live_call != 0 && now >= m_live_due) live_lost();
        if (m_live_call == 0 && now >= m_live_next) live_ask(now);
        return;
    }
    if (m_probe && m_answered) {
        // The connection that answered stays, to check that the bus goes on answering.
        m_live = std::move(m_probe);
        // Moving the pointer leaves the connection at the same address, so its registration with
        // the backend still holds.
        m_live->on_message = [this](const BusMessage& m) { live_heard(m); };
        m_live_next = now + kLiveEveryMs;
        m_bus_state = std::make_unique<AccessBusLiveness>(*this);
        m_answered = false;
        m_deadline = 0;
        // The bridge goes to the address that answered, and asks nobody else for one.
        setenv(kAddressVariable, m_address.c_str(), 1);
        m_enabled = true;
        // Called last, when the address is in the environment and m_live and m_bus_state are both
        // in place.
        if (m_on_enabled) m_on_enabled();
        return;
    }
    // A closed connection is tested before the deadline, so that the reason given is the closing
    // and not a missing answer.
    if (m_probe && !m_probe->connected()) check_failed("the accessibility bus closed the connection");
    else if (m_deadline != 0 && now >= m_deadline)
        check_failed(m_probe ? "the accessibility bus does not answer" : "org.a11y.Bus does not give the address");
    else if (m_retry_at != 0 && now >= m_retry_at) check_bus();
}

// Only the bus daemon speaks for the names, and only the accessibility bus's owner for
// its status: any other client of the session bus can send a signal of the same
// name, and the daemon relays it to every connection whose match it fits.
void AccessibilityWatch::handle(const BusMessage& m) {
    if (m_enabled) return;
    // Once access is wanted, two messages still matter: the reply with the address, and a change
    // of owner, which the next check depends on.
    if (m_wanted) {
        if (m_address_call != 0 && m.reply_serial == m_address_call && !m_owner.empty() && m.sender == m_owner) {
            m_address_call = 0;
            BusReader r(m.body, 0, m.big_endian);
            std::optional<std::string> address =
                m.type == BusMessage::MethodReturn && m.signature == "s" ? r.string() : std::nullopt;
            if (address && !address->empty()) try_address(*address);
            else check_failed("org.a11y.Bus gives no address");
        }
        if (m.type == BusMessage::Signal && m.member == "NameOwnerChanged" && m.sender == kDBus) {
            BusReader r(m.body, 0, m.big_endian);
            std::optional<std::string> name = r.string();
            // The old owner is read just to reach the new one behind it.
            r.string();
            std::optional<std::string> new_owner = r.string();
            if (name && *name == kA11yBus && new_owner) m_owner = *new_owner;
        }
        return;
    }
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
            // False or an unreadable value changes nothing; the watch goes on waiting for
            // PropertiesChanged.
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
        // An empty new owner means the name was given up: later signals then match no sender,
        // until a new owner appears and is asked afresh.
        m_owner = *new_owner;
        if (!m_owner.empty()) ask_enabled();
    } else if (m.member == "PropertiesChanged" && m.interface == kProperties && m.path == kA11yPath &&
               !m_owner.empty() && m.sender == m_owner) {
        if (is_enabled_in_properties_changed(m.body, m.big_endian).value_or(false)) set_enabled();
    }
}

}  // namespace vesk
