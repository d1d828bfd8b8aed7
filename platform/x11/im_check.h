// Whether the input method's server can be opened without waiting on it. XOpenIM
// talks to the server synchronously, with no time limit, and the X library crashes on
// some transports it cannot reach; so before it is called, the server is asked here,
// without blocking, the two questions the X library asks first, its LOCALES and its
// TRANSPORT (both answers must come within a deadline), and the transport it gives is
// checked: the X server's own (X/) is taken, a local socket or a TCP port only when a
// connection to it succeeds at once, anything else not. Over the X server's own
// transport, the first step of the handshake (_XIM_XCONNECT, from a window of the
// check's own, destroyed afterwards) must be answered in time too.
//
// The server is the one the X library would pick: the owner of "@server=NAME" for
// XMODIFIERS' "@im=NAME", or the first owned server in the root's XIM_SERVERS when no
// name is given. When there is no such server the X library contacts nobody, and the
// input method is opened at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/x11/xlib.h"

namespace vesk::x11 {

class ImServerCheck {
public:
    enum class State { Open, Asking, Refused };
    // Starts the check; `window` receives the answer (one of the program's own).
    ImServerCheck(Display* d, ::Window parent, Time time);
    ~ImServerCheck();
    ImServerCheck(const ImServerCheck&) = delete;
    ImServerCheck& operator=(const ImServerCheck&) = delete;

    State state() const { return m_state; }
    // Whether a server was asked (and, once Open, answered): the X library will talk to it.
    bool asked_server() const { return m_window != kNone; }
    // Why the server was refused, for the one line on stderr.
    const std::string& reason() const { return m_reason; }
    // Takes the answer when `ev` is it; true when the event was the check's.
    bool handle(const XEvent& ev);
    // Milliseconds left before the answer is late (0 once it is: the check refuses).
    int remaining_ms();

    static constexpr int kAnswerLimitMs = 1500;

private:
    void refuse(std::string why);
    void answered();


    Display* m_display;
    ::Window m_window = kNone;
    ::Window m_owner = kNone;
    Atom m_selection = kNone;
    Atom m_xconnect = kNone;
    bool m_x_transport = false, m_connect_sent = false;
    Atom m_locales = kNone, m_transport = kNone;
    bool m_locales_answered = false, m_transport_answered = false;
    State m_state = State::Open;
    std::string m_reason;
    long m_deadline = 0;
};

// The "@im=" modifier's value in an XMODIFIERS string; empty when it names none.
std::string im_name_in_modifiers(std::string_view modifiers);
// Of a TRANSPORT answer ("@transport=X/" or "@transport=tcp/host:port,local/host:/path"),
// whether the transport the X library would use is reachable; `why` says what is not.
bool transport_reachable(std::string_view answer, std::string& why);

}  // namespace vesk::x11
