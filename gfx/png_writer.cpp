/*
 * Saves pixels as PNG files through libpng. The canvas and image overloads prepare or check their
 * pixels and hand them to the pointer overload, which opens and closes the file, owns the row
 * buffer and calls write_rows. An error inside libpng reaches on_png_error, which stores the text
 * in the WriteError and jumps back into write_rows; the pointer overload then puts the path before
 * that text.
 */
#include "gfx/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vesk {

namespace {

struct WriteError {
    char message[256] = {};
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* e = static_cast<WriteError*>(png_get_error_ptr(png));
    // The text is cut to fit the buffer, its closing zero included.
    std::snprintf(e->message, sizeof e->message, "%s", message);
    // libpng does not allow an error handler to return, so control leaves by the jump.
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

// Everything libpng may jump out of lives here, with no object that needs destroying:
// the row buffer belongs to the caller.
bool write_rows(std::FILE* file, int width, int height, const std::uint32_t* pixels, int stride,
                bool with_alpha, std::uint8_t* row, WriteError& err) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, on_png_error, on_png_warning);
    if (!png) {
        std::snprintf(err.message, sizeof err.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(err.message, sizeof err.message, "out of memory");
        return false;
    }
    // Returns 0 when first passed and nonzero after a jump from on_png_error. png and info are set
    // before this point and not changed after it, so both are still valid for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = with_alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        // Steps by stride, not width: with a stride of 10 and a width of 8, row 2 starts at pixel
        // 20.
        const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = row + x * channels;
            // Shifts give the file's byte order on any machine: 0x80FF4020 becomes FF 40 20, then
            // 80 when alpha is kept.
            p[0] = static_cast<std::uint8_t>(src[x] >> 16);
            p[1] = static_cast<std::uint8_t>(src[x] >> 8);
            p[2] = static_cast<std::uint8_t>(src[x]);
            if (with_alpha) p[3] = static_cast<std::uint8_t>(src[x] >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, int width, int height, const std::uint32_t* pixels, int stride,
               bool with_alpha, std::string& error) {
    // Checked before fopen, whose "wb" mode would already have emptied an existing file.
    if (width <= 0 || height <= 0 || !pixels || stride < width) {
        error = path + ": nothing to write (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // Room for four channels; a row without alpha fills only the first three quarters.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    WriteError err;
    bool ok = write_rows(file, width, height, pixels, stride, with_alpha, row.data(), err);
    // Closing flushes buffered data, so a write may fail only here. The file is closed in either
    // case, but an earlier libpng message is not overwritten.
    if (std::fclose(file) != 0 && ok) {
        std::snprintf(err.message, sizeof err.message, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok) error = path + ": " + err.message;
    return ok;
}

bool write_png(const std::string& path, const Canvas& canvas, std::string& error, int scale) {
    if (scale <= 1) return write_png(path, canvas.width(), canvas.height(), canvas.pixels().data(), canvas.width(), false, error);
    const int w = canvas.width() * scale, h = canvas.height() * scale;
    std::vector<std::uint32_t> big(static_cast<std::size_t>(w) * h);
    // Integer division repeats the source pixels: at scale 3, columns 0-2 read column 0 and
    // columns 3-5 read column 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            big[static_cast<std::size_t>(y) * w + x] = canvas.pixels()[static_cast<std::size_t>(y / scale) * canvas.width() + x / scale];
    return write_png(path, w, h, big.data(), w, false, error);
}

bool write_png(const std::string& path, const Image& image, std::string& error) {
    // Negative sides count as 0, since as std::size_t they would become huge; such an image passes
    // on and is refused by the pointer overload with its size in the message.
    if (image.pixels().size() < static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0)) {
        error = path + ": the image holds fewer pixels than its size says";
        return false;
    }
    return write_png(path, image.width, image.height, image.pixels().data(), image.width, true, error);
}

}  // namespace vesk
