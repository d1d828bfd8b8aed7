// The roles of the desktop's colour scheme, named as window descriptions name them
// without the "cl" prefix, and the values a backend reads for them from a window
// system that has a scheme of its own (Backend::desktop_colors).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vesk {

enum class SysColor : std::uint8_t {
    ScrollBar, Background, ActiveCaption, InactiveCaption, Menu, Window, WindowFrame,
    MenuText, WindowText, CaptionText, ActiveBorder, InactiveBorder, AppWorkSpace,
    Highlight, HighlightText, BtnFace, BtnShadow, GrayText, BtnText, InactiveCaptionText,
    BtnHighlight, DkShadow3D, Light3D, InfoText, InfoBk, HotLight,
    GradientActiveCaption, GradientInactiveCaption, MenuHighlight, MenuBar,
    Count
};

inline constexpr std::size_t kSysColorCount = static_cast<std::size_t>(SysColor::Count);

struct DesktopColors {
    std::array<std::uint32_t, kSysColorCount> rgb{};  // 0x00RRGGBB, in the order of SysColor
    // The user's high-contrast setting is on: only the scheme's own colours are
    // readable together, so a fixed colour of a window gives way to the scheme's.
    bool high_contrast = false;
};

}  // namespace vesk
