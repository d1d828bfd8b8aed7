// Pictures named by their file, as the window descriptions name them.
#include <gtest/gtest.h>

#include "gfx/picture_prepared.h"
#include "description/values.h"

namespace vesk {
namespace {

// A built-in picture reads the pixels the build prepared in place; a name that is no
// embedded file is an error that names it.
TEST(BuiltInPictures, LoadPictureUsesThePreparedPixelsAndNamesAMissingFile) {
    Result<Picture> p = load_picture("banner.bmp");
    ASSERT_TRUE(p) << p.error().to_string();
    const PreparedPicture* prepared = find_prepared_picture("banner.bmp");
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(p->name, "banner.bmp");
    EXPECT_EQ(p->size().width, prepared->images[0].width);
    // Read where the build put them, not copied.
    EXPECT_EQ(p->image().pixels().data(), prepared->images[0].argb.data());
    EXPECT_EQ(p->image().pixels().size(), prepared->images[0].argb.size());

    Result<Picture> absent = load_picture("nothing-like-it.ico");
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error().to_string(), "nothing-like-it.ico: not found among the embedded pictures");
}

}  // namespace
}  // namespace vesk
