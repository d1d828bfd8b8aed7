// The self-pipe that ends the backend's wait: SIGTERM, SIGHUP and SIGINT write a
// byte into it (and raise a flag), and so does wake(). The first of them also starts
// a limit on the shutdown: when the process has not ended 0.8 s later (a stopped
// server that never answers the shutdown's last round trip), it ends with 0 then.
#pragma once

#include <csignal>

namespace vesk::x11 {

class SignalPipe {
public:
    SignalPipe() = default;
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Creates the pipe (non-blocking, close-on-exec) and installs the handlers.
    bool open();
    int read_fd() const { return m_read_fd; }
    void wake() const;
    // Empties the pipe after poll() reported it readable.
    void drain() const;
    // A termination signal arrived since the last call.
    bool take_termination();
    // The same, without taking it: a wait inside the backend ends on it and leaves it to the loop.
    bool termination_pending() const;

private:
    int m_read_fd = -1;
    int m_write_fd = -1;
    // The actions the handlers replaced (SIGTERM, SIGHUP, SIGINT), put back on close,
    // so that a signal during the last moments of shutdown still ends with 0.
    struct sigaction m_previous[3] {};
};

}  // namespace vesk::x11
