// TLabel: a line or lines of text that its parent paints onto its own surface.
// With AutoSize on, the label takes the size of its text once the window is built
// and whenever its text or font changes afterwards; a right-aligned label keeps its
// right edge, any other its left edge.
#pragma once

#include "toolkit/control.h"

namespace vesk {

class TLabel : public TControl {
public:
    static constexpr std::string_view kKind = "TLabel";
    TLabel();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool on);
    Alignment alignment() const { return m_alignment; }
    void set_alignment(Alignment a);
    TextLayout layout() const { return m_layout; }
    void set_layout(TextLayout l);
    bool word_wrap() const { return m_word_wrap; }
    void set_word_wrap(bool on);
    bool show_accel_char() const { return m_show_accel_char; }
    void set_show_accel_char(bool on);
    bool transparent() const { return m_transparent; }
    void set_transparent(bool on);

    // The caption as drawn: with ShowAccelChar on, "&" marks the next character as
    // the access key and "&&" stands for one "&".
    std::string display_text() const;

    void loaded() override;

protected:
    void caption_changed() override;
    void font_changed() override;

private:
    void adjust_size();

    bool m_auto_size = false;
    Alignment m_alignment = Alignment::taLeftJustify;
    TextLayout m_layout = TextLayout::tlTop;
    bool m_word_wrap = false;
    bool m_show_accel_char = false;
    bool m_transparent = false;
    bool m_loaded = false;
};

}  // namespace vesk
