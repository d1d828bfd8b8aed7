// The locale whose language the program's own wording follows: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library chooses
// the locale of messages. Read once, by the backend, when it starts.
#pragma once

#include <string>

namespace vesk {

// The choice itself, from the three variables' values (null for one that is unset).
std::string messages_locale_from(const char* lc_all, const char* lc_messages, const char* lang);
// The choice from this process's environment.
std::string read_messages_locale();
// The locale name of a Windows user-interface language (a LANGID): its primary
// language Russian gives "ru_RU", Ukrainian "uk_UA", any other "en_US".
std::string locale_of_ui_language(unsigned language_id);

}  // namespace vesk
