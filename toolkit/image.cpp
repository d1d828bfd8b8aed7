#include "toolkit/image.h"

#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

TImage::TImage() { apply_kind_defaults(*this, kKind); }

void TImage::set_picture(Picture p) {
    m_picture = std::move(p);
    fit_picture();
    invalidate();
}

void TImage::fit_picture() {
    if (!m_auto_size || !m_picture) return;
    const Size s = m_picture->size();
    set_bounds({bounds().x, bounds().y, s.width, s.height});
}

// The picture's place: its own size from the top-left corner, unless stretched to
// the control (Proportional keeps the ratio and only ever shrinks an unstretched
// picture), then centred if Center says so.
void TImage::paint(Canvas& canvas) const {
    if (!m_picture) return;
    const Image& own = m_picture->kind == PictureKind::Icon ? m_picture->image_for(m_picture->size())
                                                            : m_picture->image();
    if (own.is_empty()) return;
    const Size area{bounds().width, bounds().height};
    Size size{own.width, own.height};
    if (m_stretch || (m_proportional && (size.width > area.width || size.height > area.height))) {
        if (m_proportional) {
            // The larger of the two ratios decides: width / height compared crosswise.
            if (static_cast<long long>(area.width) * size.height <= static_cast<long long>(area.height) * size.width)
                size = {area.width, static_cast<int>(static_cast<long long>(size.height) * area.width / size.width)};
            else
                size = {static_cast<int>(static_cast<long long>(size.width) * area.height / size.height), area.height};
        } else {
            size = area;
        }
    }
    if (size.width <= 0 || size.height <= 0) return;
    Point at{0, 0};
    if (m_center) at = {(area.width - size.width) / 2, (area.height - size.height) / 2};

    const Image scaled = size == Size{own.width, own.height} ? Image{} : scaled_image(own, size);
    const Image& img = scaled.is_empty() ? own : scaled;
    // A transparent bitmap leaves out the colour of its bottom-left pixel; an icon
    // brings its own transparency.
    if (m_transparent && m_picture->kind == PictureKind::Bitmap)
        canvas.draw_image_transparent_key(at, img);
    else
        canvas.draw_image(at, img);
}

// To a screen reader.

AccessFacts TImage::access_facts() const { return {AccessRole::Image}; }

}  // namespace vesk
