/*
 * Checks the font engine's measuring and drawing by comparing its answers with each other, with
 * stored pixel widths and with pixels read back from small canvases. Each test reaches the engine
 * through the FontTest fixture, which builds it on first use from the embedded regular and bold
 * faces and then shares it. Measuring tests feed font descriptions to metrics, text_extent,
 * text_width and caret_offsets; drawing tests paint on a Canvas, then summarise it with ink_of or
 * compare pixels one by one.
 */
#include "gfx/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "resources/embedded.h"

namespace vesk {
namespace {

FontSpec window_font() { return {}; }
FontSpec bold_window_font() {
    FontSpec f;
    f.style = static_cast<std::uint8_t>(FontStyle::Bold);
    return f;
}
FontSpec title_font() {
    FontSpec f;
    f.name = "Arial";
    // A negative height asks for the em, here 24 pixels; the cell comes out taller, near 29 rows.
    f.height = -24;
    f.style = static_cast<std::uint8_t>(FontStyle::Bold);
    f.charset = Charset::Ansi;
    f.color = Color::fixed(kRed);
    return f;
}

class FontTest : public ::testing::Test {
protected:
    static FontEngine& engine() {
        // A function-local static is built once, at the first call, so whatever the engine keeps
        // between calls carries over from test to test.
        static FontEngine e(embedded_faces().regular, embedded_faces().bold);
        return e;
    }
};

TEST_F(FontTest, WindowFontCellIsThirteenPixels) {
    const FontMetrics m = engine().metrics(window_font());
    EXPECT_EQ(m.cell_height, 13);
    EXPECT_EQ(m.ascent + m.descent, m.cell_height);
    EXPECT_EQ(m.internal_leading, 2);
    EXPECT_GT(m.average_char_width, 0);
    // The height of "0" decides whether windows are scaled.
    EXPECT_EQ(engine().text_extent(window_font(), "0").height, 13);
}

TEST_F(FontTest, PositiveHeightNamesTheCell) {
    for (int em : {8, 11, 17, 24, 40}) {
        SCOPED_TRACE(em);
        FontSpec by_em = window_font();
        by_em.height = -em;
        const FontMetrics m = engine().metrics(by_em);
        FontSpec by_cell = window_font();
        // Feeding the measured cell back as a positive height must lead to the same size. A cell
        // of 13 with 2 rows of internal leading has to give an em of 11 again.
        by_cell.height = m.cell_height;
        const FontMetrics c = engine().metrics(by_cell);
        EXPECT_EQ(c.cell_height, m.cell_height);
        EXPECT_EQ(c.cell_height - c.internal_leading, em);
    }
}

// The widths that the descriptions store for their self-sizing labels, measured
// on the desktop the windows were designed on.
struct WidthCase {
    const char* text;
    FontSpec font;
    int stored;
    // Largest difference allowed either way, in pixels: with 4, a stored 154 accepts 150 to 158,
    // and 0 demands an exact match.
    int tolerance;
};

TEST_F(FontTest, LabelWidthsMatchTheStoredOnes) {
    const WidthCase cases[] = {
        {"Введите число после буквы Е.", window_font(), 154, 4},
        {"Название", window_font(), 50, 4},
        {"Применение", window_font(), 64, 4},
        {"Действие на организм", window_font(), 117, 4},
        {"Другое", window_font(), 37, 4},
        {"Бездействие", window_font(), 66, 4},
        {"Ошибка поиска. Не введен номер Е.", window_font(), 186, 0},
        {"Ошибка ввода. Номер должен быть от 100 до 2000", window_font(), 259, 0},
        {"Ошибка поиска. Номер не найден.", window_font(), 176, 0},
        {"0,0 Kb\\s", bold_window_font(), 50, 4},
        {"UpDate 03.12.08. standart", bold_window_font(), 152, 4},
        {"Настройка обновления", title_font(), 278, 4},
        {"Настройка програмы", title_font(), 254, 4},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Size s = engine().text_extent(c.font, c.text);
        EXPECT_LE(std::abs(s.width - c.stored), c.tolerance) << "measured " << s.width;
        // None of these labels holds a tab or a line break, so the extent must be the plain width
        // and exactly one cell high.
        EXPECT_EQ(s.width, engine().text_width(c.font, c.text));
        EXPECT_EQ(s.height, engine().metrics(c.font).cell_height);
    }
    // The title labels store 29 rows; the cell here is one row lower.
    EXPECT_NEAR(engine().metrics(title_font()).cell_height, 29, 1);
}

TEST_F(FontTest, InvalidUtf8IsOneReplacementPerBrokenSequence) {
    const int r = engine().text_width(window_font(), "\xEF\xBF\xBD");  // U+FFFD itself
    const int a = engine().text_width(window_font(), "a");
    // With a zero-width replacement, the sums below could not tell one replacement from three.
    ASSERT_GT(r, 0);
    struct Case { const char* name; std::string bytes; int code_points; int width; };
    // The start of a valid sequence is replaced as a whole, so E2 82 cut short counts once. Where
    // the second byte may not follow the first, every byte is replaced alone: E0 80 AF gives three
    // and F4 90 80 80 four. The literals are split before "a" because a hex escape would otherwise
    // swallow that letter as another digit.
    const Case cases[] = {
        {"stray continuation", "\x80", 1, r},
        {"byte never used", "a\xFF" "a", 3, 2 * a + r},
        {"truncated at end", "a\xE2\x82", 2, a + r},
        {"truncated before ASCII", "\xE2\x82" "a", 2, r + a},
        {"overlong slash", "\xC0\xAF", 2, 2 * r},
        {"overlong three bytes", "\xE0\x80\xAF", 3, 3 * r},
        {"surrogate", "\xED\xA0\x80", 3, 3 * r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, 4 * r},
        {"valid euro sign", "\xE2\x82\xAC", 1, engine().text_width(window_font(), "€")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> offsets = engine().caret_offsets(window_font(), c.bytes);
        // There is one offset before each code point and one after the last, hence the minus one.
        EXPECT_EQ(static_cast<int>(offsets.size()) - 1, c.code_points);
        EXPECT_EQ(offsets.back(), c.width);
        EXPECT_EQ(engine().text_width(window_font(), c.bytes), c.width);
    }
    // A sequence cut by the end of the view is not completed by the bytes after it.
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(engine().text_width(window_font(), std::string_view(euro).substr(0, 2)), r);
}

TEST_F(FontTest, MissingGlyphsShareTheNotdefGlyph) {
    const int cjk = engine().text_width(window_font(), "\xE4\xB8\x80");       // U+4E00
    const int hangul = engine().text_width(window_font(), "\xEA\xB0\x80");    // U+AC00
    // Equality alone would also hold if missing characters took no room at all.
    EXPECT_GT(cjk, 0);
    EXPECT_EQ(cjk, hangul);
}

TEST_F(FontTest, ExtentSplitsLinesExpandsTabsAndMeasuresEmptyAsSpace) {
    const FontSpec f = window_font();
    const int tab = 8 * engine().metrics(f).average_char_width;
    const int cell = engine().metrics(f).cell_height;
    const auto w = [&](const char* t) { return engine().text_width(f, t); };
    struct Case { const char* name; const char* text; Size extent; };
    // A tab moves to the next stop rather than adding a fixed width, so in "a\tb" the b begins at
    // one stop, whatever the width of a. Only wholly empty text is measured as a space: two breaks
    // give three lines of width 0. A trailing break still opens a line, which makes that case two
    // cells high.
    const Case cases[] = {
        {"empty", "", {w(" "), cell}},
        {"tab after a letter", "a\tb", {tab + w("b"), cell}},
        {"tab at a stop", "\t\tb", {2 * tab + w("b"), cell}},
        {"line break", "ab\ncdef", {w("cdef"), 2 * cell}},
        {"CR LF is one break", "abcd\r\nx", {w("abcd"), 2 * cell}},
        {"trailing break", "Название\n", {w("Название"), 2 * cell}},
        {"empty lines", "\n\n", {0, 3 * cell}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine().text_extent(f, c.text), c.extent);
    }
}

TEST_F(FontTest, CaretOffsetsOfALongTextAddUp) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "Цифра 7\t";
    const std::vector<int> offsets = engine().caret_offsets(window_font(), text);
    // Each piece is 8 code points in 13 bytes, so 1,600,001 offsets prove that carets are counted
    // by code point. Measuring every prefix afresh would take quadratic time at this length.
    ASSERT_EQ(offsets.size(), 200000u * 8 + 1);
    EXPECT_EQ(offsets.back(), engine().text_width(window_font(), text));
    // Offset 8 lies just after the first tab, so this covers the jump to a tab stop as well as the
    // glyph widths.
    EXPECT_EQ(offsets[8], engine().text_width(window_font(), "Цифра 7\t"));
    EXPECT_EQ(offsets.front(), 0);
}

// Pixels painted by draw_text on a white canvas.
struct Ink {
    int count = 0;
    Rect box;
};
// Returns the number of pixels that differ from the background and the smallest rectangle holding
// them. A blank canvas gives a count of 0 and a default box, so callers check the count too.
Ink ink_of(const Canvas& c, Rgb background) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) != background) {
                ++ink.count;
                ink.box = ink.box.united({x, y, 1, 1});
            }
    return ink;
}

