// The locale of messages: LC_ALL over LC_MESSAGES over LANG, an empty value as unset.
#include <gtest/gtest.h>

#include "platform/locale.h"

namespace vesk {
namespace {

// Passes the three values as arguments, so the cases neither read nor change the process's
// environment. A null pointer stands for an unset variable.
TEST(MessagesLocale, TheFirstSetVariableOfLcAllLcMessagesAndLangWins) {
    struct Case {
        const char* name;
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* locale;
    };
    // Each row leaves a different variable as the first usable one. The winner is returned whole,
    // encoding suffix included, and with none set the result is an empty string.
    const Case cases[] = {
        {"only LANG", nullptr, nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8"},
        {"LC_MESSAGES over LANG", nullptr, "uk_UA.UTF-8", "en_US.UTF-8", "uk_UA.UTF-8"},
        {"LC_ALL over both", "en_GB.UTF-8", "uk_UA.UTF-8", "ru_RU.UTF-8", "en_GB.UTF-8"},
        {"an empty LC_ALL counts as unset", "", nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8"},
        {"an empty LC_MESSAGES too", nullptr, "", "uk_UA", "uk_UA"},
        {"none set", nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messages_locale_from(c.lc_all, c.lc_messages, c.lang), c.locale);
    }
}

// Windows: the user's UI language by its primary language, whatever its territory.
TEST(MessagesLocale, AWindowsUiLanguageGivesRussianUkrainianOrEnglish) {
    struct Case {
        unsigned language_id;
        const char* locale;
    };
    const Case cases[] = {
        {0x0419, "ru_RU"}, {0x0819, "ru_RU"},  // Russian (Russia, Moldova)
        {0x0422, "uk_UA"},
        {0x0409, "en_US"}, {0x0809, "en_US"}, {0x0423, "en_US"},  // English, Belarusian
        {0x0000, "en_US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language_id);
        EXPECT_EQ(locale_of_ui_language(c.language_id), c.locale);
    }
}

}  // namespace
}  // namespace vesk
