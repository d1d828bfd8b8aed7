/*
 * Speaks the client side of D-Bus over a non-blocking Unix socket: it encodes method calls,
 * decodes what comes back and hands replies and signals to on_message. A connection goes from
 * Connecting through Authenticating to Running, and can end in Closed from each of them. Calls
 * made before Running wait in m_pending, bytes ready for the socket wait in m_out, and input
 * gathers in m_in until a whole message is there. The owner's wait loop calls prepare() for the
 * descriptor and the timeout, then dispatch(), which reads and handles a bounded amount per turn.
 */
#include "platform/session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/posix/monotonic_clock.h"

namespace vesk {

namespace {

enum HeaderField : std::uint8_t { kPath = 1, kInterface = 2, kMember = 3, kErrorName = 4, kReplySerial = 5,
                                  kDestination = 6, kSender = 7, kSignature = 8 };

// Alignment is counted from the start of m_out. A message body can therefore be built in a Writer
// of its own, provided that it is appended at a multiple of 8.
class Writer {
public:
    void align(std::size_t n) {
        while (m_out.size() % n) m_out.push_back('\0');
    }
    void byte(std::uint8_t b) { m_out.push_back(static_cast<char>(b)); }
    // Lowest byte first, in agreement with the 'l' that both encoders put at the start of a
    // message.
    void u32(std::uint32_t v) {
        align(4);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Fills in a length that was not known when its place was written; those four bytes must
    // already exist.
    void put_u32_at(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m_out[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    // The length leaves out the closing zero byte: "abc" is written as 3, the three letters and a
    // zero, 8 bytes in all.
    void string(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        m_out.append(s);
        byte(0);
    }
    // Unlike a string, a signature has a one-byte length and no alignment, so it can hold at most
    // 255 characters.
    void signature(std::string_view s) {
        byte(static_cast<std::uint8_t>(s.size()));
        m_out.append(s);
        byte(0);
    }
    // A header field is a code followed by a variant, and starts at a multiple of 8. An object
    // path, type 'o', is laid out like a string and differs in its signature alone.
    void field(HeaderField code, char type, std::string_view value) {
        align(8);
        byte(code);
        signature(std::string_view(&type, 1));
        if (type == 'g') signature(value);
        else string(value);
    }
    std::string& out() { return m_out; }

private:
    std::string m_out;
};

// The caller makes sure that four bytes are there. The bytes 01 00 00 00 give 1 in little-endian
// order and 16777216 in big-endian order.
std::uint32_t read_u32(std::string_view d, std::size_t at, bool big_endian = false) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t k = big_endian ? static_cast<std::size_t>(i) : static_cast<std::size_t>(3 - i);
        v = (v << 8) | static_cast<unsigned char>(d[at + k]);
    }
    return v;
}

// The protocol's own limit on a message.
constexpr std::size_t kProtocolMaxMessage = std::size_t{1} << 27;

// A value of an address ("unix:path=/tmp/x,guid=..."), with its %XX escapes undone.
std::string unescape(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 2 < v.size()) {
            // "%2F" becomes "/". stoi throws when no hex digit is found, and unix_address() then
            // rejects the entry.
            out.push_back(static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(v[i]);
        }
    }
    return out;
}

// The socket address of a "unix:" entry; false for any other kind of entry.
bool unix_address(std::string_view entry, sockaddr_un& sa, socklen_t& len) {
    if (entry.substr(0, 5) != "unix:") return false;
    entry.remove_prefix(5);
    std::string path;
    bool abstract = false;
    while (!entry.empty()) {
        const std::size_t comma = entry.find(',');
        const std::string_view kv = entry.substr(0, comma);
        entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
        const std::size_t eq = kv.find('=');
        // Parts without "=" are passed over, and other keys, such as guid, are read and ignored.
        if (eq == std::string_view::npos) continue;
        const std::string_view key = kv.substr(0, eq);
        if (key == "path" || key == "abstract") {
            try {
                path = unescape(kv.substr(eq + 1));
            } catch (...) {
                return false;
            }
            abstract = key == "abstract";
        }
    }
    sa = sockaddr_un{};
    sa.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte, already there from clearing sa, and its extent is
    // given by len alone. A file path is counted with its closing zero instead, so for "/tmp/x"
    // both kinds add 7 to the offset of sun_path.
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof(sa.sun_path)) return false;
    std::memcpy(sa.sun_path + offset, path.data(), path.size());
    len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return true;
}

}  // namespace

