/* Starts a program on a server with no window manager and measures how fast it
 * answers input, from outside, through the XTEST extension:
 *   key1, key2  ms from a key press (the first of the program's life, and a later
 *               one) until the pixels of the key area change;
 *   menu        ms from a press on the menu area until its pixels change (-1 with
 *               no menu area given);
 *   for each paste file: ms from Ctrl+V until the pixels of the paste area change,
 *               the peak resident set during the paste above the resident set
 *               before it, and the resident set after the field was emptied again
 *               (Ctrl+A, BackSpace, then a key and BackSpace, so that the undo
 *               record of the emptying goes too), above the same figure (kB).
 *               Another program (xclip) owns the clipboard with the file's bytes.
 * Areas are X,Y,W,H in root coordinates; "-" leaves a measurement out.
 * Usage: vesk-input-watch KEY_AREA MENU_AREA PASTE_AREA [PASTE_FILE...] -- program [args...]
 * Prints: key1_ms key2_ms menu_ms idle_rss_kb, then per paste file
 *         paste_ms peak_above_kb emptied_above_kb */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "watch_common.h"

typedef struct {
    int x, y, w, h;
    int given;
} Area;

static void sleep_ms(int ms) { usleep((useconds_t)ms * 1000); }

/* The peak resident set starts again from the current one. */
static void reset_peak(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/clear_refs", (int)pid);
    FILE* f = fopen(path, "w");
    if (!f) return;
    fputs("5", f);
    fclose(f);
}

static Area parse_area(const char* s) {
    Area a = {0, 0, 0, 0, 0};
    if (strcmp(s, "-") != 0 && sscanf(s, "%d,%d,%d,%d", &a.x, &a.y, &a.w, &a.h) == 4 && a.w > 0 && a.h > 0) a.given = 1;
    return a;
}

/* The area's pixels, or NULL. The caller frees them. */
static XImage* grab(Display* d, Window root, Area a) {
    return XGetImage(d, root, a.x, a.y, (unsigned)a.w, (unsigned)a.h, AllPlanes, ZPixmap);
}

static int same(XImage* p, XImage* q) {
    if (!p || !q) return 0;
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x)
            if (XGetPixel(p, x, y) != XGetPixel(q, x, y)) return 0;
    return 1;
}

/* ms from t0 until the area's pixels differ from before (or equal it, with
 * until_same), polling as fast as the server answers; -1 after timeout_ms. */
static double wait_change(Display* d, Window root, Area a, XImage* before, double t0, int until_same, int timeout_ms) {
    for (;;) {
        XImage* now = grab(d, root, a);
        const int eq = same(now, before);
        if (now) XDestroyImage(now);
        const double t = now_ms() - t0;
        if (eq == until_same) return t;
        if (t > timeout_ms) return -1;
        usleep(200);
    }
}

static void key(Display* d, KeySym sym, int press) {
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), press ? True : False, CurrentTime);
}

static void tap(Display* d, KeySym sym) {
    key(d, sym, 1);
    key(d, sym, 0);
    XFlush(d);
}

static void chord(Display* d, KeySym mod, KeySym sym) {
    key(d, mod, 1);
    tap(d, sym);
    key(d, mod, 0);
    XFlush(d);
}

