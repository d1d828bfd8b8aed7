/*
 * Paints the frame and title bar of a window onto a canvas. draw_window_frame draws the rings from
 * the outside in, then the bar's gradient, the icon, the buttons from right to left, and last the
 * caption in the width they leave. The bar and client rectangles are computed from the outer
 * rectangle and fixed sizes, not from what the edge drawing returns, so the ring widths and those
 * constants must be changed together.
 */
#include "gfx/window_frame.h"

#include <string>

#include "base/utf8.h"
#include "gfx/edges.h"
#include "gfx/picture.h"

namespace vesk {

namespace {

// Each of these rings has the same colour twice, so it looks flat rather than raised.
constexpr Ring kBorderRing[] = {{SysColor::ActiveBorder, SysColor::ActiveBorder}};
constexpr Ring kInactiveBorderRing[] = {{SysColor::InactiveBorder, SysColor::InactiveBorder}};
constexpr Ring kFaceRing[] = {{SysColor::BtnFace, SysColor::BtnFace}};

constexpr int kIconSize = 16;
constexpr int kIconX = 2;      // from the bar's left
constexpr int kTextGap = 2;    // between the icon and the caption
constexpr int kButtonTop = 2;  // from the bar's top
constexpr int kButtonGap = 2;  // right of the close button and between it and maximise

// The glyphs of the title-bar buttons, placed from the button's top-left corner.
struct Glyph {
    Point at;
    const char* const* rows;
    // Must match the number of strings in rows. The width needs no field, as each row is read up
    // to its terminating null.
    int height;
};
constexpr const char* kCloseRows[] = {
    "##....##",
    ".##..##.",
    "..####..",
    "...##...",
    "..####..",
    ".##..##.",
    "##....##",
};
constexpr const char* kMaximizeRows[] = {
    "#########",
    "#########",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#.......#",
    "#########",
};
constexpr const char* kMinimizeRows[] = {
    "######",
    "######",
};
// The 8 x 7 cross at {4, 3} in a 16 x 14 button leaves 4 columns on either side, 3 rows above and
// 4 below.
constexpr Glyph kCloseGlyph{{4, 3}, kCloseRows, 7};
constexpr Glyph kMaximizeGlyph{{3, 2}, kMaximizeRows, 9};
constexpr Glyph kMinimizeGlyph{{4, 9}, kMinimizeRows, 2};

void draw_glyph(Canvas& canvas, Point p, const Glyph& g, Rgb c) {
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; g.rows[y][x] != '\0'; ++x)
            if (g.rows[y][x] == '#') canvas.set_pixel(p.x + g.at.x + x, p.y + g.at.y + y, c);
}

void draw_caption_button(Canvas& canvas, Point p, const Glyph& g, bool enabled, const SystemColors& colors) {
    Rect r{p.x, p.y, kCaptionButtonSize.width, kCaptionButtonSize.height};
    canvas.fill_rect(draw_edge(canvas, r, kRaisedFrameEdge, colors), colors[SysColor::BtnFace]);
    if (enabled) {
        draw_glyph(canvas, p, g, colors[SysColor::BtnText]);
    } else {
        // The highlight copy goes down first, so that the shadow copy covers it where they meet.
        draw_glyph(canvas, p + Point{1, 1}, g, colors[SysColor::BtnHighlight]);
        draw_glyph(canvas, p, g, colors[SysColor::BtnShadow]);
    }
}

// Step i of n from a to b, with n above 0. Working in int lets b be the smaller: lerp(200, 100, 1,
// 3) is 200 - 33 = 167.
std::uint8_t lerp(std::uint8_t a, std::uint8_t b, int i, int n) {
    return static_cast<std::uint8_t>(a + (static_cast<int>(b) - a) * i / n);
}

void fill_gradient(Canvas& canvas, Rect r, Rgb from, Rgb to) {
    // Counting to width - 1 gives the last column exactly the colour `to`. The lower bound of 1
    // avoids a division by zero in a bar one pixel wide, which gets `from`.
    const int n = std::max(1, r.width - 1);
    for (int i = 0; i < r.width; ++i)
        canvas.draw_vline(r.x + i, r.top(), r.bottom() - 1,
                          {lerp(from.r, to.r, i, n), lerp(from.g, to.g, i, n), lerp(from.b, to.b, i, n)});
}

// The caption as it fits into width: whole, or cut after a code point with "..." added.
std::string fitted_caption(FontEngine& fonts, const FontSpec& font, std::string_view text, int width) {
    if (fonts.text_width(font, text) <= width) return std::string(text);
    const std::string_view dots = "...";
    // Negative when even the dots are too wide; no text is kept then and the dots come back alone.
    const int room = width - fonts.text_width(font, dots);
    const std::vector<int> offsets = fonts.caret_offsets(font, text);
    std::size_t bytes = 0, cut = 0;
    for (std::size_t i = 0; i + 1 < offsets.size() && bytes < text.size(); ++i) {
        // offsets[i + 1] is where code point i ends. With offsets 0, 7, 14, 21 and room for 15,
        // the third would end at 21, so two are kept.
        if (offsets[i + 1] > room) break;
        // Moves bytes on in step with i, so that the cut falls between code points and does not
        // split a UTF-8 sequence.
        next_code_point(text, bytes);  // the code points the offsets count
        cut = bytes;
    }
    return std::string(text.substr(0, cut)) + std::string(dots);
}

}  // namespace