// Reading.

bool BusReader::align(int n) {
    // Rounds up to the next multiple of n: from 13 with n of 8, (13 + 7) / 8 * 8 is 16. Once m_ok
    // is false it stays so, and later aligned reads fail too.
    const std::size_t to = (m_at + static_cast<std::size_t>(n) - 1) / static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    if (!m_ok || to > m_data.size()) return m_ok = false;
    m_at = to;
    return true;
}

std::optional<std::uint32_t> BusReader::uint32() {
    if (!align(4) || m_at + 4 > m_data.size()) {
        m_ok = false;
        return std::nullopt;
    }
    const std::uint32_t v = read_u32(m_data, m_at, m_big);
    m_at += 4;
    return v;
}

std::optional<std::uint8_t> BusReader::byte() {
    if (!m_ok || m_at >= m_data.size()) {
        m_ok = false;
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(m_data[m_at++]);
}

std::optional<bool> BusReader::boolean() {
    std::optional<std::uint32_t> v = uint32();
    // The wire format gives a boolean four bytes, of which 0 and 1 are the valid values.
    if (!v || *v > 1) {
        m_ok = false;
        return std::nullopt;
    }
    return *v == 1;
}

std::optional<std::string> BusReader::string() {
    std::optional<std::uint32_t> len = uint32();
    // The length is compared with what remains before it is added to m_at, so a huge value cannot
    // wrap round. The tests run in this order so that the closing zero is looked up inside the
    // data.
    if (!len || *len > m_data.size() - m_at || m_data.size() - m_at - *len < 1 || m_data[m_at + *len] != '\0') {
        m_ok = false;
        return std::nullopt;
    }
    std::string s(m_data.substr(m_at, *len));
    m_at += *len + 1;
    return s;
}

std::optional<std::string> BusReader::signature() {
    if (!m_ok || m_at >= m_data.size()) {
        m_ok = false;
        return std::nullopt;
    }
    const std::size_t len = static_cast<unsigned char>(m_data[m_at]);
    // The 2 stands for the length byte and the closing zero.
    if (len + 2 > m_data.size() - m_at || m_data[m_at + 1 + len] != '\0') {
        m_ok = false;
        return std::nullopt;
    }
    std::string s(m_data.substr(m_at + 1, len));
    m_at += len + 2;
    return s;
}

std::optional<bool> BusReader::variant_boolean() {
    std::optional<std::string> sig = signature();
    if (!sig || *sig != "b") {
        m_ok = false;
        return std::nullopt;
    }
    return boolean();
}

// Steps over one value of a basic type, by its size and alignment. A container, whose signature is
// longer than one character, makes the reader fail, as its extent is not worked out here.
bool BusReader::skip_variant() {
    std::optional<std::string> sig = signature();
    if (!sig || sig->size() != 1) return m_ok = false;
    switch ((*sig)[0]) {
    case 'y': return align(1) && m_at < m_data.size() && (++m_at, true);
    case 'b':
    case 'u':
    case 'i': return uint32().has_value();
    case 'n':
    case 'q':
        if (!align(2) || m_at + 2 > m_data.size()) return m_ok = false;
        m_at += 2;
        return true;
    case 'x':
    case 't':
    case 'd':
        if (!align(8) || m_at + 8 > m_data.size()) return m_ok = false;
        m_at += 8;
        return true;
    case 's':
    case 'o': return string().has_value();
    case 'g': return signature().has_value();
    default: return m_ok = false;
    }
}

std::optional<std::uint32_t> BusReader::array_start(int element_align) {
    std::optional<std::uint32_t> len = uint32();
    // The padding before the first element is not part of the length, so the reader is aligned
    // first and the length then compared with what is left. This also holds for an empty array.
    if (!len || !align(element_align) || *len > m_data.size() - m_at) {
        m_ok = false;
        return std::nullopt;
    }
    return len;
}

std::string encode_method_call(std::uint32_t serial, std::string_view destination, std::string_view path,
                               std::string_view interface, std::string_view member,
                               const std::vector<std::string>& string_args) {
    // The body is built first because its size stands in the header, ahead of the fields.
    Writer body;
    for (const std::string& a : string_args) body.string(a);
    Writer w;
    w.byte('l');
    w.byte(BusMessage::MethodCall);
    w.byte(0);
    w.byte(1);
    w.u32(static_cast<std::uint32_t>(body.out().size()));
    w.u32(serial);
    const std::size_t fields_length_at = w.out().size();
    // A placeholder, filled in below when the fields have been written. The padding after the last
    // field is not counted in it.
    w.u32(0);
    const std::size_t fields_start = w.out().size();
    w.field(kPath, 'o', path);
    if (!interface.empty()) w.field(kInterface, 's', interface);
    w.field(kMember, 's', member);
    if (!destination.empty()) w.field(kDestination, 's', destination);
    // One 's' per argument: two arguments give the signature "ss".
    if (!string_args.empty()) w.field(kSignature, 'g', std::string(string_args.size(), 's'));
    w.put_u32_at(fields_length_at, static_cast<std::uint32_t>(w.out().size() - fields_start));
    w.align(8);
    w.out() += body.out();
    return std::move(w.out());
}

std::string encode_reply(std::uint32_t serial, std::uint32_t call_serial, std::string_view destination,
                         std::string_view error_name) {
    Writer w;
    w.byte('l');
    w.byte(error_name.empty() ? BusMessage::MethodReturn : BusMessage::Error);
    w.byte(1);  // no reply expected
    w.byte(1);
    w.u32(0);
    w.u32(serial);
    const std::size_t fields_length_at = w.out().size();
    w.u32(0);
    const std::size_t fields_start = w.out().size();
    // The reply serial is a number, and field() writes text values, so this one is put together by
    // hand.
    w.align(8);
    w.byte(kReplySerial);
    w.signature("u");
    w.u32(call_serial);
    if (!destination.empty()) w.field(kDestination, 's', destination);
    if (!error_name.empty()) w.field(kErrorName, 's', error_name);
    w.put_u32_at(fields_length_at, static_cast<std::uint32_t>(w.out().size() - fields_start));
    w.align(8);
    return std::move(w.out());
}

long message_length(std::string_view data) {
    // The fixed part is 16 bytes, the last four being the length of the fields. Here 0 asks for
    // more data and -1 means that the stream cannot be followed further.
    if (data.size() < 16) return 0;
    if ((data[0] != 'l' && data[0] != 'B') || data[3] != 1) return -1;
    const bool big = data[0] == 'B';
    const std::size_t body_length = read_u32(data, 4, big);
    const std::size_t fields_length = read_u32(data, 12, big);
    // The header is padded to a multiple of 8 before the body: 50 bytes of fields and a body of 20
    // give (16 + 50 + 7) / 8 * 8 = 72, and 92 in total.
    const std::size_t total = (16 + fields_length + 7) / 8 * 8 + body_length;
    if (body_length > kProtocolMaxMessage || fields_length > kProtocolMaxMessage || total > kProtocolMaxMessage) return -1;
    return static_cast<long>(total);
}

long decode_message(std::string_view data, BusMessage& out) {
    const long length = message_length(data);
    if (length <= 0) return length;
    const std::size_t total = static_cast<std::size_t>(length);
    if (total > kMaxBusMessage) return -1;
    if (data.size() < total) return 0;
    const bool big = data[0] == 'B';
    const std::size_t body_length = read_u32(data, 4, big);
    const std::size_t fields_end = 16 + read_u32(data, 12, big);
    // Counted back from the end, this includes the header's padding, which fields_end does not.
    const std::size_t header_end = total - body_length;
    // The message is gathered in m and moved to out at the end, so the caller never sees a
    // half-read header.
    out = BusMessage{};
    const auto type = static_cast<unsigned char>(data[1]);
    BusMessage m;
    m.big_endian = big;
    m.no_reply_expected = (static_cast<unsigned char>(data[2]) & 1) != 0;
    m.serial = read_u32(data, 8, big);
    // The view starts with the message and not with the fields, as alignment counts from the
    // message's first byte. It ends at fields_end, so a field cannot run on into the body.
    BusReader r(data.substr(0, fields_end), 16, big);
    bool readable = type >= BusMessage::MethodCall && type <= BusMessage::Signal;
    while (readable && r.ok() && r.offset() < fields_end) {
        if (!r.align(8) || r.offset() >= fields_end) break;
        const std::optional<std::uint8_t> code = r.byte();
        const std::optional<std::string> sig = r.signature();
        if (!code || !sig) {
            readable = false;
        } else if (*sig == "s" || *sig == "o") {
            std::optional<std::string> v = r.string();
            if (!v) {
                readable = false;
            } else {
                switch (*code) {
                case kPath: m.path = std::move(*v); break;
                case kInterface: m.interface = std::move(*v); break;
                case kMember: m.member = std::move(*v); break;
                case kErrorName: m.error_name = std::move(*v); break;
                case kSender: m.sender = std::move(*v); break;
                default: break;
                }
            }
        } else if (*sig == "u") {
            std::optional<std::uint32_t> v = r.uint32();
            if (!v) readable = false;
            else if (*code == kReplySerial) m.reply_serial = *v;
        } else if (*sig == "g") {
            std::optional<std::string> v = r.signature();
            if (!v) readable = false;
            else if (*code == kSignature) m.signature = std::move(*v);
        } else {
            readable = false;  // a field of a type this client never needs
        }
    }
    // A message whose length was sound and whose header is not is used up unread.
    if (!readable || !r.ok()) return static_cast<long>(total);
    m.type = static_cast<BusMessage::Type>(type);
    m.body = std::string(data.substr(header_end, body_length));
    out = std::move(m);
    return static_cast<long>(total);
}

// The connection.

std::unique_ptr<SessionBus> SessionBus::connect(const char* address, std::string& error, int connect_limit_ms) {
    if (address == nullptr || *address == '\0') {
        error = "no session bus address";
        return nullptr;
    }
    // An address can list several entries parted by ";"; they are tried in the order given.
    std::unique_ptr<SessionBus> bus(new SessionBus());
    std::string_view all(address);
    while (!all.empty()) {
        const std::size_t semi = all.find(';');
        bus->m_entries.emplace_back(all.substr(0, semi));
        all = semi == std::string_view::npos ? std::string_view() : all.substr(semi + 1);
    }
    bus->m_connect_deadline = monotonic_ms() + connect_limit_ms;
    if (!bus->try_connect()) {
        // try_connect() restores errno after its close call, so a shortage of descriptors can
        // still be told apart here.
        error = errno == EMFILE || errno == ENFILE ? "no free file descriptor for the session bus"
                                                   : "cannot connect to the session bus";
        return nullptr;
    }
    // The EXTERNAL method takes the user id as the hex form of its decimal digits: 1000 is sent as
    // 31303030.
    const std::string uid = std::to_string(::getuid());
    std::string hex;
    for (unsigned char c : uid) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    bus->queue(std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n");
    // Not sent yet: it waits in m_pending until the login is accepted. As the first call it asks
    // for the connection's own name, which the daemon requires before other calls.
    bus->call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
    return bus;
}

// One non-blocking attempt over the entries. A full listen queue (EAGAIN) leaves the
// bus Connecting with a retry due; an entry that refuses outright is dropped.
bool SessionBus::try_connect() {
    bool busy = false;
    // i moves on just for a busy entry; after an erase the next entry already stands at i.
    for (std::size_t i = 0; i < m_entries.size();) {
        sockaddr_un sa{};
        socklen_t len = 0;
        if (!unix_address(m_entries[i], sa, len)) {
            m_entries.erase(m_entries.begin() + static_cast<long>(i));
            continue;
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), len) == 0 || errno == EINPROGRESS) {
            m_fd = fd;
            m_state = State::Authenticating;
            return true;
        }
        // Saved because close can change errno, which both the test below and connect() rely on.
        const int why = errno;
        ::close(fd);
        if (why == EAGAIN || why == EINTR) {
            busy = true;
            ++i;
        } else {
            m_entries.erase(m_entries.begin() + static_cast<long>(i));
        }
        errno = why;
    }
    // With no busy entry left there is nothing to retry; with one, attempts go on until the
    // deadline.
    if (!busy || monotonic_ms() >= m_connect_deadline) return false;
    m_retry_at = monotonic_ms() + 50;
    return true;
}

