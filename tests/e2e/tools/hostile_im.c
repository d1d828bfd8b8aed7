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
 * It prints "asked" on each request, and runs until killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s silent|refuses|tcp-closed|local-missing|garbage NAME\n", argv[0]);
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
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, server, w, CurrentTime);
    if (XGetSelectionOwner(d, server) != w) return 3;
    XChangeProperty(d, DefaultRootWindow(d), servers, XA_ATOM, 32, PropModePrepend, (unsigned char*)&server, 1);
    XSync(d, False);
    printf("owning\n");
    fflush(stdout);
    for (;;) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage) {
            printf("xconnect\n");
            fflush(stdout);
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
        else if (!strcmp(mode, "x-mute")) answer = "@transport=X/";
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
