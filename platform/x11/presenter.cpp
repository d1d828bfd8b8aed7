/*
 * Turns a rectangle of a client-side pixel buffer into X image requests. The constructor inspects
 * the visual once and picks the mode for the presenter's lifetime: the buffer sent as it stands,
 * channels rescaled by mask, or colours looked up in a cube. Each present call then tries the
 * window's own segment, the common shared segment, a plain XPutImage, and last a converted copy.
 * The first frame sent through here opens the way to shared memory for later ones, and a failed
 * attempt to share in present turns sharing off for good.
 */
#include "platform/x11/presenter.h"

#include <algorithm>
#include <bit>

#include "platform/x11/shm_image.h"

namespace vesk::x11 {

namespace {
// The cube's levels, and the level each 8-bit channel value is nearest to.
constexpr int kCubeLevels[5] = {0, 64, 128, 192, 255};
// Built at compile time, so a lookup costs one array read. The strict comparison leaves a tie with
// the lower level: 32 is equally far from 0 and 64 and gives level 0, while 33 gives level 1.
constexpr std::array<std::uint8_t, 256> cube_level_table() {
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) {
        int best = 0;
        for (int i = 1; i < 5; ++i)
            if ((v > kCubeLevels[i] ? v - kCubeLevels[i] : kCubeLevels[i] - v) <
                (v > kCubeLevels[best] ? v - kCubeLevels[best] : kCubeLevels[best] - v))
                best = i;
        t[static_cast<size_t>(v)] = static_cast<std::uint8_t>(best);
    }
    return t;
}
constexpr std::array<std::uint8_t, 256> kCubeLevel = cube_level_table();

// Returns 0 when the server lists no format for the depth or the list is null; the constructor's
// test against 32 then fails and pixels are converted.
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
    // A mask of 0xf800 gives shift 11 and 5 bits. An empty mask gets shift 0, because counting its
    // trailing zeros would give the full width of the type, too large to shift by.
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
    // All of these must hold, since the buffer's words are then sent without a look at them: depth
    // 24 alone is not enough, as a server may pack such pixels in 24 bits.
    m_direct = m_visual->c_class == TrueColor && m_depth == 24 && bits_per_pixel_for(d, 24) == 32 &&
               m_visual->red_mask == 0xff0000 && m_visual->green_mask == 0xff00 && m_visual->blue_mask == 0xff;
    m_palette = m_visual->c_class != TrueColor && m_visual->c_class != DirectColor;
    m_colormap = DefaultColormap(d, screen);
    // Minus one marks an empty slot because 0 is a valid pixel value.
    m_cube.fill(-1);
    XSetGraphicsExposures(d, m_gc, False);
}

// The program's first frame goes through the socket: making and attaching the
// segment takes three round trips, which cost the start more than the one write
// saves. A later frame of a window without a segment of its own (a pop-up) is
// copied through this one.
bool Presenter::present_shared(::Window w, const PixelView& pixels, Rect r) {
    if (m_shm_off) return false;
    // The segment only grows, and each side separately: after 200 x 300, a 300 x 100 buffer makes
    // it 300 x 300, so windows of different shapes taking turns do not recreate it every time.
    if (!m_shm || m_shm->width() < pixels.width || m_shm->height() < pixels.height) {
        const int width = m_shm ? std::max(m_shm->width(), pixels.width) : pixels.width;
        const int height = m_shm ? std::max(m_shm->height(), pixels.height) : pixels.height;
        m_shm.reset();
        m_shm = ShmImage::create(m_display, m_visual, width, height);
        if (!m_shm) {
            // The caller falls back to XPutImage for this frame, and no later frame tries again.
            m_shm_off = true;
            return false;
        }
    }
    m_shm->put(w, m_gc, pixels, r);
    return true;
}

std::unique_ptr<ShmImage> Presenter::window_segment(int width, int height) {
    if (!m_direct || m_shm_off || !m_first_frame_sent) return nullptr;
    std::unique_ptr<ShmImage> segment = ShmImage::create(m_display, m_visual, width, height);
    if (!segment) {
        m_shm_off = true;
        return nullptr;
    }
    // The pop-ups' segment is made at the same quiet moment, so that the first menu
    // does not wait for it; its pages cost nothing until a pop-up is copied in.
    if (!m_shm) m_shm = ShmImage::create(m_display, m_visual, width, height);
    return segment;
}

// Only cells obtained with XAllocColor are given back; pixels borrowed by nearest_in_colormap
// belong to others. The display must still be open here.
Presenter::~Presenter() {
    if (!m_allocated.empty())
        XFreeColors(m_display, m_colormap, m_allocated.data(), static_cast<int>(m_allocated.size()), 0);
    XFreeGC(m_display, m_gc);
}

