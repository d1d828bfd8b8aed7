/*
 * Finds out whether the input method's server responds before anything opens it. The constructor
 * looks up the server's selection owner and sends two conversion requests; handle() then picks the
 * replies out of the caller's events, and remaining_ms() turns a missing reply into a refusal. All
 * of them work through m_state, which starts as Open, becomes Asking once the requests are out,
 * and ends as Open or Refused. The transport reply is tested by the free functions, and an X/
 * transport adds one more exchange, begun by answered().
 */
#include "platform/x11/im_check.h"

#include <X11/Xatom.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/posix/monotonic_clock.h"

namespace vesk::x11 {

namespace {

std::string atom_name(Display* d, Atom a) {
    char* n = XGetAtomName(d, a);
    std::string out = n ? n : "";
    if (n) XFree(n);
    return out;
}

// A non-blocking connection that must succeed at once (a local peer answers a
// connect() in the call itself; anything that would have to be waited for is refused).
bool connects_at_once(int family, const sockaddr* sa, socklen_t len) {
    // With SOCK_NONBLOCK a connection that cannot complete immediately returns an error such as
    // EINPROGRESS, which counts as failure here, so the caller's event loop is never held up.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, sa, len) == 0;
    ::close(fd);
    return ok;
}

bool tcp_reachable(std::string_view hostport) {
    // The last colon separates the port, so colons inside the host part stay with the host:
    // "localhost:9000" gives host "localhost" and port "9000".
    const std::size_t colon = hostport.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string host(hostport.substr(0, colon));
    const std::string port(hostport.substr(colon + 1));
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return false;
    // Only numeric addresses: a name lookup could wait on the network.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // AI_NUMERICHOST rejects names, so "localhost" and an empty host are turned into the loopback
    // address first; any other name fails in getaddrinfo.
    const std::string h = host.empty() || host == "localhost" ? "127.0.0.1" : host;
    if (getaddrinfo(h.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
    const bool ok = connects_at_once(found->ai_family, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    return ok;
}

bool local_reachable(std::string_view hostpath) {
    // The first colon ends the host part, which is ignored, so the path may contain colons itself:
    // "host:/tmp/a:b" gives "/tmp/a:b".
    const std::size_t colon = hostpath.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view path = hostpath.substr(colon + 1);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too: the zeroed structure then always keeps at least
    // one zero byte after the copied path.
    if (path.empty() || path.size() >= sizeof sa.sun_path) return false;
    std::memcpy(sa.sun_path, path.data(), path.size());
    return connects_at_once(AF_UNIX, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
}

}  // namespace

std::string im_name_in_modifiers(std::string_view m) {
    const std::size_t at = m.find("@im=");
    if (at == std::string_view::npos) return {};
    std::string_view v = m.substr(at + 4);
    // The value runs to the next '@' or, as find then gives npos, to the end: "@im=foo@x=1" and
    // "@im=foo" both give "foo".
    return std::string(v.substr(0, v.find('@')));
}

namespace {
bool uses_x_transport(std::string_view answer) {
    return answer.find("=X/") != std::string_view::npos || answer.find(",X/") != std::string_view::npos;
}
}  // namespace

// `why` is written only when the result is false. The answer is cut into views of the caller's
// text, so nothing here may outlive it.
bool transport_reachable(std::string_view answer, std::string& why) {
    constexpr std::string_view kPrefix = "@transport=";
    if (answer.substr(0, kPrefix.size()) != kPrefix) {
        why = "its transport is not one";
        return false;
    }
    answer.remove_prefix(kPrefix.size());
    std::vector<std::string_view> entries;
    while (!answer.empty()) {
        const std::size_t comma = answer.find(',');
        entries.push_back(answer.substr(0, comma));
        answer = comma == std::string_view::npos ? std::string_view() : answer.substr(comma + 1);
    }
    // The X library prefers the X server's own transport wherever it is listed, then
    // the first TCP entry, then the first local one.
    for (std::string_view e : entries)
        if (e == "X/") return true;
    for (std::string_view kind : {std::string_view("tcp/"), std::string_view("local/")}) {
        for (std::string_view e : entries) {
            if (e.substr(0, kind.size()) != kind) continue;
            const std::string_view rest = e.substr(kind.size());
            if (kind == "tcp/" ? tcp_reachable(rest) : local_reachable(rest)) return true;
            why = std::string("its transport ") + std::string(kind.substr(0, kind.size() - 1)) + " cannot be reached";
            return false;
        }
    }
    why = "it offers no transport this program can use";
    return false;
}

// Each early return leaves m_state at Open and m_window at kNone, which is how asked_server()
// tells "nobody to ask" from "asked and answered".
ImServerCheck::ImServerCheck(Display* d, ::Window parent, Time time) : m_display(d) {
    const char* modifiers = std::getenv("XMODIFIERS");
    const std::string name = im_name_in_modifiers(modifiers ? modifiers : "");
    if (name == "none" || name == "local") return;  // no server: opened at once
    const Atom servers = XInternAtom(d, "XIM_SERVERS", False);
    Atom type = kNone;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), servers, 0, 1024, False, XA_ATOM, &type, &format, &count, &after,
                           &data) != Success || type != XA_ATOM || format != 32) {
        if (data) XFree(data);
        return;  // no server listed: the X library contacts nobody
    }
    const std::string wanted = "@server=" + name;
    for (unsigned long i = 0; i < count && m_selection == kNone; ++i) {
        // Xlib hands back format 32 data as an array of unsigned long, whatever the width of long,
        // so the items must not be read as 32-bit integers.
        const Atom a = reinterpret_cast<const unsigned long*>(data)[i];
        // Without a name the atom's text is not fetched, which saves a round trip for each entry,
        // and the first owned selection wins.
        if (!name.empty() && atom_name(d, a) != wanted) continue;
        if ((m_owner = XGetSelectionOwner(d, a)) != kNone) m_selection = a;
    }
    XFree(data);
    if (m_selection == kNone) return;
    // The X library gives up at once when these are no atoms yet (no server made them).
    m_locales = XInternAtom(d, "LOCALES", True);
    m_transport = XInternAtom(d, "TRANSPORT", True);
    if (m_locales == kNone || m_transport == kNone) return;
    // A window of the check's own receives the answers; the server forgets the check
    // when it goes.
    XSetWindowAttributes attributes{};
    m_window = XCreateWindow(d, parent, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    // Each question gets a property of its own, so that one answer cannot overwrite the other
    // while both are under way.
    XConvertSelection(d, m_selection, m_locales, XInternAtom(d, "VESK_IM_LOCALES", False), m_window, time);
    XConvertSelection(d, m_selection, m_transport, XInternAtom(d, "VESK_IM_TRANSPORT", False), m_window, time);
    // The requests may still sit in Xlib's buffer; they are sent now because the deadline starts
    // counting right after.
    XFlush(d);
    m_state = State::Asking;
    m_deadline = monotonic_ms() + kAnswerLimitMs;
}

ImServerCheck::~ImServerCheck() {
    if (m_window != kNone) XDestroyWindow(m_display, m_window);
}

// Both answers are in: over the X server's transport, the handshake's first step
// follows; otherwise the server can be opened.
void ImServerCheck::answered() {
    // Runs after each accepted answer, in whichever order they come; only the second one gets past
    // this line.
    if (!m_locales_answered || !m_transport_answered) return;
    if (!m_x_transport) {
        m_state = State::Open;
        return;
    }
    m_xconnect = XInternAtom(m_display, "_XIM_XCONNECT", False);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = m_owner;
    ev.xclient.message_type = m_xconnect;
    ev.xclient.format = 32;
    // The server learns from this window id where to reply, and handle() accepts only a reply sent
    // to that window.
    ev.xclient.data.l[0] = static_cast<long>(m_window);
    XSendEvent(m_display, m_owner, False, NoEventMask, &ev);
    XFlush(m_display);
    // From here handle() accepts the connection's reply and a timeout gets its own reason. The
    // deadline is not renewed: the 1500 ms cover the selection answers and this step together.
    m_connect_sent = true;
}

void ImServerCheck::refuse(std::string why) {
    m_state = State::Refused;
    m_reason = std::move(why);
}

// Not a plain query: the refusal for lateness happens only in this call, so a caller that stops
// calling it while the state is Asking would never see the check time out.
int ImServerCheck::remaining_ms() {
    if (m_state != State::Asking) return 0;
    const long left = m_deadline - monotonic_ms();
    if (left <= 0) {
        refuse(m_connect_sent ? "its server does not answer the connection" : "its server does not answer");
        return 0;
    }
    return static_cast<int>(left);
}

bool ImServerCheck::handle(const XEvent& ev) {
    if (m_state == State::Asking && m_connect_sent && ev.type == ClientMessage && ev.xclient.window == m_window &&
        ev.xclient.message_type == m_xconnect) {
        m_state = State::Open;
        return true;
    }
    // Selection events for other windows, selections or targets are left to the caller, as is
    // everything once the check has been decided.
    if (m_state != State::Asking || ev.type != SelectionNotify || ev.xselection.requestor != m_window ||
        ev.xselection.selection != m_selection || (ev.xselection.target != m_locales && ev.xselection.target != m_transport))
        return false;
    const bool transport = ev.xselection.target == m_transport;
    // A property of None is how a selection owner declines a conversion.
    if (ev.xselection.property == kNone) {
        refuse(transport ? "its server refuses to give its transport" : "its server refuses to give its locales");
        return true;
    }
    if (!transport) {
        // The X library matches the locales itself, and gives up at once on a mismatch.
        XDeleteProperty(m_display, m_window, ev.xselection.property);
        m_locales_answered = true;
        answered();
        return true;
    }
    Atom type = kNone;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string answer;
    // Reads at most 256 units of four bytes, 1024 bytes, and deletes the property once it has been
    // read to its end. On a failed read or another format the answer stays empty, which
    // transport_reachable() refuses for lack of its prefix.
    if (XGetWindowProperty(m_display, m_window, ev.xselection.property, 0, 256, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        format == 8 && data)
        answer.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    std::string why;
    if (!transport_reachable(answer, why)) {
        refuse(why);
        return true;
    }
    m_transport_answered = true;
    // Must be set before answered() runs, since that chooses between opening at once and the extra
    // X/ exchange by this flag.
    m_x_transport = uses_x_transport(answer);
    answered();
    return true;
}

}  // namespace vesk::x11
