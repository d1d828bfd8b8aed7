// Labels as their parent paints them: the background unless transparent, the
// alignments and layouts, the embossed disabled text, the access key, word wrap;
// and which label names a field for a screen reader.
#include <memory>
#include <vector>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/label.h"

namespace vesk::test {
namespace {

class LabelTest : public WindowTest {
protected:
    void build() override {
        make_window({0, 0, 200, 100});
        add<Patch>(*form, {0, 0, 200, 100}, kYellow);  // what lies beneath the label
    }
    // Its size fixed before it joins the window, so that the caption does not size it.
    TLabel& make_label(Rect r, const char* caption) {
        auto l = std::make_unique<TLabel>();
        TLabel& ref = *l;
        ref.set_bounds(r);
        ref.set_caption(caption);
        ref.set_auto_size(false);
        form->add_child(std::move(l));
        return ref;
    }
};

TEST_F(LabelTest, FillsItsRectangleUnlessTransparent) {
    TLabel& filled = make_label({10, 10, 80, 20}, "Название");
    TLabel& clear = make_label({100, 10, 80, 20}, "Название");
    clear.set_transparent(true);
    show();
    const Rgb face = ui.colors[SysColor::BtnFace];
    EXPECT_EQ(filled.color(), Color::system(SysColor::BtnFace));  // the window's colour
    EXPECT_EQ(at(89, 29), face);
    EXPECT_EQ(at(90, 29), kYellow);
    EXPECT_EQ(at(179, 29), kYellow);
    // Both draw the same text.
    const Rect a = ink({10, 10, 80, 20}, kBlack), b = ink({100, 10, 80, 20}, kBlack);
    ASSERT_FALSE(a.is_empty());
    EXPECT_EQ(b, a.translated(90, 0));
    // The text's cell stands at the label's top-left corner.
    Canvas alone(80, 20, kWhite);
    fonts().draw_text(alone, {0, 0}, FontSpec{}, "Название", kBlack);
    Rect expected;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            if (alone.pixel(x, y) == kBlack) expected = expected.united({x, y, 1, 1});
    EXPECT_EQ(a, expected.translated(10, 10));
}

TEST_F(LabelTest, AlignmentAndLayoutPlaceTheText) {
    struct Case {
        const char* name;
        Alignment alignment;
        TextLayout layout;
    };
    const Case cases[] = {
        {"left, top", Alignment::taLeftJustify, TextLayout::tlTop},
        {"right, centre", Alignment::taRightJustify, TextLayout::tlCenter},
        {"centre, bottom", Alignment::taCenter, TextLayout::tlBottom},
    };
    const FontSpec font;
    const int w = fonts().text_width(font, "Другое");
    const int cell = fonts().metrics(font).cell_height;
    Rect left_top;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        TLabel& l = make_label({20, 20, 120, 41}, "Другое");
        l.set_alignment(c.alignment);
        l.set_layout(c.layout);
        show();
        const Rect text = ink({20, 20, 120, 41}, kBlack);
        if (c.layout == TextLayout::tlTop) left_top = text;
        const int dx = c.alignment == Alignment::taLeftJustify ? 0 : c.alignment == Alignment::taRightJustify ? 120 - w : (120 - w) / 2;
        const int dy = c.layout == TextLayout::tlTop ? 0 : c.layout == TextLayout::tlCenter ? (41 - cell) / 2 : 41 - cell;
        EXPECT_EQ(text, left_top.translated(dx, dy));
    }
}

TEST_F(LabelTest, DisabledTextIsDrawnTwice) {
    TLabel& l = make_label({10, 10, 80, 20}, "Другое");
    show();
    const Rect text = ink({10, 10, 80, 20}, kBlack);
    l.set_enabled(false);
    run_until_idle();
    EXPECT_TRUE(ink({10, 10, 80, 20}, kBlack).is_empty());
    EXPECT_EQ(ink({10, 10, 80, 20}, ui.colors[SysColor::BtnShadow]), text);
    EXPECT_EQ(ink({10, 10, 80, 20}, ui.colors[SysColor::BtnHighlight]), text.translated(1, 1));
}

TEST_F(LabelTest, AccessKeyIsUnderlinedAndTheMarkerNotDrawn) {
    TLabel& marked = make_label({10, 10, 80, 20}, "&Open");
    make_label({100, 10, 80, 20}, "Open");
    TLabel& literal = make_label({10, 50, 80, 20}, "&Open");
    literal.set_show_accel_char(false);
    show();
    const FontSpec font;
    const FontMetrics m = fonts().metrics(font);
    const int o = fonts().text_width(font, "O");
    // The same letters, plus the underline under the "O" one row below the baseline.
    for (int y = 10; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool underline = y == 10 + m.ascent + 1 && x < o;
            if (!underline) {
                EXPECT_EQ(at(10 + x, y), at(100 + x, y)) << x << "," << y;
            }
        }
    for (int x = 0; x < o; ++x) EXPECT_EQ(at(10 + x, 10 + m.ascent + 1), kBlack);
    EXPECT_EQ(marked.display_text(), "Open");
    EXPECT_EQ(literal.display_text(), "&Open");
    EXPECT_GT(ink({10, 50, 80, 20}, kBlack).width, ink({100, 10, 80, 20}, kBlack).width);  // the "&" is drawn
}

TEST(AccessKey, MarkersAndTheirCharacter) {
    struct Case {
        const char* caption;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"&File", "File", "F"},      {"Save &as", "Save as", "a"}, {"A && B", "A & B", ""},
        {"&&&x", "&x", "x"},         {"end&", "end&", ""},         {"&Файл", "Файл", "Ф"},
        {"&a&b", "ab", "a"},         {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const AccessKeyText t = parse_access_key(c.caption);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.text.substr(t.key_begin, t.key_end - t.key_begin), c.key);
    }
}

