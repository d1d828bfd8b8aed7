// Whether an assistive technology wants the program's accessible tree, asked of the
// session bus without loading any library: first whether the accessibility bus
// (org.a11y.Bus) has an owner, and only then whether its IsEnabled property is on.
// Only the owner's answers and signals count, and only the bus daemon's word on who
// the owner is.
// It keeps listening, so that a screen reader started later (which starts that bus
// and turns the property on) is heard.
//
// Before `on_enabled` runs (once), the accessibility bus itself must answer: its
// address is taken from AT_SPI_BUS_ADDRESS, else asked of org.a11y.Bus (GetAddress),
// and the program's own client connects there and waits for the answer to its Hello,
// each step with a deadline. The address that answered is then put in
// AT_SPI_BUS_ADDRESS, so that the bridge the module starts goes straight to it and
// asks nobody else. A bus that does not answer in time is tried again later.
// Everything runs from the program's wait (the watch and both buses are WaitSources),
// so the UI never waits on either bus.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/accessibility.h"
#include "platform/session_bus.h"

namespace vesk {

class AccessibilityWatch final : public WaitSource {
public:
    // Null if there is no session bus to ask (nothing to do then, for the whole run).
    static std::unique_ptr<AccessibilityWatch> start(Backend& backend, std::function<void()> on_enabled,
                                                     std::string& error);
    ~AccessibilityWatch();
    AccessibilityWatch(const AccessibilityWatch&) = delete;
    AccessibilityWatch& operator=(const AccessibilityWatch&) = delete;

    // The messages of the bus, one by one (public for the tests).
    void handle(const BusMessage& m);
    // Wanted by an assistive technology (IsEnabled), whether or not its bus answered yet.
    bool enabled() const { return m_wanted; }
    // The accessibility bus answered and `on_enabled` has run.
    bool bus_answered() const { return m_enabled; }
    // From then on, whether it still answers: the connection that answered stays open
    // and asks the registry for a ping every few seconds, each with a deadline (null
    // before, and where the watch has no bus).
    AccessBusState* bus_state() { return m_bus_state.get(); }

    AccessibilityWatch(Backend* backend, std::unique_ptr<SessionBus> bus, std::function<void()> on_enabled);

    void prepare(std::vector<WaitFd>& fds, int& timeout_ms) override;
    void dispatch(std::vector<WaitFd>& fds) override;

    // How long each step of the check may take, and when a failed check is tried again.
    static constexpr long kStepLimitMs = 3000;
    static constexpr long kRetryMs = 30000;
    // The bus's liveness: asked this often, each answer due within the limit; and asked
    // again before each key event is handed to the bridge (the bus can stop at any
    // moment, and the bridge would wait on it), which waits at most the last.
    static constexpr long kLiveEveryMs = 3000;
    static constexpr long kLiveLimitMs = 500;
    static constexpr int kConfirmLimitMs = 100;

private:
    void ask_enabled();
    void set_enabled();
    void check_bus();
    void try_address(const std::string& address);
    void check_failed(const char* why);
    void live_ask(long now);
    void live_heard(const BusMessage& m);
    bool live_confirm();
    void live_lost();
    friend class AccessBusLiveness;

    bool m_wanted = false;
    std::uint32_t m_address_call = 0;
    long m_deadline = 0;      // of the step under way; 0: none
    long m_retry_at = 0;      // of the next check; 0: none
    std::string m_address;    // the one being tried
    std::unique_ptr<SessionBus> m_probe;
    std::unique_ptr<SessionBus> m_spent;  // a probe to free outside its own dispatch
    bool m_answered = false;  // the probe's Hello came back
    bool m_said_failure = false;

    Backend* m_backend;
    std::unique_ptr<SessionBus> m_bus;
    std::function<void()> m_on_enabled;
    std::uint32_t m_owner_call = 0;
    std::string m_owner;  // the accessibility bus's owner (a unique name), once known
    std::uint32_t m_get_call = 0;
    bool m_enabled = false;

    std::unique_ptr<AccessBusState> m_bus_state;
    std::unique_ptr<SessionBus> m_live;  // the connection that answered, kept for the checks
    std::uint32_t m_live_call = 0;       // the ping under way; 0: none
    long m_live_due = 0;                 // its deadline
    long m_live_next = 0;                // when the next ping goes
    bool m_live_answering = true;
    bool m_said_pause = false;
};

// The body of a PropertiesChanged signal of org.a11y.Status: IsEnabled's new value,
// if the signal carries it.
std::optional<bool> is_enabled_in_properties_changed(std::string_view body, bool big_endian = false);

}  // namespace vesk
