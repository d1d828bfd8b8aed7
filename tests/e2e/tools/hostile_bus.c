/* A session bus that misbehaves in one of several ways, for the end-to-end tests:
 *   hostile_bus MODE SOCKET
 * It listens on the unix socket SOCKET, prints "listening", and then, as MODE says:
 *   full-queue    fills its own listen queue and never accepts
 *   flood         accepts the authentication, then sends signals of both byte
 *                 orders as fast as the client takes them, forever
 *   flood-le      the same, all little-endian
 *   big-endian    answers every call of the client in big-endian, sends it 200
 *                 big-endian signals and a big-endian Peer.Ping, and prints "pong"
 *                 when the client answers the ping
 *   stops-reading accepts the authentication, sends 20,000 method calls that
 *                 want replies, and never reads again
 *   silent        accepts the authentication and reads, and never answers
 * and, as a session bus whose accessibility bus (org.a11y.Bus) runs and is enabled:
 *   a11y-no-address   never answers GetAddress
 *   a11y-unaccepted   gives the address SOCKET.a11y, where nothing accepts (a
 *                     stopped daemon: the connection waits in the listen queue)
 *   a11y-mute         gives SOCKET.a11y, which accepts and never answers
 * It prints "connected" once a client has authenticated, "address asked" on a
 * GetAddress and "a11y connection" when the accessibility socket accepts one. It
 * runs until killed. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <pthread.h>
#include <sys/un.h>
#include <unistd.h>

static int big;  /* the byte order of what is written */
static char out[1 << 16];
static size_t len;

static void align(size_t n) { while (len % n) out[len++] = 0; }
static void u32(uint32_t v) {
    align(4);
    for (int i = 0; i < 4; ++i) out[len++] = (char)(v >> (8 * (big ? 3 - i : i)));
}
static void str(const char* s) {
    u32((uint32_t)strlen(s));
    memcpy(out + len, s, strlen(s) + 1);
    len += strlen(s) + 1;
}
static const char* sender = ":1.1";
static void field(int code, char type, const char* v) {
    align(8);
    out[len++] = (char)code;
    out[len++] = 1;
    out[len++] = type;
    out[len++] = 0;
    if (type == 'g') {
        out[len++] = (char)strlen(v);
        memcpy(out + len, v, strlen(v) + 1);
        len += strlen(v) + 1;
    } else if (type == 'u') {
        u32((uint32_t)atol(v));
    } else {
        str(v);
    }
}
/* The body's signature: one string, a boolean or a variant holding one (both true). */
static const char* body_signature = "s";
/* One message with a body of one string (or none) at out[0..len). */
static void message(int type, uint32_t serial, uint32_t reply_to, const char* path, const char* iface,
                    const char* member, const char* body_string) {
    len = 0;
    out[len++] = big ? 'B' : 'l';
    out[len++] = (char)type;
    out[len++] = 0;
    out[len++] = 1;
    u32(0);
    u32(serial);
    u32(0);
    char num[16];
    if (path) field(1, 'o', path);
    if (iface) field(2, 's', iface);
    if (member) field(3, 's', member);
    if (reply_to) {
        snprintf(num, sizeof num, "%u", reply_to);
        field(5, 'u', num);
    }
    field(7, 's', sender);
    if (body_string) field(8, 'g', body_signature);
    size_t fields = len - 16;
    align(8);
    size_t body_at = len;
    if (body_string && body_signature[0] == 'b') {
        u32(1);
    } else if (body_string && body_signature[0] == 'v') {
        out[len++] = 1;
        out[len++] = 'b';
        out[len++] = 0;
        u32(1);
    } else if (body_string) {
        str(body_string);
    }
    size_t body = len - body_at;
    size_t keep = len;
    len = 4;
    u32((uint32_t)body);
    len = 12;
    u32((uint32_t)fields);
    len = keep;
}

static int send_all(int fd, const char* p, size_t n) {
    while (n) {
        ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0) return -1;
        p += w;
        n -= (size_t)w;
    }
    return 0;
}

