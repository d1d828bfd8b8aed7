#include "toolkit/ui_language.h"

namespace vesk {

UiLanguage language_of_locale(std::string_view locale) {
    // The language is the name up to its territory, code set or modifier.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "ru") return UiLanguage::Russian;
    if (language == "uk") return UiLanguage::Ukrainian;
    return UiLanguage::English;
}

}  // namespace vesk
