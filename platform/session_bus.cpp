/*
 * Speaks the D-Bus wire protocol over a Unix socket: it encodes calls whose arguments are strings,
 * decodes incoming messages and hands them to on_message. SessionBus::connect opens the socket,
 * sends the authentication line and leaves Hello in m_pending; once read_available has the answer,
 * BEGIN and the queue go out. From then on a poll loop drives the connection through prepare and
 * dispatch, while m_in gathers bytes until a whole message is there. A failed send or a malformed
 * message closes the socket and leaves m_fd at -1, which later calls test.
 */
#include "platform/session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace vesk {

namespace {

constexpr std::size_t kMaxMessage = 1u << 20;  // far above anything this client asks for

enum HeaderField : std::uint8_t { kPath = 1, kInterface = 2, kMember = 3, kErrorName = 4, kReplySerial = 5,
                                  kDestination = 6, kSender = 7, kSignature = 8 };

// Builds a message in D-Bus marshalling, little-endian. Alignment counts from the start of m_out,
// so a Writer has to begin at a message start or at another 8-byte boundary of the message.
class Writer {
public:
    void align(std::size_t n) {
        while (m_out.size() % n) m_out.push_back('\0');
    }
    void byte(std::uint8_t b) { m_out.push_back(static_cast<char>(b)); }
    void u32(std::uint32_t v) {
        align(4);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Overwrites four bytes that are already there, for a length known only after what it measures
    // has been written.
    void put_u32_at(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m_out[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    // The length leaves out the closing NUL, so "ab" takes 4 + 2 + 1 bytes after alignment.
    void string(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        m_out.append(s);
        byte(0);
    }
    // Unlike a string, a signature has a one-byte length and so needs no alignment.
    void signature(std::string_view s) {
        byte(static_cast<std::uint8_t>(s.size()));
        m_out.append(s);
        byte(0);
    }
    // A header field is a struct of a code and a variant, hence the 8-byte boundary. It handles
    // the types 's', 'o' and 'g'; a number such as the reply serial has to be written by hand.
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

// The caller must have checked that four bytes exist at this offset. The cast to unsigned char
// keeps bytes from 0x80 up from being sign-extended into the higher ones.
std::uint32_t read_u32(std::string_view d, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<std::size_t>(i)]);
    return v;
}

// Deadlines use this clock because setting the system time does not move it.
long monotonic_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

// The deadline is absolute: when a signal interrupts poll, the next round waits only for the time
// left, so repeated signals cannot stretch the wait.
bool wait_fd(int fd, short events, long deadline) {
    for (;;) {
        const long left = deadline - monotonic_ms();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r > 0) return (p.revents & events) != 0;
        if (r == 0) return false;
    }
}

bool send_all(int fd, std::string_view data, long deadline) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // program. MSG_DONTWAIT keeps the waiting in wait_fd, where the deadline applies.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!wait_fd(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// A value of an address ("unix:path=/tmp/x,guid=..."), with its %XX escapes undone.
std::string unescape(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 2 < v.size()) {
            // "%20" becomes the character 32. std::stoi throws when it finds no hex digit, and
            // connect_unix catches that and rejects the address.
            out.push_back(static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(v[i]);
        }
    }
    return out;
}

// Returns a connected descriptor that the caller owns, or -1 so that the next address can be
// tried. Keys other than path and abstract, such as guid, are skipped.
int connect_unix(std::string_view entry) {
    if (entry.substr(0, 5) != "unix:") return -1;
    entry.remove_prefix(5);
    std::string path;
    bool abstract = false;
    while (!entry.empty()) {
        const std::size_t comma = entry.find(',');
        const std::string_view kv = entry.substr(0, comma);
        entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
        const std::size_t eq = kv.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = kv.substr(0, eq);
        if (key == "path" || key == "abstract") {
            try {
                path = unescape(kv.substr(eq + 1));
            } catch (...) {
                return -1;
            }
            abstract = key == "abstract";
        }
    }
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // With the 108-byte sun_path of Linux, a path may have 107 characters and an abstract name
    // 106: one byte goes to the closing NUL or to the leading one.
    if (path.empty() || path.size() + offset >= sizeof(sa.sun_path)) return -1;
    std::memcpy(sa.sun_path + offset, path.data(), path.size());
    // An abstract name is as long as this length says, and trailing zero bytes would become part
    // of it, so only a path counts its NUL.
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), len) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// Reading.

