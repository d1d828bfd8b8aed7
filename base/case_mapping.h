// Letter case: the one rule the program changes and compares case by (an edit
// box's upper- or lower-case setting, a list's search by first letters, the title
// made from the program's file name). The simple one-to-one mappings of the whole
// of Unicode, from a table built into the program, so that every system maps
// alike and no locale is consulted.
#pragma once

namespace vesk {

// The lower-case form of c, or c itself when it has none (a code point outside
// Unicode included). Simple mapping: one code point for one, no final sigma.
char32_t to_lower(char32_t c);

// The upper-case form of c, or c itself when it has none ("ß" keeps its form).
char32_t to_upper(char32_t c);

}  // namespace vesk
