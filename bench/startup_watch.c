/* Starts a program and measures it from outside, on a server with no window
 * manager:
 *   map    ms from exec to the MapNotify of its window under the probe point;
 *   paint  ms from exec until the probe pixel shows something other than the
 *          root's marker colour (the windows have no background, so only the
 *          program's own pixels change it);
 *   rss    peak resident set (VmHWM, kB), read after the idle time;
 *   idle   voluntary context switches and CPU ticks during the idle time;
 *   exit   ms from sending WM_DELETE_WINDOW to that window until the process ends.
 * Usage: vesk-startup-watch IDLE_SECONDS PROBE_X PROBE_Y program [args...]
 * Prints: map_ms paint_ms rss_kb idle_switches idle_ticks exit_ms exit_code */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "watch_common.h"

static long cpu_ticks(pid_t pid) {
    char buf[1024];
    const char* p = stat_fields(pid, buf, sizeof buf);
    if (!p) return -1;
    long utime = 0, stime = 0;
    /* state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime */
    sscanf(p, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
    return utime + stime;
}

static unsigned long pixel_at(Display* d, Window root, int x, int y) {
    XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return kMarker;
    unsigned long p = XGetPixel(img, 0, 0) & 0xffffff;
    XDestroyImage(img);
    return p;
}

static int contains(Display* d, Window w, int x, int y) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 0;
    return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fputs("usage: vesk-startup-watch IDLE_SECONDS PROBE_X PROBE_Y program [args...]\n", stderr);
        return 2;
    }
    int idle = atoi(argv[1]), px = atoi(argv[2]), py = atoi(argv[3]);
    alarm((unsigned)idle + 60);  /* a program that never maps ends the watch */
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fputs("watch: cannot open the display\n", stderr);
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XSetWindowBackground(d, root, kMarker);
    XClearWindow(d, root);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    while (pixel_at(d, root, px, py) != kMarker) usleep(1000);

    double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    Window target = None;
    double map_ms = -1, paint_ms = -1;
    while (target == None) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == MapNotify && contains(d, ev.xmap.window, px, py)) {
            map_ms = now_ms() - t0;
            target = ev.xmap.window;
        }
    }
    while (pixel_at(d, root, px, py) == kMarker) {
        if (now_ms() - t0 > 20000) break;
        usleep(500);
    }
    paint_ms = now_ms() - t0;

    usleep(300 * 1000);  /* let the start-up finish before the idle time */
    long s0 = status_field(pid, "voluntary_ctxt_switches"), c0 = cpu_ticks(pid);
    sleep((unsigned)idle);
    long s1 = status_field(pid, "voluntary_ctxt_switches"), c1 = cpu_ticks(pid);
    long rss = status_field(pid, "VmHWM");

    XEvent close = {0};
    close.xclient.type = ClientMessage;
    close.xclient.window = target;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    close.xclient.data.l[1] = CurrentTime;
    double t1 = now_ms();
    XSendEvent(d, target, False, NoEventMask, &close);
    XFlush(d);
    int status = 0;
    waitpid(pid, &status, 0);
    double exit_ms = now_ms() - t1;
    printf("%.2f %.2f %ld %ld %ld %.2f %d\n", map_ms, paint_ms, rss, s1 - s0, c1 - c0, exit_ms,
           WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    XCloseDisplay(d);
    return 0;
}
