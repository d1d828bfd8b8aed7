// Push buttons and bitmap buttons in a window on the headless backend: what the
// mouse, Space and Enter do, and how the face, the caption and the focus look.
#include <memory>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/button.h"

namespace vesk::test {
namespace {

// Feeds scripted mouse and key input to buttons in a headless window, then checks the count of
// clicks and the pixels drawn. The fixture places two buttons, so the focus can be moved away from
// the one under test, whose look changes with it. Between input and checks, run_until_idle() lets
// the window handle the input and repaint. The last two tests need no window: they call the
// functions that place a glyph and pick its image directly.
constexpr Rect kButtonRect{20, 10, 75, 25};

class ButtonTest : public WindowTest {
protected:
    void build() override {
        // Starts from zero with each window built, since the table of clicks expects the count of
        // one case alone.
        clicks = 0;
        make_window({0, 0, 200, 100});
        button = &place<TButton>("Button1", kButtonRect, "Поиск");
        other = &place<TButton>("Button2", {20, 50, 75, 25}, "OK");
        // Only the first button counts its clicks, so a key that goes to the other one leaves the
        // count alone.
        button->set_on_click([this](TComponent&) { ++clicks; });
    }

    using WindowTest::place;
    // Adds a name and a caption to the base's place. Without the using line above, this overload
    // would hide the base's, and the call inside it would not compile.
    template <typename T>
    T& place(const char* name, Rect r, const char* caption) {
        T& b = place<T>(r);
        b.set_name(name);
        b.set_caption(caption);
        return b;
    }

    // The caption's ink: dark pixels inside the focus rectangle's ring.
    Rect caption_ink(Rect button_rect) const { return ink(button_rect.shrunk(5), color(SysColor::BtnText)); }

