#include "gfx/check_glyphs.h"

#include "gfx/edges.h"

namespace vesk {

namespace {

// The check mark: seven columns, each a run of three pixels, falling to the
// bottom of the stroke at the third column and rising to the right.
constexpr int kCheckMarkTop[7] = {2, 3, 4, 3, 2, 1, 0};
constexpr int kCheckMarkLeft = 3, kCheckMarkY = 3;

// The radio button's pixels, row by row: o = outer ring, i = inner ring, w = inside,
// . = outside the circle. Which side of a ring a pixel is on decides its colour.
constexpr const char* kRadioShape[kRadioButtonSize] = {
    "....oooo....",
    "..ooiiiioo..",
    ".oiiwwwwiio.",
    ".oiwwwwwwio.",
    "oiwwwwwwwwio",
    "oiwwwwwwwwio",
    "oiwwwwwwwwio",
    "oiwwwwwwwwio",
    ".oiwwwwwwio.",
    ".oiiwwwwiio.",
    "..ooiiiioo..",
    "....oooo....",
};
constexpr const char* kRadioDot[4] = {".##.", "####", "####", ".##."};
constexpr int kRadioDotAt = 4;

}  // namespace

void draw_check_box(Canvas& canvas, Point p, const CheckBoxLook& look, const SystemColors& colors) {
    Rect box{p.x, p.y, kCheckBoxSize, kCheckBoxSize};
    Rect inside = look.flat ? draw_edge(canvas, box, kFlatShadowFrame, colors)
                            : draw_edge(canvas, box, kSunkenEdge, colors);

    const bool face_inside = look.pressed || !look.enabled;
    if (look.state == CheckState::Grayed && !face_inside)
        fill_dither(canvas, inside, colors[SysColor::BtnHighlight], colors[SysColor::BtnFace]);
    else
        canvas.fill_rect(inside, colors[face_inside ? SysColor::BtnFace : SysColor::Window]);

    if (look.state == CheckState::Unchecked) return;
    const Rgb mark = colors[look.enabled && look.state == CheckState::Checked ? SysColor::WindowText
                                                                               : SysColor::BtnShadow];
    for (int i = 0; i < 7; ++i) {
        int x = p.x + kCheckMarkLeft + i;
        int y = p.y + kCheckMarkY + kCheckMarkTop[i];
        canvas.draw_vline(x, y, y + 2, mark);
    }
}

void draw_radio_button(Canvas& canvas, Point p, const RadioLook& look, const SystemColors& colors) {
    const Rgb inside = colors[look.pressed || !look.enabled ? SysColor::BtnFace : SysColor::Window];
    const int last = kRadioButtonSize - 1;
    for (int y = 0; y < kRadioButtonSize; ++y) {
        for (int x = 0; x < kRadioButtonSize; ++x) {
            // Above the diagonal from the top-right to the bottom-left corner is the
            // shadowed side, below it the lit side.
            const bool upper_left = x + y < last;
            Rgb c;
            switch (kRadioShape[y][x]) {
            case 'o': c = colors[upper_left ? SysColor::BtnShadow : SysColor::BtnHighlight]; break;
            case 'i': c = colors[upper_left ? SysColor::DkShadow3D : SysColor::Light3D]; break;
            case 'w': c = inside; break;
            default: continue;
            }
            canvas.set_pixel(p.x + x, p.y + y, c);
        }
    }
    if (!look.checked) return;
    const Rgb dot = colors[look.enabled ? SysColor::WindowText : SysColor::BtnShadow];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (kRadioDot[y][x] == '#') canvas.set_pixel(p.x + kRadioDotAt + x, p.y + kRadioDotAt + y, dot);
}

}  // namespace vesk