static uint32_t rd32(const unsigned char* p, int b) {
    return b ? (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]
             : (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}

/* The client's messages, taken from buf one by one: type, serial, reply serial. */
static char member[256];
static size_t next_message(const unsigned char* buf, size_t n, int* type, uint32_t* serial, uint32_t* reply) {
    if (n < 16) return 0;
    int b = buf[0] == 'B';
    uint32_t body = rd32(buf + 4, b), fields = rd32(buf + 12, b);
    size_t total = ((16 + (size_t)fields + 7) & ~(size_t)7) + body;
    if (n < total) return 0;
    *type = buf[1];
    *serial = rd32(buf + 8, b);
    *reply = 0;
    member[0] = 0;
    size_t at = 16, end = 16 + fields;
    while (at < end) {
        at = (at + 7) & ~(size_t)7;
        if (at + 4 > end) break;
        int code = buf[at];
        char t = (char)buf[at + 2];
        at += 4;
        if (t == 'u') {
            at = (at + 3) & ~(size_t)3;
            if (code == 5) *reply = rd32(buf + at, b);
            at += 4;
        } else if (t == 'g') {
            at += (size_t)buf[at] + 2;
        } else {
            at = (at + 3) & ~(size_t)3;
            uint32_t l = rd32(buf + at, b);
            if (code == 3 && l < sizeof member) {
                memcpy(member, buf + at + 4, l);
                member[l] = 0;
            }
            at += l + 5;
        }
    }
    return total;
}

static char a11y_path[108];

static int a11y_listener = -1;

/* Bound and listening before the client is accepted, so that the address exists
 * before anyone can ask for it. */
static void a11y_listen(void) {
    struct sockaddr_un sa;
    memset(&sa, 0, sizeof sa);
    sa.sun_family = AF_UNIX;
    snprintf(sa.sun_path, sizeof sa.sun_path, "%s", a11y_path);
    unlink(a11y_path);
    a11y_listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (a11y_listener < 0 || bind(a11y_listener, (struct sockaddr*)&sa, sizeof sa) != 0 || listen(a11y_listener, 8) != 0)
        exit(2);
}

static void* a11y_socket(void* unused) {
    (void)unused;
    /* Each connection is held open and never read or answered. */
    while (accept(a11y_listener, NULL, NULL) >= 0 || errno == EINTR) {
        printf("a11y connection\n");
        fflush(stdout);
    }
    return NULL;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s MODE SOCKET (see the source)\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    struct sockaddr_un sa;
    memset(&sa, 0, sizeof sa);
    sa.sun_family = AF_UNIX;
    snprintf(sa.sun_path, sizeof sa.sun_path, "%s", argv[2]);
    unlink(argv[2]);
    int l = socket(AF_UNIX, SOCK_STREAM, 0);
    if (l < 0 || bind(l, (struct sockaddr*)&sa, sizeof sa) != 0) return 2;
    int full = !strcmp(mode, "full-queue");
    if (listen(l, full ? 0 : 8) != 0) return 2;
    if (full) {
        /* Connections of its own until the queue takes no more. */
        for (int i = 0; i < 16; ++i) {
            int c = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (connect(c, (struct sockaddr*)&sa, sizeof sa) != 0) break;
        }
        printf("listening\n");
        fflush(stdout);
        for (;;) pause();
    }
    if (!strcmp(mode, "a11y-unaccepted") || !strcmp(mode, "a11y-mute")) {
        snprintf(a11y_path, sizeof a11y_path, "%s.a11y", argv[2]);
        a11y_listen();
    }
    printf("listening\n");
    fflush(stdout);
    int c = accept(l, NULL, NULL);
    if (c < 0) return 2;
    /* The authentication: a NUL, then lines up to BEGIN. */
    static unsigned char in[1 << 20];
    size_t have = 0;
    int begun = 0;
    while (!begun) {
        ssize_t r = recv(c, in + have, sizeof in - have, 0);
        if (r <= 0) return 0;
        have += (size_t)r;
        char* p;
        while ((p = memchr(in, '\n', have))) {
            size_t line = (size_t)(p - (char*)in) + 1;
            if (memmem(in, line, "AUTH", 4)) send_all(c, "OK 0123456789abcdef0123456789abcdef\r\n", 37);
            if (memmem(in, line, "BEGIN", 5)) begun = 1;
            memmove(in, in + line, have - line);
            have -= line;
            if (begun) break;
        }
    }
    printf("connected\n");
    fflush(stdout);
    uint32_t serial = 1000;
    if (!strcmp(mode, "stops-reading")) {
        fcntl(c, F_SETFL, O_NONBLOCK);
        size_t sent = 0;
        for (int i = 0; i < 20000; ++i) {
            message(1, ++serial, 0, "/", "org.example.Hostile", "AnswerMe", NULL);
            /* Whatever the socket takes; the rest is dropped whole, never split. */
            if (send(c, out, len, MSG_NOSIGNAL) == (ssize_t)len) ++sent;
        }
        printf("sent %zu\n", sent);
        fflush(stdout);
        for (;;) pause();
    }
    if (!strncmp(mode, "flood", 5)) {
        fcntl(c, F_SETFL, O_NONBLOCK);
        static char chunk[1 << 16];
        size_t chunk_len = 0;
        for (int i = 0; chunk_len + 200 < sizeof chunk; ++i) {
            big = strcmp(mode, "flood-le") ? i % 2 : 0;
            message(4, ++serial, 0, "/org/example", "org.example.Flood", "Tick", "tick");
            memcpy(chunk + chunk_len, out, len);
            chunk_len += len;
        }
        unsigned long total = 0;
        for (;;) {
            struct pollfd p = {c, POLLIN | POLLOUT, 0};
            poll(&p, 1, -1);
            if (p.revents & POLLIN) {
                ssize_t r = recv(c, in, sizeof in, 0);
                if (r == 0) return 0;
            }
            if (p.revents & POLLOUT) {
                ssize_t w = send(c, chunk, chunk_len, MSG_NOSIGNAL);
                if (w < 0 && errno != EAGAIN) return 0;
                if (w > 0 && (size_t)w < chunk_len) {
                    /* Finish the cut message so that the stream stays whole. */
                    fcntl(c, F_SETFL, 0);
                    send_all(c, chunk + w, chunk_len - (size_t)w);
                    fcntl(c, F_SETFL, O_NONBLOCK);
                }
                if (w > 0 && (total += chunk_len) % (chunk_len * 256) == 0) {
                    printf("flooded %lu\n", total);
                    fflush(stdout);
                }
            }
        }
    }
    int be = !strcmp(mode, "big-endian");
    int a11y = !strncmp(mode, "a11y-", 5);
    if (!strcmp(mode, "a11y-mute")) {
        pthread_t t;
        pthread_create(&t, NULL, a11y_socket, NULL);
    }
    uint32_t ping = 0;
    for (;;) {
        int type;
        uint32_t s, reply;
        size_t used;
        while ((used = next_message(in, have, &type, &s, &reply)) > 0) {
            if (a11y && type == 1) {
                /* The daemon's own methods, then org.a11y.Bus's. */
                int own = !strcmp(member, "Hello") || !strcmp(member, "AddMatch") || !strcmp(member, "GetNameOwner") ||
                          !strcmp(member, "NameHasOwner");
                sender = own ? "org.freedesktop.DBus" : ":1.1";
                body_signature = !strcmp(member, "Get") ? "v" : !strcmp(member, "NameHasOwner") ? "b" : "s";
                if (!strcmp(member, "GetAddress")) {
                    printf("address asked\n");
                    fflush(stdout);
                    if (a11y_path[0]) {
                        char address[160];
                        snprintf(address, sizeof address, "unix:path=%s", a11y_path);
                        message(2, ++serial, s, NULL, NULL, NULL, address);
                        send_all(c, out, len);
                    }
                } else {
                    int answer = !strcmp(member, "GetNameOwner") || !strcmp(member, "Get") || !strcmp(member, "Hello") ||
                                 !strcmp(member, "NameHasOwner");
                    message(2, ++serial, s, NULL, NULL, NULL, answer ? (!strcmp(member, "Hello") ? ":1.2" : ":1.1") : NULL);
                    send_all(c, out, len);
                }
            } else if (be && type == 1) {
                big = 1;
                /* Every call gets an empty return, GetNameOwner an error (no owner). */
                message(2, ++serial, s, NULL, NULL, NULL, NULL);
                send_all(c, out, len);
                if (!ping) {
                    for (int i = 0; i < 200; ++i) {
                        message(4, ++serial, 0, "/org/example", "org.example.Big", "Tick", "tick");
                        send_all(c, out, len);
                    }
                    ping = ++serial;
                    message(1, ping, 0, "/", "org.freedesktop.DBus.Peer", "Ping", NULL);
                    send_all(c, out, len);
                }
            } else if (be && type == 2 && reply == ping) {
                printf("pong\n");
                fflush(stdout);
            }
            memmove(in, in + used, have - used);
            have -= used;
        }
        ssize_t r = recv(c, in + have, sizeof in - have, 0);
        if (r <= 0) return 0;
        have += (size_t)r;
    }
}