void SessionBus::queue(std::string_view data) {
    if (m_state == State::Closed) return;
    if (m_out_at > 0 && m_out_at == m_out.size()) {
        m_out.clear();
        m_out_at = 0;
    }
    m_out.append(data);
    // A peer that stops reading must not make the buffer grow without end, so past the limit the
    // connection is given up.
    if (queued() > kMaxQueued) {
        disconnect();
        return;
    }
    // While Connecting there is no socket yet; dispatch() writes what was queued once an attempt
    // succeeds.
    if (m_state != State::Connecting) write_queued();
}

void SessionBus::write_queued() {
    while (m_fd >= 0 && m_state != State::Connecting && m_out_at < m_out.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the program. A partial send just moves m_out_at forward.
        const ssize_t n = ::send(m_fd, m_out.data() + m_out_at, m_out.size() - m_out_at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_out_at += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == ENOTCONN)) {
            break;  // the rest goes when the socket can take it
        } else {
            disconnect();
            return;
        }
    }
    if (m_out_at == m_out.size()) {
        m_out.clear();
        m_out_at = 0;
    } else if (m_out_at > kMaxQueued / 2) {
        m_out.erase(0, m_out_at);
        m_out_at = 0;
    }
}

// The answer to AUTH: "OK <guid>" lets the messages begin; anything else ends the connection.
bool SessionBus::take_auth_answer() {
    const std::size_t end = m_in.find("\r\n", m_in_at);
    if (end == std::string::npos) {
        // An answer line that has not ended after 512 bytes is taken as a failure.
        if (m_in.size() - m_in_at > 512) disconnect();
        return false;
    }
    const bool ok = m_in.compare(m_in_at, 3, "OK ") == 0;
    // What follows the line stays in m_in, where handle_messages() reads it as messages.
    m_in_at = end + 2;
    if (!ok) {
        disconnect();
        return false;
    }
    m_state = State::Running;
    // Taken out first, because queue() can disconnect, which clears m_pending. BEGIN has to go
    // ahead of the held calls, since it ends the login phase.
    const std::string pending = std::move(m_pending);
    m_pending.clear();
    queue("BEGIN\r\n");
    queue(pending);
    return m_fd >= 0;
}

