// The character-type locale, loaded when something first needs it rather than at
// start-up: loading it opens the locale alias file, the LC_CTYPE data and the
// character-set converters, which the first frame does not need.
#pragma once

namespace vesk::x11 {

// Sets LC_CTYPE from the environment (C.UTF-8 when the environment names no
// installed locale) the first time it is called; later calls do nothing. Only the
// character type: number formatting elsewhere in the program stays "C".
void ensure_ctype_locale();

}  // namespace vesk::x11
