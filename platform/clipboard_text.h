// What a paste does with the properties another program writes: the conversion of
// a received property (its type, format and bytes) to UTF-8 text, and the bounded
// collection of one paste's data from a single answer or from incremental (INCR)
// chunks. No window system is involved, so all of it runs without a server.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// A property's type as far as text is concerned.
enum class PropertyType { Utf8String, String, Text, CompoundText, Other };

// The most text one paste takes, in bytes, as received and as converted: a larger
// paste is refused and leaves the box as it was.
inline constexpr std::size_t kPasteLimit = std::size_t{64} << 20;

// The UTF-8 text of a property; nothing unless it is one of the text types in
// format 8. UTF8_STRING is taken as it is (the editor replaces invalid bytes),
// STRING is Latin-1, TEXT is UTF-8 when valid and else Latin-1, COMPOUND_TEXT is
// decoded as compound_text_to_utf8 does.
// Nothing either when the text would be longer than limit bytes.
std::optional<std::string> text_from_property(PropertyType type, int format, std::string bytes,
                                              std::size_t limit = kPasteLimit);

std::string latin1_to_utf8(std::string_view latin1);
// Code points outside Latin-1, and invalid UTF-8, become '?'.
std::string utf8_to_latin1(std::string_view utf8);
// ISO 2022 compound text: ASCII and Latin-1 (the initial sets), ISO 8859-5
// (Cyrillic), and UTF-8 in extended segments; a character of any other set is
// one U+FFFD, and control sequences are skipped. Nothing when the text would be
// longer than limit bytes.
std::optional<std::string> compound_text_to_utf8(std::string_view ct, std::size_t limit = kPasteLimit);
// The compound text of printable UTF-8 made of ASCII, Latin-1 and ISO 8859-5's
// Cyrillic: the Latin-1 and Cyrillic right halves designated as each run begins,
// the bytes the X library's standard conversion writes for such text. Nothing for
// any other character, a control or invalid UTF-8.
std::optional<std::string> utf8_to_compound_text(std::string_view utf8);

// One paste's data. The answer to the request either holds the text or starts an
// incremental transfer whose chunks follow; a zero-length chunk ends it. Anything
// that is not text, a change of type between chunks, or more than the limit fails
// the paste and frees what was collected at once.
class IncomingText {
public:
    enum class State { Waiting, Incremental, Done, Failed };

    explicit IncomingText(std::size_t limit = kPasteLimit) : m_limit(limit) {}

    // The property the owner answered with: text, or INCR with its announced size (a lower bound).
    void answer(PropertyType type, int format, std::string_view bytes);
    void start_incremental(std::size_t announced);
    void chunk(PropertyType type, int format, std::string_view bytes);
    // The owner announced this many more bytes than the paste may take: fail now.
    bool over_limit(std::size_t more) const { return more > m_limit - m_bytes.size(); }
    void fail();

    State state() const { return m_state; }
    // The text of a finished paste; the collector is empty and waiting afterwards.
    std::string take();
    // Back to waiting, with everything freed.
    void reset();

private:
    void finish();

    std::size_t m_limit;
    State m_state = State::Waiting;
    PropertyType m_type = PropertyType::Other;
    bool m_typed = false;  // a chunk has fixed the transfer's type
    std::string m_bytes;
};

}  // namespace vesk
