// TButton: a push button with a raised face and its caption centred. TBitBtn: a
// push button that can also show a glyph beside its caption; of the custom kind
// it has no picture and no modal result of its own, and without a glyph it looks
// and behaves exactly as a push button.
//
// A push button is clicked by the mouse (press over it, release over it), by Space
// (down pushes it, up clicks) or by Enter while it has the focus. While held it is
// drawn pushed, with its caption one pixel right and down.
//
// The glyph helpers at the end are shared with speed buttons.
#pragma once

#include <optional>

#include "base/enum_names.h"
#include "gfx/color.h"
#include "gfx/image.h"
#include "gfx/picture.h"
#include "toolkit/control.h"
#include "toolkit/window_bindings.h"
#include "toolkit/press_tracker.h"

namespace vesk {

#define VESK_MODAL_RESULT_VALUES(X) \
    X(mrNone) X(mrOk) X(mrCancel) X(mrAbort) X(mrRetry) X(mrIgnore) \
    X(mrYes) X(mrNo) X(mrAll) X(mrNoToAll) X(mrYesToAll)
enum class ModalResult : std::uint8_t { VESK_MODAL_RESULT_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ModalResult, VESK_MODAL_RESULT_VALUES);
#define VESK_BIT_BTN_KIND_VALUES(X) \
    X(bkCustom) X(bkOK) X(bkCancel) X(bkHelp) X(bkYes) X(bkNo) \
    X(bkClose) X(bkAbort) X(bkRetry) X(bkIgnore) X(bkAll)
enum class BitBtnKind : std::uint8_t { VESK_BIT_BTN_KIND_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(BitBtnKind, VESK_BIT_BTN_KIND_VALUES);
#define VESK_BUTTON_STYLE_VALUES(X) X(bsAutoDetect) X(bsWin31) X(bsNew)
enum class ButtonStyle : std::uint8_t { VESK_BUTTON_STYLE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ButtonStyle, VESK_BUTTON_STYLE_VALUES);

class TButton : public TWinControl {
public:
    static constexpr std::string_view kKind = "TButton";
    TButton();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool is_default() const { return m_default; }
    void set_default(bool on) { m_default = on; invalidate(); }
    bool is_cancel() const { return m_cancel; }
    void set_cancel(bool on) { m_cancel = on; }
    ModalResult modal_result() const { return m_modal_result; }
    void set_modal_result(ModalResult r) { m_modal_result = r; }

    void set_on_click(WindowBindings::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any
    // To a screen reader: a push button whose action clicks it.
    AccessFacts access_facts() const override;
    std::vector<std::string> access_actions() const override;
    void do_access_action(int index) override;

    // Drawn pushed in: held by the mouse with the pointer over it, or by Space.
    bool is_drawn_pressed() const { return m_press.drawn_pressed(); }

    void paint(Canvas& canvas) const override;

protected:
    bool handle(const Event& e) override;
    // The push button's face with the focus rectangle; returns the content's shift.
    Point paint_face(Canvas& canvas) const;
    void paint_caption(Canvas& canvas, Point at) const;

private:
    bool m_default = false;
    bool m_cancel = false;
    ModalResult m_modal_result = ModalResult::mrNone;
    WindowBindings::Handler m_on_click;
    PressTracker m_press;
};

class TBitBtn : public TButton {
public:
    static constexpr std::string_view kKind = "TBitBtn";
    TBitBtn();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    BitBtnKind bit_btn_kind() const { return m_kind; }
    void set_bit_btn_kind(BitBtnKind k) { m_kind = k; invalidate(); }
    const std::optional<Picture>& glyph() const { return m_glyph; }
    void set_glyph(Picture p) { m_glyph = std::move(p); invalidate(); }
    ButtonLayout layout() const { return m_layout; }
    void set_layout(ButtonLayout l) { m_layout = l; invalidate(); }
    int margin() const { return m_margin; }
    void set_margin(int v) { m_margin = v; invalidate(); }
    int spacing() const { return m_spacing; }
    void set_spacing(int v) { m_spacing = v; invalidate(); }
    int num_glyphs() const { return m_num_glyphs; }
    bool set_num_glyphs(int n);  // 1 .. 4 images side by side in the glyph
    ButtonStyle style() const { return m_style; }
    void set_style(ButtonStyle s) { m_style = s; invalidate(); }

    void paint(Canvas& canvas) const override;

private:
    BitBtnKind m_kind = BitBtnKind::bkCustom;
    std::optional<Picture> m_glyph;
    ButtonLayout m_layout = ButtonLayout::blGlyphLeft;
    int m_margin = 0;
    int m_spacing = 0;
    int m_num_glyphs = 1;
    ButtonStyle m_style = ButtonStyle::bsAutoDetect;
};

// ---- Glyphs of bitmap and speed buttons ----

// The images a glyph holds side by side, in this order; a glyph with fewer images
// uses the first for the states it lacks.
enum class GlyphState : std::uint8_t { Up, Disabled, Clicked, Down };

// The image for a state out of a glyph of num_glyphs images (1 .. 4).
Image glyph_image(const Image& glyph, int num_glyphs, GlyphState state);

// Draws a glyph whose bottom-left pixel's colour is transparent. A disabled glyph
// without an image of its own is embossed: its shape in the highlight colour one
// pixel right and down, then in the shadow colour.
void draw_glyph(Canvas& canvas, Point at, const Image& image, bool embossed, const SystemColors& colors);

struct GlyphPlacement {
    Point glyph;
    Point caption;
};

// Where the glyph and the caption go inside area. They stand side by side
// (blGlyphLeft, blGlyphRight) or one above the other (blGlyphTop, blGlyphBottom),
// spacing apart, each centred across. With margin -1 the pair is centred along
// the area, otherwise the glyph stands margin from its edge; spacing -1 shares the
// free space evenly (between edge, glyph and caption when the margin is -1 too).
// Without a glyph or without a caption the spacing does not count.
GlyphPlacement place_glyph_and_caption(Rect area, Size glyph, Size caption, ButtonLayout layout, int margin,
                                       int spacing);

}  // namespace vesk
