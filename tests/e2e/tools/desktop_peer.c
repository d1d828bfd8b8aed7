/* What a window manager or another client does to the program's windows, for the
 * end-to-end scripts:
 *   desktop_peer ping WINDOW [SECONDS]   sends _NET_WM_PING and waits for the answer
 *                                        on the root (exit 0), else exit 1
 *   desktop_peer delete WINDOW           sends WM_DELETE_WINDOW as a WM's Close does
 *   desktop_peer cover X Y W H           maps a window over that rectangle, waits
 *                                        until the server has shown it, removes it
 *   desktop_peer fill-colormap           takes every free cell of the default colour
 *                                        map, stores a grey ramp in them, prints their
 *                                        number and holds them until it is killed
 * Every wait is bounded; exit 2 on a usage or connection error. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* The next event that pred accepts, within the deadline. */
static int wait_for(Display *d, double deadline, int (*pred)(const XEvent *, void *), void *data) {
    for (;;) {
        while (XPending(d) > 0) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (pred(&ev, data)) return 1;
        }
        double left = deadline - now();
        if (left <= 0) return 0;
        struct pollfd fd = {ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, (int)(left * 1000) + 1);
    }
}

struct ping { Atom protocols, ping; Window target; long stamp; };

static int is_pong(const XEvent *ev, void *data) {
    const struct ping *p = data;
    return ev->type == ClientMessage && ev->xclient.message_type == p->protocols && ev->xclient.format == 32 &&
           (Atom)ev->xclient.data.l[0] == p->ping && ev->xclient.data.l[1] == p->stamp &&
           (Window)ev->xclient.data.l[2] == p->target;
}

static int send_protocol(Display *d, Window w, Atom protocols, Atom protocol, long stamp) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)protocol;
    ev.xclient.data.l[1] = stamp;
    ev.xclient.data.l[2] = (long)w;
    return XSendEvent(d, w, False, NoEventMask, &ev) != 0;
}

struct shown { Window w; };

static int is_exposed(const XEvent *ev, void *data) {
    const struct shown *s = data;
    return ev->type == Expose && ev->xexpose.window == s->w && ev->xexpose.count == 0;
}

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s ping WINDOW [SECONDS] | delete WINDOW | cover X Y W H | fill-colormap\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "desktop_peer: cannot open the display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    int rc = 2;
    if (strcmp(argv[1], "ping") == 0 && argc >= 3) {
        struct ping p = {protocols, XInternAtom(d, "_NET_WM_PING", False), (Window)strtoul(argv[2], NULL, 0), 0};
        double seconds = argc >= 4 ? atof(argv[3]) : 5.0;
        /* The answer comes back to the root with SubstructureNotify|Redirect; a stamp of
           our own tells it from any ping a window manager sent. */
        XSelectInput(d, root, SubstructureNotifyMask);
        p.stamp = (long)((unsigned long)(now() * 1000) & 0x7fffffff);
        send_protocol(d, p.target, protocols, p.ping, p.stamp);
        XFlush(d);
        rc = wait_for(d, now() + seconds, is_pong, &p) ? 0 : 1;
        if (rc) fprintf(stderr, "desktop_peer: no answer to _NET_WM_PING from 0x%lx\n", p.target);
    } else if (strcmp(argv[1], "delete") == 0 && argc >= 3) {
        send_protocol(d, (Window)strtoul(argv[2], NULL, 0), protocols, XInternAtom(d, "WM_DELETE_WINDOW", False),
                      CurrentTime);
        XSync(d, False);
        rc = 0;
    } else if (strcmp(argv[1], "cover") == 0 && argc >= 6) {
        XSetWindowAttributes a;
        a.override_redirect = True;
        a.background_pixel = BlackPixel(d, DefaultScreen(d));
        a.event_mask = ExposureMask;
        struct shown s;
        s.w = XCreateWindow(d, root, atoi(argv[2]), atoi(argv[3]), (unsigned)atoi(argv[4]), (unsigned)atoi(argv[5]), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask,
                            &a);
        XMapRaised(d, s.w);
        XFlush(d);
        rc = wait_for(d, now() + 5.0, is_exposed, &s) ? 0 : 1;
        XSync(d, False);
        XDestroyWindow(d, s.w);
        XSync(d, False);
        if (rc) fprintf(stderr, "desktop_peer: the covering window was never shown\n");
    } else if (strcmp(argv[1], "fill-colormap") == 0) {
        Colormap map = DefaultColormap(d, DefaultScreen(d));
        int n = DefaultVisual(d, DefaultScreen(d))->map_entries;
        if (n > 4096) n = 4096;
        static unsigned long pixels[4096];
        while (n > 0 && !XAllocColorCells(d, map, False, NULL, 0, pixels, (unsigned)n)) --n;
        for (int i = 0; i < n; ++i) {
            XColor c;
            c.pixel = pixels[i];
            c.red = c.green = c.blue = (unsigned short)(n > 1 ? i * 65535 / (n - 1) : 0);
            c.flags = DoRed | DoGreen | DoBlue;
            XStoreColor(d, map, &c);
        }
        XSync(d, False);
        printf("%d\n", n);
        fflush(stdout);
        for (;;) pause();
    } else {
        fprintf(stderr, "desktop_peer: unknown command %s\n", argv[1]);
    }
    XCloseDisplay(d);
    return rc;
}
