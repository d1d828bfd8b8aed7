// An enumeration's values and their names as the window descriptions write them,
// from one list: the enum and its names are both made from it, so that neither can
// be reordered without the other.
//
//   #define VESK_TEXT_LAYOUT_VALUES(X) X(tlTop) X(tlCenter) X(tlBottom)
//   enum class TextLayout : std::uint8_t { VESK_TEXT_LAYOUT_VALUES(VESK_ENUMERATOR) };
//   VESK_ENUM_NAMES(TextLayout, VESK_TEXT_LAYOUT_VALUES);
//
// A set's members are bits in the order of their names: bit i is the i-th name. A
// set whose enum holds the bits themselves lists each with its bit, X(akLeft, 1),
// and VESK_SET_NAMES checks at compile time that the bits follow the names.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vesk {

// Specialised beside each enumeration: list[i] is the name of the value i (or bit i).
template <class E>
struct EnumNames;

template <class E>
constexpr std::span<const std::string_view> enum_names() {
    return EnumNames<E>::list;
}

template <std::size_t N>
constexpr bool bits_follow_names(const unsigned (&bits)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (bits[i] != 1u << i) return false;
    return true;
}

}  // namespace vesk

#define VESK_ENUMERATOR(name) name,
#define VESK_ENUMERATOR_NAME(name) #name,
#define VESK_ENUM_NAMES(Enum, LIST) \
    template <>                     \
    struct EnumNames<Enum> {        \
        static constexpr std::string_view list[] = {LIST(VESK_ENUMERATOR_NAME)}; \
    }

#define VESK_BIT_ENUMERATOR(name, bit) name = bit,
#define VESK_BIT_NAME(name, bit) #name,
#define VESK_BIT_VALUE(name, bit) bit,
#define VESK_SET_NAMES(Enum, LIST)                                                 \
    template <>                                                                    \
    struct EnumNames<Enum> {                                                       \
        static constexpr std::string_view list[] = {LIST(VESK_BIT_NAME)};          \
        static constexpr unsigned bits[] = {LIST(VESK_BIT_VALUE)};                 \
    };                                                                             \
    static_assert(bits_follow_names(EnumNames<Enum>::bits), #Enum ": bit i carries the i-th name")
