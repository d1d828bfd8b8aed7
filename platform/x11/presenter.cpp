#include "platform/x11/presenter.h"

#include "platform/x11/shm_image.h"


#include <algorithm>
#include <bit>

namespace vesk::x11 {

namespace {
int bits_per_pixel_for(Display* d, int depth) {
    int count = 0;
    int bpp = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bpp = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bpp;
}
}  // namespace

Presenter::Presenter(Display* d, int screen)
    : m_display(d), m_visual(DefaultVisual(d, screen)), m_depth(DefaultDepth(d, screen)),
      m_gc(XCreateGC(d, RootWindow(d, screen), 0, nullptr)) {
    auto channel = [](unsigned long mask) {
        Channel c;
        c.mask = mask;
        c.shift = mask ? std::countr_zero(mask) : 0;
        c.bits = std::popcount(mask);
        return c;
    };
    m_red = channel(m_visual->red_mask);
    m_green = channel(m_visual->green_mask);
    m_blue = channel(m_visual->blue_mask);
    m_direct = m_visual->c_class == TrueColor && m_depth == 24 && bits_per_pixel_for(d, 24) == 32 &&
               m_visual->red_mask == 0xff0000 && m_visual->green_mask == 0xff00 && m_visual->blue_mask == 0xff;
    XSetGraphicsExposures(d, m_gc, False);
}

// The program's first frame goes through the socket: making and attaching the
// segment takes three round trips, which cost the start more than the one write
// saves. Every later frame goes through the segment.
bool Presenter::present_shared(::Window w, const PixelView& pixels, Rect r) {
    if (m_shm_off) return false;
    if (!m_shm && !m_first_frame_sent) {
        m_first_frame_sent = true;
        return false;
    }
    if (!m_shm || m_shm->width() < pixels.width || m_shm->height() < pixels.height) {
        const int width = m_shm ? std::max(m_shm->width(), pixels.width) : pixels.width;
        const int height = m_shm ? std::max(m_shm->height(), pixels.height) : pixels.height;
        m_shm.reset();
        m_shm = ShmImage::create(m_display, m_visual, width, height);
        if (!m_shm) {
            m_shm_off = true;
            return false;
        }
    }
    m_shm->put(w, m_gc, pixels, r);
    return true;
}

Presenter::~Presenter() { XFreeGC(m_display, m_gc); }

unsigned long Presenter::pixel_for(std::uint32_t rgb) const {
    auto scale = [](unsigned v, const Channel& c) -> unsigned long {
        if (!c.bits) return 0;
        unsigned long scaled = c.bits >= 8 ? static_cast<unsigned long>(v) << (c.bits - 8) : v >> (8 - c.bits);
        return (scaled << c.shift) & c.mask;
    };
    if (m_visual->c_class != TrueColor && m_visual->c_class != DirectColor) {
        // A palette visual: grey by luminance on black-and-white screens, else the nearest of 8 levels.
        unsigned lum = (((rgb >> 16) & 0xff) * 30 + ((rgb >> 8) & 0xff) * 59 + (rgb & 0xff) * 11) / 100;
        return lum >= 128 ? WhitePixel(m_display, DefaultScreen(m_display)) : BlackPixel(m_display, DefaultScreen(m_display));
    }
    return scale((rgb >> 16) & 0xff, m_red) | scale((rgb >> 8) & 0xff, m_green) | scale(rgb & 0xff, m_blue);
}

void Presenter::present(::Window w, const PixelView& pixels, Rect dirty) {
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) return;
    Rect r = dirty.intersected({0, 0, pixels.width, pixels.height});
    if (r.is_empty()) return;
    if (m_direct && present_shared(w, pixels, r)) return;
    if (m_direct) {
        XImage* image = XCreateImage(m_display, m_visual, 24, ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels.pixels)),
                                     static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height), 32,
                                     pixels.stride * 4);
        if (!image) return;
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        XPutImage(m_display, w, m_gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.width),
                  static_cast<unsigned>(r.height));
        image->data = nullptr;  // the toolkit owns the pixels
        XDestroyImage(image);
        return;
    }
    XImage* image = XCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), 32, 0);
    if (!image) return;
    m_scratch.resize(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.height));
    image->data = m_scratch.data();
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* row = pixels.pixels + static_cast<size_t>(r.y + y) * static_cast<size_t>(pixels.stride);
        for (int x = 0; x < r.width; ++x) XPutPixel(image, x, y, pixel_for(row[r.x + x]));
    }
    XPutImage(m_display, w, m_gc, image, 0, 0, r.x, r.y, static_cast<unsigned>(r.width),
              static_cast<unsigned>(r.height));
    image->data = nullptr;
    XDestroyImage(image);
}

}  // namespace vesk::x11