SessionBus::~SessionBus() {
    // An owner that is destroying the bus is not called back.
    on_disconnect = nullptr;
    disconnect();
}

void SessionBus::disconnect() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // on_disconnect runs on the change to Closed, so a repeated call stays silent. It comes last,
    // when the buffers are empty and the state is already Closed.
    const bool was_open = m_state != State::Closed;
    m_state = State::Closed;
    m_in.clear();
    m_in_at = 0;
    m_out.clear();
    m_out_at = 0;
    m_pending.clear();
    m_backlog = false;
    if (was_open && on_disconnect) on_disconnect();
}

std::uint32_t SessionBus::call(std::string_view destination, std::string_view path, std::string_view interface,
                               std::string_view member, const std::vector<std::string>& string_args) {
    // 0 means that the call was not made, so callers can also keep 0 for no call under way.
    if (m_state == State::Closed) return 0;
    const std::uint32_t serial = ++m_serial;
    const std::string msg = encode_method_call(serial, destination, path, interface, member, string_args);
    if (m_state != State::Running) {
        m_pending += msg;
        return serial;
    }
    queue(msg);
    return m_state == State::Closed ? 0 : serial;
}

void SessionBus::prepare(std::vector<WaitFd>& fds, int& timeout_ms) {
    auto at_most = [&timeout_ms](long ms) {
        const int t = static_cast<int>(ms < 0 ? 0 : ms);
        if (timeout_ms < 0 || t < timeout_ms) timeout_ms = t;
    };
    if (m_state == State::Connecting) {
        at_most(m_retry_at - monotonic_ms());
        return;
    }
    if (m_fd < 0) return;
    // With a backlog to handle, the socket waits: the next turn comes at once anyway.
    const short in = m_backlog ? 0 : POLLIN;
    // POLLOUT is asked for just while bytes wait; a socket with room would otherwise wake the loop
    // at once, again and again.
    fds.push_back({m_fd, static_cast<short>(in | (queued() > 0 ? POLLOUT : 0)), 0});
    if (m_backlog) at_most(0);
}

