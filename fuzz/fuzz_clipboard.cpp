// The clipboard's conversions of received properties on arbitrary bytes: a single
// answer or an incremental transfer of chunks of any type and format, with a small
// limit. Each must end in text within the limit or in a failure with nothing
// kept; converted text is valid UTF-8, and nothing crashes or runs away.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/clipboard_text.h"
#include "base/utf8.h"

namespace {

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        if (vesk::next_code_point(s, i) == vesk::kReplacementCharacter && s.substr(at, i - at) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

vesk::PropertyType type_of(std::uint8_t b) { return static_cast<vesk::PropertyType>(b % 5); }
int format_of(std::uint8_t b) { return (b >> 3) % 4 == 0 ? 8 : (b >> 3) % 4 == 1 ? 16 : (b >> 3) % 4 == 2 ? 32 : 8; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vesk::IncomingText;
    using vesk::PropertyType;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kLimit = 4096;

    // Each conversion alone.
    for (int t = 0; t < 5; ++t) {
        const auto type = static_cast<PropertyType>(t);
        std::optional<std::string> text = vesk::text_from_property(type, 8, std::string(all), kLimit);
        if (type == PropertyType::Other && text) std::abort();
        if (text && text->size() > kLimit) std::abort();
        if (text && type != PropertyType::Utf8String && !valid_utf8(*text)) std::abort();
        if (vesk::text_from_property(type, 16, std::string(all), kLimit)) std::abort();
    }
    if (vesk::utf8_to_latin1(all).size() > all.size()) std::abort();

    // A transfer: the first byte chooses a single answer or chunks; each chunk is a
    // header byte (type and format), a length byte, then that many bytes.
    if (size == 0) return 0;
    IncomingText in(kLimit);
    std::size_t i = 1;
    if (data[0] & 1) {
        in.answer(type_of(data[0] >> 1), format_of(data[0]), all.substr(1));
    } else {
        in.start_incremental(static_cast<std::size_t>(data[0]) * 64);
        while (i + 2 <= size) {
            const std::uint8_t header = data[i];
            const std::size_t length = std::min<std::size_t>(data[i + 1], size - i - 2);
            in.chunk(type_of(header), format_of(header), all.substr(i + 2, length));
            i += 2 + length;
        }
    }
    const IncomingText::State state = in.state();
    std::string text = in.take();
    if (text.size() > kLimit) std::abort();
    if (state != IncomingText::State::Done && !text.empty()) std::abort();
    if (in.state() != IncomingText::State::Waiting || !in.take().empty()) std::abort();
    return 0;
}