TEST_F(FontTest, DrawTextPaintsInsideTheCellInOneColour) {
    Canvas c(120, 30, kWhite);
    const Rgb blue{0, 0, 200};
    engine().draw_text(c, {5, 7}, window_font(), "Поиск Eg", blue);
    const Ink ink = ink_of(c, kWhite);
    // An untouched canvas would pass the colour check below, so some ink is required first.
    ASSERT_GT(ink.count, 20);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgb p = c.pixel(x, y);
            EXPECT_TRUE(p == kWhite || p == blue) << x << "," << y;
        }
    }
    const int width = engine().text_width(window_font(), "Поиск Eg");
    const Rect cell{5, 7, width, 13};
    // The union equals the cell only if the ink adds nothing beyond it, that is, stays within rows
    // 7 to 19 and the measured width.
    EXPECT_EQ(ink.box.united(cell), cell) << "ink outside the cell";
    EXPECT_LT(ink.box.top(), 7 + 3);  // capitals reach near the cell's top
    EXPECT_GE(ink.box.bottom(), 7 + 11);  // "g" descends below the baseline
}

TEST_F(FontTest, DrawTextIsClippedAndLongLinesCostOnlyTheVisiblePart) {
    Canvas c(40, 20, kWhite);
    c.set_clip({10, 4, 20, 12});
    std::string long_line(1 << 20, 'W');
    // The line starts 500 pixels left of the canvas, so clip columns 10 to 29 show its pixels 510
    // to 529. Its cell begins at row 2, two rows above the clip, so the top edge is tested as
    // well.
    engine().draw_text(c, {-500, 2}, window_font(), long_line, kBlack);
    const Ink ink = ink_of(c, kWhite);
    EXPECT_GT(ink.count, 0);
    EXPECT_EQ(ink.box.united({10, 4, 20, 12}), (Rect{10, 4, 20, 12}));
}

