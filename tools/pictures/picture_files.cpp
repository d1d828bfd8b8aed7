/*
 * Serialises images into BMP and ICO bytes in memory and writes finished buffers to disk. Integers
 * are emitted byte by byte in little-endian order, so the output does not depend on the host. Both
 * formats share the 40-byte information header and store their rows bottom-up, padded to four
 * bytes. An exception from the palette lookup passes through encode_ico to its caller, before any
 * file is opened.
 */
#include "tools/pictures/picture_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vesk::pictures {
namespace {

void put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Rounds up to a multiple of four, as bitmap rows require: 289 pixels of 24 bits take 867 bytes
// and become 868.
std::size_t padded(std::size_t row_bytes) { return (row_bytes + 3) / 4 * 4; }

// The information header; icons store twice the height (colour rows, then mask rows).
void put_info_header(Bytes& b, int width, int stored_height, int bits, std::uint32_t image_bytes) {
    put32(b, 40);
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(stored_height));
    put16(b, 1);
    put16(b, std::uint32_t(bits));
    put32(b, 0);  // no compression
    put32(b, image_bytes);
    put32(b, 3780);  // 96 pixels per inch
    put32(b, 3780);
    put32(b, 0);
    put32(b, 0);
}

// Compares exactly, ignoring alpha, and throws rather than choosing a near colour, so the image
// must be reduced to the palette beforehand.
int palette_index(std::uint32_t argb) {
    for (std::size_t i = 0; i < kPalette16.size(); ++i)
        if ((argb & 0xFFFFFF) == kPalette16[i]) return int(i);
    throw std::invalid_argument("a 4-bit icon pixel is not a palette colour");
}

Bytes encode_icon_image(const IconImage& icon) {
    const Image& img = icon.image;
    // For a 16-pixel-wide, 4-bit image the colour row is 8 bytes and the mask row 2, padded to 4.
    const std::size_t colour_row = padded((std::size_t(img.width) * icon.bits_per_pixel + 7) / 8);
    const std::size_t mask_row = padded((std::size_t(img.width) + 7) / 8);
    Bytes b;
    put_info_header(b, img.width, img.height * 2, icon.bits_per_pixel,
                    std::uint32_t((colour_row + mask_row) * img.height));
    if (icon.bits_per_pixel == 4)
        for (std::uint32_t c : kPalette16) put32(b, c);  // B, G, R, 0 in file order
    for (int y = img.height - 1; y >= 0; --y) {
        Bytes row(colour_row, 0);
        for (int x = 0; x < img.width; ++x) {
            const std::uint32_t p = img.at(x, y);
            // Any depth other than 32 takes the 4-bit path below, but only depth 4 gets a palette
            // written.
            if (icon.bits_per_pixel == 32) {
                for (int k = 0; k < 4; ++k) row[std::size_t(x) * 4 + k] = std::uint8_t(p >> (8 * k));
            } else {
                // Fully transparent pixels skip the lookup, which could throw on their colour, and
                // store index 0. The left pixel of each pair takes the high four bits.
                const int index = (p >> 24) == 0 ? 0 : palette_index(p);
                row[std::size_t(x) / 2] |= std::uint8_t(x % 2 ? index : index << 4);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = img.height - 1; y >= 0; --y) {
        Bytes row(mask_row, 0);
        // A set mask bit means transparent, with the leftmost pixel in the top bit: x = 10 sets
        // 0x20 in byte 1.
        for (int x = 0; x < img.width; ++x)
            if ((img.at(x, y) >> 24) == 0) row[std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

}  // namespace

Bytes encode_bmp24(const Image& img) {
    const std::size_t row_bytes = padded(std::size_t(img.width) * 3);
    const std::uint32_t pixel_bytes = std::uint32_t(row_bytes * img.height);
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, 14 + 40 + pixel_bytes);
    put32(b, 0);
    put32(b, 14 + 40);
    put_info_header(b, img.width, img.height, 24, pixel_bytes);
    for (int y = img.height - 1; y >= 0; --y) {
        Bytes row(row_bytes, 0);
        for (int x = 0; x < img.width; ++x) {
            const std::uint32_t p = img.at(x, y);
            // Stored as blue, green, red; alpha is dropped.
            row[std::size_t(x) * 3] = std::uint8_t(p);
            row[std::size_t(x) * 3 + 1] = std::uint8_t(p >> 8);
            row[std::size_t(x) * 3 + 2] = std::uint8_t(p >> 16);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes encode_ico(const std::vector<IconImage>& images) {
    // Encoded before the directory is written, because each entry needs its image's size and
    // offset.
    std::vector<Bytes> encoded;
    for (const IconImage& i : images) encoded.push_back(encode_icon_image(i));
    Bytes b;
    put16(b, 0);
    put16(b, 1);  // icon
    put16(b, std::uint32_t(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so at 38 for two images.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t k = 0; k < images.size(); ++k) {
        const Image& img = images[k].image;
        // The field is one byte wide, and the format reads 0 as 256.
        b.push_back(std::uint8_t(img.width >= 256 ? 0 : img.width));
        b.push_back(std::uint8_t(img.height >= 256 ? 0 : img.height));
        b.push_back(images[k].bits_per_pixel == 4 ? 16 : 0);
        b.push_back(0);
        put16(b, 1);
        put16(b, std::uint32_t(images[k].bits_per_pixel));
        put32(b, std::uint32_t(encoded[k].size()));
        put32(b, offset);
        offset += std::uint32_t(encoded[k].size());
    }
    for (const Bytes& e : encoded) b.insert(b.end(), e.begin(), e.end());
    return b;
}

bool write_file(const std::string& path, const Bytes& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data, so a full disk may show up only here. It runs even after a
    // short write, so the handle is always released.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = path + ": cannot write all " + std::to_string(bytes.size()) + " bytes";
        return false;
    }
    return true;
}

}  // namespace vesk::pictures
