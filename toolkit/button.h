// TButton: a push button with a raised face and its caption centred. TBitBtn: a
// push button that can also show a glyph beside its caption; of the custom kind
// it has no picture and no modal result of its own.
#pragma once

#include <optional>

#include "gfx/picture.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

namespace vesk {

enum class ModalResult : std::uint8_t {
    mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll, mrNoToAll, mrYesToAll
};
enum class BitBtnKind : std::uint8_t {
    bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll
};
enum class ButtonStyle : std::uint8_t { bsAutoDetect, bsWin31, bsNew };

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

    void set_on_click(TForm::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any

private:
    bool m_default = false;
    bool m_cancel = false;
    ModalResult m_modal_result = ModalResult::mrNone;
    TForm::Handler m_on_click;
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

private:
    BitBtnKind m_kind = BitBtnKind::bkCustom;
    std::optional<Picture> m_glyph;
    ButtonLayout m_layout = ButtonLayout::blGlyphLeft;
    int m_margin = 0;
    int m_spacing = 0;
    int m_num_glyphs = 1;
    ButtonStyle m_style = ButtonStyle::bsAutoDetect;
};

}  // namespace vesk
