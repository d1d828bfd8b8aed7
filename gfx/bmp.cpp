/*
 * Turns the bytes of a bitmap file into an Image or a readable error. read_bmp checks the
 * signature, the headers, the compression, the size, the palette and the extent of the pixel data
 * in that order, and only then hands the pixels to the shared DIB code. decode_bmp wraps its
 * optional result and error text into a Result.
 */
#include "gfx/bmp.h"

#include "gfx/dib.h"

namespace vesk {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

std::string compression_name(std::uint32_t c) {
    switch (c) {
    case 1: return "8-bit run-length";
    case 2: return "4-bit run-length";
    case 4: return "embedded JPEG";
    case 5: return "embedded PNG";
    default: return "unknown";
    }
}

std::optional<Image> read_bmp(std::span<const std::uint8_t> b, std::string& error) {
    using namespace dib;
    if (b.empty()) {
        error = "empty file";
        return std::nullopt;
    }
    // A one-byte file skips this test and is left to the range check below, which reports it as
    // too short rather than as the wrong kind of file.
    if (b.size() >= 2 && (b[0] != 'B' || b[1] != 'M')) {
        error = "not a bitmap file: it does not start with \"BM\"";
        return std::nullopt;
    }
    // An empty string from check_range means success, so the assignment and the test share one if
    // statement.
    if (error = check_range(b, 0, kFileHeaderSize, "file header", "file"); !error.empty()) return std::nullopt;
    const std::uint32_t pixel_offset = u32(b, 10);

    std::optional<Header> h = read_header(b, kFileHeaderSize, "file", error);
    if (!h) return std::nullopt;
    if (h->planes != 1) {
        error = "bad plane count " + std::to_string(h->planes) + " (1 expected)";
        return std::nullopt;
    }
    const int bpp = h->bits_per_pixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        error = "unsupported bit depth " + std::to_string(bpp);
        return std::nullopt;
    }

    std::size_t after_header = kFileHeaderSize + h->size;
    if (h->compression == kCompressionBitFields && bpp == 32) {
        // Channel masks follow a 40-byte header and sit inside the longer ones; only the
        // usual layout (blue in the lowest byte, red in the third) is read.
        const std::size_t masks = kFileHeaderSize + 40;
        if (h->size == 40) after_header += 12;
        if (error = check_range(b, masks, 12, "colour masks", "file"); !error.empty()) return std::nullopt;
        if (u32(b, masks) != 0x00FF0000 || u32(b, masks + 4) != 0x0000FF00 || u32(b, masks + 8) != 0x000000FF) {
            error = "unsupported colour masks";
            return std::nullopt;
        }
    } else if (h->compression != kCompressionNone) {
        error = "unsupported compression " + std::to_string(h->compression) + " (" +
                compression_name(h->compression) + ")";
        return std::nullopt;
    }

    const std::int64_t width = h->width;
    // A negative height marks rows stored top first. Only the magnitude matters for the size
    // checks; the sign is used again for bottom_up.
    const std::int64_t height = h->height < 0 ? -h->height : h->height;
    if (error = check_size(width, height); !error.empty()) return std::nullopt;

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        auto p = read_palette(b, after_header, *h, "file", error);
        if (!p) return std::nullopt;
        palette = std::move(*p);
    }

    if (pixel_offset > b.size()) {
        error = "pixel data offset " + std::to_string(pixel_offset) + " is past the end of the file (" +
                std::to_string(b.size()) + " bytes)";
        return std::nullopt;
    }
    // With a 40-byte header the smallest offset accepted is 14 + 40 = 54. A larger one is fine,
    // since a palette or a gap may come before the pixels.
    if (pixel_offset < kFileHeaderSize + h->size) {
        error = "pixel data offset " + std::to_string(pixel_offset) + " lies inside the headers";
        return std::nullopt;
    }
    const std::uint64_t need = row_bytes(width, bpp) * static_cast<std::uint64_t>(height);
    if (error = check_range(b, pixel_offset, need, "pixel data", "file"); !error.empty()) return std::nullopt;

    PixelFormat f;
    f.width = static_cast<int>(width);
    f.height = static_cast<int>(height);
    f.bottom_up = h->height > 0;
    f.bits_per_pixel = bpp;
    // The fourth byte of a 32-bit pixel is not used as alpha, so files that leave it zero do not
    // turn into invisible pictures.
    f.keep_alpha = false;
    return read_pixels(b, pixel_offset, f, palette, error);
}

}  // namespace

Result<Image> decode_bmp(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<Image> img = read_bmp(bytes, error);
    if (!img) {
        LoadError e;
        e.message = std::move(error);
        return e;
    }
    return std::move(*img);
}

}  // namespace vesk
