// A minimal client of the D-Bus session bus, enough to ask whether an assistive
// technology runs without loading any D-Bus library: it connects to the address in
// DBUS_SESSION_BUS_ADDRESS (unix path= or abstract=), authenticates as the user
// (EXTERNAL), sends method calls whose arguments are strings, and reads replies and
// signals as they arrive, from the program's own wait (it is a WaitSource). Nothing
// blocks the UI: the connect() is non-blocking and, when the bus's listen queue is
// full, retried from the wait until a deadline; what is sent is queued and written as
// the socket takes it (a bus that stops reading is left once the queue passes a
// bound); what arrives is read and handled a bounded amount per wake-up. Calls made
// before the bus has accepted the authentication go out once it has.
//
// Messages of either byte order are read (the bus relays each as its sender wrote
// it); a message it cannot read is skipped, never trusted.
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
    bool big_endian = false;      // the body's byte order
    bool no_reply_expected = false;
    std::string path, interface, member, sender, signature, error_name;
    std::string body;
};

// Reads a message body by its signature; every read fails (returns nullopt) past the
// end or on a type it does not expect, and the reader then stays failed.
class BusReader {
public:
    explicit BusReader(std::string_view body, std::size_t at = 0, bool big_endian = false)
        : m_data(body), m_at(at), m_big(big_endian) {}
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
    bool m_big = false;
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
// The whole length of the message that `data` starts with, from its fixed header: 0
// while fewer than 16 bytes are there, -1 when the header is no message's (a
// broken stream: neither byte order, another protocol version, lengths past the
// protocol's limit).
long message_length(std::string_view data);
// Decodes the first whole message in `data`; returns the bytes it used, 0 if the data
// holds no whole message yet, and -1 if it can never be taken (the stream is broken,
// or the message is longer than this client reads). A whole message whose header
// fields cannot be read is used up with its type Invalid: it is skipped.
long decode_message(std::string_view data, BusMessage& out);
// The longest message this client reads; longer ones are skipped unread.
constexpr std::size_t kMaxBusMessage = 1u << 20;

class SessionBus final : public WaitSource {
public:
    // Starts connecting and the authentication; null with `error` set if no entry of
    // the address can be connected to. A bus whose listen queue is full is tried again
    // from the wait until `connect_limit_ms` has passed, and then given up.
    static std::unique_ptr<SessionBus> connect(const char* address, std::string& error, int connect_limit_ms = 5000);
    ~SessionBus() override;
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Sends a method call; returns its serial (0 if the connection is gone).
    std::uint32_t call(std::string_view destination, std::string_view path, std::string_view interface,
                       std::string_view member, const std::vector<std::string>& string_args = {});
    // Every message read is handed here, in order. A method call to the program is
    // answered here: Peer.Ping with an empty return, everything else with an error.
    std::function<void(const BusMessage&)> on_message;
    // Runs once when the connection ends (refused, lost, or given up).
    std::function<void()> on_disconnect;
    // Connecting, authenticating or running: not given up.
    bool connected() const { return m_state != State::Closed; }
    // The bus accepted the authentication and the messages flow.
    bool running() const { return m_state == State::Running; }
    // Bytes queued and not yet taken by the socket.
    std::size_t queued() const { return m_out.size() - m_out_at; }

    void prepare(std::vector<WaitFd>& fds, int& timeout_ms) override;
    void dispatch(std::vector<WaitFd>& fds) override;

    // What one wake-up reads and handles at most; the rest waits for the next. Nothing
    // more is read while whole messages wait unhandled, so a flood stays in the socket.
    static constexpr std::size_t kReadPerWake = 32 * 1024;
    static constexpr int kMessagesPerWake = 256;
    // Queued output past this: the bus has stopped reading, and the connection ends.
    static constexpr std::size_t kMaxQueued = 1u << 20;

private:
    enum class State { Connecting, Authenticating, Running, Closed };
    SessionBus() = default;
    bool try_connect();  // false: no entry can be connected to any more
    void read_available();
    void handle_messages();
    bool take_auth_answer();  // false: refused, or still waiting
    void queue(std::string_view data);
    void write_queued();
    void disconnect();

    int m_fd = -1;
    State m_state = State::Connecting;
    std::vector<std::string> m_entries;  // the address's unix entries, tried in order
    long m_connect_deadline = 0;
    long m_retry_at = 0;
    std::string m_pending;  // calls made before the authentication was accepted
    std::uint32_t m_serial = 0;
    std::string m_out;      // written from m_out_at on
    std::size_t m_out_at = 0;
    std::string m_in;       // read from m_in_at on
    std::size_t m_in_at = 0;
    std::size_t m_skip = 0;  // bytes of an over-long message still to be dropped
    bool m_backlog = false;  // whole messages wait in m_in for the next wake-up
};

}  // namespace vesk
