#include "gfx/picture_prepared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "resources/embedded.h"

namespace vesk {
namespace {

bool is_picture_file(std::string_view name) {
    return name.ends_with(".bmp") || name.ends_with(".ico");
}

// The pixels prepared at build time are exactly what the decoders make of the
// embedded files now, so a change to a decoder or to a file cannot go unseen.
TEST(PreparedPictures, EqualTheRuntimeDecodeOfEveryEmbeddedPicture) {
    int pictures = 0;
    for (const EmbeddedFile& f : embedded_files()) {
        if (!is_picture_file(f.name)) continue;
        ++pictures;
        SCOPED_TRACE(std::string(f.name));
        Result<Picture> decoded = decode_picture(f.name, f.data());
        ASSERT_TRUE(decoded) << decoded.error().to_string();
        const PreparedPicture* prepared = find_prepared_picture(f.name);
        ASSERT_NE(prepared, nullptr);
        EXPECT_EQ(prepared->kind, decoded->kind);
        ASSERT_EQ(prepared->images.size(), decoded->images.size());
        for (std::size_t i = 0; i < decoded->images.size(); ++i) {
            const PreparedImage& p = prepared->images[i];
            const IconEntry& d = decoded->images[i];
            EXPECT_EQ(p.width, d.image.width);
            EXPECT_EQ(p.height, d.image.height);
            EXPECT_EQ(p.bits_per_pixel, d.bits_per_pixel);
            EXPECT_TRUE(std::equal(p.argb.begin(), p.argb.end(), d.image.pixels().begin(), d.image.pixels().end()))
                << "image " << i;
        }
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(prepared_pictures().size(), static_cast<std::size_t>(pictures));
}

}  // namespace
}  // namespace vesk
