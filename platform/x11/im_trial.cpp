#include "platform/x11/im_trial.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>

#include "platform/posix/monotonic_clock.h"
#include "platform/x11/ctype_locale.h"
#include "platform/x11/xlib.h"

namespace vesk::x11 {

namespace {

// The child: everything it inherited from the program is left alone (the program's
// own X connection above all); it reports '1' when the input method and a context
// opened, '0' when the X library refused them, and nothing when it dies.
[[noreturn]] void run_trial(const char* display_name, int out, pid_t parent) {
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGALRM}) signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    alarm(10);  // a last bound of its own, should the program not kill it
    char result = '0';
    ensure_ctype_locale();
    if (XSupportsLocale() || (std::setlocale(LC_CTYPE, "C.UTF-8") && XSupportsLocale())) {
        if (Display* d = XOpenDisplay(display_name)) {
            XSetLocaleModifiers("");  // honours XMODIFIERS, as the real opening does
            if (XIM im = XOpenIM(d, nullptr, nullptr, nullptr)) {
                const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
                const XIMStyle style = XIMPreeditNothing | XIMStatusNothing;
                if (XIC ic = XCreateIC(im, XNInputStyle, style, XNClientWindow, w, XNFocusWindow, w, nullptr)) {
                    long mask = 0;
                    XGetICValues(ic, XNFilterEvents, &mask, nullptr);
                    XSync(d, False);
                    result = '1';
                }
            }
        }
    }
    while (write(out, &result, 1) < 0 && errno == EINTR) {
    }
    _exit(0);  // no exit handlers, no closing handshake with the server
}

}  // namespace

ImTrialOpen::ImTrialOpen(const char* display_name) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        finish(State::Failed, "no pipe for its trial opening");
        return;
    }
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        run_trial(display_name, fds[1], parent);
    }
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        finish(State::Failed, "no process for its trial opening");
        return;
    }
    m_fd = fds[0];
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_deadline = monotonic_ms() + kLimitMs;
}

ImTrialOpen::~ImTrialOpen() { finish(m_state == State::Running ? State::Failed : m_state, m_reason); }

void ImTrialOpen::finish(State s, std::string why) {
    m_state = s;
    m_reason = std::move(why);
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);  // a child that already reported is exiting anyway
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = -1;
}

ImTrialOpen::State ImTrialOpen::poll() {
    if (m_state != State::Running) return m_state;
    char result = 0;
    const ssize_t n = read(m_fd, &result, 1);
    if (n == 1)
        finish(result == '1' ? State::Succeeded : State::Failed,
               result == '1' ? "" : "the X library could not open it");
    else if (n == 0)
        finish(State::Failed, "the X library failed opening it");
    else if (errno != EAGAIN && errno != EINTR)
        finish(State::Failed, "its trial opening could not be read");
    else if (monotonic_ms() >= m_deadline)
        finish(State::Failed, "its server does not answer the opening");
    return m_state;
}

int ImTrialOpen::remaining_ms() const {
    if (m_state != State::Running) return 0;
    const long left = m_deadline - monotonic_ms();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace vesk::x11
