// TEdit: a single-line text box with a sunken edge. With AutoSize on and a single
// border its height follows its font: the font's cell height plus 8 (the
// three-dimensional edge and the inner margin), set when the window has been built
// and whenever the font changes afterwards. TMaskEdit: an edit box with an edit
// mask; with an empty mask it is exactly an edit box.
//
// The text and its editing live in a LineEditor; the box draws it, scrolls it
// sideways to keep the caret in view, and turns keys, the mouse, the focus and the
// clipboard into the editor's calls.
//
// Keys (Shift extends the selection with every move):
//   Left, Right, Home, End           move the caret; Up and Down act as Left and Right
//   Ctrl+Left, Ctrl+Right            by word
//   Backspace, Delete                delete (with Ctrl: by word)
//   Ctrl+A                           select all
//   Ctrl+C, Ctrl+Insert              copy;  Ctrl+X, Shift+Delete  cut
//   Ctrl+V, Shift+Insert             paste; Ctrl+Z, Alt+Backspace undo, and again redo
//   Apps, Shift+F10                  the box's own menu (right-click opens it too)
// Enter and Esc do nothing here. ReadOnly refuses every change but lets the caret
// move and the text be copied.
// Mouse: a press puts the caret under the pointer (Shift+press extends the
// selection), dragging selects, a double-click selects a word.
// Focus: with AutoSelect, the focus that enters the box from another control other
// than by a click (Tab, Shift+Tab, the window's first focus, a move by the program)
// selects all the text, with the caret at the end. The window's re-activation gives
// the focus back with the caret and selection as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "toolkit/control.h"
#include "toolkit/line_editor.h"

namespace vesk {

class EditContextMenu;

#define VESK_EDIT_CHAR_CASE_VALUES(X) X(ecNormal) X(ecUpperCase) X(ecLowerCase)
enum class EditCharCase : std::uint8_t { VESK_EDIT_CHAR_CASE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(EditCharCase, VESK_EDIT_CHAR_CASE_VALUES);
#define VESK_IME_MODE_VALUES(X) \
    X(imDisable) X(imClose) X(imOpen) X(imDontCare) X(imSAlpha) X(imAlpha) X(imHira) X(imSKata) X(imKata) \
    X(imChinese) X(imSHanguel) X(imHanguel)
enum class ImeMode : std::uint8_t { VESK_IME_MODE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ImeMode, VESK_IME_MODE_VALUES);

class TEdit : public TWinControl {
public:
    static constexpr std::string_view kKind = "TEdit";
    TEdit();  // with the defaults of its kind
    ~TEdit() override;
    std::string_view kind() const override { return kKind; }

    // The box's text. The description's Text sets the caption, which the box takes
    // as its text; from then on the text lives in the editor and the caption keeps
    // what was last set.
    const std::string& text() const { return m_editor.text(); }
    void set_text(std::string_view utf8);
    const LineEditor& editor() const { return m_editor; }

    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool on);
    bool auto_select() const { return m_auto_select; }
    void set_auto_select(bool on) { m_auto_select = on; }
    bool hide_selection() const { return m_hide_selection; }
    void set_hide_selection(bool on) { m_hide_selection = on; invalidate(); }
    BorderStyle border_style() const { return m_border_style; }
    void set_border_style(BorderStyle s);  // bsNone or bsSingle: the kinds table admits no other
    int max_length() const { return static_cast<int>(m_editor.max_length()); }  // 0: no limit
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

    // What the keys and the box's menu do; each refuses what ReadOnly forbids.
    void cut();
    void copy();
    void paste();
    void undo();
    void delete_selection();
    void select_all();
    // Text put in at the caret in place of the selection as a paste puts it (its first
    // line, cut to what MaxLength lets in); refused when ReadOnly.
    void insert_text(std::string_view utf8);
    // Selects from anchor to caret (code-point positions, clamped to the text).
    void select(std::size_t anchor, std::size_t caret);
    // The box's own menu at screen_pos; false if it did not open. The menu is made
    // when it first opens.
    bool open_context_menu(Point screen_pos, std::uint32_t time);
    const EditContextMenu* context_menu() const { return m_menu.get(); }
    // Whether the selection is drawn: while the box has the focus, or always with
    // HideSelection off.
    bool shows_selection() const;
    // The first text pixel column scrolled out of view on the left.
    int scroll_x() const { return m_scroll; }
    // Where the text line lies in the box: its cell's top-left corner at the start of
    // the text (unscrolled), and the columns where it shows.
    Point text_origin() const;
    Rect text_view() const;
    // The x of the caret position pos, in box coordinates, as drawn now.
    int x_of(std::size_t pos) const;
    // The bytes the box keeps to measure its text (a small part of the text's size).
    std::size_t measure_bytes() const { return m_marks.capacity() * sizeof(Mark); }

