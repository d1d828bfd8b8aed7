#include "platform/x11/shm_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <cstring>

namespace vesk::x11 {

namespace {
constexpr int kShmAttachRequest = 1;  // the extension's minor request number of Attach
bool g_attach_failed = false;

// An error during the attach's own round trip: the server cannot use the segment
// (a remote server that shares no memory with us, or one that refuses the id).
int on_attach_error(Display*, XErrorEvent* e) {
    if (e->request_code >= 128 && e->minor_code == kShmAttachRequest) g_attach_failed = true;
    return 0;
}

struct CompletionOf {
    int type;
    unsigned long request;  // the put's request number: an older put's completion is not it
};
Bool is_completion(Display*, XEvent* ev, XPointer arg) {
    const auto* want = reinterpret_cast<const CompletionOf*>(arg);
    return ev->type == want->type && ev->xany.serial >= want->request ? True : False;
}
}  // namespace

bool is_local_connection(Display* display) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    return address.ss_family == AF_UNIX;
}

std::unique_ptr<ShmImage> ShmImage::create(Display* display, Visual* visual, int width, int height) {
    if (width <= 0 || height <= 0 || !is_local_connection(display)) return nullptr;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps)) return nullptr;
    std::unique_ptr<ShmImage> s(new ShmImage(display));
    s->m_image = XShmCreateImage(display, visual, 24, ZPixmap, nullptr, &s->m_info, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height));
    if (!s->m_image) return nullptr;
    // Its rows must follow each other without padding, as a canvas's do.
    if (s->m_image->bits_per_pixel != 32 || s->m_image->bytes_per_line != width * 4) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(s->m_image->bytes_per_line) * static_cast<std::size_t>(height);
    s->m_info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s->m_info.shmid < 0) return nullptr;
    void* at = shmat(s->m_info.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(s->m_info.shmid, IPC_RMID, nullptr);
        s->m_info.shmid = -1;
        return nullptr;
    }
    s->m_info.shmaddr = s->m_image->data = static_cast<char*>(at);
    s->m_info.readOnly = True;
    g_attach_failed = false;
    XErrorHandler previous = XSetErrorHandler(on_attach_error);
    const Bool sent = XShmAttach(display, &s->m_info);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Marked for removal now: the segment goes once both sides have let it go,
    // even when the program ends abruptly.
    shmctl(s->m_info.shmid, IPC_RMID, nullptr);
    if (!sent || g_attach_failed) return nullptr;
    s->m_attached = true;
    s->m_completion_type = XShmGetEventBase(display) + ShmCompletion;
    return s;
}

ShmImage::~ShmImage() {
    if (m_attached) XShmDetach(m_display, &m_info);
    if (m_info.shmaddr) shmdt(m_info.shmaddr);
    if (m_image) {
        m_image->data = nullptr;
        XDestroyImage(m_image);
    }
}

// The server sends a completion event once it has read the segment. The put being
// known as processed (a later reply or event says so) is as good; else its
// completion is taken from the queue, or one round trip settles it (a put that
// failed, for a window that was destroyed, sends no completion). Completions the
// loop reads first are events it does not know, and it passes them by.
void ShmImage::wait_until_read() {
    if (!m_put_pending) return;
    m_put_pending = false;
    if (LastKnownRequestProcessed(m_display) >= m_put_request) return;
    CompletionOf want{m_completion_type, m_put_request};
    XEvent ev;
    if (XCheckIfEvent(m_display, &ev, is_completion, reinterpret_cast<XPointer>(&want))) return;
    XSync(m_display, False);
    XCheckIfEvent(m_display, &ev, is_completion, reinterpret_cast<XPointer>(&want));
}

void ShmImage::put(::Window w, GC gc, const PixelView& pixels, Rect r) {
    wait_until_read();
    const std::size_t line = static_cast<std::size_t>(m_image->bytes_per_line);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint32_t* from = pixels.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.stride) + r.x;
        std::memcpy(m_image->data + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(r.x) * 4, from,
                    static_cast<std::size_t>(r.width) * 4);
    }
    put_own(w, gc, r);
}

void ShmImage::put_own(::Window w, GC gc, Rect r) {
    m_put_request = NextRequest(m_display);
    XShmPutImage(m_display, w, gc, m_image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.width),
                 static_cast<unsigned>(r.height), True);
    m_put_pending = true;
}

}  // namespace vesk::x11
