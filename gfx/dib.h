// The pieces that bitmap files and icon images share: the bitmap information header,
// the colour palette and the rows of pixels. Every read is checked against the bytes
// given; a failure returns nothing and says what is wrong in `error`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/image.h"

namespace vesk::dib {

inline constexpr std::int64_t kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = 64 * 1024 * 1024;

// Little-endian reads; the caller has checked that the bytes are there.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at);
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at);
std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at);

// "truncated <what>: need <n> bytes at offset <at>, <holder> has <size>" when the
// range does not fit, else empty. The sums are done without overflow.
std::string check_range(std::span<const std::uint8_t> b, std::uint64_t at, std::uint64_t n,
                        const char* what, const char* holder);

struct Header {
    std::uint32_t size = 0;  // 12 for the old core header, 40 or more otherwise
    std::int64_t width = 0;
    std::int64_t height = 0;  // as stored: negative for rows from the top
    std::uint16_t planes = 0;
    std::uint16_t bits_per_pixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t colors_used = 0;
    bool is_core() const { return size == 12; }
};

inline constexpr std::uint32_t kCompressionNone = 0;
inline constexpr std::uint32_t kCompressionBitFields = 3;

// Reads the header at `at`; checks only that it is complete and of a known size.
std::optional<Header> read_header(std::span<const std::uint8_t> b, std::size_t at, const char* holder,
                                  std::string& error);

// "absurd size ..." for a picture outside the limits or with no pixels, else empty.
std::string check_size(std::int64_t width, std::int64_t height);

// Bytes in one row of pixels, padded to four bytes.
std::uint64_t row_bytes(std::int64_t width, int bits_per_pixel);

// The palette of a 1-, 4- or 8-bit picture at `at`: opaque 0xFFRRGGBB values.
std::optional<std::vector<std::uint32_t>> read_palette(std::span<const std::uint8_t> b, std::size_t at,
                                                       const Header& h, const char* holder, std::string& error);

struct PixelFormat {
    int width = 0;
    int height = 0;  // positive
    bool bottom_up = true;
    int bits_per_pixel = 24;
    bool keep_alpha = false;  // 32 bits: use the fourth byte as alpha, else opaque
};

// Decodes the rows at `at` into an image; the range must have been checked.
std::optional<Image> read_pixels(std::span<const std::uint8_t> b, std::size_t at, const PixelFormat& f,
                                 const std::vector<std::uint32_t>& palette, std::string& error);

}  // namespace vesk::dib