// An outer rectangle of 200 x 100 leaves 200 - 8 = 192 by 100 - 27 = 73.
Rect frame_client_rect(Rect outer) {
    return outer.shrunk(kClassicSizeableFrame.left, kClassicSizeableFrame.top, kClassicSizeableFrame.right,
                        kClassicSizeableFrame.bottom);
}

// The bar ends 4 + 18 = 22 pixels below the outer top and the client area starts at 23, which
// leaves one row for the line between them.
Rect caption_bar_rect(Rect outer) {
    return {outer.x + kFrameBorder, outer.y + kFrameBorder, outer.width - 2 * kFrameBorder, kCaptionBarHeight};
}

Rect draw_window_frame(Canvas& canvas, Rect outer, const WindowFrameLook& look, FontEngine& fonts,
                       const SystemColors& colors) {
    // The three edges together must be kFrameBorder thick, 2 + 1 + 1 = 4, to meet the bar and the
    // client area without a gap.
    Rect inside = draw_edge(canvas, outer, kRaisedFrameEdge, colors);
    inside = draw_edge(canvas, inside, look.active ? kBorderRing : kInactiveBorderRing, colors);
    inside = draw_edge(canvas, inside, kFaceRing, colors);

    const Rect bar = caption_bar_rect(outer);
    const Rect client = frame_client_rect(outer);
    // The line between the title bar and the client area.
    canvas.fill_rect(Rect::from_edges(bar.left(), bar.bottom(), bar.right(), client.top()), colors[SysColor::BtnFace]);
    fill_gradient(canvas, bar, colors[look.active ? SysColor::ActiveCaption : SysColor::InactiveCaption],
                  colors[look.active ? SysColor::GradientActiveCaption : SysColor::GradientInactiveCaption]);

    // Without an icon the caption starts where the icon would have stood.
    int text_left = bar.left() + kIconX;
    if (look.icon && !look.icon->is_empty()) {
        const Point at{bar.left() + kIconX, bar.top() + (kCaptionBarHeight - kIconSize) / 2};
        // An image that already has the right size is drawn as it is, which spares the resampling.
        if (look.icon->width == kIconSize && look.icon->height == kIconSize)
            canvas.draw_image(at, *look.icon);
        else
            canvas.draw_image(at, scaled_image(*look.icon, {kIconSize, kIconSize}));
        text_left = at.x + kIconSize + kTextGap;
    }

    int text_right = bar.right() - kTextGap;
    if (look.buttons.system_menu) {
        const int top = bar.top() + kButtonTop;
        const int w = kCaptionButtonSize.width;
        // Placed leftwards from the bar's right end. With that end at 196, close is at 178,
        // maximise at 160 and minimise at 144, so the caption must stop at 142.
        Point close{bar.right() - kButtonGap - w, top};
        draw_caption_button(canvas, close, kCloseGlyph, true, colors);
        text_right = close.x - kTextGap;
        if (look.buttons.minimize || look.buttons.maximize) {
            Point maximize{close.x - kButtonGap - w, top};
            Point minimize{maximize.x - w, top};
            draw_caption_button(canvas, maximize, kMaximizeGlyph, look.buttons.maximize, colors);
            draw_caption_button(canvas, minimize, kMinimizeGlyph, look.buttons.minimize, colors);
            text_right = minimize.x - kTextGap;
        }
    }

    // In a narrow window the buttons can reach the icon or pass it, leaving no width; the caption
    // is then left out.
    if (!look.caption.empty() && text_right > text_left) {
        FontSpec font;
        font.style = static_cast<std::uint8_t>(FontStyle::Bold);
        const int line = fonts.metrics(font).cell_height;
        // Needed even though the text is fitted: in a very small space the dots alone may be wider
        // than the room and would run over the buttons.
        CanvasScope clip(canvas, {0, 0}, Rect::from_edges(text_left, bar.top(), text_right, bar.bottom()));
        fonts.draw_text(canvas, {text_left, bar.top() + (kCaptionBarHeight - line) / 2}, font,
                        fitted_caption(fonts, font, look.caption, text_right - text_left),
                        colors[look.active ? SysColor::CaptionText : SysColor::InactiveCaptionText]);
    }
    return client;
}

}  // namespace vesk