TEST_F(FontTest, InvertedTextInvertsExactlyTheTextPixels) {
    // Serves as a mask: its black pixels are the ones the inverted drawing must flip.
    Canvas painted(60, 16, kWhite);
    engine().draw_text(painted, {2, 1}, window_font(), "0%", kBlack);

    Canvas inverted(60, 16, kWhite);
    inverted.fill_rect({0, 0, 20, 16}, Rgb{0, 0, 255});  // half the text over a bar
    const Canvas before = inverted;
    engine().draw_text_inverted(inverted, {2, 1}, window_font(), "0%");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 60; ++x) {
            const Rgb b = before.pixel(x, y);
            // White turns black under the text, and the blue bar (0, 0, 255) turns yellow (255,
            // 255, 0).
            const Rgb flipped{std::uint8_t(255 - b.r), std::uint8_t(255 - b.g), std::uint8_t(255 - b.b)};
            EXPECT_EQ(inverted.pixel(x, y), painted.pixel(x, y) == kBlack ? flipped : b) << x << "," << y;
        }
    // Inverting twice restores each channel, as 255 - (255 - v) = v, so a second drawing must
    // erase the first.
    engine().draw_text_inverted(inverted, {2, 1}, window_font(), "0%");
    EXPECT_TRUE(std::ranges::equal(inverted.pixels(), before.pixels()));
}

TEST_F(FontTest, StylesChangeTheDrawing) {
    const auto draw = [&](std::uint8_t style, const char* name = "MS Sans Serif") {
        FontSpec f = window_font();
        f.name = name;
        f.style = style;
        Canvas c(80, 16, kWhite);
        engine().draw_text(c, {1, 1}, f, "Hello", kBlack);
        return c;
    };
    const Ink plain = ink_of(draw(0), kWhite);
    const Ink bold = ink_of(draw(static_cast<std::uint8_t>(FontStyle::Bold)), kWhite);
    const Ink arial_bold = ink_of(draw(static_cast<std::uint8_t>(FontStyle::Bold), "Arial"), kWhite);
    EXPECT_GT(bold.count, plain.count);
    EXPECT_GT(arial_bold.count, plain.count);
    EXPECT_FALSE(std::ranges::equal(draw(static_cast<std::uint8_t>(FontStyle::Italic)).pixels(), draw(0).pixels()));

    const int width = engine().text_width(window_font(), "Hello");
    const FontMetrics m = engine().metrics(window_font());
    const Canvas under = draw(static_cast<std::uint8_t>(FontStyle::Underline));
    const Canvas strike = draw(static_cast<std::uint8_t>(FontStyle::StrikeOut));
    // Finds the first row, both ends included, that is black across the text's advance and white
    // one pixel to either side, so a line that is too long does not count. Without such a row it
    // returns -1, which fails the checks below.
    const auto full_row_below = [&](const Canvas& c, int from_row, int to_row) {
        for (int y = from_row; y <= to_row; ++y) {
            bool full = true;
            for (int x = 1; x < 1 + width; ++x) full = full && c.pixel(x, y) == kBlack;
            if (full && c.pixel(width + 1, y) == kWhite && c.pixel(0, y) == kWhite) return y;
        }
        return -1;
    };
    // The text's top is at row 1, so rows 1 to m.ascent lie above the baseline and the cell ends
    // at row m.cell_height.
    const int underline_row = full_row_below(under, 1 + m.ascent, m.cell_height);
    EXPECT_GT(underline_row, m.ascent) << "a full-width line below the baseline";
    const int strike_row = full_row_below(strike, 1, m.ascent);
    EXPECT_GT(strike_row, 1 + m.internal_leading);
    EXPECT_LT(strike_row, 1 + m.ascent);
}

}  // namespace
}  // namespace vesk
