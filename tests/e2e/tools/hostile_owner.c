/* A clipboard owner that misbehaves in one of several ways, for the end-to-end
 * tests. It takes CLIPBOARD, prints "owning", then answers every request as its
 * mode says, until it is killed or loses the selection:
 *   silent     never answers
 *   endless    INCR, then a small chunk for each one taken, forever
 *   huge       INCR announcing nothing, then 1 MB chunks for as long as they are taken
 *   dying      INCR, two chunks, then it exits without the end
 *   atom32     an ATOM list in format 32
 *   integer16  an INTEGER in format 16
 *   utf8-16    UTF8_STRING bytes in format 16
 *   compound   COMPOUND_TEXT with Cyrillic ("\u0416\u0443" in ISO 8859-5)
 *   text       UTF8_STRING "34", as a well-behaved owner would
 * It prints "chunk N" after every 16th chunk. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Display* d;
static Atom incr, clipboard, utf8, compound;
static char chunk_data[1 << 20];

static void reply(const XSelectionRequestEvent* r, Atom property) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xselection.type = SelectionNotify;
    ev.xselection.requestor = r->requestor;
    ev.xselection.selection = r->selection;
    ev.xselection.target = r->target;
    ev.xselection.property = property;
    ev.xselection.time = r->time;
    XSendEvent(d, r->requestor, False, 0, &ev);
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "silent";
    d = XOpenDisplay(NULL);
    if (!d) return 2;
    incr = XInternAtom(d, "INCR", False);
    clipboard = XInternAtom(d, "CLIPBOARD", False);
    utf8 = XInternAtom(d, "UTF8_STRING", False);
    compound = XInternAtom(d, "COMPOUND_TEXT", False);
    memset(chunk_data, 'z', sizeof chunk_data);
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeAppend, NULL, 0);
    XEvent ev;
    do XNextEvent(d, &ev); while (ev.type != PropertyNotify);
    XSetSelectionOwner(d, clipboard, w, ev.xproperty.time);
    if (XGetSelectionOwner(d, clipboard) != w) return 3;
    printf("owning\n");
    fflush(stdout);

    Window requestor = None;  /* the one INCR transfer this owner runs */
    Atom property = None, type = None;
    long chunks = 0;
    for (;;) {
        XNextEvent(d, &ev);
        if (ev.type == SelectionClear) return 0;
        if (ev.type == SelectionRequest) {
            XSelectionRequestEvent* r = &ev.xselectionrequest;
            Atom p = r->property ? r->property : r->target;
            if (!strcmp(mode, "silent")) continue;
            if (!strcmp(mode, "endless") || !strcmp(mode, "huge") || !strcmp(mode, "dying")) {
                long size = !strcmp(mode, "huge") ? 0 : 1000;
                XSelectInput(d, r->requestor, PropertyChangeMask);
                XChangeProperty(d, r->requestor, p, incr, 32, PropModeReplace, (unsigned char*)&size, 1);
                requestor = r->requestor;
                property = p;
                type = utf8;
                reply(r, p);
            } else if (!strcmp(mode, "atom32")) {
                long atoms[2] = {(long)utf8, (long)XA_STRING};
                XChangeProperty(d, r->requestor, p, XA_ATOM, 32, PropModeReplace, (unsigned char*)atoms, 2);
                reply(r, p);
            } else if (!strcmp(mode, "integer16")) {
                short v[2] = {0x3433, 0x3433};
                XChangeProperty(d, r->requestor, p, XA_INTEGER, 16, PropModeReplace, (unsigned char*)v, 2);
                reply(r, p);
            } else if (!strcmp(mode, "utf8-16")) {
                XChangeProperty(d, r->requestor, p, utf8, 16, PropModeReplace, (unsigned char*)"3434", 2);
                reply(r, p);
            } else if (!strcmp(mode, "compound")) {
                XChangeProperty(d, r->requestor, p, compound, 8, PropModeReplace, (unsigned char*)"\x1b-L\xb6\xe3", 5);
                reply(r, p);
            } else {
                XChangeProperty(d, r->requestor, p, utf8, 8, PropModeReplace, (unsigned char*)"34", 2);
                reply(r, p);
            }
            XFlush(d);
        } else if (ev.type == PropertyNotify && ev.xproperty.window == requestor && ev.xproperty.atom == property &&
                   ev.xproperty.state == PropertyDelete) {
            if (!strcmp(mode, "dying") && chunks == 2) return 0;
            int n = !strcmp(mode, "huge") ? (int)sizeof chunk_data : 100;
            XChangeProperty(d, requestor, property, type, 8, PropModeReplace, (unsigned char*)chunk_data, n);
            XFlush(d);
            if (++chunks % 16 == 0) {
                printf("chunk %ld\n", chunks);
                fflush(stdout);
            }
        }
    }
}