void SessionBus::dispatch(std::vector<WaitFd>& fds) {
    if (m_state == State::Connecting) {
        // Each attempt waits for its retry time; when try_connect() gives up, the bus closes and
        // its owner hears of it.
        if (monotonic_ms() >= m_retry_at && !try_connect()) disconnect();
        if (m_state == State::Authenticating) write_queued();
        return;
    }
    short revents = 0;
    for (const WaitFd& f : fds)
        if (f.fd == m_fd && m_fd >= 0) revents = f.revents;
    if (revents & POLLOUT) write_queued();
    // A backlog goes before new input, so m_in does not grow while whole messages wait in it. A
    // hang-up or an error also leads to a read, which reports what happened.
    if (m_fd >= 0 && m_backlog) handle_messages();
    else if (m_fd >= 0 && (revents & (POLLIN | POLLHUP | POLLERR))) read_available();
}

void SessionBus::read_available() {
    char buf[4096];
    std::size_t taken = 0;
    // The limit is tested before each read, so it can be passed by less than one buffer. What
    // stays in the socket wakes the next poll.
    while (taken < kReadPerWake) {
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            const std::size_t got = static_cast<std::size_t>(n);
            taken += got;
            // What is left of an over-long message goes unread.
            const std::size_t drop = std::min(m_skip, got);
            // With m_skip at 1000 and 4096 bytes read, the first 1000 are dropped, m_skip becomes
            // 0 and 3096 go into m_in.
            m_skip -= drop;
            m_in.append(buf + drop, got - drop);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 bytes means that the other end has closed the stream.
        if (n == 0 || errno != EAGAIN) {
            disconnect();
            return;
        }
        break;
    }
    // The same read can bring messages right behind the login answer, so control goes on to handle
    // them.
    if (m_state == State::Authenticating && !take_auth_answer()) return;
    handle_messages();
}

