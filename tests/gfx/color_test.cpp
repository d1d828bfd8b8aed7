/*
 * Checks how colour names become Color values and what the classic system scheme holds. A table of
 * role names is walked in step with the SysColor numbering, then fixed colours and refused
 * spellings are looked up by name. The last test compares brightness between roles and resolves a
 * fixed and a system Color through the scheme.
 */
#include "gfx/color.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vesk {
namespace {

// Kept in the order of SysColor: the index of a name is cast to the role it must give, so a role
// inserted in the enum needs its name at the same place here.
const char* const kRoleNames[] = {
    "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow", "clWindowFrame",
    "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",
    "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText",
    "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk", "clHotLight",
    "clGradientActiveCaption", "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar",
};

TEST(ColorTest, EveryRoleHasItsName) {
    // Has to stop the test, since a table shorter than the enum would be read past its end in the
    // loop.
    ASSERT_EQ(std::size(kRoleNames), static_cast<std::size_t>(SysColor::Count));
    for (int i = 0; i < static_cast<int>(SysColor::Count); ++i) {
        SCOPED_TRACE(kRoleNames[i]);
        auto c = color_from_name(kRoleNames[i]);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(*c, Color::system(static_cast<SysColor>(i)));
    }
}

TEST(ColorTest, FixedColoursAndNameRules) {
    struct Case {
        const char* name;
        Rgb rgb;
    };
    // The last entry spells red in capitals and expects the same value as clRed, so the lookup
    // must ignore case.
    const Case cases[] = {{"clBlack", {0, 0, 0}},       {"clMaroon", {128, 0, 0}},   {"clGreen", {0, 128, 0}},
                          {"clOlive", {128, 128, 0}},   {"clNavy", {0, 0, 128}},     {"clPurple", {128, 0, 128}},
                          {"clTeal", {0, 128, 128}},    {"clGray", {128, 128, 128}}, {"clSilver", {192, 192, 192}},
                          {"clRed", {255, 0, 0}},       {"clLime", {0, 255, 0}},     {"clYellow", {255, 255, 0}},
                          {"clBlue", {0, 0, 255}},      {"clFuchsia", {255, 0, 255}}, {"clAqua", {0, 255, 255}},
                          {"clWhite", {255, 255, 255}}, {"CLRED", {255, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto color = color_from_name(c.name);
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(*color, Color::fixed(c.rgb));
    }
    // Only a whole known name counts: a bare prefix, one letter too many, a missing prefix, an
    // inner space and a hexadecimal value all give no colour.
    for (const char* bad : {"", "cl", "clRedd", "Red", "clBtn Face", "$000000FF"}) {
        EXPECT_FALSE(color_from_name(bad).has_value()) << bad;
    }
}

// The three-dimensional tones must stay in their order of brightness, or every
// bevel turns inside out.
TEST(ColorTest, ClassicToneOrder) {
    const SystemColors c = SystemColors::classic();
    auto light = [&](SysColor r) { return c[r].r + c[r].g + c[r].b; };
    EXPECT_GT(light(SysColor::BtnHighlight), light(SysColor::Light3D));
    // The one step where equal brightness is accepted; the others must fall strictly.
    EXPECT_GE(light(SysColor::Light3D), light(SysColor::BtnFace));
    EXPECT_GT(light(SysColor::BtnFace), light(SysColor::BtnShadow));
    EXPECT_GT(light(SysColor::BtnShadow), light(SysColor::DkShadow3D));
    EXPECT_GT(light(SysColor::DkShadow3D), light(SysColor::WindowFrame));
    EXPECT_EQ(c.resolve(Color::fixed(kRed)), kRed);
    EXPECT_EQ(c.resolve(Color::system(SysColor::BtnFace)), c[SysColor::BtnFace]);
}

}  // namespace
}  // namespace vesk
