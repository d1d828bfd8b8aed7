// A minimal client of the D-Bus session bus, enough to ask whether an assistive
// technology runs without loading any D-Bus library: it connects to the address in
// DBUS_SESSION_BUS_ADDRESS (unix path= or abstract=), authenticates as the user
// (EXTERNAL), sends method calls whose arguments are strings, and reads replies and
// signals as they arrive, from the program's own wait (it is a WaitSource): nothing
// but the connect() itself happens before the wait, and it never blocks the UI. Calls
// made before the bus has accepted the authentication go out once it has.
//
// Messages are little-endian; a message it cannot read is skipped, never trusted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace vesk {

struct BusMessage {
    enum Type : std::uint8_t { Invalid = 0, MethodCall = 1, MethodReturn = 2, Error = 3, Signal = 4 };
    Type type = Invalid;
    std::uint32_t serial = 0;
    std::uint32_t reply_serial = 0;
    std::string path, interface, member, sender, signature;
    std::string body;
};

// Reads a message body by its signature; every read fails (returns nullopt) past the
// end or on a type it does not expect, and the reader then stays failed.
class BusReader {
public:
    explicit BusReader(std::string_view body, std::size_t at = 0) : m_data(body), m_at(at) {}
    std::optional<std::uint8_t> byte();
    std::optional<bool> boolean();
    std::optional<std::string> string();
    std::optional<std::string> signature();
    std::optional<std::uint32_t> uint32();
    // A variant holding a boolean: nullopt if it holds anything else.
    std::optional<bool> variant_boolean();
    // Skips a variant of a basic type or a string; false if it cannot.
    bool skip_variant();
    // An array's byte length; the elements follow after alignment to `element_align`.
    std::optional<std::uint32_t> array_start(int element_align);
    bool align(int n);
    std::size_t offset() const { return m_at; }
    bool ok() const { return m_ok; }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Encodes one message: the header's fields, then the string arguments.
std::string encode_method_call(std::uint32_t serial, std::string_view destination, std::string_view path,
                               std::string_view interface, std::string_view member,
                               const std::vector<std::string>& string_args);
// A reply to `call_serial` of `destination`: an empty return, or an error when
// `error_name` is set.
std::string encode_reply(std::uint32_t serial, std::uint32_t call_serial, std::string_view destination,
                         std::string_view error_name = {});
// Decodes the first whole message in `data`; returns the bytes it used, 0 if the data
// holds no whole message yet, and -1 if it can never be one (the stream is broken).
long decode_message(std::string_view data, BusMessage& out);

class SessionBus final : public WaitSource {
public:
    // Connects and starts the authentication; null with `error` set if it cannot connect.
    static std::unique_ptr<SessionBus> connect(const char* address, std::string& error);
    ~SessionBus() override;
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Sends a method call; returns its serial (0 if the connection is gone).
    std::uint32_t call(std::string_view destination, std::string_view path, std::string_view interface,
                       std::string_view member, const std::vector<std::string>& string_args = {});
    // Every message read is handed here, in order. A method call to the program is
    // answered here: Peer.Ping with an empty return, everything else with an error.
    std::function<void(const BusMessage&)> on_message;
    bool connected() const { return m_fd >= 0; }

    void prepare(std::vector<WaitFd>& fds, int& timeout_ms) override;
    void dispatch(std::vector<WaitFd>& fds) override;

private:
    explicit SessionBus(int fd) : m_fd(fd) {}
    void read_available();
    bool take_auth_answer();  // false: refused, or still waiting
    bool send(std::string_view data);
    void disconnect();

    int m_fd = -1;
    bool m_authenticated = false;
    std::string m_pending;  // calls made before the authentication was accepted
    std::uint32_t m_serial = 0;
    std::string m_in;
};

}  // namespace vesk