// The index is red * 25 + green * 5 + blue in levels, so 93 is 3, 3, 3, the grey 192. Each answer
// is cached, so a colour is allocated at most once.
unsigned long Presenter::cube_pixel(int index) {
    long& cached = m_cube[static_cast<size_t>(index)];
    if (cached >= 0) return static_cast<unsigned long>(cached);
    const int red = kCubeLevels[index / 25], green = kCubeLevels[index / 5 % 5], blue = kCubeLevels[index % 5];
    XColor c{};
    // Multiplying by 257 spreads 8 bits over X's 16: 255 becomes 65535.
    c.red = static_cast<unsigned short>(red * 257);
    c.green = static_cast<unsigned short>(green * 257);
    c.blue = static_cast<unsigned short>(blue * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    // A filled m_cells means an allocation has already failed, so further colours skip that round
    // trip.
    if (m_cells.empty() && XAllocColor(m_display, m_colormap, &c)) {
        m_allocated.push_back(c.pixel);
        cached = static_cast<long>(c.pixel);
    } else {
        cached = static_cast<long>(nearest_in_colormap(red, green, blue));
    }
    return static_cast<unsigned long>(cached);
}

unsigned long Presenter::nearest_in_colormap(int red, int green, int blue) {
    // The colours are read once and kept; later changes to the map by other clients are not seen.
    if (m_cells.empty()) {
        const int entries = m_visual->map_entries > 0 ? std::min(m_visual->map_entries, 4096) : 0;
        m_cells.resize(static_cast<size_t>(entries));
        for (int i = 0; i < entries; ++i) m_cells[static_cast<size_t>(i)].pixel = static_cast<unsigned long>(i);
        if (entries > 0) XQueryColors(m_display, m_colormap, m_cells.data(), entries);
    }
    // Weighted by how much each channel counts for brightness, so greys stay grey.
    unsigned long best = BlackPixel(m_display, DefaultScreen(m_display));
    long best_distance = -1;
    for (const XColor& c : m_cells) {
        const long dr = (c.red >> 8) - red, dg = (c.green >> 8) - green, db = (c.blue >> 8) - blue;
        // Being 10 off in green costs 600, in red 300 and in blue 100.
        const long distance = 3 * dr * dr + 6 * dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best_distance = distance;
            best = c.pixel;
        }
    }
    return best;
}

unsigned long Presenter::pixel_for(std::uint32_t rgb) {
    auto scale = [](unsigned v, const Channel& c) -> unsigned long {
        if (!c.bits) return 0;
        // A 5-bit channel keeps the top bits, 255 becoming 31; a 10-bit one shifts up by 2.
        unsigned long scaled = c.bits >= 8 ? static_cast<unsigned long>(v) << (c.bits - 8) : v >> (8 - c.bits);
        return (scaled << c.shift) & c.mask;
    };
    if (m_palette)
        return cube_pixel(kCubeLevel[(rgb >> 16) & 0xff] * 25 + kCubeLevel[(rgb >> 8) & 0xff] * 5 +
                          kCubeLevel[rgb & 0xff]);
    return scale((rgb >> 16) & 0xff, m_red) | scale((rgb >> 8) & 0xff, m_green) | scale(rgb & 0xff, m_blue);
}

void Presenter::present(::Window w, const PixelView& pixels, Rect dirty, ShmImage* own) {
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) return;
    Rect r = dirty.intersected({0, 0, pixels.width, pixels.height});
    if (r.is_empty()) return;
    // Tested first because pixels already in the window's segment need no copy.
    if (own && own->holds(pixels)) {
        own->put_own(w, m_gc, r);
        return;
    }
    // The flag belongs to the presenter, not to a window, so a second window's first frame may
    // already use shared memory.
    const bool first = !m_first_frame_sent;
    m_first_frame_sent = true;
    if (m_direct && !first && present_shared(w, pixels, r)) return;
    if (m_direct) {
        XImage* image = XCreateImage(m_display, m_visual, 24, ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels.pixels)),
                                     static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height), 32,
                                     pixels.stride * 4);
        if (!image) return;
        // The words are in this machine's order; Xlib swaps them if the server's differs.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        XPutImage(m_display, w, m_gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.width),
                  static_cast<unsigned>(r.height));
        image->data = nullptr;  // the toolkit owns the pixels
        XDestroyImage(image);
        return;
    }
    // Created without data because the row length, padded to 32 bits, is known only once Xlib has
    // worked it out; the scratch buffer is sized from it.
    XImage* image = XCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), 32, 0);
    if (!image) return;
    m_scratch.resize(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.height));
    image->data = m_scratch.data();
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* row = pixels.pixels + static_cast<size_t>(r.y + y) * static_cast<size_t>(pixels.stride);
        // The image covers just the rectangle, so it is written from 0, 0 while the source is read
        // at the rectangle's offset.
        for (int x = 0; x < r.width; ++x) XPutPixel(image, x, y, pixel_for(row[r.x + x]));
    }
    XPutImage(m_display, w, m_gc, image, 0, 0, r.x, r.y, static_cast<unsigned>(r.width),
              static_cast<unsigned>(r.height));
    // XDestroyImage would otherwise free memory that m_scratch owns and reuses.
    image->data = nullptr;
    XDestroyImage(image);
}

}  // namespace vesk::x11