static void click(Display* d, Area a) {
    XTestFakeMotionEvent(d, -1, a.x + a.w / 2, a.y + a.h / 2, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

/* A key's latency: the area's pixels before, then the press, then the change. */
static double key_latency(Display* d, Window root, Area a, KeySym sym) {
    /* The pointer over the area, for a program that leaves the focus to the pointer. */
    XTestFakeMotionEvent(d, -1, a.x + a.w / 2, a.y + a.h / 2, CurrentTime);
    XSync(d, False);
    XImage* before = grab(d, root, a);
    const double t0 = now_ms();
    key(d, sym, 1);
    XFlush(d);
    const double t = wait_change(d, root, a, before, t0, 0, 2000);
    key(d, sym, 0);
    XFlush(d);
    if (before) XDestroyImage(before);
    return t;
}

int main(int argc, char** argv) {
    int sep = 1;
    while (sep < argc && strcmp(argv[sep], "--") != 0) ++sep;
    if (sep < 4 || sep + 1 >= argc) {
        fputs("usage: vesk-input-watch KEY_AREA MENU_AREA PASTE_AREA [PASTE_FILE...] -- program [args...]\n", stderr);
        return 2;
    }
    const Area key_area = parse_area(argv[1]), menu_area = parse_area(argv[2]), paste_area = parse_area(argv[3]);
    alarm(120);  /* a program that never answers ends the watch */
    Display* d = XOpenDisplay(NULL);
    int ev_base, err_base, major, minor;
    if (!d || !XTestQueryExtension(d, &ev_base, &err_base, &major, &minor)) {
        fputs("input-watch: no display with XTEST\n", stderr);
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XSetWindowBackground(d, root, kMarker);
    XClearWindow(d, root);
    XSync(d, False);

    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[sep + 1], argv + sep + 1);
        _exit(127);
    }
    /* Painted: the key area no longer shows the root's marker colour. */
    for (double t0 = now_ms(); now_ms() - t0 < 20000;) {
        XImage* img = XGetImage(d, root, key_area.x, key_area.y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long p = img ? XGetPixel(img, 0, 0) & 0xffffff : kMarker;
        if (img) XDestroyImage(img);
        if (p != kMarker) break;
        usleep(500);
    }
    sleep_ms(300);

    double key1 = -1, key2 = -1, menu = -1;
    if (key_area.given) {
        key1 = key_latency(d, root, key_area, XK_1);
        sleep_ms(200);
        key2 = key_latency(d, root, key_area, XK_2);
        sleep_ms(100);
    }
    if (menu_area.given) {
        XSync(d, False);
        XImage* before = grab(d, root, menu_area);
        const double t0 = now_ms();
        XTestFakeMotionEvent(d, -1, menu_area.x + 8, menu_area.y + 4, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XFlush(d);
        menu = wait_change(d, root, menu_area, before, t0, 0, 2000);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        sleep_ms(100);
        /* The first Escape closes the menu, the second leaves the menu bar. */
        tap(d, XK_Escape);
        sleep_ms(50);
        tap(d, XK_Escape);
        wait_change(d, root, menu_area, before, now_ms(), 1, 2000);
        if (before) XDestroyImage(before);
        sleep_ms(100);
    }
    const long idle_rss = status_field(pid, "VmRSS");
    printf("%.2f %.2f %.2f %ld", key1, key2, menu, idle_rss);

    Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    for (int i = 4; i < sep && paste_area.given; ++i) {
        pid_t owner = fork();
        if (owner == 0) {
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 1);
            execlp("xclip", "xclip", "-i", "-selection", "clipboard", "-loops", "1", argv[i], (char*)NULL);
            _exit(127);
        }
        for (double t0 = now_ms(); XGetSelectionOwner(d, clipboard) == None && now_ms() - t0 < 10000;) usleep(2000);
        click(d, paste_area);
        sleep_ms(200);
        XSync(d, False);
        XImage* empty = grab(d, root, paste_area);
        const long before = status_field(pid, "VmRSS");
        reset_peak(pid);
        const double t0 = now_ms();
        chord(d, XK_Control_L, XK_v);
        const double paste_ms = wait_change(d, root, paste_area, empty, t0, 0, 10000);
        int status;
        for (double t1 = now_ms(); waitpid(owner, &status, WNOHANG) == 0 && now_ms() - t1 < 10000;) usleep(2000);
        sleep_ms(100);
        const long peak = status_field(pid, "VmHWM");
        chord(d, XK_Control_L, XK_a);
        tap(d, XK_BackSpace);
        tap(d, XK_x);
        tap(d, XK_BackSpace);
        wait_change(d, root, paste_area, empty, now_ms(), 1, 5000);
        sleep_ms(300);
        const long emptied = status_field(pid, "VmRSS");
        if (empty) XDestroyImage(empty);
        printf(" %.2f %ld %ld", paste_ms, peak - before, emptied - before);
        kill(owner, SIGTERM);
        waitpid(owner, &status, 0);
    }
    printf("\n");
    fflush(stdout);

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(d);
    return 0;
}
