/*
 * Paints each widget part into a small in-memory canvas filled with a ground colour no role uses,
 * then reads single pixels back and compares them with palette entries looked up by role. A pixel
 * that still holds the ground colour was not painted, which is how the tests prove that drawing
 * stays inside its area. Most expectations therefore rest on the order of rings, on offsets and on
 * rounding, and hold only for the canvas sizes given beside them. The tests that draw text share
 * one font engine through a fixture; the others need only a canvas and a palette.
 */
#include "gfx/painter.h"

#include <gtest/gtest.h>

#include <span>

#include "platform/headless/headless_backend.h"
#include "resources/embedded.h"
#include "tests/gfx/gfx_fixtures.h"

namespace vesk {
namespace {

constexpr Rgb kGround{1, 2, 3};  // not a colour of any role

// The span does not own its rings, so it must refer to a table that outlives the case, as the
// named edge tables do.
struct EdgeCase {
    const char* name;
    std::span<const Ring> rings;
};

// For every ring table: the top-left colour owns the top row and left column, the
// bottom-right colour the bottom row, right column and the two far corners; rings
// step one pixel in; the inner rectangle is what is left and stays untouched.
TEST(EdgeTest, RingsOwnTheirSidesAndCorners) {
    const SystemColors colors = test::distinct_colors();
    const EdgeCase cases[] = {
        {"raised", kRaisedEdge},        {"raised frame", kRaisedFrameEdge}, {"pushed", kPushedButtonEdge},
        {"sunken", kSunkenEdge},        {"etched", kEtchedEdge},            {"thin sunken", kThinSunkenEdge},
        {"single frame", kSingleFrame},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each table keeps the paint of one case from passing as the paint of
        // the next.
        Canvas canvas(12, 8, kGround);
        const Rect inner = draw_edge(canvas, {0, 0, 12, 8}, c.rings, colors);
        const int n = static_cast<int>(c.rings.size());
        // Each ring takes one pixel from every side, so two rings on 12 x 8 leave {2, 2, 8, 4} and
        // a single ring leaves {1, 1, 10, 6}.
        EXPECT_EQ(inner, (Rect{n, n, 12 - 2 * n, 8 - 2 * n}));
        // Layout code can ask for the inner rectangle without painting, so the two functions must
        // give the same answer for every table.
        EXPECT_EQ(inner, inner_rect_of({0, 0, 12, 8}, c.rings));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "ring " << i);
            const Rgb tl = colors[c.rings[i].top_left], br = colors[c.rings[i].bottom_right];
            // Columns run to 11 and rows to 7, so ring 0 has its far corner at (11, 7) and ring 1
            // at (10, 6).
            const int l = i, t = i, r = 11 - i, b = 7 - i;
            EXPECT_EQ(canvas.pixel(l, t), tl);
            // Reading one pixel short of the corner pins the place where ownership changes: in
            // ring 0, (10, 0) is still the top-left colour while (11, 0) already has the
            // bottom-right one.
            EXPECT_EQ(canvas.pixel(r - 1, t), tl);
            EXPECT_EQ(canvas.pixel(l, b - 1), tl);
            EXPECT_EQ(canvas.pixel(r, t), br);
            EXPECT_EQ(canvas.pixel(l, b), br);
            EXPECT_EQ(canvas.pixel(r, b), br);
        }
        // The assertion ends the whole test at the first stray pixel, which avoids a flood of
        // messages but also skips the remaining tables.
        for (int y = inner.top(); y < inner.bottom(); ++y)
            for (int x = inner.left(); x < inner.right(); ++x) ASSERT_EQ(canvas.pixel(x, y), kGround) << x << "," << y;
    }
}