    TButton* button = nullptr;
    TButton* other = nullptr;
    int clicks = 0;
};

// One action of a script: the mouse steps use p, the key steps use key, and the other two use
// neither.
struct Step {
    enum Kind { Press, Move, Release, KeyDown, KeyUp, Disable, FocusOther } kind;
    Point p{};
    Key key = Key::None;
};

struct ButtonCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

TEST_F(ButtonTest, ClickedByTheMouseSpaceAndEnterOnlyWhenItShould) {
    // The first point lies in the button, which covers x 20 to 94 and y 10 to 34; the second lies
    // to the right of both buttons.
    const Point in{50, 20}, out{150, 20};
    // A mouse click needs both the press and the release on the button, with any path between
    // them. The space bar clicks when it is let go, so holding it down counts nothing yet.
    const ButtonCase cases[] = {
        {"click", {{Step::Press, in}, {Step::Release, in}}, 1},
        {"release outside", {{Step::Press, in}, {Step::Move, out}, {Step::Release, out}}, 0},
        {"leave and come back", {{Step::Press, in}, {Step::Move, out}, {Step::Move, in}, {Step::Release, in}}, 1},
        {"press outside, release over it", {{Step::Press, out}, {Step::Move, in}, {Step::Release, in}}, 0},
        {"space bar", {{Step::KeyDown, {}, Key::Space}, {Step::KeyUp, {}, Key::Space}}, 1},
        {"space bar down only", {{Step::KeyDown, {}, Key::Space}}, 0},
        {"enter", {{Step::KeyDown, {}, Key::Enter}, {Step::KeyUp, {}, Key::Enter}}, 1},
        {"enter and space while another button has the focus",
         {{Step::FocusOther}, {Step::KeyDown, {}, Key::Enter}, {Step::KeyDown, {}, Key::Space}, {Step::KeyUp, {}, Key::Space}}, 0},
        {"disabled", {{Step::Disable}, {Step::Press, in}, {Step::Release, in}, {Step::KeyDown, {}, Key::Enter}}, 0},
        {"disabled while held", {{Step::Press, in}, {Step::Disable}, {Step::Release, in}}, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts anew, so a button left held or disabled by one case cannot affect the
        // next.
        fresh();
        show();
        button->set_focus();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Press: backend.press(id(), s.p); break;
            case Step::Move: backend.move(id(), s.p); break;
            case Step::Release: backend.release(id(), s.p); break;
            case Step::KeyDown: backend.key_down(id(), s.key); break;
            case Step::KeyUp: backend.key_up(id(), s.key); break;
            // The press before it has to be handled first. Otherwise the button would be disabled
            // before it was ever held, and "disabled while held" would test the same as
            // "disabled".
            case Step::Disable: run_until_idle(); button->set_enabled(false); break;
            case Step::FocusOther: other->set_focus(); break;
            }
        }
        run_until_idle();
        EXPECT_EQ(clicks, c.clicks);
        // True for one case only, the single step of Space held down. In the others the button
        // must end up raised, also when it was disabled while held.
        EXPECT_EQ(button->is_drawn_pressed(), c.steps.size() == 1 && c.steps[0].key == Key::Space);
    }
}

TEST_F(ButtonTest, HeldItIsDrawnPushedWithItsCaptionOneStepRightAndDown) {
    show();
    // A button with the focus has an outline that moves its edge one pixel inwards, so the focus
    // goes elsewhere before the plain edge is read.
    other->set_focus();
    run_until_idle();
    const Rect r = kButtonRect;
    // Up and without the focus: the raised edge, white outside at the top left,
    // the dark shadow outside at the bottom right.
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::BtnHighlight));
    // right() and bottom() lie one past the last pixel: they are 95 and 35 here, so the corner
    // read is (94, 34).
    EXPECT_EQ(at(r.right() - 1, r.bottom() - 1), color(SysColor::DkShadow3D));
    EXPECT_EQ(at(r.right() - 2, r.bottom() - 2), color(SysColor::BtnShadow));
    const Rect up = caption_ink(r);
    ASSERT_FALSE(up.is_empty());
    // The caption is centred.
    EXPECT_LE(std::abs((up.left() - r.left()) - (r.right() - up.right())), 2);

    backend.press(id(), {50, 20});
    run_until_idle();
    EXPECT_TRUE(button->is_drawn_pressed());
    // The press also gave the button the focus, so its outermost pixel is now the outline.
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::WindowFrame));
    EXPECT_EQ(at(r.left() + 1, r.top() + 1), color(SysColor::BtnShadow));
    // The same colour as at the top left: a held button has a flat ring of shadow, not a raised
    // edge.
    EXPECT_EQ(at(r.right() - 2, r.bottom() - 2), color(SysColor::BtnShadow));
    EXPECT_EQ(caption_ink(r), up.translated(1, 1));

    // The button is still held out here but drawn raised; coming back pushes it in again, and only
    // the release over it counts as a click.
    backend.move(id(), {150, 20});
    run_until_idle();
    EXPECT_EQ(caption_ink(r), up);
    EXPECT_EQ(at(r.left() + 1, r.top() + 1), color(SysColor::BtnHighlight));  // inside the focus outline
    backend.move(id(), {60, 15});
    run_until_idle();
    EXPECT_EQ(caption_ink(r), up.translated(1, 1));
    backend.release(id(), {60, 15});
    run_until_idle();
    EXPECT_EQ(caption_ink(r), up);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, FocusShowsTheOutlineAndTheDottedRectangle) {
    show();
    other->set_focus();
    run_until_idle();
    const Rect r = kButtonRect;
    const Rgb face = color(SysColor::BtnFace);
    // The focus dots invert what lies under them, so the expected colour is worked out from the
    // face.
    const Rgb inverted{static_cast<std::uint8_t>(255 - face.r), static_cast<std::uint8_t>(255 - face.g),
                       static_cast<std::uint8_t>(255 - face.b)};
    EXPECT_EQ(at(r.left() + 4, r.top() + 4), face);

    button->set_focus();
    run_until_idle();
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::WindowFrame));
    EXPECT_EQ(at(r.right() - 1, r.top()), color(SysColor::WindowFrame));
    EXPECT_EQ(at(r.left() + 1, r.top() + 1), color(SysColor::BtnHighlight));
    EXPECT_EQ(at(r.left() + 4, r.top() + 4), inverted);  // the dotted focus rectangle, 4 inside
    EXPECT_EQ(at(r.left() + 5, r.top() + 4), face);
    EXPECT_EQ(at(r.left() + 6, r.top() + 4), inverted);
    // From the first dot to this pixel is r.height - 9 steps, and each second pixel is a dot. With
    // a height of 25 that is 16, an even number, so it is a dot; an even height would end on the
    // face.
    EXPECT_EQ(at(r.left() + 4, r.bottom() - 5), r.height % 2 ? inverted : face);
}

