/*
 * Decodes the parts of an uncompressed bitmap from a span of bytes, keeping no state between
 * calls. The header comes first, because its size, depth and colour count decide how the palette
 * is read; the palette must then exist before the pixels of a 1-, 4- or 8-bit picture can be
 * decoded. check_range() and check_size() return a message that is empty on success, while the
 * readers return nullopt and put the message in error.
 */
#include "gfx/dib.h"

namespace vesk::dib {

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened to 32 unsigned bits before shifting; as a plain int, a top byte of 0x80 or
// more would be shifted into the sign bit.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

std::string check_range(std::span<const std::uint8_t> b, std::uint64_t at, std::uint64_t n, const char* what,
                        const char* holder) {
    // Subtracting avoids at + n, which could wrap around, and the first test keeps the subtraction
    // from going below zero. With 100 bytes, 20 bytes at offset 90 fail because only 10 remain.
    if (at <= b.size() && n <= b.size() - at) return {};
    return std::string("truncated ") + what + ": need " + std::to_string(n) + " bytes at offset " +
           std::to_string(at) + ", " + holder + " has " + std::to_string(b.size());
}

std::optional<Header> read_header(std::span<const std::uint8_t> b, std::size_t at, const char* holder,
                                  std::string& error) {
    // Only the size field is checked at first, since it tells how many more bytes the header
    // needs.
    if (error = check_range(b, at, 4, "bitmap header", holder); !error.empty()) return std::nullopt;
    Header h;
    h.size = u32(b, at);
    if (h.size != 12 && h.size != 40 && h.size != 52 && h.size != 56 && h.size != 108 && h.size != 124) {
        error = "unsupported bitmap header size " + std::to_string(h.size);
        return std::nullopt;
    }
    if (error = check_range(b, at, h.size, "bitmap header", holder); !error.empty()) return std::nullopt;
    // The core header has 16-bit fields and no compression or colour count; those stay 0, meaning
    // uncompressed and a full palette.
    if (h.is_core()) {
        h.width = u16(b, at + 4);
        h.height = static_cast<std::int16_t>(u16(b, at + 6));
        h.planes = u16(b, at + 8);
        h.bits_per_pixel = u16(b, at + 10);
        return h;
    }
    // The last field read ends at offset 36, within the shortest header that reaches this point,
    // 40 bytes.
    h.width = i32(b, at + 4);
    h.height = i32(b, at + 8);
    h.planes = u16(b, at + 12);
    h.bits_per_pixel = u16(b, at + 14);
    h.compression = u32(b, at + 16);
    h.colors_used = u32(b, at + 32);
    return h;
}

std::string check_size(std::int64_t width, std::int64_t height) {
    // The side limits are tested before the product, so it cannot overflow. 16384 x 16384 passes
    // them but exceeds kMaxPixels. A negative height fails, so a picture stored from the top must
    // be passed with its height negated.
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels)
        return {};
    return "absurd size " + std::to_string(width) + " x " + std::to_string(height) + " (at most " +
           std::to_string(kMaxSide) + " per side and " + std::to_string(kMaxPixels) + " pixels)";
}

std::uint64_t row_bytes(std::int64_t width, int bits_per_pixel) {
    // Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, 16 bytes.
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits_per_pixel) + 31) / 32 * 4;
}

std::optional<std::vector<std::uint32_t>> read_palette(std::span<const std::uint8_t> b, std::size_t at,
                                                       const Header& h, const char* holder, std::string& error) {
    // The shift is defined only for depths below 32, so the caller must have settled the depth
    // first.
    const std::uint32_t full = 1u << h.bits_per_pixel;
    std::uint32_t count = h.colors_used == 0 ? full : h.colors_used;
    // This also bounds the allocation below, as the count comes straight from the data.
    if (count > full) {
        error = "palette of " + std::to_string(count) + " colours for a " + std::to_string(h.bits_per_pixel) +
                "-bit picture";
        return std::nullopt;
    }
    // The fourth byte of the longer entries is skipped; every palette colour is made opaque.
    const std::size_t entry = h.is_core() ? 3 : 4;
    if (error = check_range(b, at, std::uint64_t(count) * entry, "palette", holder); !error.empty())
        return std::nullopt;
    std::vector<std::uint32_t> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * entry;  // blue, green, red
        palette[i] = 0xFF000000u | (std::uint32_t(b[p + 2]) << 16) | (std::uint32_t(b[p + 1]) << 8) | b[p];
    }
    return palette;
}

std::optional<Image> read_pixels(std::span<const std::uint8_t> b, std::size_t at, const PixelFormat& f,
                                 const std::vector<std::uint32_t>& palette, std::string& error) {
    Image img;
    img.width = f.width;
    img.height = f.height;
    img.argb.resize(static_cast<std::size_t>(f.width) * f.height);
    const std::size_t stride = row_bytes(f.width, f.bits_per_pixel);
    const int bpp = f.bits_per_pixel;
    for (int row = 0; row < f.height; ++row) {
        const std::uint8_t* src = b.data() + at + static_cast<std::size_t>(row) * stride;
        // With height 3 and bottom_up, stored row 0 lands in image row 2.
        const int y = f.bottom_up ? f.height - 1 - row : row;
        std::uint32_t* dst = &img.argb[static_cast<std::size_t>(y) * f.width];
        for (int x = 0; x < f.width; ++x) {
            if (bpp == 24) {
                const std::uint8_t* p = src + 3 * x;
                dst[x] = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            } else if (bpp == 32) {
                const std::uint8_t* p = src + 4 * x;
                const std::uint32_t alpha = f.keep_alpha ? p[3] : 0xFF;
                dst[x] = (alpha << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            } else {
                // 1, 4 or 8 bits: the leftmost pixel in the highest bits of its byte.
                const int bit = x * bpp;
                // At 4 bits, x = 2 starts at bit 8 and shifts byte 1 by 4, taking its high half; x
                // = 3 shifts by 0 and takes the low half.
                const int shift = 8 - bpp - (bit % 8);
                const std::uint32_t index = (src[bit / 8] >> shift) & ((1u << bpp) - 1);
                // A palette may hold fewer colours than the depth can index, so each index is
                // tested; one bad pixel discards the whole image.
                if (index >= palette.size()) {
                    error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                            std::to_string(index) + " of a " + std::to_string(palette.size()) + "-colour palette";
                    return std::nullopt;
                }
                dst[x] = palette[index];
            }
        }
    }
    return img;
}

}  // namespace vesk::dib
