// LineEditor: the editing engine of a single-line text box, a plain value with no
// drawing and no events. The edit box, the combo box's edit part and the value list
// editor's in-place editor run it.
//
// The text is valid UTF-8 (anything set or inserted is cleaned first: every invalid
// byte sequence becomes U+FFFD); positions count code points, 0 .. length(). The
// selection runs between the anchor and the caret, in either order; with both at
// one place nothing is selected.
//
// Editing:
//   insert(text)     replaces the selection; with MaxLength set, only as much of the
//                    text as still fits goes in (the rest is refused)
//   backspace        deletes the selection, else the code point before the caret,
//                    by word: back to the start of the word (word_left)
//   delete_forward   deletes the selection, else the code point after the caret,
//                    by word: on to the start of the next word (word_right)
//   undo             undoes the last change and selects what it brings back; a
//                    second undo redoes it. Typing at the end of what was just typed,
//                    and Backspace or Delete run on from the last deletion, extend
//                    the last change; any move of the caret ends it.
//
// Words are runs of code points other than space and tab. word_right moves past the
// rest of the word and the spaces after it; word_left moves back over spaces, then to
// the start of the word before them.
//
// Moving without extending collapses the selection and moves from the caret: Left
// with "abc" selected from left to right puts the caret between "b" and "c".
//
// Every change is counted (revision()) and described (last_change()), so that a
// view can update what it measured from the text instead of measuring it anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// `removed` code points at `pos` were replaced by `inserted` ones.
struct TextChange {
    std::size_t pos = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
    friend bool operator==(const TextChange&, const TextChange&) = default;
};

enum class CaretMove : std::uint8_t { Left, Right, WordLeft, WordRight, Home, End };

class LineEditor {
public:
    // How text came in, for undo: typing merges with the typing before it.
    enum class Source : std::uint8_t { Typing, Paste };

    LineEditor() = default;
    explicit LineEditor(std::string_view text) { set_text(text); }

    // Text. set_text cleans the text, puts the caret at the start and forgets the undo.
    const std::string& text() const { return m_text; }
    std::size_t length() const { return m_length; }  // in code points
    bool is_empty() const { return m_text.empty(); }
    void set_text(std::string_view utf8);

    // MaxLength in code points; 0: no limit. A new limit leaves a longer text as it is.
    std::size_t max_length() const { return m_max_length; }
    void set_max_length(std::size_t n) { m_max_length = n; }

    // Caret and selection.
    std::size_t caret() const { return m_caret.cp; }
    std::size_t anchor() const { return m_anchor.cp; }
    bool has_selection() const { return m_caret.cp != m_anchor.cp; }
    std::size_t selection_start() const { return m_caret.cp < m_anchor.cp ? m_caret.cp : m_anchor.cp; }
    std::size_t selection_end() const { return m_caret.cp < m_anchor.cp ? m_anchor.cp : m_caret.cp; }
    bool is_all_selected() const { return selection_start() == 0 && selection_end() == m_length; }
    std::string_view selected_text() const;
    // The caret to pos (clamped to the text); extend keeps the anchor where it is.
    void set_caret(std::size_t pos, bool extend = false);
    void select(std::size_t anchor, std::size_t caret);
    void select_all();  // the anchor at the start, the caret at the end
    void move(CaretMove m, bool extend);
    // A double-click: the word under pos and the spaces after it (a run of spaces
    // takes the word before it), the caret at the end.
    void select_word_at(std::size_t pos);
    std::size_t word_left(std::size_t pos) const;
    std::size_t word_right(std::size_t pos) const;

    // Editing; each returns whether the text changed.
    bool insert(std::string_view utf8, Source source = Source::Typing);
    // The same, taking the text over: into an empty line, or over the whole text, it
    // becomes the line without a copy, and the text it replaces goes to undo as it is.
    bool insert(std::string&& utf8, Source source);
    bool type(std::string_view utf8) { return insert(typed_text(utf8), Source::Typing); }
    bool paste(std::string_view clipboard) { return insert(pasted_text(clipboard), Source::Paste); }
    bool backspace(bool by_word = false);
    bool delete_forward(bool by_word = false);
    bool delete_selection();
    bool can_undo() const { return m_undo.has_value(); }
    bool undo();

    // What typing or pasting may put into a single line. Typed text loses its control
    // characters. Pasted text keeps the part before its first line break (CR or LF)
    // or NUL, as the classic single-line box pastes. Both come out as valid UTF-8.
    static std::string typed_text(std::string_view utf8);
    static std::string pasted_text(std::string_view utf8);
    static std::string pasted_text(std::string&& utf8);  // cut and cleaned in place when it can be
    static std::string cleaned(std::string_view utf8);   // valid UTF-8, nothing dropped
    static std::string cleaned(std::string&& utf8);      // moved through when already valid
    static std::size_t code_points(std::string_view valid_utf8);

    // The byte at which code point pos starts; walks from the nearest of the start,
    // the caret, the anchor and the end, so places near the caret are cheap.
    std::size_t byte_offset(std::size_t pos) const { return place(pos).byte; }

    // The bytes the line holds for its text and its undo record.
    std::size_t held_bytes() const { return m_text.capacity() + (m_undo ? m_undo->removed.capacity() : 0); }

    std::uint64_t revision() const { return m_revision; }
    const TextChange& last_change() const { return m_last_change; }

private:
    struct Place {
        std::size_t cp = 0;
        std::size_t byte = 0;
    };
    enum class Kind : std::uint8_t { Typing, Backspace, Delete, Other };
    // The last change: what it removed, and how much it put in at pos. The text it
    // put in is the line's own from pos on, as every later change replaces or extends
    // the record, so it is copied out only when an undo takes it away.
    struct Undo {
        std::size_t pos = 0;
        std::string removed;
        std::size_t inserted = 0;  // in code points
        Kind kind = Kind::Other;
    };

    Place place(std::size_t cp) const;
    Place next(Place p) const;
    Place prev(Place p) const;
    char32_t at(Place p) const;
    bool is_space_at(Place p) const;
    Place word_left_of(Place p) const;
    Place word_right_of(Place p) const;
    Place selection_from() const { return m_caret.cp < m_anchor.cp ? m_caret : m_anchor; }
    Place selection_to() const { return m_caret.cp < m_anchor.cp ? m_anchor : m_caret; }
    // Replaces the text between from and to (from <= to) and puts the caret after
    // the new text, recording the change for undo with kind.
    void replace(Place from, Place to, std::string_view with, Kind kind);
    void apply(Place from, Place to, std::string_view with);
    void release_spare();  // gives back the text's room once it has shrunk to a small part of it
    bool erase(Place from, Place to, Kind kind);

    std::string m_text;
    std::size_t m_length = 0;
    std::size_t m_max_length = 0;
    Place m_caret;
    Place m_anchor;
    std::optional<Undo> m_undo;
    bool m_merge_open = false;  // the last change may be extended by the next like it
    std::uint64_t m_revision = 0;
    TextChange m_last_change;
};

}  // namespace vesk
