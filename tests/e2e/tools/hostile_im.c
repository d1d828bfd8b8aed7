/* An input method's server that misbehaves, for the end-to-end tests:
 *   hostile_im MODE NAME
 * It owns the selection "@server=NAME", lists it in the root's XIM_SERVERS, prints
 * "owning", answers a request for its LOCALES (but when silent), and one for its
 * TRANSPORT as MODE says:
 *   silent        never answers either
 *   refuses       answers with no property
 *   tcp-closed    "@transport=tcp/127.0.0.1:1" (a port nothing listens on)
 *   local-missing "@transport=local/localhost:/nonexistent/vesk-im" (no such socket)
 *   garbage       "@transport=" followed by bytes that name no transport
 *   x-mute        "@transport=X/", and then never answers the handshake's
 *                 _XIM_XCONNECT (it prints "xconnect" when one comes)
 *   x-open-mute   "@transport=X/", answers _XIM_XCONNECT (from a window of its
 *                 own) and the protocol's XIM_CONNECT, and then never answers
 *                 XIM_OPEN or anything after it (it prints "open" when one comes)
 * It prints "asked" on each request, and runs until killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s silent|refuses|tcp-closed|local-missing|garbage|x-mute|x-open-mute NAME\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    char name[256];
    snprintf(name, sizeof name, "@server=%s", argv[2]);
    Atom server = XInternAtom(d, name, False);
    Atom servers = XInternAtom(d, "XIM_SERVERS", False);
    Atom transport = XInternAtom(d, "TRANSPORT", False);
    Atom locales = XInternAtom(d, "LOCALES", False);
    Atom xconnect = XInternAtom(d, "_XIM_XCONNECT", False);
    Atom protocol = XInternAtom(d, "_XIM_PROTOCOL", False);
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    /* Each connecting client gets a window of its own for its protocol messages. */
    Window comm[64], client[64];
    int clients = 0;
    const int answers_connect = !strcmp(mode, "x-open-mute");
    XSetSelectionOwner(d, server, w, CurrentTime);
    if (XGetSelectionOwner(d, server) != w) return 3;
    XChangeProperty(d, DefaultRootWindow(d), servers, XA_ATOM, 32, PropModePrepend, (unsigned char*)&server, 1);
    XSync(d, False);
    printf("owning\n");
    fflush(stdout);
    for (;;) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage && ev.xclient.message_type == xconnect) {
            printf("xconnect\n");
            fflush(stdout);
            if (!answers_connect) continue;
            /* Transport version 0.0: every message as 20-byte client messages. */
            XEvent reply;
            memset(&reply, 0, sizeof reply);
            reply.xclient.type = ClientMessage;
            reply.xclient.window = (Window)ev.xclient.data.l[0];
            reply.xclient.message_type = xconnect;
            reply.xclient.format = 32;
            if (clients == 64) continue;
            comm[clients] = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
            client[clients] = reply.xclient.window;
            reply.xclient.data.l[0] = (long)comm[clients++];
            XSendEvent(d, reply.xclient.window, False, NoEventMask, &reply);
            XFlush(d);
            continue;
        }
        if (ev.type == ClientMessage && ev.xclient.message_type == protocol && ev.xclient.format == 8) {
            const unsigned char* m = (const unsigned char*)ev.xclient.data.b;
            if (m[0] != 1) { /* anything but XIM_CONNECT (XIM_OPEN first) is never answered */
                printf("open\n");
                fflush(stdout);
                continue;
            }
            /* XIM_CONNECT: its byte 4 gives the byte order of everything after;
             * XIM_CONNECT_REPLY with protocol version 1.0. */
            const int big = m[4] == 0x42;
            Window to = 0;
            for (int i = 0; i < clients; ++i)
                if (comm[i] == ev.xclient.window) to = client[i];
            if (!to) continue;
            XEvent reply;
            memset(&reply, 0, sizeof reply);
            reply.xclient.type = ClientMessage;
            reply.xclient.message_type = protocol;
            reply.xclient.format = 8;
            unsigned char* b = (unsigned char*)reply.xclient.data.b;
            b[0] = 2;
            b[1] = 0;
            b[2] = big ? 0 : 1; /* length: one 4-byte unit */
            b[3] = big ? 1 : 0;
            b[4] = big ? 0 : 1; /* major version 1 */
            b[5] = big ? 1 : 0;
            reply.xclient.window = to;
            XSendEvent(d, to, False, NoEventMask, &reply);
            XFlush(d);
            continue;
        }
        if (ev.type != SelectionRequest) continue;
        XSelectionRequestEvent* r = &ev.xselectionrequest;
        printf("asked\n");
        fflush(stdout);
        if (!strcmp(mode, "silent")) continue;
        const char* answer = NULL;
        if (!strcmp(mode, "tcp-closed")) answer = "@transport=tcp/127.0.0.1:1";
        else if (!strcmp(mode, "local-missing")) answer = "@transport=local/localhost:/nonexistent/vesk-im";
        else if (!strcmp(mode, "garbage")) answer = "@transport=\x01\x7f%%/,,:/\xff";
        else if (!strcmp(mode, "x-mute") || answers_connect) answer = "@transport=X/";
        XEvent reply;
        memset(&reply, 0, sizeof reply);
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r->requestor;
        reply.xselection.selection = r->selection;
        reply.xselection.target = r->target;
        reply.xselection.time = r->time;
        reply.xselection.property = None;
        if (r->target == locales) answer = "@locale=C,POSIX,C.UTF-8,en_US.UTF-8";
        if (answer && (r->target == transport || r->target == locales)) {
            XChangeProperty(d, r->requestor, r->property, r->target, 8, PropModeReplace, (unsigned char*)answer,
                            (int)strlen(answer));
            reply.xselection.property = r->property;
        }
        XSendEvent(d, r->requestor, False, 0, &reply);
        XFlush(d);
    }
}
