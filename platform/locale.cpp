/*
 * Copies the first value that is neither null nor empty, so an empty LC_ALL falls through to
 * LC_MESSAGES; otherwise returns an empty string.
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

}  // namespace vesk
