/*
 * Decodes an icon file into pixel images, stopping at the first fault. read_ico checks the header
 * and directory, then hands each entry's slice of the file to decode_image, which sees nothing
 * outside it. Errors travel up as text: decode_image names the fault, read_ico puts the image's
 * number in front, and decode_ico wraps the result in a LoadError. One bad image therefore fails
 * the whole file, and a list that is returned holds at least one image.
 */
#include "gfx/ico.h"

#include <algorithm>

#include "gfx/dib.h"

namespace vesk {

namespace {

constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::uint8_t kPngSignature[4] = {0x89, 'P', 'N', 'G'};

// One image of the directory: `b` holds exactly the bytes the directory gives it.
std::optional<IconEntry> decode_image(std::span<const std::uint8_t> b, std::string& error) {
    using namespace dib;
    // Checked before the header is read, since PNG data has no bitmap header to interpret.
    if (b.size() >= 4 && std::equal(kPngSignature, kPngSignature + 4, b.begin())) {
        error = "PNG-compressed images are not supported";
        return std::nullopt;
    }
    std::optional<Header> h = read_header(b, 0, "image", error);
    if (!h) return std::nullopt;
    if (h->is_core()) {
        error = "unsupported bitmap header size 12";
        return std::nullopt;
    }
    const int bpp = h->bits_per_pixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        error = "unsupported bit depth " + std::to_string(bpp);
        return std::nullopt;
    }
    // The offsets below are computed from fixed row sizes, which holds only for uncompressed
    // pixels.
    if (h->compression != kCompressionNone) {
        error = "unsupported compression " + std::to_string(h->compression);
        return std::nullopt;
    }
    // The stored height counts the picture and its mask together, both from the bottom.
    if (h->height <= 0 || h->height % 2 != 0) {
        error = "bad icon bitmap height " + std::to_string(h->height) + " (twice the image height expected)";
        return std::nullopt;
    }
    // A 32-row image is stored with height 64; an odd height could not be split evenly between
    // picture and mask.
    const std::int64_t width = h->width, height = h->height / 2;
    // The dimensions are checked before they enter the size products and the pixel buffer.
    if (error = check_size(width, height); !error.empty()) return std::nullopt;

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        auto p = read_palette(b, h->size, *h, "image", error);
        if (!p) return std::nullopt;
        palette = std::move(*p);
    }
    // There is no stored pixel offset, so it is added up. A 32 by 32 image of 4 bits with a
    // 40-byte header and 16 palette entries has pixels at 40 + 64 = 104, its mask at 104 + 512 =
    // 616 and its end at 744.
    const std::uint64_t pixels_at = h->size + palette.size() * 4;
    const std::uint64_t pixel_bytes = row_bytes(width, bpp) * static_cast<std::uint64_t>(height);
    if (error = check_range(b, pixels_at, pixel_bytes, "pixel data", "image"); !error.empty()) return std::nullopt;
    const std::uint64_t mask_at = pixels_at + pixel_bytes;
    const std::uint64_t mask_stride = row_bytes(width, 1);
    // A 32-bit image carries its transparency in the alpha channel and may leave the mask out.
    const bool has_mask = !(bpp == 32 && mask_at == b.size());
    // The mask counts as left out only if the pixels end exactly where the slice does. Any bytes
    // after them mean that a full mask must be there, for 32-bit images too.
    if (has_mask)
        if (error = check_range(b, mask_at, mask_stride * height, "mask", "image"); !error.empty())
            return std::nullopt;

    PixelFormat f;
    f.width = static_cast<int>(width);
    f.height = static_cast<int>(height);
    f.bottom_up = true;
    f.bits_per_pixel = bpp;
    f.keep_alpha = bpp == 32;
    std::optional<Image> img = read_pixels(b, static_cast<std::size_t>(pixels_at), f, palette, error);
    if (!img) return std::nullopt;