    bool wants_arrows() const override { return true; }
    bool has_own_context_menu() const override { return true; }
    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;
    void loaded() override;

protected:
    bool handle(const Event& e) override;
    void font_changed() override;
    void caption_changed() override;
    void bounds_changed(Rect old_bounds) override;

private:
    void adjust_height();
    Rect inner_rect() const;  // inside the edge
    int cell_height() const;
    // Measuring the shown text (see LineEditor: positions). The box keeps a mark, the
    // byte and the x, at every kMarkStep-th position, measured as far as it was asked
    // and kept by each change the editor describes up to where the change begins; the
    // x of any position is measured on from the mark before it. A long text thus
    // costs a small part of its size, and typing at its end measures one character.
    static constexpr std::size_t kMarkStep = 64;
    struct Mark {
        std::size_t byte;
        int x;
    };
    int offset(std::size_t pos) const;         // the x of caret position pos from the text's start
    std::size_t first_after(int x) const;      // the first position whose x is beyond x; length() + 1 if none
    int glyph_width() const;                   // the password character's width, or -1 for the text's own
    void sync_marks() const;                   // drops the marks the changes since the last call moved
    void extend_marks(std::size_t count, int x_beyond) const;  // until count marks, or one past x_beyond
    std::size_t mark_end(std::size_t k) const; // the byte after block k (positions k*step .. (k+1)*step)
    std::string shown_text(std::size_t from, std::size_t to) const;  // the password characters, or the text
    std::size_t position_at(int x) const;   // the caret position nearest to x
    std::size_t code_point_at(int x) const; // the code point under x
    std::string filtered(std::string text) const;  // CharCase and OEMConvert
    void pointer_over();
    void pointer_gone();
    // What the box showed before a change, so that refresh repaints no more than the
    // change: the text area, or only the caret's two columns when the caret alone moved.
    struct Snapshot {
        std::uint64_t revision;
        std::size_t caret;
        std::size_t anchor;
        int scroll;
        std::string text;  // kept only while a screen reader listens, for its text events
        std::size_t held;  // the editor's and the marks' bytes, to see a large release
    };
    Snapshot snapshot() const;
    void refresh(const Snapshot& before);  // scrolls the caret into view and repaints
    void scroll_to_caret();
    void invalidate_caret(std::size_t pos);
    void place_system_caret(Rect caret) const;  // in the box's coordinates; empty: none

    bool key_down(const Event& e);
    void text_input(const std::string& text);
    bool mouse(const Event& e);
    void focus_in(FocusReason reason);

    LineEditor m_editor;
    bool m_auto_size = false;
    bool m_auto_select = false;
    bool m_hide_selection = false;
    BorderStyle m_border_style = BorderStyle::bsNone;
    EditCharCase m_char_case = EditCharCase::ecNormal;
    bool m_read_only = false;
    std::string m_password_char;
    bool m_oem_convert = false;
    ImeMode m_ime_mode = ImeMode::imDontCare;
    bool m_loaded = false;

    int m_scroll = 0;
    bool m_selecting = false;     // a left press is dragging the selection
    bool m_pointer_inside = false;

    mutable WindowId m_system_caret = 0;  // the window whose system caret this box placed
    mutable std::vector<Mark> m_marks;  // m_marks[k] at position k * kMarkStep; [0] is {0, 0}
    mutable std::uint64_t m_measured_revision = 0;
    mutable bool m_measured = false;
    std::unique_ptr<EditContextMenu> m_menu;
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
