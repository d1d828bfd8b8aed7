/*
 * Gives scheme roles their values and turns colour names into colours. A SystemColors table is
 * filled either from the fixed classic scheme or from the values the desktop reports. Names are
 * looked up separately: one that stands for a role yields a colour made from that role, not from a
 * value, so the lookup needs no scheme, while the palette names yield fixed values. Both constant
 * tables are built at compile time, and the order of the scheme table is checked there too.
 */
#include "gfx/color.h"

#include <cctype>
#include <iterator>

namespace vesk {

namespace {

// Carrying the role beside its value lets the compiler check the table's order, which a bare list
// of values would not allow.
struct RoleValue {
    SysColor role;
    Rgb value;
};

// The standard colour scheme of the classic, unthemed desktop in its 32-bit form:
// warm grey faces (212, 208, 200), dark blue captions fading to light blue, a navy
// hot-tracking colour and pale yellow tooltips.
constexpr RoleValue kClassicScheme[] = {
    {SysColor::ScrollBar, {212, 208, 200}},
    {SysColor::Background, {58, 110, 165}},
    {SysColor::ActiveCaption, {10, 36, 106}},
    {SysColor::InactiveCaption, {128, 128, 128}},
    {SysColor::Menu, {212, 208, 200}},
    {SysColor::Window, {255, 255, 255}},
    {SysColor::WindowFrame, {0, 0, 0}},
    {SysColor::MenuText, {0, 0, 0}},
    {SysColor::WindowText, {0, 0, 0}},
    {SysColor::CaptionText, {255, 255, 255}},
    {SysColor::ActiveBorder, {212, 208, 200}},
    {SysColor::InactiveBorder, {212, 208, 200}},
    {SysColor::AppWorkSpace, {128, 128, 128}},
    {SysColor::Highlight, {10, 36, 106}},
    {SysColor::HighlightText, {255, 255, 255}},
    {SysColor::BtnFace, {212, 208, 200}},
    {SysColor::BtnShadow, {128, 128, 128}},
    {SysColor::GrayText, {128, 128, 128}},
    {SysColor::BtnText, {0, 0, 0}},
    {SysColor::InactiveCaptionText, {212, 208, 200}},
    {SysColor::BtnHighlight, {255, 255, 255}},
    {SysColor::DkShadow3D, {64, 64, 64}},
    {SysColor::Light3D, {212, 208, 200}},
    {SysColor::InfoText, {0, 0, 0}},
    {SysColor::InfoBk, {255, 255, 225}},
    {SysColor::HotLight, {0, 0, 128}},
    {SysColor::GradientActiveCaption, {166, 202, 240}},
    {SysColor::GradientInactiveCaption, {192, 192, 192}},
    {SysColor::MenuHighlight, {10, 36, 106}},
    {SysColor::MenuBar, {212, 208, 200}},
};
// Relies on the roles being numbered from 0 with Count last. A role added to the enum without a
// line in the table fails the size test, and two exchanged lines fail the loop: with Menu and
// Window swapped, index 4 would hold role 5.
constexpr bool lists_every_role_in_order() {
    if (std::size(kClassicScheme) != static_cast<std::size_t>(SysColor::Count)) return false;
    for (std::size_t i = 0; i < std::size(kClassicScheme); ++i)
        if (static_cast<std::size_t>(kClassicScheme[i].role) != i) return false;
    return true;
}
static_assert(lists_every_role_in_order(), "the classic scheme gives every role a value, in enum order");

// The name is a view of a string literal, which lives as long as the program, so nothing is copied
// or freed.
struct NamedColor {
    std::string_view name;
    Color color;
};

// Short forms that keep the table below readable; they are constexpr because the table is.
constexpr Color sys(SysColor r) { return Color::system(r); }
constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Color::fixed({r, g, b}); }

// Searched from the top, so the order has no meaning, and several names may share a value, as
// clGray and clDkGray do. Nothing checks this table against the enum: a new role needs its line
// added here by hand, or its name will not be found.
constexpr NamedColor kNamedColors[] = {
    // Roles of the scheme.
    {"clScrollBar", sys(SysColor::ScrollBar)},
    {"clBackground", sys(SysColor::Background)},
    {"clActiveCaption", sys(SysColor::ActiveCaption)},
    {"clInactiveCaption", sys(SysColor::InactiveCaption)},
    {"clMenu", sys(SysColor::Menu)},
    {"clWindow", sys(SysColor::Window)},
    {"clWindowFrame", sys(SysColor::WindowFrame)},
    {"clMenuText", sys(SysColor::MenuText)},
    {"clWindowText", sys(SysColor::WindowText)},
    {"clCaptionText", sys(SysColor::CaptionText)},
    {"clActiveBorder", sys(SysColor::ActiveBorder)},
    {"clInactiveBorder", sys(SysColor::InactiveBorder)},
    {"clAppWorkSpace", sys(SysColor::AppWorkSpace)},
    {"clHighlight", sys(SysColor::Highlight)},
    {"clHighlightText", sys(SysColor::HighlightText)},
    {"clBtnFace", sys(SysColor::BtnFace)},
    {"clBtnShadow", sys(SysColor::BtnShadow)},
    {"clGrayText", sys(SysColor::GrayText)},
    {"clBtnText", sys(SysColor::BtnText)},
    {"clInactiveCaptionText", sys(SysColor::InactiveCaptionText)},
    {"clBtnHighlight", sys(SysColor::BtnHighlight)},
    {"cl3DDkShadow", sys(SysColor::DkShadow3D)},
    {"cl3DLight", sys(SysColor::Light3D)},
    {"clInfoText", sys(SysColor::InfoText)},
    {"clInfoBk", sys(SysColor::InfoBk)},
    {"clHotLight", sys(SysColor::HotLight)},
    {"clGradientActiveCaption", sys(SysColor::GradientActiveCaption)},
    {"clGradientInactiveCaption", sys(SysColor::GradientInactiveCaption)},
    {"clMenuHighlight", sys(SysColor::MenuHighlight)},
    {"clMenuBar", sys(SysColor::MenuBar)},
    // Fixed colours: the sixteen of the standard palette.
    {"clBlack", rgb(0, 0, 0)},
    {"clMaroon", rgb(128, 0, 0)},
    {"clGreen", rgb(0, 128, 0)},
    {"clOlive", rgb(128, 128, 0)},
    {"clNavy", rgb(0, 0, 128)},
    {"clPurple", rgb(128, 0, 128)},
    {"clTeal", rgb(0, 128, 128)},
    {"clGray", rgb(128, 128, 128)},
    {"clSilver", rgb(192, 192, 192)},
    {"clRed", rgb(255, 0, 0)},
    {"clLime", rgb(0, 255, 0)},
    {"clYellow", rgb(255, 255, 0)},
    {"clBlue", rgb(0, 0, 255)},
    {"clFuchsia", rgb(255, 0, 255)},
    {"clAqua", rgb(0, 255, 255)},
    {"clWhite", rgb(255, 255, 255)},
    {"clLtGray", rgb(192, 192, 192)},
    {"clDkGray", rgb(128, 128, 128)},
};

// Colour names are identifiers, and identifiers in descriptions ignore case.
bool same_name(std::string_view a, std::string_view b) {
    // Equal lengths make every index valid in both strings, and keep a name from matching a longer
    // one it begins, such as clGray and clGrayText.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes from 128 up, so the byte goes through unsigned char first.
        auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

}  // namespace

// The table lists every role, so no value is left at its default. The high contrast flag is not
// touched here.
SystemColors SystemColors::classic() {
    SystemColors colors;
    for (const RoleValue& rv : kClassicScheme) colors.set(rv.role, rv.value);
    return colors;
}

SystemColors SystemColors::of_desktop(const DesktopColors& desktop) {
    SystemColors colors;
    // Values are copied by position, so desktop.rgb has to be in the order of SysColor.
    for (std::size_t i = 0; i < kSysColorCount; ++i) colors.m_values[i] = Rgb::from_packed(desktop.rgb[i]);
    colors.m_high_contrast = desktop.high_contrast;
    return colors;
}

// The whole name must match, prefix included: "CLWINDOW" finds clWindow, while "Window" finds
// nothing. An unknown or empty name gives nullopt, leaving the caller to decide what that means.
std::optional<Color> color_from_name(std::string_view name) {
    for (const NamedColor& n : kNamedColors)
        if (same_name(n.name, name)) return n.color;
    return std::nullopt;
}

}  // namespace vesk