TEST_F(ButtonTest, DisabledCaptionIsEmbossed) {
    show();
    // Taken while the button is enabled, to give the place that both colours of the embossed
    // caption are measured against.
    const Rect up = caption_ink(kButtonRect);
    button->set_enabled(false);
    run_until_idle();
    EXPECT_TRUE(caption_ink(kButtonRect).is_empty());
    EXPECT_EQ(ink(kButtonRect.shrunk(5), color(SysColor::BtnShadow)), up);
    // The light copy lies one pixel right and down of the dark one, which stays where the normal
    // caption was.
    EXPECT_EQ(ink(kButtonRect.shrunk(5), color(SysColor::BtnHighlight)), up.translated(1, 1));
}

// A bitmap button of the custom kind without a glyph is a push button with its caption.
TEST_F(ButtonTest, BitmapButtonWithoutGlyphLooksExactlyLikeAPushButton) {
    // Must be the same size as the push button, since the pixels are compared one by one in
    // reading order.
    const Rect second{100, 10, 75, 25};
    auto& bit = place<TBitBtn>("BitBtn1", second, "Поиск");
    int bit_clicks = 0;
    bit.set_on_click([&](TComponent&) { ++bit_clicks; });
    auto pixels_of = [&](Rect r) {
        std::vector<Rgb> out;
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x) out.push_back(at(x, y));
        return out;
    };
    show();
    // With the focus on a third button, neither of the two compared has the outline or the dots.
    other->set_focus();
    run_until_idle();
    EXPECT_EQ(pixels_of(second), pixels_of(kButtonRect));

    // Focused and held by the mouse: the bitmap button, then the push button.
    backend.press(id(), {130, 20});
    run_until_idle();
    EXPECT_TRUE(bit.has_focus());
    // Copied while the button is held: only one of the two can have the mouse and the focus, so
    // the looks are taken one after the other.
    const std::vector<Rgb> held = pixels_of(second);
    backend.release(id(), {130, 20});
    backend.press(id(), {50, 20});
    run_until_idle();
    EXPECT_TRUE(button->has_focus());
    EXPECT_EQ(held, pixels_of(kButtonRect));
    backend.release(id(), {50, 20});
    run_until_idle();
    EXPECT_EQ(bit_clicks, 1);
    EXPECT_EQ(clicks, 1);
}

// With a glyph, glyph and caption are centred together, spacing 4 apart, the glyph's
// bottom-left colour left out.
TEST_F(ButtonTest, BitmapButtonPlacesItsGlyphBesideTheCaption) {
    auto& bit = place<TBitBtn>("BitBtn1", {100, 10, 75, 25}, "OK");
    Picture glyph;
    Image img{10, 10, std::vector<std::uint32_t>(100, 0xFFFFFFFFu)};  // white: transparent
    // A red block of 6 x 6 starting 2 pixels inside the glyph, so its place on the screen tells
    // where the glyph went.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) img.argb[static_cast<std::size_t>(y * 10 + x)] = 0xFFFF0000u;
    glyph.images.push_back({img, 24});
    bit.set_glyph(glyph);
    show();
    const Rect red = ink({100, 10, 75, 25}, kRed);
    // Measured with the button's own font, so the expected places follow whatever font is in use.
    const int text_width = fonts().text_width(bit.font(), "OK");
    // Half of the space left over, rounded up. With a caption 16 wide it would be (75 - 30 + 1) /
    // 2 = 23.
    const int left = (75 - (10 + 4 + text_width) + 1) / 2;
    // The glyph's top is (25 - 10 + 1) / 2 = 8 below the button's top, and the block lies 2
    // further in on both axes.
    EXPECT_EQ(red, (Rect{100 + left + 2, 10 + 8 + 2, 6, 6}));
    EXPECT_EQ(at(100 + left, 10 + 8), color(SysColor::BtnFace));  // the white corner left out
    const Rect text = ink(Rect{100 + left + 14, 15, 40, 15}, color(SysColor::BtnText));
    EXPECT_GE(text.left(), 100 + left + 14);
    // The first letter may leave one empty column before its ink.
    EXPECT_LE(text.left(), 100 + left + 15);
}

