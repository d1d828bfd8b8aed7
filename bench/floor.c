/* The floor: one 289 x 421 window at (0,0), painted with XPutImage from a
 * client-side buffer on every expose, as vesk presents its pixels, and closed by
 * WM_DELETE_WINDOW. A key press inverts the rectangle where vesk's first edit box
 * lies and puts only that, the least a program does to answer a key. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

enum { kWidth = 289, kHeight = 421 };
enum { kKeyX = 24, kKeyY = 134, kKeyWidth = 33, kKeyHeight = 21 };

int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fputs("floor: cannot open the display\n", stderr);
        return 1;
    }
    int screen = DefaultScreen(d);
    XSetWindowAttributes a = {0};
    a.background_pixmap = None;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask;
    Window w = XCreateWindow(d, RootWindow(d, screen), 0, 0, kWidth, kHeight, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixmap | CWBitGravity | CWEventMask, &a);
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &delete_window, 1);
    XStoreName(d, w, "floor");
    XMapWindow(d, w);

    unsigned* pixels = malloc(sizeof(unsigned) * kWidth * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0xd4d0c8;
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), 24, ZPixmap, 0, (char*)pixels, kWidth, kHeight, 32,
                                 kWidth * 4);
    GC gc = XCreateGC(d, w, 0, NULL);
    for (;;) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == Expose && ev.xexpose.count == 0) {
            XPutImage(d, w, gc, image, 0, 0, 0, 0, kWidth, kHeight);
            XFlush(d);
        } else if (ev.type == KeyPress) {
            for (int y = kKeyY; y < kKeyY + kKeyHeight; ++y)
                for (int x = kKeyX; x < kKeyX + kKeyWidth; ++x) pixels[y * kWidth + x] ^= 0xffffff;
            XPutImage(d, w, gc, image, kKeyX, kKeyY, kKeyX, kKeyY, kKeyWidth, kKeyHeight);
            XFlush(d);
        } else if (ev.type == ClientMessage && ev.xclient.message_type == protocols &&
                   (Atom)ev.xclient.data.l[0] == delete_window) {
            break;
        }
    }
    XDestroyImage(image);  /* frees pixels too */
    XFreeGC(d, gc);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return 0;
}
