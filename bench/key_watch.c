/* Measures a started program's key latency from outside, on a server with no
 * window manager: it starts the program, waits until the probe point is painted
 * and the program has gone idle, then presses and releases a key through XTEST
 * and times until the pixels of a watched rectangle change (the typed character
 * drawn), once for the first key of the program's life and once for a later key.
 * Usage: vesk-key-watch SETTLE_MS PROBE_X PROBE_Y RX RY RW RH program [args...]
 *   the probe point shows when the first frame is up; the rectangle RX RY RW RH
 *   is where the focused control draws what is typed ('1', then '2').
 * Prints: first_key_ms later_key_ms */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const unsigned long kMarker = 0xff00ff;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* A cheap fingerprint of a rectangle of the screen. */
static unsigned long long rect_sum(Display* d, Window root, int x, int y, int w, int h) {
    XImage* img = XGetImage(d, root, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long long sum = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) sum = sum * 1099511628211ull + (XGetPixel(img, i, j) & 0xffffff);
    XDestroyImage(img);
    return sum;
}

static double time_key(Display* d, Window root, KeySym sym, int x, int y, int w, int h) {
    unsigned long long before = rect_sum(d, root, x, y, w, h);
    KeyCode code = XKeysymToKeycode(d, sym);
    double t0 = now_ms();
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    while (rect_sum(d, root, x, y, w, h) == before) {
        if (now_ms() - t0 > 5000) return -1;
    }
    return now_ms() - t0;
}

int main(int argc, char** argv) {
    if (argc < 9) {
        fputs("usage: vesk-key-watch SETTLE_MS PROBE_X PROBE_Y RX RY RW RH program [args...]\n", stderr);
        return 2;
    }
    int settle = atoi(argv[1]), px = atoi(argv[2]), py = atoi(argv[3]);
    int rx = atoi(argv[4]), ry = atoi(argv[5]), rw = atoi(argv[6]), rh = atoi(argv[7]);
    alarm(60); /* a program that never paints ends the watch */
    Display* d = XOpenDisplay(NULL);
    int ev_base, err_base, major, minor;
    if (!d || !XTestQueryExtension(d, &ev_base, &err_base, &major, &minor)) {
        fputs("key-watch: cannot open the display or it has no XTEST\n", stderr);
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XSetWindowBackground(d, root, kMarker);
    XClearWindow(d, root);
    XSync(d, False);

    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[8], argv + 8);
        _exit(127);
    }
    for (;;) {
        XImage* img = XGetImage(d, root, px, py, 1, 1, AllPlanes, ZPixmap);
        unsigned long p = img ? XGetPixel(img, 0, 0) & 0xffffff : kMarker;
        if (img) XDestroyImage(img);
        if (p != kMarker) break;
        usleep(500);
    }
    usleep((useconds_t)settle * 1000);
    double first = time_key(d, root, XK_1, rx, ry, rw, rh);
    usleep(100 * 1000);
    double later = time_key(d, root, XK_2, rx, ry, rw, rh);
    printf("%.2f %.2f\n", first, later);
    fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    return 0;
}