TEST_F(LabelTest, WordWrapBreaksBetweenWordsAndSizesTheHeight) {
    const FontSpec font;
    const std::string text = "Действие на организм";
    const std::vector<TextLine> one = layout_lines(fonts(), font, text, 0);
    ASSERT_EQ(one.size(), 1u);
    const int width = fonts().text_width(font, "Действие на");
    const std::vector<TextLine> wrapped = layout_lines(fonts(), font, text, width);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(text.substr(wrapped[0].begin, wrapped[0].end - wrapped[0].begin), "Действие на");
    EXPECT_EQ(text.substr(wrapped[1].begin, wrapped[1].end - wrapped[1].begin), "организм");
    const std::vector<TextLine> narrow = layout_lines(fonts(), font, text, 5);  // every word alone
    EXPECT_EQ(narrow.size(), 3u);
    EXPECT_EQ(layout_lines(fonts(), font, "a\r\nb\nc", 0).size(), 3u);

    TLabel& l = make_label({10, 10, width, 13}, text.c_str());
    l.set_word_wrap(true);
    l.set_auto_size(true);
    l.loaded();
    EXPECT_EQ(l.bounds(), (Rect{10, 10, width, 2 * fonts().metrics(font).cell_height}));
}

// A field is named by the nearest label above it that shares some of its columns,
// else by the nearest one to its left that shares some of its rows; the order in
// which the labels were added decides nothing.
TEST_F(LabelTest, TheLabelAboveAFieldNamesItBeforeOneToItsLeft) {
    constexpr Rect kField{60, 40, 80, 20};
    constexpr Rect kAbove{60, 10, 40, 13};      // 17 pixels above
    constexpr Rect kNearAbove{90, 25, 40, 13};  // 2 pixels above
    constexpr Rect kLeft{10, 42, 45, 13};       // 5 pixels to the left
    constexpr Rect kBelow{60, 70, 40, 13};
    struct Case {
        const char* name;
        std::vector<Rect> labels;
        int names;  // the index of the label that names the field, -1 for none
    };
    const Case cases[] = {
        {"one above", {kAbove}, 0},
        {"one to the left", {kLeft}, 0},
        {"above wins over a nearer one to the left", {kLeft, kAbove}, 1},
        {"the nearer of two above", {kAbove, kNearAbove}, 1},
        {"one below names nothing", {kBelow}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const Box& field = add<Box>(*form, kField);
        std::vector<const TLabel*> labels;
        for (const Rect& r : c.labels) labels.push_back(&make_label(r, "Метка"));
        EXPECT_EQ(label_of(field), c.names < 0 ? nullptr : labels[static_cast<std::size_t>(c.names)]);
    }
}

}  // namespace
}  // namespace vesk::test
