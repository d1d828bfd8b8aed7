#include "base/case_mapping.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Each row: a capital, its small letter, and whether the pair maps both ways. The
// rows sit at the ends of the table's runs, where an off-by-one or a wrong stride
// would show.
TEST(CaseMapping, PairsOfLetters) {
    struct Case { char32_t upper, lower; const char* what; };
    const Case cases[] = {
        {U'A', U'a', "ASCII first"},       {U'Z', U'z', "ASCII last"},
        {0x00C0, 0x00E0, "À"},             {0x00DE, 0x00FE, "Þ, last of Latin-1"},
        {0x0100, 0x0101, "Ā, paired run"}, {0x012E, 0x012F, "Į, end of the run"},
        {0x0141, 0x0142, "Ł, odd capital"}, {0x0179, 0x017A, "Ź"},
        {0x0178, 0x00FF, "Ÿ and ÿ, far apart"},
        {0x01C4, 0x01C6, "Ǆ"},             {0x0181, 0x0253, "Ɓ"},
        {0x023A, 0x2C65, "Ⱥ, small letter in another block"},
        {0x0391, 0x03B1, "Α"},             {0x03A3, 0x03C3, "Σ"},
        {0x0386, 0x03AC, "Ά"},
        {0x0410, 0x0430, "А"},             {0x042F, 0x044F, "Я"},
        {0x0401, 0x0451, "Ё"},             {0x0400, 0x0450, "Ѐ"},  {0x040F, 0x045F, "Џ"},
        {0x0490, 0x0491, "Ґ"},             {0x04C1, 0x04C2, "Ӂ, odd capital"},
        {0x04C0, 0x04CF, "Ӏ"},             {0x0531, 0x0561, "Ա, Armenian"},
        {0xFF21, 0xFF41, "full-width A"},  {0x10400, 0x10428, "beyond the basic plane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(to_lower(c.upper), c.lower);
        EXPECT_EQ(to_upper(c.lower), c.upper);
        EXPECT_EQ(to_lower(c.lower), c.lower);
        EXPECT_EQ(to_upper(c.upper), c.upper);
    }
}

// One-way mappings and characters that keep their form.
TEST(CaseMapping, OneWayAndUnchanged) {
    EXPECT_EQ(to_lower(0x0130), U'i');      // İ lowers to i, i raises to I
    EXPECT_EQ(to_upper(0x0131), U'I');      // ı
    EXPECT_EQ(to_upper(0x03C2), 0x03A3u);   // final sigma raises to Σ, Σ lowers to σ
    EXPECT_EQ(to_upper(0x00DF), 0x00DFu);   // ß: no single capital
    const char32_t unchanged[] = {U'0', U'@', U'[', U'`', U'{', 0x00D7, 0x00F7, 0x0138, 0x0482,
                                  0x03D2, 0x05D0, 0x4E2D, 0xD800, 0x10FFFF, 0x110000, 0xFFFFFFFF};
    for (char32_t c : unchanged) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(to_lower(c), c);
        EXPECT_EQ(to_upper(c), c);
    }
}

}  // namespace
}  // namespace vesk
