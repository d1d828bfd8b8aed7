#include "platform/x11/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace vesk::x11 {

namespace {

// A signal handler can reach only these; there is one pipe per process.
volatile std::sig_atomic_t g_terminate = 0;
volatile int g_write_fd = -1;

constexpr int kSignals[3] = {SIGTERM, SIGHUP, SIGINT};

// How long the shutdown may take once the session asked for the end: past it, the
// server (or whatever the shutdown waits on) is not answering, and nothing left to do
// needs an answer: the process ends with the code of an ordinary end. The server
// frees the windows and grabs of a closed connection itself.
constexpr long kShutdownLimitNs = 800L * 1000 * 1000;
timer_t g_limit{};
volatile std::sig_atomic_t g_limit_made = 0;
volatile std::sig_atomic_t g_limit_armed = 0;

extern "C" void on_shutdown_limit(int) { _exit(0); }

extern "C" void on_termination_signal(int) {
    int saved = errno;
    g_terminate = 1;
    if (g_limit_made && !g_limit_armed) {
        g_limit_armed = 1;
        itimerspec when{};
        when.it_value.tv_nsec = kShutdownLimitNs;
        timer_settime(g_limit, 0, &when, nullptr);  // async-signal-safe
    }
    if (g_write_fd >= 0) {
        char byte = 'T';
        [[maybe_unused]] ssize_t n = write(g_write_fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

bool SignalPipe::open() {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    m_read_fd = fds[0];
    m_write_fd = fds[1];
    g_write_fd = m_write_fd;
    struct sigaction sa {};
    sa.sa_handler = on_termination_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &sa, &m_previous[i]);
    if (!g_limit_made) {
        struct sigaction limit {};
        limit.sa_handler = on_shutdown_limit;
        sigemptyset(&limit.sa_mask);
        sigaction(SIGALRM, &limit, nullptr);
        sigevent ev{};
        ev.sigev_notify = SIGEV_SIGNAL;
        ev.sigev_signo = SIGALRM;
        if (timer_create(CLOCK_MONOTONIC, &ev, &g_limit) == 0) g_limit_made = 1;
    }
    return true;
}

SignalPipe::~SignalPipe() {
    if (m_write_fd < 0) return;
    // The old actions return first, so later signals no longer reach for a descriptor being
    // closed.
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &m_previous[i], nullptr);
    g_write_fd = -1;
    close(m_write_fd);
    close(m_read_fd);
}

void SignalPipe::wake() const {
    if (m_write_fd < 0) return;
    char byte = 'W';
    [[maybe_unused]] ssize_t n = write(m_write_fd, &byte, 1);  // a full pipe already wakes
}

void SignalPipe::drain() const {
    char buf[64];
    while (read(m_read_fd, buf, sizeof buf) > 0) {
    }
}

bool SignalPipe::termination_pending() const { return g_terminate != 0; }

bool SignalPipe::take_termination() {
    if (!g_terminate) return false;
    g_terminate = 0;
    return true;
}

}  // namespace vesk::x11
