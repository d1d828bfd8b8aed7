// TImage: a picture drawn at its own size from the control's top-left corner, on
// whatever lies beneath (its parent paints it onto its own surface). The picture is
// alpha-blended, so its transparent pixels (an icon's mask among them) show what
// lies beneath, and the control paints nothing else. An icon is drawn with its
// image of the picture's own size. Center puts the picture in the middle; Stretch
// scales it to the control (keeping its proportions with Proportional).
#pragma once

#include <optional>

#include "gfx/picture.h"
#include "toolkit/control.h"

namespace vesk {

class TImage : public TControl {
public:
    static constexpr std::string_view kKind = "TImage";
    TImage();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::optional<Picture>& picture() const { return m_picture; }
    void set_picture(Picture p);
    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool on) { m_auto_size = on; fit_picture(); }
    bool center() const { return m_center; }
    void set_center(bool on) { m_center = on; invalidate(); }
    bool stretch() const { return m_stretch; }
    void set_stretch(bool on) { m_stretch = on; invalidate(); }
    bool proportional() const { return m_proportional; }
    void set_proportional(bool on) { m_proportional = on; invalidate(); }
    bool transparent() const { return m_transparent; }
    void set_transparent(bool on) { m_transparent = on; }
    bool incremental_display() const { return m_incremental_display; }
    void set_incremental_display(bool on) { m_incremental_display = on; }

    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;

private:
    void fit_picture();  // AutoSize: the control takes the picture's size

    std::optional<Picture> m_picture;
    bool m_auto_size = false;
    bool m_center = false;
    bool m_stretch = false;
    bool m_proportional = false;
    bool m_transparent = false;
    bool m_incremental_display = false;
};

}  // namespace vesk
