// TEdit: a single-line text box with a sunken edge. With AutoSize on and a single
// border its height follows its font: the font's cell height plus 8 (the
// three-dimensional edge and the inner margin), set when the window has been built
// and whenever the font changes afterwards. TMaskEdit: an edit box with an edit
// mask; with an empty mask it is exactly an edit box.
#pragma once

#include <string>

#include "toolkit/control.h"

namespace vesk {

enum class EditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
enum class ImeMode : std::uint8_t {
    imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
    imChinese, imSHanguel, imHanguel
};

class TEdit : public TWinControl {
public:
    static constexpr std::string_view kKind = "TEdit";
    TEdit();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    // The box's text is its caption (the description's Text).
    const std::string& text() const { return caption(); }

    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool on);
    bool auto_select() const { return m_auto_select; }
    void set_auto_select(bool on) { m_auto_select = on; }
    bool hide_selection() const { return m_hide_selection; }
    void set_hide_selection(bool on) { m_hide_selection = on; invalidate(); }
    BorderStyle border_style() const { return m_border_style; }
    bool set_border_style(BorderStyle s);  // bsNone or bsSingle only
    int max_length() const { return m_max_length; }  // 0: no limit
    bool set_max_length(int n);                       // refuses a negative length
    EditCharCase char_case() const { return m_char_case; }
    void set_char_case(EditCharCase c) { m_char_case = c; }
    bool read_only() const { return m_read_only; }
    void set_read_only(bool on) { m_read_only = on; }
    const std::string& password_char() const { return m_password_char; }  // empty: none
    bool set_password_char(std::string c);                                 // at most one character
    bool oem_convert() const { return m_oem_convert; }
    void set_oem_convert(bool on) { m_oem_convert = on; }
    ImeMode ime_mode() const { return m_ime_mode; }
    void set_ime_mode(ImeMode m) { m_ime_mode = m; }

    // The height the font gives the box: cell height + 8.
    int height_for_font() const;

    void loaded() override;

protected:
    void font_changed() override;

private:
    void adjust_height();

    bool m_auto_size = false;
    bool m_auto_select = false;
    bool m_hide_selection = false;
    BorderStyle m_border_style = BorderStyle::bsNone;
    int m_max_length = 0;
    EditCharCase m_char_case = EditCharCase::ecNormal;
    bool m_read_only = false;
    std::string m_password_char;
    bool m_oem_convert = false;
    ImeMode m_ime_mode = ImeMode::imDontCare;
    bool m_loaded = false;
};

class TMaskEdit : public TEdit {
public:
    static constexpr std::string_view kKind = "TMaskEdit";
    TMaskEdit();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::string& edit_mask() const { return m_edit_mask; }
    void set_edit_mask(std::string m) { m_edit_mask = std::move(m); }

private:
    std::string m_edit_mask;
};

}  // namespace vesk
