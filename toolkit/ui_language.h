// The language of the toolkit's own wording (the edit box's menu): the desktop's,
// from the locale the backend reports, for the languages the toolkit has words in.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk {

enum class UiLanguage : std::uint8_t { English, Russian, Ukrainian };

// "ru_RU.UTF-8", "ru" or "ru_UA@euro" is Russian, "uk_UA.UTF-8" Ukrainian; every
// other locale, "C" and an empty one included, is English.
UiLanguage language_of_locale(std::string_view locale);

}  // namespace vesk