bool BusReader::align(int n) {
    // Rounds up to a multiple of n: from offset 5, an alignment of 4 gives 8. Landing exactly on
    // the end of the data is allowed, since an empty array may end there.
    const std::size_t to = (m_at + static_cast<std::size_t>(n) - 1) / static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    if (!m_ok || to > m_data.size()) return m_ok = false;
    m_at = to;
    return true;
}

// A failure clears m_ok, and align refuses to go on after that, so a caller can make several reads
// and test ok() once at the end.
std::optional<std::uint32_t> BusReader::uint32() {
    if (!align(4) || m_at + 4 > m_data.size()) {
        m_ok = false;
        return std::nullopt;
    }
    const std::uint32_t v = read_u32(m_data, m_at);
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

// A boolean takes four bytes on the wire, and values other than 0 and 1 make the message invalid.
std::optional<bool> BusReader::boolean() {
    std::optional<std::uint32_t> v = uint32();
    if (!v || *v > 1) {
        m_ok = false;
        return std::nullopt;
    }
    return *v == 1;
}

std::optional<std::string> BusReader::string() {
    std::optional<std::uint32_t> len = uint32();
    // The tests run in this order so that the unsigned subtractions cannot wrap: the length must
    // fit first, then one more byte must remain for the NUL.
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
    // The 2 stands for the length byte and the closing NUL around the text.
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

// Steps over a value the caller has no use for. Only variants holding a single basic type are
// handled; containers are refused because their size depends on their contents.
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

// Returns the length in bytes, not the number of elements. The padding before the first element is
// not part of it, so the array ends at the offset after this call plus the length.
std::optional<std::uint32_t> BusReader::array_start(int element_align) {
    std::optional<std::uint32_t> len = uint32();
    if (!len || !align(element_align) || *len > m_data.size() - m_at) {
        m_ok = false;
        return std::nullopt;
    }
    return len;
}

// The serial comes back in the answer's reply_serial, which is how a caller pairs the two. Empty
// destination or interface leaves that field out.
std::string encode_method_call(std::uint32_t serial, std::string_view destination, std::string_view path,
                               std::string_view interface, std::string_view member,
                               const std::vector<std::string>& string_args) {
    // The body is built apart because the header needs its size first. Its own alignment stays
    // right when appended, as the body starts on an 8-byte boundary.
    Writer body;
    for (const std::string& a : string_args) body.string(a);
    Writer w;
    // Little-endian byte order, message type, flags and protocol version; decode_message requires
    // the same first and last of these.
    w.byte('l');
    w.byte(BusMessage::MethodCall);
    w.byte(0);
    w.byte(1);
    w.u32(static_cast<std::uint32_t>(body.out().size()));
    w.u32(serial);
    const std::size_t fields_length_at = w.out().size();
    w.u32(0);
    const std::size_t fields_start = w.out().size();
    w.field(kPath, 'o', path);
    if (!interface.empty()) w.field(kInterface, 's', interface);
    w.field(kMember, 's', member);
    if (!destination.empty()) w.field(kDestination, 's', destination);
    // One 's' for each argument: three strings give "sss". A call without arguments has no
    // signature field.
    if (!string_args.empty()) w.field(kSignature, 'g', std::string(string_args.size(), 's'));
    // The length covers the fields but not the padding that follows, so it is taken before the
    // align.
    w.put_u32_at(fields_length_at, static_cast<std::uint32_t>(w.out().size() - fields_start));
    w.align(8);
    w.out() += body.out();
    return std::move(w.out());
}

// An empty error_name makes a plain method return, otherwise an error. Either way the body is
// empty, hence the zero length and no signature field.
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

// Returns the bytes used, 0 when more data is needed, or -1 for a message that cannot be accepted.
// Since a stream has no marks to find the next message by, the caller has to give up the
// connection on -1.
long decode_message(std::string_view data, BusMessage& out) {
    if (data.size() < 16) return 0;
    if (data[0] != 'l' || data[3] != 1) return -1;
    const std::uint32_t body_length = read_u32(data, 4);
    const std::uint32_t fields_length = read_u32(data, 12);
    // Checked before waiting for the rest, so a huge length cannot make the input buffer grow
    // without end.
    if (body_length > kMaxMessage || fields_length > kMaxMessage) return -1;
    // The body starts at the next multiple of 8 after the fields: with 110 bytes of fields, 126
    // rounds up to 128.
    const std::size_t header_end = (16 + static_cast<std::size_t>(fields_length) + 7) / 8 * 8;
    const std::size_t total = header_end + body_length;
    if (data.size() < total) return 0;
    out = BusMessage{};
    out.type = static_cast<BusMessage::Type>(static_cast<unsigned char>(data[1]));
    out.serial = read_u32(data, 8);
    const std::size_t fields_end = 16 + fields_length;
    // The reader gets the message from its first byte and starts at 16, because field alignment
    // counts from the message start. Cutting the view at fields_end keeps a field from reaching
    // into the body.
    BusReader r(data.substr(0, fields_end), 16);
    while (r.ok() && r.offset() < fields_end) {
        if (!r.align(8) || r.offset() >= fields_end) break;
        const std::optional<std::uint8_t> code = r.byte();
        const std::optional<std::string> sig = r.signature();
        if (!code || !sig) return -1;
        if (*sig == "s" || *sig == "o") {
            std::optional<std::string> v = r.string();
            if (!v) return -1;
            // Destination and error name are read past but not kept; an error reply still shows in
            // out.type.
            switch (*code) {
            case kPath: out.path = std::move(*v); break;
            case kInterface: out.interface = std::move(*v); break;
            case kMember: out.member = std::move(*v); break;
            case kSender: out.sender = std::move(*v); break;
            default: break;
            }
        } else if (*sig == "u") {
            std::optional<std::uint32_t> v = r.uint32();
            if (!v) return -1;
            if (*code == kReplySerial) out.reply_serial = *v;
        } else if (*sig == "g") {
            std::optional<std::string> v = r.signature();
            if (!v) return -1;
            if (*code == kSignature) out.signature = std::move(*v);
        } else {
            return -1;
        }
    }
    if (!r.ok()) return -1;
    out.body = std::string(data.substr(header_end, body_length));
    return static_cast<long>(total);
}

// The connection.

std::unique_ptr<SessionBus> SessionBus::connect(const char* address, std::string& error) {
    if (address == nullptr || *address == '\0') {
        error = "no session bus address";
        return nullptr;
    }
    std::string_view all(address);
    int fd = -1;
    // An address may list several servers separated by semicolons; they are tried in order until
    // one connects.
    while (fd < 0 && !all.empty()) {
        const std::size_t semi = all.find(';');
        fd = connect_unix(all.substr(0, semi));
        all = semi == std::string_view::npos ? std::string_view() : all.substr(semi + 1);
    }
    if (fd < 0) {
        error = "cannot connect to the session bus";
        return nullptr;
    }
    std::unique_ptr<SessionBus> bus(new SessionBus(fd));
    const std::string uid = std::to_string(::getuid());
    std::string hex;
    // EXTERNAL takes the user id as the hex of its decimal digits: 1000 becomes "31303030".
    for (unsigned char c : uid) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // The protocol wants a single NUL byte ahead of the authentication text.
    if (!bus->send(std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n")) {
        error = "the session bus does not take the authentication";
        return nullptr;
    }
    // The bus requires Hello as the first message. It is not sent here: authentication is still
    // open, so call queues it, ahead of the calls the owner makes afterwards.
    bus->call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
    return bus;
}

bool SessionBus::send(std::string_view data) {
    if (m_fd < 0) return false;
    // May block for up to a second. After a failure part of a message may already be out, and
    // anything sent later would be read as its remainder, so the connection ends.
    if (send_all(m_fd, data, monotonic_ms() + 1000)) return true;
    disconnect();
    return false;
}

// The answer to AUTH: "OK <guid>" lets the messages begin; anything else ends the connection.
bool SessionBus::take_auth_answer() {
    const std::size_t end = m_in.find("\r\n");
    if (end == std::string::npos) {
        // An answer line this long without an end is not waited for any further.
        if (m_in.size() > 512) disconnect();
        return false;
    }
    const bool ok = m_in.rfind("OK ", 0) == 0;
    // Removes just the answer line; bytes after it stay in m_in for the message decoder.
    m_in.erase(0, end + 2);
    if (!ok) {
        disconnect();
        return false;
    }
    m_authenticated = true;
    const std::string pending = std::move(m_pending);
    m_pending.clear();
    // BEGIN has to precede the first message, and the queued calls follow in the order they were
    // made.
    return send("BEGIN\r\n") && send(pending);
}

SessionBus::~SessionBus() { disconnect(); }

// Can be called repeatedly: the -1 prevents a second close, which could hit a descriptor opened
// since under the same number.
void SessionBus::disconnect() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// Returns the serial to match against reply_serial, or 0 if the connection is closed or the send
// fails. Before authentication a serial means only that the call is queued.
std::uint32_t SessionBus::call(std::string_view destination, std::string_view path, std::string_view interface,
                               std::string_view member, const std::vector<std::string>& string_args) {
    if (m_fd < 0) return 0;
    const std::uint32_t serial = ++m_serial;
    const std::string msg = encode_method_call(serial, destination, path, interface, member, string_args);
    if (!m_authenticated) {
        m_pending += msg;
        return serial;
    }
    return send(msg) ? serial : 0;
}

void SessionBus::prepare(std::vector<WaitFd>& fds, int& /*timeout_ms*/) {
    if (m_fd >= 0) fds.push_back({m_fd, POLLIN, 0});
}

void SessionBus::dispatch(std::vector<WaitFd>& fds) {
    // Hang-ups and errors lead to a read as well, because recv is what reports them and triggers
    // the disconnect.
    for (const WaitFd& f : fds)
        if (f.fd == m_fd && (f.revents & (POLLIN | POLLHUP | POLLERR))) read_available();
}

void SessionBus::read_available() {
    char buf[4096];
    for (;;) {
        // Reads until the socket has nothing more, since one wake-up may bring several messages or
        // only part of one.
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            m_in.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) disconnect();
        break;
    }
    if (!m_authenticated && !take_auth_answer()) return;
    for (;;) {
        BusMessage m;
        const long used = decode_message(m_in, m);
        if (used < 0) {
            disconnect();
            m_in.clear();
            return;
        }
        if (used == 0) break;
        // The decoded message holds its own copies, so its bytes can leave the buffer before
        // anything acts on it.
        m_in.erase(0, static_cast<std::size_t>(used));
        if (m.type == BusMessage::MethodCall) {
            // This client offers no methods, yet a caller waits for an answer: Ping gets an empty
            // return, other calls get UnknownMethod.
            const bool ping = m.interface == "org.freedesktop.DBus.Peer" && m.member == "Ping";
            const std::string reply = encode_reply(++m_serial, m.serial, m.sender,
                                                   ping ? "" : "org.freedesktop.DBus.Error.UnknownMethod");
            if (!send(reply)) return;
            continue;
        }
        if (on_message) on_message(m);
        // A call made inside on_message can fail and close the socket, and then the remaining
        // input is left alone.
        if (m_fd < 0) break;
    }
}

}  // namespace vesk