void SessionBus::handle_messages() {
    m_backlog = false;
    int handled = 0;
    // m_fd is tested each time round because a reply or on_message can close the connection, which
    // empties m_in.
    while (m_fd >= 0 && m_in_at < m_in.size()) {
        // A flood of messages is split over several turns, so the program's other wait sources get
        // theirs; prepare() then asks for a zero timeout.
        if (handled == kMessagesPerWake) {
            m_backlog = true;
            break;
        }
        const std::string_view rest = std::string_view(m_in).substr(m_in_at);
        const long length = message_length(rest);
        if (length < 0) {
            disconnect();
            return;
        }
        if (length == 0) break;
        if (static_cast<std::size_t>(length) > kMaxBusMessage) {
            // Too long to be anything this client asked for: dropped as it arrives.
            const std::size_t here = std::min(rest.size(), static_cast<std::size_t>(length));
            // If 300 bytes were the full length and 100 had arrived, 200 would be left for
            // read_available() to drop. The stream stays in step, as the next message starts right
            // after them.
            m_skip = static_cast<std::size_t>(length) - here;
            m_in_at += here;
            ++handled;
            continue;
        }
        BusMessage m;
        const long used = decode_message(rest, m);
        if (used < 0) {
            disconnect();
            return;
        }
        if (used == 0) break;
        // Moved before on_message runs: a disconnect in there sets m_in_at to 0, and adding to it
        // afterwards would spoil that.
        m_in_at += static_cast<std::size_t>(used);
        ++handled;
        if (m.type == BusMessage::Invalid) continue;
        if (m.type == BusMessage::MethodCall) {
            if (m.no_reply_expected) continue;
            const bool ping = m.interface == "org.freedesktop.DBus.Peer" && m.member == "Ping";
            // Calls from others get an answer, so the caller need not wait for its time limit: an
            // empty return for a ping, an error for the rest. The reply takes its serial from the
            // same counter as call().
            queue(encode_reply(++m_serial, m.serial, m.sender, ping ? "" : "org.freedesktop.DBus.Error.UnknownMethod"));
            continue;
        }
        if (on_message) on_message(m);
    }
    // disconnect() has already emptied the buffer.
    if (m_fd < 0) return;
    // Taken bytes leave the buffer in one move, once they are most of it.
    if (m_in_at == m_in.size()) {
        m_in.clear();
        m_in_at = 0;
    } else if (m_in_at > m_in.size() / 2) {
        m_in.erase(0, m_in_at);
        m_in_at = 0;
    }
}

}  // namespace vesk