TEST(EdgeTest, TooThickForTheRectangleStaysInside) {
    const SystemColors colors = test::distinct_colors();
    Canvas canvas(12, 8, kGround);
    // The sunken edge has two rings and would need more than 4 pixels each way to leave anything
    // inside; 3 x 1 is too small in both directions, so the result must be empty and not have a
    // negative size taken for a real area.
    const Rect inner = draw_edge(canvas, {5, 3, 3, 1}, kSunkenEdge, colors);
    EXPECT_TRUE(inner.is_empty());
    // Only pixels outside the small rectangle are checked; which ring wins inside it is left open.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            if (!(Rect{5, 3, 3, 1}).contains({x, y})) {
                ASSERT_EQ(canvas.pixel(x, y), kGround) << x << "," << y;
            }
}

// The classic tones themselves: white and dark grey outside a raised button, grey
// and white outside a sunken field, black and grey around a pressed button.
TEST(EdgeTest, ClassicTonesOfTheCommonEdges) {
    const SystemColors colors = SystemColors::classic();
    // These tones are spelled out as numbers and not looked up by role, so a changed entry in the
    // classic palette fails here even if every edge still uses the right role.
    const Rgb grey{128, 128, 128}, dark{64, 64, 64}, face{212, 208, 200};
    struct Tone {
        const char* name;
        std::span<const Ring> rings;
        Rgb top_left, bottom_right, inner_top_left, inner_bottom_right;
    };
    // Some classic tones repeat, as with black at both ends of the pressed button, so this table
    // cannot tell the two sides apart. The ring test above does that with its own palette.
    const Tone tones[] = {
        {"raised button", kRaisedEdge, kWhite, dark, face, grey},
        {"sunken field", kSunkenEdge, grey, kWhite, dark, face},
        {"pressed button", kPushedButtonEdge, kBlack, kBlack, grey, grey},
        {"etched groove", kEtchedEdge, grey, kWhite, kWhite, grey},
    };
    for (const Tone& t : tones) {
        SCOPED_TRACE(t.name);
        Canvas canvas(12, 8, kGround);
        draw_edge(canvas, {0, 0, 12, 8}, t.rings, colors);
        EXPECT_EQ(canvas.pixel(0, 0), t.top_left);
        EXPECT_EQ(canvas.pixel(11, 7), t.bottom_right);
        // One step in from each corner lies the second ring: (1, 1) at the top left and (10, 6) at
        // the bottom right.
        EXPECT_EQ(canvas.pixel(1, 1), t.inner_top_left);
        EXPECT_EQ(canvas.pixel(10, 6), t.inner_bottom_right);
    }
}

TEST(FocusRectTest, DotsEveryOtherPixelAndUndoesItself) {
    Canvas canvas(12, 8, kGround);
    // The copy must have pixels of its own, since it is the reference for both counts of changed
    // pixels below.
    const Canvas before = canvas;
    draw_focus_rect(canvas, {1, 1, 10, 6});
    // The complement is taken over the 24 colour bits only, turning {1, 2, 3} into {254, 253,
    // 252}; the mask drops the high byte that the inversion also sets.
    const Rgb inv = Rgb::from_packed(~kGround.packed() & 0xFFFFFF);
    EXPECT_EQ(canvas.pixel(1, 1), inv);   // the corner starts the pattern
    EXPECT_EQ(canvas.pixel(2, 1), kGround);
    EXPECT_EQ(canvas.pixel(3, 1), inv);
    EXPECT_EQ(canvas.pixel(10, 1), kGround);  // odd distance from the corner
    // Distance counts columns plus rows from the corner (1, 1), so this pixel is 9 + 1 = 10 steps
    // away and gets a dot. On the bottom row, (1, 6) is 5 steps away and stays plain, while (2, 6)
    // is 6 away and is dotted.
    EXPECT_EQ(canvas.pixel(10, 2), inv);
    EXPECT_EQ(canvas.pixel(1, 6), kGround);
    EXPECT_EQ(canvas.pixel(2, 6), inv);
    EXPECT_EQ(canvas.pixel(5, 3), kGround);  // inside untouched
    // The outline of 10 x 6 has two rows of 10 and two columns of the 4 rows between them, 28
    // pixels in all, and half of them, 14, are inverted.
    EXPECT_EQ(test::changed_pixels(canvas, before), (2 * 10 + 2 * 4) / 2);
    // Inverting the same pixels twice restores them, so a caller removes a focus rectangle by
    // drawing it again with exactly the same bounds over unchanged pixels.
    draw_focus_rect(canvas, {1, 1, 10, 6});
    EXPECT_EQ(test::changed_pixels(canvas, before), 0);
}

