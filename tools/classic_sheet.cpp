// vesk-classic-sheet FILE: every classic element on one sheet, written to FILE as a
// PNG four times enlarged and to FILE.1x.png at its own size: the picture to look at
// after changing a painter.
#include <cstdio>
#include <string>

#include "gfx/painter.h"
#include "gfx/picture.h"
#include "gfx/png_writer.h"
#include "resources/embedded.h"

namespace vesk {
namespace {

Image sample_icon() {
    // A 32 x 32 icon: a red disc on transparent ground, to see it scaled into the title bar.
    Image img{32, 32, std::vector<std::uint32_t>(32 * 32, 0)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 14 * 14)
                img.argb[y * 32 + x] = 0xFFFF0000u | (x * 8 << 8);
    return img;
}

void caption(Canvas& c, FontEngine& fonts, const ButtonFace& face, Rect button, std::string_view text,
             bool enabled, const SystemColors& colors) {
    FontSpec font;
    Size s = fonts.text_extent(font, text);
    Point at{button.x + (button.width - s.width) / 2 + face.content_shift.x,
             button.y + (button.height - s.height) / 2 + face.content_shift.y};
    if (enabled)
        fonts.draw_text(c, at, font, text, colors[SysColor::BtnText]);
    else
        draw_text_disabled(c, fonts, at, font, text, colors);
}

void draw_sheet(Canvas& c, FontEngine& fonts) {
    const SystemColors colors = SystemColors::classic();
    FontSpec font;
    c.fill_rect({0, 0, c.width(), c.height()}, colors[SysColor::BtnFace]);

    // Push buttons: up, default, focused, pressed, disabled.
    const ButtonLook looks[] = {{},
                                {.is_default = true},
                                {.focused = true, .is_default = true},
                                {.pressed = true, .focused = true, .is_default = true},
                                {.enabled = false}};
    const char* names[] = {"Обычная", "Default", "Поиск", "Нажата", "Нет"};
    for (int i = 0; i < 5; ++i) {
        Rect r{8 + i * 83, 8, 75, 25};
        ButtonFace face = draw_push_button(c, r, looks[i], colors);
        caption(c, fonts, face, r, names[i], looks[i].enabled, colors);
    }

    // Check boxes and radio buttons.
    const CheckBoxLook checks[] = {{CheckState::Unchecked, true, false, false}, {CheckState::Checked, true, false, false},
                                   {CheckState::Grayed, true, false, false},    {CheckState::Checked, false, false, false},
                                   {CheckState::Checked, true, true, false},    {CheckState::Unchecked, true, false, true},
                                   {CheckState::Checked, true, false, true}};
    for (int i = 0; i < 7; ++i) draw_check_box(c, {8 + i * 20, 44}, checks[i], colors);
    const RadioLook radios[] = {{false, true, false}, {true, true, false}, {true, false, false}, {false, true, true}};
    for (int i = 0; i < 4; ++i) draw_radio_button(c, {160 + i * 20, 44}, radios[i], colors);
    fonts.draw_text(c, {250, 44}, font, "Флажок", colors[SysColor::WindowText]);
    draw_focus_rect(c, {248, 43, fonts.text_width(font, "Флажок") + 4, 15});

    // Edges: the client edge of an edit box, etched, thin sunken, single frame.
    Rect edit{8, 68, 121, 21};
    Rect inside = draw_edge(c, edit, kSunkenEdge, colors);
    c.fill_rect(inside, colors[SysColor::Window]);
    fonts.draw_text(c, {inside.x + 1, inside.y + 2}, font, "330", colors[SysColor::WindowText]);
    draw_edge(c, {137, 68, 60, 21}, kEtchedEdge, colors);
    draw_edge(c, {205, 68, 60, 21}, kThinSunkenEdge, colors);
    draw_edge(c, {273, 68, 60, 21}, kSingleFrame, colors);
    draw_edge(c, {341, 68, 60, 21}, kRaisedFrameEdge, colors);

    // Combo box: sunken edge, white field, drop-down button; one held down.
    for (int i = 0; i < 2; ++i) {
        Rect combo{8 + i * 153, 97, 145, 21};
        Rect field = draw_edge(c, combo, kSunkenEdge, colors);
        c.fill_rect(field, colors[SysColor::Window]);
        fonts.draw_text(c, {field.x + 2, field.y + 2}, font, "http://", colors[SysColor::WindowText]);
        draw_combo_button(c, {field.right() - 16, field.y, 16, field.height}, {i == 1, true}, colors);
    }

    // Scroll bars: vertical (up, thumb, track, down), horizontal with a pressed and a disabled arrow.
    Rect vbar{8, 126, 16, 100};
    draw_scroll_arrow_button(c, {vbar.x, vbar.y, 16, 16}, {ArrowDirection::Up, false, true}, colors);
    draw_scroll_track(c, {vbar.x, vbar.y + 16, 16, 68}, colors);
    draw_scroll_thumb(c, {vbar.x, vbar.y + 30, 16, 20}, colors);
    draw_scroll_track(c, {vbar.x, vbar.y + 60, 16, 10}, colors, true);
    draw_scroll_arrow_button(c, {vbar.x, vbar.bottom() - 16, 16, 16}, {ArrowDirection::Down, false, true}, colors);
    Rect hbar{32, 126, 150, 16};
    draw_scroll_arrow_button(c, {hbar.x, hbar.y, 16, 16}, {ArrowDirection::Left, true, true}, colors);
    draw_scroll_track(c, {hbar.x + 16, hbar.y, hbar.width - 32, 16}, colors);
    draw_scroll_thumb(c, {hbar.x + 40, hbar.y, 30, 16}, colors);
    draw_scroll_arrow_button(c, {hbar.right() - 16, hbar.y, 16, 16}, {ArrowDirection::Right, false, false}, colors);

    // Group frame and disabled text.
    FontSpec group_font;
    draw_group_frame(c, {32, 150, 180, 76}, {"Поиск Е добавок", group_font, colors[SysColor::BtnFace],
                                             colors[SysColor::WindowText], true},
                     fonts, colors);
    draw_text_disabled(c, fonts, {44, 175}, font, "Бездействие", colors);
    draw_group_frame(c, {32, 232, 180, 40}, {"Недоступно", group_font, colors[SysColor::BtnFace],
                                             colors[SysColor::WindowText], false},
                     fonts, colors);

    // Window frames: active with an icon, inactive with a long caption and no maximise.
    const Image icon = sample_icon();
    Rect client = draw_window_frame(c, {220, 126, 200, 80}, {"Настройки обновления", &icon, true, {}}, fonts, colors);
    c.fill_rect(client, colors[SysColor::BtnFace]);
    client = draw_window_frame(c, {220, 212, 200, 60},
                               {"Ошибка ввода. Номер должен быть от 100 до 2000", nullptr, false, {true, true, false}},
                               fonts, colors);
    c.fill_rect(client, colors[SysColor::Window]);

    // The built-in pictures over the face colour, bitmaps with their transparent colour too.
    int x = 8;
    for (const char* name : {"banner.bmp", "red_cross.bmp", "magnifier.ico", "warning.ico", "product_icon.ico",
                             "form2_icon.ico", "app_icon.ico"}) {
        const std::optional<std::span<const std::uint8_t>> bytes = find_embedded(name);
        if (!bytes) continue;
        Result<Picture> p = decode_picture(name, *bytes);
        if (!p) continue;
        c.draw_image({x, 280}, p->image());
        if (p->kind == PictureKind::Bitmap && p->size().width < 100)
            c.draw_image_transparent_key({x, 280 + p->size().height + 4}, p->image());
        x += p->size().width + 8;
    }
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    vesk::FontEngine fonts(vesk::embedded_faces().regular, vesk::embedded_faces().bold);
    vesk::Canvas c(560, 360);
    vesk::draw_sheet(c, fonts);
    std::string error;
    if (!vesk::write_png(path, c, error, 4) || !vesk::write_png(path + ".1x.png", c, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
