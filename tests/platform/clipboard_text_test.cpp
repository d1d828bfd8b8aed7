// What a paste makes of the properties another program writes: only text types in
// format 8 become text, each in its own encoding; an incremental transfer is
// collected up to the limit and fails, freeing its data, on anything else.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard_text.h"

namespace vesk {
namespace {

using T = PropertyType;

// The type and the format are judged together: the same UTF8_STRING type gives text in format 8
// and nothing in formats 16 and 32.
TEST(ClipboardText, PropertyConversions) {
    struct Case {
        const char* name;
        T type;
        int format;
        std::string bytes;
        // nullopt means the property was refused, which is a different answer from an empty
        // string.
        std::optional<std::string> text;
    };
    // In the ISO 8859-5 row the escape switches the upper half to Cyrillic: B6 stands for U+0416,
    // written D0 96 in UTF-8, and E3 for U+0443, written D1 83. The E before the escape is ASCII
    // and passes through unchanged.
    const std::vector<Case> cases = {
        {"UTF8_STRING as it is", T::Utf8String, 8, "E330 \xD0\x96", "E330 \xD0\x96"},
        {"STRING is Latin-1", T::String, 8, "caf\xE9", "caf\xC3\xA9"},
        {"TEXT that is valid UTF-8", T::Text, 8, "\xD0\x96", "\xD0\x96"},
        {"TEXT that is not UTF-8 is Latin-1", T::Text, 8, "\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
        {"COMPOUND_TEXT: ASCII and Latin-1", T::CompoundText, 8, "a\xE9", "a\xC3\xA9"},
        {"COMPOUND_TEXT: ISO 8859-5 Cyrillic", T::CompoundText, 8, "E\x1B-L\xB6\xE3", "E\xD0\x96\xD1\x83"},
        {"COMPOUND_TEXT: UTF-8 segment", T::CompoundText, 8, "\x1B%G\xE2\x84\x96\x1B%@!", "\xE2\x84\x96!"},
        {"COMPOUND_TEXT: another set is U+FFFD", T::CompoundText, 8, "\x1B$)A\xB0\xA1.", "\xEF\xBF\xBD."},
        {"COMPOUND_TEXT: a cut escape ends it", T::CompoundText, 8, "ab\x1B$", "ab"},
        {"ATOM in format 32 is no text", T::Other, 32, std::string(8, '\1'), std::nullopt},
        {"INTEGER in format 16 is no text", T::Other, 16, "\1\0", std::nullopt},
        {"UTF8_STRING in format 16 is no text", T::Utf8String, 16, "ab", std::nullopt},
        {"UTF8_STRING in format 32 is no text", T::Utf8String, 32, "abcdefgh", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(text_from_property(c.type, c.format, c.bytes), c.text) << c.name;
}

// The limit counts bytes of the UTF-8 result and is inclusive: with a limit of 4, four bytes pass
// and five are refused outright, not cut to fit.
TEST(ClipboardText, LimitHoldsAfterConversion) {
    EXPECT_EQ(text_from_property(T::Utf8String, 8, "abcd", 4), "abcd");
    EXPECT_EQ(text_from_property(T::Utf8String, 8, "abcde", 4), std::nullopt);
    // Latin-1 doubles in UTF-8: three bytes become six.
    EXPECT_EQ(text_from_property(T::String, 8, "\xE9\xE9\xE9", 5), std::nullopt);
    // A two-byte character of this set becomes one U+FFFD, as in the table above, and that takes
    // three bytes in UTF-8; two of them make six, one over the limit.
    EXPECT_EQ(text_from_property(T::CompoundText, 8, "\x1B$)A\xB0\xA1\xB0\xA1", 5), std::nullopt);
}

TEST(ClipboardText, Latin1KeepsOnlyWhatItHas) {
    EXPECT_EQ(utf8_to_latin1("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(utf8_to_latin1("\xD0\x96"), "?");
    EXPECT_EQ(utf8_to_latin1("\xEF\xBF\xBD"), "?");
    // Overlong forms of 'A' and of U+00E9 are invalid, never the letters they spell.
    EXPECT_EQ(utf8_to_latin1("\xC1\x81"), "??");
    EXPECT_EQ(utf8_to_latin1("\xE0\x83\xA9"), "???");
    // The lead byte C3 promises a second byte that never comes, so it is replaced alone and the
    // "a" before it is kept.
    EXPECT_EQ(utf8_to_latin1("a\xC3"), "a?");
}

// The bytes are those the X library's standard conversion wrote for the same titles.
TEST(ClipboardText, CompoundTextOfTitles) {
    // Text starts out in Latin-1, so a leading é needs no escape; after Cyrillic the same letter
    // needs the escape back. Spaces are ASCII and switch nothing.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Поиск Е добавок", "\x1B-L\xBF\xDE\xD8\xE1\xDA \xB5 \xD4\xDE\xD1\xD0\xD2\xDE\xDA"},
        {"Ёё №", "\x1B-L\xA1\xF1 \xF0"},
        {"Привет café", "\x1B-L\xBF\xE0\xD8\xD2\xD5\xE2 caf\x1B-A\xE9"},
        {"é Привет é", "\xE9 \x1B-L\xBF\xE0\xD8\xD2\xD5\xE2 \x1B-A\xE9"},
        {"Ўў Џџ", "\x1B-L\xAE\xFE \xAF\xFF"},
        // Outside these sets (a dash, U+0450), a control, broken UTF-8: the X library's own conversion.
        {"Привет — мир", std::nullopt},
        {"\xD1\x90", std::nullopt},
        {"a\tb", std::nullopt},
        {"a\xD0", std::nullopt},
    };
    for (const auto& [utf8, ct] : cases) {
        EXPECT_EQ(utf8_to_compound_text(utf8), ct) << utf8;
        if (ct) {
            // Titles that can be encoded must also survive the way back, which ties the encoder
            // and the decoder to the same escapes.
            EXPECT_EQ(compound_text_to_utf8(*ct), utf8) << utf8;
        }
    }
}

TEST(ClipboardText, IncrementalTransfers) {
    struct Chunk {
        T type;
        int format;
        std::string bytes;
    };
    struct Case {
        const char* name;
        // The announced size is only checked against the limit: rows announcing 0 still accept
        // chunks, while 11 fails before a chunk arrives.
        std::size_t announced;
        std::vector<Chunk> chunks;
        IncomingText::State state;
        std::string text;
    };
    using S = IncomingText::State;
    // An empty chunk ends the transfer, and in the first row its type differs from that of the
    // data. The limit applies to the running total: 8 bytes fit in 10, but 3 more make 11.
    const std::vector<Case> cases = {
        {"chunks, then the empty one", 6, {{T::Utf8String, 8, "abc"}, {T::Utf8String, 8, "def"}, {T::Other, 8, ""}},
         S::Done, "abcdef"},
        {"STRING chunks are converted at the end", 0, {{T::String, 8, "\xE9"}, {T::String, 8, ""}}, S::Done,
         "\xC3\xA9"},
        {"no chunk at all is an empty text", 0, {{T::Utf8String, 8, ""}}, S::Done, ""},
        {"still running", 0, {{T::Utf8String, 8, "abc"}}, S::Incremental, ""},
        {"a chunk of another type fails", 0, {{T::Utf8String, 8, "abc"}, {T::String, 8, "d"}}, S::Failed, ""},
        {"a chunk in format 32 fails", 0, {{T::Utf8String, 32, "abcd"}}, S::Failed, ""},
        {"a chunk that is no text fails", 0, {{T::Other, 8, "abcd"}}, S::Failed, ""},
        {"more than the limit fails", 0, {{T::Utf8String, 8, "abcdefgh"}, {T::Utf8String, 8, "ijk"}}, S::Failed, ""},
        {"an announced size above the limit fails at once", 11, {}, S::Failed, ""},
        {"nothing after a failure revives it", 11, {{T::Utf8String, 8, "ab"}, {T::Utf8String, 8, ""}}, S::Failed,
         ""},
    };
    for (const Case& c : cases) {
        IncomingText in(10);
        in.start_incremental(c.announced);
        // Chunks are fed even after a failure, so the last row shows that a failed transfer stays
        // failed.
        for (const Chunk& k : c.chunks) in.chunk(k.type, k.format, k.bytes);
        // The state has to be read before take(), which returns the object to Waiting from Done,
        // Failed and Incremental alike.
        EXPECT_EQ(in.state(), c.state) << c.name;
        EXPECT_EQ(in.take(), c.text) << c.name;
        EXPECT_EQ(in.state(), S::Waiting) << c.name;
    }
}

// One object serves several answers in turn, with take() or reset() between them to clear the
// previous outcome.
TEST(ClipboardText, SingleAnswers) {
    IncomingText in(4);
    in.answer(T::Utf8String, 8, "E330");
    EXPECT_EQ(in.state(), IncomingText::State::Done);
    EXPECT_EQ(in.take(), "E330");
    in.answer(T::Other, 32, "abcdefgh");
    EXPECT_EQ(in.state(), IncomingText::State::Failed);
    in.reset();
    in.answer(T::Utf8String, 8, "E3300");
    EXPECT_EQ(in.state(), IncomingText::State::Failed);
    // A failed answer yields the same empty string as an empty text, so only state() tells them
    // apart.
    EXPECT_EQ(in.take(), "");
}

}  // namespace
}  // namespace vesk