// The two roles are those expected at (0, 0) and (1, 1), the top-left pixels of the first two
// rings; the flag tells whether a dotted focus rectangle must appear.
struct ButtonCase {
    const char* name;
    ButtonLook look;
    SysColor outer, second;
    Rect face;
    Point shift;
    bool focus;
};

TEST(PushButtonTest, LooksByState) {
    const SystemColors colors = test::distinct_colors();
    // Two rings reduce 75 x 25 to a face of 71 x 21. A default or focused button gets a window
    // frame ring around them, so its face starts at 3 and measures 69 x 19. The pressed case sets
    // the default and focused flags as well, to show that pressing wins: it goes back to two rings
    // and shifts the content by one pixel.
    const ButtonCase cases[] = {
        {"up", {}, SysColor::BtnHighlight, SysColor::Light3D, {2, 2, 71, 21}, {0, 0}, false},
        {"default", {.is_default = true}, SysColor::WindowFrame, SysColor::BtnHighlight, {3, 3, 69, 19}, {0, 0}, false},
        {"focused", {.focused = true}, SysColor::WindowFrame, SysColor::BtnHighlight, {3, 3, 69, 19}, {0, 0}, true},
        {"pressed", {.pressed = true, .focused = true, .is_default = true}, SysColor::WindowFrame, SysColor::BtnShadow,
         {2, 2, 71, 21}, {1, 1}, true},
        {"disabled", {.enabled = false}, SysColor::BtnHighlight, SysColor::Light3D, {2, 2, 71, 21}, {0, 0}, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(75, 25, kGround);
        const ButtonFace f = draw_push_button(canvas, {0, 0, 75, 25}, c.look, colors);
        EXPECT_EQ(f.face, c.face);
        EXPECT_EQ(f.content_shift, c.shift);
        EXPECT_EQ(canvas.pixel(0, 0), colors[c.outer]);
        EXPECT_EQ(canvas.pixel(1, 1), colors[c.second]);
        // A pushed edge has shadow at both ends of its second ring, so the pixel one step in from
        // the bottom-right corner must match the one at (1, 1).
        if (c.look.pressed) {
            EXPECT_EQ(canvas.pixel(73, 23), colors[SysColor::BtnShadow]);
        }
        const Rgb face = colors[SysColor::BtnFace];
        const Rgb inv = Rgb::from_packed(~face.packed() & 0xFFFFFF);
        EXPECT_EQ(canvas.pixel(4, 4), c.focus ? inv : face);
        // This neighbour is one step from the corner, off the dot pattern, so it keeps the face
        // colour whether or not the button has the focus.
        EXPECT_EQ(canvas.pixel(5, 4), face);
        EXPECT_EQ(canvas.pixel(70, 20), c.focus ? inv : face);  // the far corner is on the pattern too
        // The rectangle sits 4 pixels in from the button on every side, 75 - 8 = 67 by 25 - 8 =
        // 17. It is the same for the focused and the pressed case, so the dots do not follow the
        // content shift. Without focus the result is an empty rectangle.
        EXPECT_EQ(f.focus, (c.focus ? Rect{4, 4, 67, 17} : Rect{}));
    }
}

TEST(CheckGlyphTest, CheckBoxStates) {
    const SystemColors colors = test::distinct_colors();
    const Rgb window = colors[SysColor::Window], face = colors[SysColor::BtnFace];
    const Rgb text = colors[SysColor::WindowText], shadow = colors[SysColor::BtnShadow];
    struct Case {
        const char* name;
        CheckBoxLook look;
        Rgb corner, inner_corner, inside, mark;
    };
    // The look lists the state, then enabled, pressed and flat. Where no mark is drawn, the mark
    // colour equals the inside colour, so the same pixel checks also prove its absence.
    const Case cases[] = {
        {"unchecked", {CheckState::Unchecked, true, false, false}, shadow, colors[SysColor::DkShadow3D], window, window},
        {"checked", {CheckState::Checked, true, false, false}, shadow, colors[SysColor::DkShadow3D], window, text},
        {"disabled", {CheckState::Checked, false, false, false}, shadow, colors[SysColor::DkShadow3D], face, shadow},
        {"pressed", {CheckState::Unchecked, true, true, false}, shadow, colors[SysColor::DkShadow3D], face, face},
        {"flat", {CheckState::Checked, true, false, true}, shadow, window, window, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One spare row and column beyond the 13 x 13 glyph let the last check see paint that runs
        // over.
        Canvas canvas(14, 14, kGround);
        draw_check_box(canvas, {0, 0}, c.look, colors);
        EXPECT_EQ(canvas.pixel(0, 0), c.corner);
        EXPECT_EQ(canvas.pixel(1, 1), c.inner_corner);
        // A flat box has one shadow ring on all four sides, so its far corner is shadow and the
        // window colour already starts at (1, 1). The other looks have a second ring there.
        EXPECT_EQ(canvas.pixel(12, 12), c.look.flat ? shadow : colors[SysColor::BtnHighlight]);
        EXPECT_EQ(canvas.pixel(2, 2), c.inside);
        // The mark's lowest column is the third: rows 7 to 9; its left end is rows 5 to 7.
        EXPECT_EQ(canvas.pixel(5, 9), c.mark);
        EXPECT_EQ(canvas.pixel(3, 5), c.mark);
        // Column 3 carries the mark on rows 5 to 7 only, so row 8 must still show the field; a
        // mark drawn too tall or a row too low fails here.
        EXPECT_EQ(canvas.pixel(3, 8), c.inside);
        EXPECT_EQ(canvas.pixel(9, 3), c.mark);
        EXPECT_EQ(canvas.pixel(13, 13), kGround);  // 13 x 13, not one more
    }
}

TEST(CheckGlyphTest, GrayedCheckBoxIsDitheredWithAShadowMark) {
    const SystemColors colors = test::distinct_colors();
    Canvas canvas(13, 13, kGround);
    draw_check_box(canvas, {0, 0}, {CheckState::Grayed, true, false, false}, colors);
    // The dither puts the highlight where column plus row is even: (2, 2) gives 4, and its
    // neighbour (3, 2) gives 5 and so shows the face colour.
    EXPECT_EQ(canvas.pixel(2, 2), colors[SysColor::BtnHighlight]);
    EXPECT_EQ(canvas.pixel(3, 2), colors[SysColor::BtnFace]);
    // The box is enabled here, yet the mark is drawn in shadow, which sets the third state apart
    // from a plain check.
    EXPECT_EQ(canvas.pixel(5, 9), colors[SysColor::BtnShadow]);
}

TEST(CheckGlyphTest, RadioButtonIsRoundWithADot) {
    const SystemColors colors = test::distinct_colors();
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        Canvas canvas(12, 12, kGround);
        draw_radio_button(canvas, {0, 0}, {checked, true, false}, colors);
        // Besides the four corners, (1, 1) and (3, 0) must stay unpainted: the top row of the
        // circle starts at column 4, so what lies behind the glyph shows through around it.
        for (Point corner : {Point{0, 0}, Point{11, 0}, Point{0, 11}, Point{11, 11}, Point{1, 1}, Point{3, 0}})
            EXPECT_EQ(canvas.pixel(corner.x, corner.y), kGround) << corner.x << "," << corner.y;
        EXPECT_EQ(canvas.pixel(4, 0), colors[SysColor::BtnShadow]);
        EXPECT_EQ(canvas.pixel(0, 4), colors[SysColor::BtnShadow]);
        // Light falls from the upper left, so the outer ring changes from shadow to highlight on
        // the opposite side; 11 - 4 = 7 gives the mirrored positions. The inner ring changes in
        // the same way, from dark shadow to light.
        EXPECT_EQ(canvas.pixel(11, 7), colors[SysColor::BtnHighlight]);
        EXPECT_EQ(canvas.pixel(7, 11), colors[SysColor::BtnHighlight]);
        EXPECT_EQ(canvas.pixel(4, 1), colors[SysColor::DkShadow3D]);
        EXPECT_EQ(canvas.pixel(10, 7), colors[SysColor::Light3D]);
        EXPECT_EQ(canvas.pixel(3, 3), colors[SysColor::Window]);
        const Rgb dot = checked ? colors[SysColor::WindowText] : colors[SysColor::Window];
        // The dot covers columns and rows 4 to 7 without the corners. Unchecked, the same pixels
        // must show the window colour.
        EXPECT_EQ(canvas.pixel(5, 4), dot);
        EXPECT_EQ(canvas.pixel(4, 5), dot);
        EXPECT_EQ(canvas.pixel(7, 6), dot);
        EXPECT_EQ(canvas.pixel(4, 4), colors[SysColor::Window]);  // the dot's corners are cut
    }
}

TEST(ScrollPartsTest, ArrowButtonGlyphMovesWhenPressedAndEmbossesWhenDisabled) {
    const SystemColors colors = test::distinct_colors();
    const Rgb ink = colors[SysColor::BtnText], face = colors[SysColor::BtnFace];
    // A 16 x 16 down arrow: rows 6 to 9, 7 pixels wide at the top, one at the bottom.
    Canvas up(16, 16, kGround);
    draw_scroll_arrow_button(up, {0, 0, 16, 16}, {ArrowDirection::Down, false, true}, colors);
    // The outer ring is the light tone and the inner one the highlight, the reverse of a push
    // button, which starts with the highlight.
    EXPECT_EQ(up.pixel(0, 0), colors[SysColor::Light3D]);
    EXPECT_EQ(up.pixel(1, 1), colors[SysColor::BtnHighlight]);
    EXPECT_EQ(up.pixel(4, 6), ink);
    EXPECT_EQ(up.pixel(10, 6), ink);
    // The widest row covers columns 4 to 10, so column 11 is the first to show the face again.
    EXPECT_EQ(up.pixel(11, 6), face);
    EXPECT_EQ(up.pixel(7, 9), ink);
    EXPECT_EQ(up.pixel(6, 9), face);
    EXPECT_EQ(up.pixel(7, 10), face);

    Canvas pressed(16, 16, kGround);
    draw_scroll_arrow_button(pressed, {0, 0, 16, 16}, {ArrowDirection::Down, true, true}, colors);
    EXPECT_EQ(pressed.pixel(0, 0), colors[SysColor::BtnShadow]);
    // The second ring is gone while pressed: a single shadow ring surrounds the face, which
    // already starts at (1, 1).
    EXPECT_EQ(pressed.pixel(1, 1), face);
    EXPECT_EQ(pressed.pixel(4, 6), face);
    // The glyph moves one pixel right and down, so its top-left end goes from (4, 6) to (5, 7) and
    // its tip from (7, 9) to (8, 10). The old end at (4, 6) must show the face.
    EXPECT_EQ(pressed.pixel(5, 7), ink);
    EXPECT_EQ(pressed.pixel(8, 10), ink);

    Canvas disabled(16, 16, kGround);
    draw_scroll_arrow_button(disabled, {0, 0, 16, 16}, {ArrowDirection::Down, true, false}, colors);
    EXPECT_EQ(disabled.pixel(0, 0), colors[SysColor::Light3D]);  // a disabled arrow is never drawn pushed
    EXPECT_EQ(disabled.pixel(4, 6), colors[SysColor::BtnShadow]);
    // The highlight copy lies one pixel right and down of the shadow glyph and shows only where
    // the shadow does not cover it: beyond the right end, (10 + 1, 6 + 1), and under the tip.
    EXPECT_EQ(disabled.pixel(11, 7), colors[SysColor::BtnHighlight]);
    EXPECT_EQ(disabled.pixel(8, 10), colors[SysColor::BtnHighlight]);
}

TEST(ScrollPartsTest, ArrowsPointTheirWay) {
    struct Case {
        ArrowDirection d;
        Point tip, base_end;
    };
    // In a 16 x 16 area the triangle is 7 across and 4 deep.
    const Case cases[] = {{ArrowDirection::Down, {7, 9}, {4, 6}},
                          {ArrowDirection::Up, {7, 6}, {4, 9}},
                          {ArrowDirection::Right, {9, 7}, {6, 4}},
                          {ArrowDirection::Left, {6, 7}, {9, 4}}};
    // Centring rounds down: 16 - 7 leaves 9, so the base starts at 4 and its middle is 7, while 16
    // - 4 leaves 12 and the depth covers 6 to 9. The sideways arrows swap the two axes.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.d));
        Canvas canvas(16, 16, kGround);
        draw_arrow_glyph(canvas, {0, 0, 16, 16}, c.d, kBlack);
        EXPECT_EQ(canvas.pixel(c.tip.x, c.tip.y), kBlack);
        EXPECT_EQ(canvas.pixel(c.base_end.x, c.base_end.y), kBlack);
        int n = 0;
        for (std::uint32_t p : canvas.pixels()) n += p == 0;
        // The four lines of the triangle add up to 16 pixels. The count catches a wrong width or a
        // stray pixel that the two sampled points would miss; the ground colour is not zero, so it
        // is not counted.
        EXPECT_EQ(n, 7 + 5 + 3 + 1);
    }
}

