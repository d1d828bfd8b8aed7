/*
 * Compares tables of ready-made glyphs with what FreeType produces from the embedded faces. The
 * fixture opens the library and both faces once for the suite, and strikes reach them through
 * callbacks. One test builds two strikes for each table, one with it and one without, and compares
 * metrics, line positions and glyphs. The other asks for characters outside the first table and
 * counts how often the face is fetched.
 */
#include "gfx/font_prepared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gfx/font_strike.h"
#include "resources/embedded.h"

namespace vesk {
namespace {

// Pads to four hexadecimal digits and grows beyond that, so U+0530 and U+1F600 both read as usual.
// Even eight digits with the prefix and the terminator take 11 of the 16 bytes.
std::string code_point_name(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The embedded faces, read by FreeType as the engine reads them.
class PreparedStrikes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = open_font_library();
        for (int k = 0; k < 2; ++k) {
            const auto bytes = find_embedded(kFaceFiles[k]);
            ASSERT_TRUE(bytes);
            // The index doubles as the FaceKind value in source(), so kFaceFiles must list its
            // files in the order of that enum.
            faces[k] = open_face(library, bytes->data(), bytes->size(), kFaceFiles[k]);
        }
    }
    static void TearDownTestSuite() {
        // Faces go before the library, because FT_Done_FreeType destroys the faces it still owns
        // and these handles would then dangle.
        for (FT_Face& f : faces) FT_Done_Face(f), f = nullptr;
        FT_Done_FreeType(library);
        library = nullptr;
    }
    // The face is looked up when the strike calls back, not when the callback is made; only the
    // kind is captured.
    static Strike::FaceSource source(FaceKind k) {
        return [k] { return faces[static_cast<int>(k)]; };
    }
    static StrikeShape shape_of(const PreparedStrike& p) { return {p.em, p.embolden, p.oblique}; }

    static void expect_same(const Glyph& a, const Glyph& b) {
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.coverage, b.coverage);
    }

    static inline FT_Library library = nullptr;
    static inline FT_Face faces[2] = {};
};

// A table made with another FreeType or other faces than the program runs with
// would draw other pixels than the strikes rasterised at run time.
TEST_F(PreparedStrikes, AreWhatFreeTypeRasterisesNow) {
    ASSERT_FALSE(prepared_strikes().empty());
    for (const PreparedStrike& p : prepared_strikes()) {
        SCOPED_TRACE("em " + std::to_string(p.em) + (p.face == FaceKind::Bold ? " bold face" : "") +
                     (p.embolden ? " emboldened" : ""));
        // Both strikes get the same face and shape; the table passed to the second is the only
        // difference, so any mismatch comes from it.
        Strike rasterised(source(p.face), shape_of(p));
        Strike prepared(source(p.face), shape_of(p), p);
        const FontMetrics& a = rasterised.metrics();
        const FontMetrics& b = prepared.metrics();
        EXPECT_EQ(a.ascent, b.ascent);
        EXPECT_EQ(a.descent, b.descent);
        EXPECT_EQ(a.cell_height, b.cell_height);
        EXPECT_EQ(a.internal_leading, b.internal_leading);
        EXPECT_EQ(a.average_char_width, b.average_char_width);
        EXPECT_EQ(rasterised.underline().top, prepared.underline().top);
        EXPECT_EQ(rasterised.underline().thickness, prepared.underline().thickness);
        EXPECT_EQ(rasterised.strike_out().top, prepared.strike_out().top);
        EXPECT_EQ(rasterised.strike_out().thickness, prepared.strike_out().thickness);

        // Starting at 0 with a strict comparison also rules out duplicates and a code point of 0.
        char32_t previous = 0;
        for (const PreparedGlyph& g : p.glyphs) {
            SCOPED_TRACE(code_point_name(g.code_point));
            EXPECT_GT(g.code_point, previous) << "the table is searched by rising code point";
            previous = g.code_point;
            EXPECT_EQ(prepared.advance(g.code_point), rasterised.advance(g.code_point)) << "measured before drawn";
            expect_same(prepared.glyph(g.code_point), rasterised.glyph(g.code_point));
        }
    }
}

TEST_F(PreparedStrikes, CodePointsOutsideTheTableAreRasterisedOnDemand) {
    const PreparedStrike& p = prepared_strikes().front();
    Strike rasterised(source(p.face), shape_of(p));
    int opened = 0;
    // Counts each time the strike fetches its face, which tells table hits from rasterising.
    Strike prepared([&] { ++opened; return faces[static_cast<int>(p.face)]; }, shape_of(p), p);
    prepared.glyph(U'Ж');
    EXPECT_EQ(opened, 0) << "a table glyph needs no face";
    for (char32_t c : {U'\u0530', U'\u4E00', U'\uAC00', U'\U0001F600'}) {
        SCOPED_TRACE(code_point_name(c));
        // Confirms that the character really is missing from the table; otherwise the comparison
        // would not reach the rasteriser.
        ASSERT_EQ(p.find(c), nullptr);
        expect_same(prepared.glyph(c), rasterised.glyph(c));
    }
    // Four characters had to be rasterised but the face was fetched once, so the strike must keep
    // it after the first request.
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace vesk