    // Old 32-bit images leave the alpha bytes zero and rely on the mask alone.
    if (bpp == 32 && std::all_of(img->argb.begin(), img->argb.end(), [](std::uint32_t v) { return (v >> 24) == 0; }))
        for (std::uint32_t& v : img->argb) v |= 0xFF000000u;
    // This must follow the alpha repair above, which would otherwise make the masked pixels opaque
    // again. The mask only takes alpha away, so a clear bit leaves a 32-bit image's own alpha as
    // it is.
    if (has_mask) {
        for (int row = 0; row < f.height; ++row) {
            const std::uint8_t* m = b.data() + mask_at + row * mask_stride;
            // The mask runs from the bottom row up but the decoded image from the top down, so
            // mask row 0 of a 32-row image belongs to row 31.
            std::uint32_t* dst = &img->argb[static_cast<std::size_t>(f.height - 1 - row) * f.width];
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. The colour bits
            // stay; only the alpha is cleared.
            for (int x = 0; x < f.width; ++x)
                if ((m[x / 8] >> (7 - x % 8)) & 1) dst[x] &= 0x00FFFFFFu;
        }
    }
    return IconEntry{std::move(*img), bpp};
}

std::optional<std::vector<IconEntry>> read_ico(std::span<const std::uint8_t> b, std::string& error) {
    using namespace dib;
    if (b.empty()) {
        error = "empty file";
        return std::nullopt;
    }
    if (error = check_range(b, 0, kIconHeaderSize, "icon header", "file"); !error.empty()) return std::nullopt;
    // The second word is the resource type; cursor files carry 2 there and are refused.
    if (u16(b, 0) != 0 || u16(b, 2) != 1) {
        error = "not an icon file: the header starts " + std::to_string(u16(b, 0)) + ", " +
                std::to_string(u16(b, 2)) + " instead of 0, 1";
        return std::nullopt;
    }
    const std::size_t count = u16(b, 4);
    if (count == 0) {
        error = "the icon holds no images";
        return std::nullopt;
    }
    // One check covers the whole directory, so the loop can read its entries without further
    // tests, and reserve gets a count that the file really backs.
    if (error = check_range(b, kIconHeaderSize, count * kDirectoryEntrySize, "icon directory", "file");
        !error.empty())
        return std::nullopt;

    std::vector<IconEntry> entries;
    entries.reserve(count);
    std::int64_t total_pixels = 0;  // images may share bytes, so their sum is limited too
    for (std::size_t i = 0; i < count; ++i) {
        // The entry's own size and depth fields are not read; the bitmap header decides. The third
        // entry starts at 6 + 2 * 16 = 38, with its byte count at 46 and its offset at 50.
        const std::size_t d = kIconHeaderSize + i * kDirectoryEntrySize;
        const std::uint32_t size = u32(b, d + 8);
        const std::uint32_t offset = u32(b, d + 12);
        const std::string which = "image " + std::to_string(i + 1) + ": ";
        if (offset > b.size()) {
            error = which + "offset " + std::to_string(offset) + " is past the end of the file (" +
                    std::to_string(b.size()) + " bytes)";
            return std::nullopt;
        }
        if (error = check_range(b, offset, size, "image", "file"); !error.empty()) {
            error = which + error;
            return std::nullopt;
        }
        std::optional<IconEntry> e = decode_image(b.subspan(offset, size), error);
        if (!e) {
            error = which + error;
            return std::nullopt;
        }
        // Added after decoding, so at most one image is decoded beyond the limit before the file
        // is refused.
        total_pixels += static_cast<std::int64_t>(e->image.width) * e->image.height;
        if (total_pixels > kMaxPixels) {
            error = which + "the images hold more than " + std::to_string(kMaxPixels) + " pixels together";
            return std::nullopt;
        }
        entries.push_back(std::move(*e));
    }
    return entries;
}

}  // namespace

Result<std::vector<IconEntry>> decode_ico(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<std::vector<IconEntry>> entries = read_ico(bytes, error);
    if (!entries) {
        LoadError e;
        e.message = std::move(error);
        return e;
    }
    return std::move(*entries);
}

}  // namespace vesk
