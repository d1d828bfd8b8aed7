// A trial opening of the input method in a throwaway process. A server that answers
// the first steps of the handshake (which ImServerCheck asks without blocking) can
// still stop answering later inside XOpenIM or XCreateIC, which wait with no time
// limit; so before the program opens it on its own connection, a child process opens
// its own connection to the same display, opens the input method and an input context
// on a window of its own, makes a round trip, reports one byte through a pipe and
// exits. The program waits for that byte from its loop, with a deadline, and opens the
// input method for real only when the trial succeeded. A child that hangs is killed;
// one that dies (the X library crashing on the server's answers) reports nothing.
#pragma once

#include <sys/types.h>

#include <string>

namespace vesk::x11 {

class ImTrialOpen {
public:
    enum class State { Running, Succeeded, Failed };
    // Forks the trial for `display_name` (the name the program's own connection used).
    explicit ImTrialOpen(const char* display_name);
    ~ImTrialOpen();
    ImTrialOpen(const ImTrialOpen&) = delete;
    ImTrialOpen& operator=(const ImTrialOpen&) = delete;

    // Takes the child's report if it has come, or gives up once the deadline passed.
    State poll();
    // The descriptor the report comes on while running (-1 after), for the loop's wait.
    int fd() const { return m_fd; }
    // Milliseconds until the deadline while running (0 once passed or finished).
    int remaining_ms() const;
    // Why the trial failed, for the one line on stderr.
    const std::string& reason() const { return m_reason; }

    static constexpr int kLimitMs = 2000;

private:
    void finish(State s, std::string why);

    pid_t m_pid = -1;
    int m_fd = -1;
    long m_deadline = 0;
    State m_state = State::Running;
    std::string m_reason;
};

}  // namespace vesk::x11
