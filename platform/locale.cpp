/*
 * Picks a locale name from three environment values in order, or from the low ten bits of a
 * Windows language identifier.
 */
#include "platform/locale.h"

#include <cstdlib>

namespace vesk {

std::string messages_locale_from(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* v : {lc_all, lc_messages, lang})
        if (v && *v) return v;
    return {};
}

std::string read_messages_locale() {
    return messages_locale_from(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string locale_of_ui_language(unsigned language_id) {
    // For example, 0x0419 and 0x0819 both give 0x19.
    switch (language_id & 0x3FF) {  // the primary language
    case 0x19: return "ru_RU";
    case 0x22: return "uk_UA";
    default: return "en_US";
    }
}

}  // namespace vesk
