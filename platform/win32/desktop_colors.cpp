// The desktop's colour scheme: every role the toolkit draws with is read with
// GetSysColor, with the user's high-contrast setting; a change of the scheme
// (WM_SYSCOLORCHANGE, or WM_SETTINGCHANGE for high contrast) reaches every
// window as a ColorsChanged event, so that each is drawn again in the new one.
#include <iterator>

#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

namespace {

// The system's index of each role, in the order of SysColor.
constexpr int kSystemIndex[] = {
    COLOR_SCROLLBAR, COLOR_BACKGROUND, COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_MENU, COLOR_WINDOW,
    COLOR_WINDOWFRAME, COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_CAPTIONTEXT, COLOR_ACTIVEBORDER,
    COLOR_INACTIVEBORDER, COLOR_APPWORKSPACE, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE,
    COLOR_BTNSHADOW, COLOR_GRAYTEXT, COLOR_BTNTEXT, COLOR_INACTIVECAPTIONTEXT, COLOR_BTNHIGHLIGHT,
    COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_INFOTEXT, COLOR_INFOBK, COLOR_HOTLIGHT,
    COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION, COLOR_MENUHILIGHT, COLOR_MENUBAR,
};
static_assert(std::size(kSystemIndex) == kSysColorCount, "every role has the system's index");

}  // namespace

std::optional<DesktopColors> Win32Backend::desktop_colors() const {
    DesktopColors scheme;
    for (std::size_t i = 0; i < kSysColorCount; ++i) {
        const COLORREF c = GetSysColor(kSystemIndex[i]);  // 0x00BBGGRR
        scheme.rgb[i] = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    }
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0))
        scheme.high_contrast = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return scheme;
}

void Win32Backend::on_colors_changed() {
    for (const auto& w : m_windows) push(make(EventType::ColorsChanged, w->id));
}

}  // namespace vesk::win32
