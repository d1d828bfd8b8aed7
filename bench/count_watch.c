/* Starts a program under ptrace and counts, from its exec to its first frame, what
 * the kernel does for it: a count is the same from run to run where a wall time is
 * not. The first frame is the first write of 64 kB or more to a socket (a window's
 * pixels sent to the X server; nothing else a program of this kind sends before it
 * is that large). Counted:
 *   faults    minor page faults from the exec to the end of that write;
 *   rss       resident set there (VmRSS, kB);
 *   syscalls  system calls from the exec to that write, the write included;
 *   trips     round trips: reads from a socket that follow a write to a socket since
 *             the last such read (a request flushed, then its answer waited for);
 *             steadier than counting polls, which depend on whether the answer had
 *             already come when the program asked for it;
 *   idle      resident set (VmRSS, kB) IDLE_SECONDS after the first frame, the
 *             program running untraced meanwhile.
 * The program's own file is dropped from the page cache before the start, so that
 * every counted run starts from the same cache (the watcher cannot drop pages that
 * another process holds mapped).
 * Usage: vesk-count-watch IDLE_SECONDS program [args...]
 * Prints: faults rss_kb syscalls trips idle_rss_kb
 * The program is ended with SIGTERM after the idle time. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include "watch_common.h"

enum { kFrameBytes = 64 * 1024 };

static long minor_faults(pid_t pid) {
    char buf[1024];
    const char* p = stat_fields(pid, buf, sizeof buf);
    if (!p) return -1;
    unsigned long minflt = 0;
    /* state ppid pgrp session tty tpgid flags minflt */
    sscanf(p, "%*c %*d %*d %*d %*d %*d %*u %lu", &minflt);
    return (long)minflt;
}

static int is_socket(pid_t pid, long fd) {
    char path[64], target[64];
    snprintf(path, sizeof path, "/proc/%d/fd/%ld", (int)pid, fd);
    ssize_t n = readlink(path, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = 0;
    return strncmp(target, "socket:", 7) == 0;
}

static void drop_page_cache(const char* program) {
    char path[4096];
    const char* file = program;
    if (!strchr(program, '/')) {  /* looked up on PATH, as execvp does */
        const char* dirs = getenv("PATH");
        file = NULL;
        while (dirs && *dirs && !file) {
            size_t len = strcspn(dirs, ":");
            snprintf(path, sizeof path, "%.*s/%s", (int)len, dirs, program);
            if (access(path, X_OK) == 0) file = path;
            dirs += len + (dirs[len] == ':');
        }
    }
    int fd = file ? open(file, O_RDONLY) : -1;
    if (fd < 0) return;
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

static int is_write(long nr) {
    return nr == SYS_write || nr == SYS_writev || nr == SYS_sendmsg || nr == SYS_sendto;
}

static int is_read(long nr) {
    return nr == SYS_read || nr == SYS_readv || nr == SYS_recvmsg || nr == SYS_recvfrom;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs("usage: vesk-count-watch IDLE_SECONDS program [args...]\n", stderr);
        return 2;
    }
    int idle = atoi(argv[1]);
    alarm((unsigned)idle + 60);  /* a program that never draws ends the watch */
    drop_page_cache(argv[2]);
    pid_t pid = fork();
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, 0, 0);
        raise(SIGSTOP);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ptrace(PTRACE_SETOPTIONS, pid, 0, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);

    long faults_at_exec = -1, syscalls = 0, trips = 0;
    int execed = 0, in_call = 0, wrote = 0;
    long nr = -1, fd = -1;
    ptrace(PTRACE_SYSCALL, pid, 0, 0);
    for (;;) {
        if (waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) {
            fputs("watch: the program ended before its first frame\n", stderr);
            return 1;
        }
        int sig = 0;
        if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            struct user_regs_struct regs;
            ptrace(PTRACE_GETREGS, pid, 0, &regs);
            if (!in_call) {
                nr = (long)regs.orig_rax;
                fd = (long)regs.rdi;
            } else if (execed) {
                long result = (long)regs.rax;
                ++syscalls;
                if (result > 0 && (is_write(nr) || is_read(nr)) && is_socket(pid, fd)) {
                    if (is_write(nr)) wrote = 1;
                    else if (wrote) {
                        ++trips;
                        wrote = 0;
                    }
                    if (is_write(nr) && result >= kFrameBytes) break;
                }
            }
            in_call = !in_call;
        } else if (WIFSTOPPED(status) && status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
            /* The exec's own exit stop follows this event; counting starts after it. */
            faults_at_exec = minor_faults(pid);
            execed = 1;
            in_call = 1;
        } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) {
            sig = WSTOPSIG(status);
        }
        ptrace(PTRACE_SYSCALL, pid, 0, sig);
    }
    long faults = minor_faults(pid) - faults_at_exec;
    long rss = status_field(pid, "VmRSS");
    ptrace(PTRACE_DETACH, pid, 0, 0);
    sleep((unsigned)idle);
    long idle_rss = status_field(pid, "VmRSS");
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    printf("%ld %ld %ld %ld %ld\n", faults, rss, syscalls, trips, idle_rss);
    return 0;
}
