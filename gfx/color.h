// Colours: fixed RGB values and the roles of the desktop's colour scheme.
// A colour in a window description is either; it is resolved when drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/system_colors.h"

namespace vesk {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    constexpr std::uint32_t packed() const { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
    static constexpr Rgb from_packed(std::uint32_t v) {
        return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
};

// A description's colour: a system role or a fixed RGB value.
struct Color {
    bool is_system = true;
    SysColor role = SysColor::BtnFace;
    Rgb rgb{};

    static constexpr Color system(SysColor r) { return {true, r, {}}; }
    static constexpr Color fixed(Rgb v) { return {false, SysColor::BtnFace, v}; }
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};

// The values of the scheme. classic() is the standard scheme of the unthemed desktop;
// of_desktop() the desktop's own, where the window system has one.
class SystemColors {
public:
    static SystemColors classic();
    static SystemColors of_desktop(const DesktopColors& desktop);
    Rgb operator[](SysColor role) const { return m_values[static_cast<int>(role)]; }
    Rgb resolve(const Color& c) const { return c.is_system ? (*this)[c.role] : c.rgb; }
    // A colour that text is drawn in; in high contrast a fixed one gives way to the
    // given role (the text colour of what the text is drawn on).
    Rgb resolve_text(const Color& c, SysColor role = SysColor::WindowText) const {
        return c.is_system || !m_high_contrast ? resolve(c) : (*this)[role];
    }
    // A colour that a surface is filled with; in high contrast a fixed one gives
    // way to the given role.
    Rgb resolve_fill(const Color& c, SysColor role = SysColor::Window) const {
        return c.is_system || !m_high_contrast ? resolve(c) : (*this)[role];
    }
    bool high_contrast() const { return m_high_contrast; }
    void set(SysColor role, Rgb value) { m_values[static_cast<int>(role)] = value; }

private:
    Rgb m_values[static_cast<int>(SysColor::Count)]{};
    bool m_high_contrast = false;
};

// "clBtnFace" -> system BtnFace, "clRed" -> fixed 255,0,0; nullopt for an unknown name.
std::optional<Color> color_from_name(std::string_view name);

}  // namespace vesk
