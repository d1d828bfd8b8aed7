/* Clipboard requestors that misbehave, and a window that covers part of the
 * screen, for the end-to-end tests. Modes (exit 0 when what they check holds):
 *   own-window WINDOW     asks for the text into another client's WINDOW (the
 *                         program's own); the union of the event masks selected
 *                         on it must be the same before, during and after
 *   never-reads N         N windows ask and never take a chunk; prints how many
 *                         transfers were accepted and refused, then waits up to
 *                         15 s until no other client watches the windows any more
 *   two-properties SIZE   one window asks twice, on two properties, and takes both
 *                         INCR transfers alternately; both must bring SIZE bytes
 *   cover X Y W H MS      maps a black override-redirect window there for MS ms */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Display* d;
static Atom clipboard, utf8, incr;

static long masks_of(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return -1;
    return a.all_event_masks;
}

static void pump_for(int ms) {
    for (int i = 0; i < ms / 10; ++i) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
        }
        usleep(10000);
    }
}

static Time now_time(Window w) {
    XEvent ev;
    XSelectInput(d, w, PropertyChangeMask);
    XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeAppend, NULL, 0);
    do XNextEvent(d, &ev); while (ev.type != PropertyNotify);
    return ev.xproperty.time;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    d = XOpenDisplay(NULL);
    if (!d) return 2;
    clipboard = XInternAtom(d, "CLIPBOARD", False);
    utf8 = XInternAtom(d, "UTF8_STRING", False);
    incr = XInternAtom(d, "INCR", False);
    Window root = DefaultRootWindow(d);
    const char* mode = argv[1];

    if (!strcmp(mode, "cover") && argc >= 7) {
        XSetWindowAttributes a;
        a.override_redirect = True;
        a.background_pixel = BlackPixel(d, DefaultScreen(d));
        Window w = XCreateWindow(d, root, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), 0,
                                 CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(d, w);
        XSync(d, False);
        usleep(atoi(argv[6]) * 1000);
        XDestroyWindow(d, w);
        XSync(d, False);
        return 0;
    }

    if (!strcmp(mode, "own-window") && argc >= 3) {
        Window target = strtoul(argv[2], NULL, 0);
        Window mine = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
        Time t = now_time(mine);
        long before = masks_of(target);
        XConvertSelection(d, clipboard, utf8, XInternAtom(d, "HOSTILE_PROP", False), target, t);
        XFlush(d);
        pump_for(1000);
        long during = masks_of(target);
        pump_for(6000);  /* past the owner's time-out for the transfer nobody takes */
        long after = masks_of(target);
        printf("masks %lx %lx %lx\n", before, during, after);
        return before == during && during == after && before != -1 ? 0 : 1;
    }

    if (!strcmp(mode, "never-reads") && argc >= 3) {
        int n = atoi(argv[2]);
        Window* ws = calloc(n, sizeof *ws);
        Window mine = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
        Time t = now_time(mine);
        Atom p = XInternAtom(d, "HOSTILE_PROP", False);
        for (int i = 0; i < n; ++i) {
            ws[i] = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
            XConvertSelection(d, clipboard, utf8, p, ws[i], t);
        }
        XFlush(d);
        int accepted = 0, refused = 0;
        for (int k = 0; k < 500 && accepted + refused < n; ++k) {
            while (XPending(d)) {
                XEvent ev;
                XNextEvent(d, &ev);
                if (ev.type == SelectionNotify) {
                    if (ev.xselection.property == None) ++refused;
                    else ++accepted;
                }
            }
            usleep(10000);
        }
        printf("accepted %d refused %d\n", accepted, refused);
        fflush(stdout);
        for (int k = 0; k < 150; ++k) {
            int watched = 0;
            for (int i = 0; i < n; ++i) watched += (masks_of(ws[i]) & PropertyChangeMask) != 0;
            if (!watched) {
                printf("restored\n");
                free(ws);
                return accepted + refused == n ? 0 : 1;
            }
            usleep(100000);
        }
        printf("still watched\n");
        free(ws);
        return 1;
    }

    if (!strcmp(mode, "two-properties") && argc >= 3) {
        long want = atol(argv[2]);
        Window w = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
        Time t = now_time(w);
        Atom props[2] = {XInternAtom(d, "HOSTILE_ONE", False), XInternAtom(d, "HOSTILE_TWO", False)};
        long got[2] = {0, 0};
        int done[2] = {0, 0}, incremental[2] = {0, 0};
        XConvertSelection(d, clipboard, utf8, props[0], w, t);
        XConvertSelection(d, clipboard, utf8, props[1], w, t);
        XFlush(d);
        time_t end = time(NULL) + 20;
        while (!(done[0] && done[1]) && time(NULL) < end) {
            if (!XPending(d)) {
                usleep(5000);
                continue;
            }
            XEvent ev;
            XNextEvent(d, &ev);
            int k = -1;
            if (ev.type == SelectionNotify) {
                if (ev.xselection.property == None) break;
                k = ev.xselection.property == props[0] ? 0 : 1;
            } else if (ev.type == PropertyNotify && ev.xproperty.state == PropertyNewValue) {
                k = ev.xproperty.atom == props[0] ? 0 : ev.xproperty.atom == props[1] ? 1 : -1;
                if (k >= 0 && !incremental[k]) k = -1;  /* the INCR itself, before the notice */
            }
            if (k < 0 || done[k]) continue;
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = NULL;
            if (XGetWindowProperty(d, w, props[k], 0, 0x1fffffff, True, AnyPropertyType, &type, &format, &count,
                                   &after, &data) != Success || type == None)
                continue;
            if (type == incr) incremental[k] = 1;
            else if (count == 0) done[k] = 1;
            else got[k] += count;
            if (!incremental[k]) done[k] = 1;
            if (data) XFree(data);
        }
        printf("sizes %ld %ld\n", got[0], got[1]);
        return done[0] && done[1] && got[0] == want && got[1] == want ? 0 : 1;
    }
    return 2;
}