TEST(ScrollPartsTest, TrackDitherContinuesAcrossAreas) {
    const SystemColors colors = test::distinct_colors();
    Canvas canvas(12, 8, kGround);
    draw_scroll_track(canvas, {0, 0, 5, 8}, colors);
    {
        // The second area is painted through a moved origin, so its local (0, 0) is canvas pixel
        // (5, 0). The offset has to be odd: with a pattern counted from the local origin that
        // pixel would be highlight, but 5 + 0 is odd and it must be face. An even offset would
        // hide the difference.
        CanvasScope moved(canvas, {5, 0}, {5, 0, 7, 8});
        draw_scroll_track(canvas, {0, 0, 7, 8}, colors);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(canvas.pixel(x, y), colors[(x + y) % 2 == 0 ? SysColor::BtnHighlight : SysColor::BtnFace])
                << x << "," << y;
}

class TextPainterTest : public ::testing::Test {
protected:
    // The engine is built on first use and then shared by every test of the fixture, so the
    // embedded faces are loaded once. The reference stays valid until the program ends.
    static FontEngine& fonts() {
        static FontEngine e(embedded_faces().regular, embedded_faces().bold);
        return e;
    }
};

TEST_F(TextPainterTest, WindowFrameAndItsButtons) {
    const SystemColors colors = test::distinct_colors();
    const Rect outer{0, 0, 200, 80};
    struct Case {
        const char* name;
        WindowFrameLook look;
        SysColor bar_left, bar_right;
        bool close, min_max;
    };
    // The last group of the look holds the window menu, minimise and maximise flags. The final
    // case asks for both size buttons but no window menu, and must show no button at all.
    const Case cases[] = {
        {"active", {"Форма", nullptr, true, {}}, SysColor::ActiveCaption, SysColor::GradientActiveCaption, true, true},
        {"inactive", {"Форма", nullptr, false, {}}, SysColor::InactiveCaption, SysColor::GradientInactiveCaption, true,
         true},
        {"close only", {"", nullptr, true, {true, false, false}}, SysColor::ActiveCaption,
         SysColor::GradientActiveCaption, true, false},
        {"no window menu", {"", nullptr, true, {false, true, true}}, SysColor::ActiveCaption,
         SysColor::GradientActiveCaption, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(200, 80, kGround);
        const Rect client = draw_window_frame(canvas, outer, c.look, fonts(), colors);
        // The frame takes 4 pixels on each side, 200 - 8 = 192. Above the client lie 4 frame rows,
        // an 18-pixel bar and one line, 23 in all, which leaves 80 - 23 - 4 = 53.
        EXPECT_EQ(client, (Rect{4, 23, 192, 53}));
        // This function gets only the outer rectangle, so neither the caption, the active state
        // nor the buttons may change the client area.
        EXPECT_EQ(client, frame_client_rect(outer));
        EXPECT_EQ(canvas.pixel(0, 0), colors[SysColor::Light3D]);
        EXPECT_EQ(canvas.pixel(1, 1), colors[SysColor::BtnHighlight]);
        EXPECT_EQ(canvas.pixel(199, 79), colors[SysColor::DkShadow3D]);
        EXPECT_EQ(canvas.pixel(2, 40), colors[c.look.active ? SysColor::ActiveBorder : SysColor::InactiveBorder]);
        EXPECT_EQ(canvas.pixel(3, 40), colors[SysColor::BtnFace]);
        EXPECT_EQ(canvas.pixel(4, 4), colors[c.bar_left]);
        // The gradient runs from left to right only, so the bottom row of the bar starts with the
        // same colour as the top row; (195, 4) below is its last column.
        EXPECT_EQ(canvas.pixel(4, 21), colors[c.bar_left]);
        EXPECT_EQ(canvas.pixel(195, 4), colors[c.bar_right]);
        EXPECT_EQ(canvas.pixel(100, 22), colors[SysColor::BtnFace]);  // the line under the bar
        EXPECT_EQ(canvas.pixel(100, 23), kGround);                    // the client is left alone
        // Close button: 16 x 14 at x 178, y 6; its glyph's top-left stroke at (182, 9).
        EXPECT_EQ(canvas.pixel(178, 6) == colors[SysColor::Light3D], c.close);
        // Comparing the match with a flag lets one line demand the button when it is expected and
        // its absence when it is not. The button starts at 200 - 4 - 2 - 16 = 178 and ends at
        // column 193, row 19.
        EXPECT_EQ(canvas.pixel(193, 19) == colors[SysColor::DkShadow3D], c.close);
        EXPECT_EQ(canvas.pixel(182, 9) == colors[SysColor::BtnText], c.close);
        // Maximise two pixels left of it, minimise touching the maximise button.
        EXPECT_EQ(canvas.pixel(160, 6) == colors[SysColor::Light3D], c.min_max);
        // Maximise starts at 178 - 2 - 16 = 160, so column 159 is the last one of the minimise
        // button, which begins at 144.
        EXPECT_EQ(canvas.pixel(159, 19) == colors[SysColor::DkShadow3D], c.min_max);
        EXPECT_EQ(canvas.pixel(144, 6) == colors[SysColor::Light3D], c.min_max);
    }
}

TEST_F(TextPainterTest, CaptionTextStaysLeftOfTheButtons) {
    const SystemColors colors = test::distinct_colors();
    Canvas canvas(120, 40, kGround);
    // Two hundred wide letters cannot fit in 120 pixels, so the caption has to be cut.
    const std::string long_caption(200, 'W');
    draw_window_frame(canvas, {0, 0, 120, 40}, {long_caption, nullptr, true, {}}, fonts(), colors);
    // Minimise starts at 120 - 4 - 2 - 16 - 2 - 16 - 16 = 64; the text ends 2 pixels before it.
    for (int y = 4; y < 22; ++y)
        for (int x = 62; x < 64; ++x) EXPECT_NE(canvas.pixel(x, y), colors[SysColor::CaptionText]) << x << "," << y;
    int text = 0;
    for (int y = 4; y < 22; ++y)
        for (int x = 4; x < 62; ++x) text += canvas.pixel(x, y) == colors[SysColor::CaptionText];
    // Without this count, a caption that was not drawn at all would pass the check above.
    EXPECT_GT(text, 50);
}

TEST_F(TextPainterTest, GroupFrameStartsHalfALineDownWithTheCaptionCut) {
    const SystemColors colors = test::distinct_colors();
    FontSpec font;
    // The expected positions come from the font's own measures, so the test does not depend on the
    // cell height of the embedded face.
    const int line = fonts().metrics(font).cell_height;
    const int caption_width = fonts().text_width(font, "Поиск");
    Canvas canvas(100, 50, kGround);
    const Rgb face{9, 9, 9}, text{250, 0, 0};
    const Rect inside = draw_group_frame(canvas, {0, 0, 100, 50}, {"Поиск", font, face, text, true}, fonts(), colors);
    // Integer division rounds down, so a cell of 13 rows would put the frame on row 6.
    const int top = line / 2;
    EXPECT_EQ(inside, (Rect{2, top + 2, 96, 50 - top - 4}));
    EXPECT_EQ(canvas.pixel(0, top), colors[SysColor::BtnShadow]);
    // The groove is two rings with the roles swapped: shadow outside and highlight inside at the
    // top left, the reverse at the bottom right.
    EXPECT_EQ(canvas.pixel(1, top + 1), colors[SysColor::BtnHighlight]);
    EXPECT_EQ(canvas.pixel(99, 49), colors[SysColor::BtnHighlight]);
    EXPECT_EQ(canvas.pixel(98, 48), colors[SysColor::BtnShadow]);
    // The frame line runs right up to the caption on both sides: column 7 and the first column
    // after the text are groove, with no gap.
    EXPECT_EQ(canvas.pixel(7, top), colors[SysColor::BtnShadow]);
    EXPECT_EQ(canvas.pixel(8 + caption_width, top), colors[SysColor::BtnShadow]);
    for (int x = 8; x < 8 + caption_width; ++x)
        for (int y = 0; y < line; ++y) {
            // The caption's whole cell is filled with the given face colour, and the text has no
            // blended edge pixels, so only these two colours may occur.
            Rgb p = canvas.pixel(x, y);
            ASSERT_TRUE(p == face || p == text) << x << "," << y;
        }
    EXPECT_EQ(canvas.pixel(7, 0), kGround);  // nothing above the frame but the caption
}

TEST_F(TextPainterTest, DisabledTextIsHighlightOffsetThenShadow) {
    const SystemColors colors = test::distinct_colors();
    FontSpec font;
    // The plain drawing serves as a mask of the glyph pixels, against which the disabled drawing
    // is compared.
    Canvas plain(60, 20, kGround), disabled(60, 20, kGround);
    fonts().draw_text(plain, {2, 2}, font, "Ab", kBlack);
    draw_text_disabled(disabled, fonts(), {2, 2}, font, "Ab", colors);
    int ink = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 59; ++x) {
            // The shadow text is painted last and wins where the two copies overlap. Ink at (5, 5)
            // makes that pixel shadow and (6, 6) highlight, unless (6, 6) is ink as well.
            const bool on = plain.pixel(x, y) == kBlack;
            ink += on;
            if (on)
                ASSERT_EQ(disabled.pixel(x, y), colors[SysColor::BtnShadow]) << x << "," << y;
            else if (plain.pixel(x - 1, y - 1) == kBlack && x > 0 && y > 0)
                ASSERT_EQ(disabled.pixel(x, y), colors[SysColor::BtnHighlight]) << x << "," << y;
            else
                ASSERT_EQ(disabled.pixel(x, y), kGround) << x << "," << y;
        }
    // Two empty canvases would agree everywhere, so some ink must have been seen.
    EXPECT_GT(ink, 10);
}

}  // namespace
}  // namespace vesk
