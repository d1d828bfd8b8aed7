// The frame and title bar of a sizeable window in the classic look, for pictures of
// whole windows (the gallery) and for backends that draw frames themselves.
//
//   outer edge:  raised frame ring (2 px), border colour (1 px), face (1 px)
//   title bar:   18 px of caption colour fading to the gradient colour, then 1 px of face
//   buttons:     16 x 14, two pixels below the bar's top; close two pixels from the right,
//                maximise two pixels left of it, minimise touching the maximise button
#pragma once

#include <string_view>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "platform/pixels.h"
#include "base/geometry.h"

namespace vesk {

inline constexpr int kFrameBorder = 4;
inline constexpr int kCaptionBarHeight = 18;
inline constexpr Size kCaptionButtonSize{16, 14};

// The buttons a title bar shows. Without the window menu there are none; with either
// of minimise and maximise both are shown, the one not wanted greyed.
struct TitleButtons {
    bool system_menu = true;
    bool minimize = true;
    bool maximize = true;
};

struct WindowFrameLook {
    std::string_view caption;
    const Image* icon = nullptr;  // drawn at 16 x 16 at the bar's left; none: no icon
    bool active = true;
    TitleButtons buttons;
};

// The client rectangle of a window whose outer rectangle is outer.
Rect frame_client_rect(Rect outer);
// The title bar's rectangle.
Rect caption_bar_rect(Rect outer);

// Draws frame and title bar filling outer; returns the client rectangle, left undrawn.
Rect draw_window_frame(Canvas& canvas, Rect outer, const WindowFrameLook& look, FontEngine& fonts,
                       const SystemColors& colors);

}  // namespace vesk