TEST(GlyphPlacement, LayoutsMarginsAndSpacing) {
    struct Case {
        const char* name;
        ButtonLayout layout;
        // A margin of -1 centres glyph and caption together; a spacing of -1 as well shares the
        // free space out evenly.
        int margin, spacing;
        Size glyph, caption;
        Point at_glyph, at_caption;
    };
    const Rect area{0, 0, 75, 25};
    // Centring rounds up: 16 + 4 + 20 = 40 of 75 leaves 35, so the glyph starts at 18 and the
    // caption at 18 + 16 + 4 = 38. On the right the margin counts from the right edge: 75 - 18 -
    // 16 = 41. With both free, 75 - 15 - 21 = 39 makes three gaps of 13, and the caption starts at
    // 13 + 15 + 13 = 41.
    const Case cases[] = {
        {"glyph only, centred", ButtonLayout::blGlyphLeft, -1, 4, {16, 16}, {}, {30, 5}, {46, 13}},
        {"glyph left of the caption", ButtonLayout::blGlyphLeft, -1, 4, {16, 16}, {20, 13}, {18, 5}, {38, 6}},
        {"glyph right of the caption", ButtonLayout::blGlyphRight, -1, 4, {16, 16}, {20, 13}, {41, 5}, {17, 6}},
        {"glyph above", ButtonLayout::blGlyphTop, -1, 0, {10, 6}, {20, 13}, {33, 3}, {28, 9}},
        {"glyph below", ButtonLayout::blGlyphBottom, -1, 0, {10, 6}, {20, 13}, {33, 16}, {28, 3}},
        {"margin from the left", ButtonLayout::blGlyphLeft, 3, 2, {16, 16}, {20, 13}, {3, 5}, {21, 6}},
        {"margin from the right", ButtonLayout::blGlyphRight, 3, 2, {16, 16}, {20, 13}, {56, 5}, {34, 6}},
        {"both free: thirds", ButtonLayout::blGlyphLeft, -1, -1, {15, 16}, {21, 13}, {13, 5}, {41, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GlyphPlacement p = place_glyph_and_caption(area, c.glyph, c.caption, c.layout, c.margin, c.spacing);
        EXPECT_EQ(p.glyph, c.at_glyph);
        // With an empty caption there is nothing to draw, so its place is not checked.
        if (c.caption.width > 0) {
            EXPECT_EQ(p.caption, c.at_caption);
        }
    }
}

TEST(GlyphImage, StatesPickTheirPartOfTheGlyph) {
    // Four images side by side, each 2 pixels wide and filled with its own number, so the result
    // shows which part was taken.
    Image strip{8, 1, {1, 1, 2, 2, 3, 3, 4, 4}};
    EXPECT_EQ(glyph_image(strip, 4, GlyphState::Clicked).argb, (std::vector<std::uint32_t>{3, 3}));
    EXPECT_EQ(glyph_image(strip, 4, GlyphState::Down).argb, (std::vector<std::uint32_t>{4, 4}));
    // A state the glyph lacks takes the first image.
    EXPECT_EQ(glyph_image(strip, 2, GlyphState::Clicked).argb, (std::vector<std::uint32_t>{1, 1, 2, 2}));
    // With a single image the whole strip is that image, 8 wide, whatever the state.
    EXPECT_EQ(glyph_image(strip, 1, GlyphState::Disabled).width, 8);
}

}  // namespace
}  // namespace vesk::test
