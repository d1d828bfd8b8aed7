/*
 * Edits one line of UTF-8 text while keeping caret, anchor and length in step, with positions held
 * both as code points and as bytes. Incoming text is made valid first; deletions and general
 * insertions then go through replace, which records what undo needs before apply changes the text.
 * When the whole line is swapped or cleared, strings are moved between line and undo record
 * instead of copied. There is one record, and undoing turns it into its opposite. Changes of like
 * kind extend it while m_merge_open holds, and moving the caret closes it.
 */
#include "toolkit/line_editor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/utf8.h"

namespace vesk {
namespace {

// Covers the codes below space, DEL and the range 0x80 to 0x9F. Tab is among them, so typed text
// loses its tabs.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Tab counts here because pasted or set text can still contain one.
bool is_space(char32_t c) { return c == ' ' || c == '\t'; }

}  // namespace

// Text.

std::string LineEditor::cleaned(std::string_view utf8) {
    if (is_valid_utf8(utf8)) return std::string(utf8);
    std::string out;
    // A replacement character takes three bytes where the bad sequence may have been a single one,
    // so the result can be longer than the input.
    out.reserve(utf8.size() + utf8.size() / 2);
    for (std::size_t i = 0; i < utf8.size();) append_utf8(out, next_code_point(utf8, i));
    return out;
}

std::string LineEditor::cleaned(std::string&& utf8) {
    if (is_valid_utf8(utf8)) return std::move(utf8);
    return cleaned(std::string_view(utf8));
}

// Drops control characters and keeps going, so "a\nb" comes out as "ab"; pasted_text would stop at
// the break and give "a".
std::string LineEditor::typed_text(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        if (!is_control(c)) append_utf8(out, c);
    }
    return out;
}

std::string LineEditor::pasted_text(std::string_view utf8) {
    std::size_t end = utf8.size();
    // Each search looks only before the end found so far, which leaves the earliest of the three.
    // For "ab\ncd\r" the "\r" sets end to 5, the "\n" then sets it to 2, and the result is "ab".
    for (char stop : {'\r', '\n', '\0'})
        if (const void* at = std::memchr(utf8.data(), stop, end)) end = static_cast<const char*>(at) - utf8.data();
    return cleaned(utf8.substr(0, end));
}

std::string LineEditor::pasted_text(std::string&& utf8) {
    std::size_t end = utf8.size();
    for (char stop : {'\r', '\n', '\0'})
        if (const void* at = std::memchr(utf8.data(), stop, end)) end = static_cast<const char*>(at) - utf8.data();
    if (end < utf8.size() / 2) return cleaned(std::string_view(utf8).substr(0, end));  // a small part: no big room kept
    // Cutting a string shorter keeps its buffer, so valid text can be moved through without a
    // copy.
    utf8.resize(end);
    return cleaned(std::move(utf8));
}

std::size_t LineEditor::code_points(std::string_view valid_utf8) {
    return utf8_code_points(valid_utf8);
}

void LineEditor::set_text(std::string_view utf8) {
    // The cleaned copy is made before any member changes, so a failed allocation here leaves the
    // editor as it was.
    std::string text = cleaned(utf8);
    const std::size_t old_length = m_length;
    m_text = std::move(text);
    m_length = code_points(m_text);
    m_caret = m_anchor = {};
    m_undo.reset();
    m_merge_open = false;
    m_last_change = {0, old_length, m_length};
    // Counts even when the new text equals the old.
    ++m_revision;
}

// Places.

LineEditor::Place LineEditor::place(std::size_t cp) const {
    cp = std::min(cp, m_length);
    // When code points and bytes are equal in number, each code point takes one byte and no walk
    // is needed.
    if (m_length == m_text.size()) return {cp, cp};  // one byte a code point
    Place from{};
    const Place candidates[] = {m_caret, m_anchor, {m_length, m_text.size()}};
    // With 1000 code points, the caret at 700 and position 690 wanted, the walk starts at the
    // caret and takes 10 steps instead of 690 from the start. This relies on caret and anchor both
    // lying on code point boundaries of the current text.
    for (const Place& c : candidates) {
        const std::size_t d = c.cp > cp ? c.cp - cp : cp - c.cp;
        const std::size_t best = from.cp > cp ? from.cp - cp : cp - from.cp;
        if (d < best) from = c;
    }
    while (from.cp < cp) from = next(from);
    while (from.cp > cp) from = prev(from);
    return from;
}

LineEditor::Place LineEditor::next(Place p) const {
    // At the end the place comes back unchanged; delete_forward then has an empty range and
    // reports no change.
    if (p.byte >= m_text.size()) return p;
    return {p.cp + 1, p.byte + utf8_lead_length(m_text[p.byte])};
}

LineEditor::Place LineEditor::prev(Place p) const {
    if (p.byte == 0) return p;
    // Steps back over continuation bytes to the lead byte: from byte 7, after a three-byte
    // character at 4 to 6, it lands on 4.
    std::size_t b = p.byte - 1;
    while (b > 0 && is_utf8_continuation(m_text[b])) --b;
    return {p.cp - 1, b};
}

char32_t LineEditor::at(Place p) const {
    std::size_t i = p.byte;
    return next_code_point(m_text, i);
}

// The end of the text counts as no space, and the check also keeps at() from reading past it.
bool LineEditor::is_space_at(Place p) const { return p.byte < m_text.size() && is_space(at(p)); }

// Caret and selection.

std::string_view LineEditor::selected_text() const {
    // The result is a view into the line, good only until the text changes.
    const Place from = selection_from(), to = selection_to();
    return std::string_view(m_text).substr(from.byte, to.byte - from.byte);
}

void LineEditor::set_caret(std::size_t pos, bool extend) {
    m_caret = place(pos);
    if (!extend) m_anchor = m_caret;
    m_merge_open = false;
}

void LineEditor::select(std::size_t anchor, std::size_t caret) {
    m_anchor = place(anchor);
    m_caret = place(caret);
    m_merge_open = false;
}

void LineEditor::select_all() {
    m_anchor = {};
    m_caret = {m_length, m_text.size()};
    m_merge_open = false;
}

void LineEditor::move(CaretMove m, bool extend) {
    switch (m) {
    case CaretMove::Left: m_caret = prev(m_caret); break;
    case CaretMove::Right: m_caret = next(m_caret); break;
    case CaretMove::WordLeft: m_caret = word_left_of(m_caret); break;
    case CaretMove::WordRight: m_caret = word_right_of(m_caret); break;
    case CaretMove::Home: m_caret = {}; break;
    case CaretMove::End: m_caret = {m_length, m_text.size()}; break;
    }
    if (!extend) m_anchor = m_caret;
    // Closes the run even when the caret had nowhere to go, such as Left at the start.
    m_merge_open = false;
}

// From position 4 in "ab  cd" the first loop goes back over the spaces to 2 and the second over
// the word to 0.
LineEditor::Place LineEditor::word_left_of(Place p) const {
    while (p.cp > 0 && is_space_at(prev(p))) p = prev(p);
    while (p.cp > 0 && !is_space_at(prev(p))) p = prev(p);
    return p;
}

LineEditor::Place LineEditor::word_right_of(Place p) const {
    while (p.cp < m_length && !is_space_at(p)) p = next(p);
    while (p.cp < m_length && is_space_at(p)) p = next(p);
    return p;
}

std::size_t LineEditor::word_left(std::size_t pos) const { return word_left_of(place(pos)).cp; }
std::size_t LineEditor::word_right(std::size_t pos) const { return word_right_of(place(pos)).cp; }

void LineEditor::select_word_at(std::size_t pos) {
    if (m_length == 0) return;
    // A position at or past the end takes the last code point, so a click behind the text selects
    // the last word.
    const Place under = place(std::min(pos, m_length - 1));
    // Starting one past the code point lets word_left_of see it. In "ab cd ef" with position 3,
    // starting at 3 itself would run back to 0; starting at 4 stops at 3, and the caret goes to 6.
    m_anchor = word_left_of(next(under));
    m_caret = word_right_of(under);
    m_merge_open = false;
}

// Editing.

void LineEditor::apply(Place from, Place to, std::string_view with) {
    const std::size_t with_length = code_points(with);
    // Room to grow by a quarter, so that typing after a long paste does not copy the text.
    const std::size_t size = m_text.size() - (to.byte - from.byte) + with.size();
    // (A fresh string: growing one in place may double its room instead.)
    if (size > m_text.capacity()) {
        std::string grown;
        grown.reserve(size + size / 4);
        grown.append(m_text);
        m_text.swap(grown);
    }
    m_text.replace(from.byte, to.byte - from.byte, with);
    // The length is adjusted rather than counted again: 10 code points less 3 removed plus 5 put
    // in gives 12.
    m_length = m_length - (to.cp - from.cp) + with_length;
    m_last_change = {from.cp, to.cp - from.cp, with_length};
    ++m_revision;
    // The old places may point past the end or into the middle of a character now, so both are set
    // anew from the sizes just applied.
    m_caret = m_anchor = {from.cp + with_length, from.byte + with.size()};
    release_spare();
}

void LineEditor::release_spare() {
    constexpr std::size_t kKeptRoom = 64 * 1024;
    // Room is given back only above 64 KiB and below a quarter full. Growth in apply reserves just
    // a quarter extra, so a text that has just grown isn't shrunk straight away.
    if (m_text.capacity() > kKeptRoom && m_text.size() < m_text.capacity() / 4) m_text.shrink_to_fit();
}

void LineEditor::replace(Place from, Place to, std::string_view with, Kind kind) {
    if (with.empty() && from.byte == 0 && to.byte == m_text.size()) {
        // The whole text goes: it moves into the undo record, with no copy to make.
        const std::size_t old_length = m_length;
        m_undo.reset();
        m_undo = Undo{0, std::move(m_text), 0, kind};
        // A moved-from string has no specified content, so the line is explicitly made empty.
        m_text = std::string();
        m_length = 0;
        m_last_change = {0, old_length, 0};
        ++m_revision;
        m_caret = m_anchor = {0, 0};
        m_merge_open = kind != Kind::Other;
        return;
    }
    // A view into the line, so the record has to copy it before apply overwrites those bytes.
    const std::string_view gone = std::string_view(m_text).substr(from.byte, to.byte - from.byte);
    Undo* u = m_merge_open && m_undo && m_undo->kind == kind ? &*m_undo : nullptr;
    try {
        // Typing joins only right behind what the record put in: with pos 4 and 3 inserted, the
        // next text must go in at 7 with nothing selected.
        if (u && kind == Kind::Typing && from.cp == to.cp && from.cp == u->pos + u->inserted) {
            u->inserted += code_points(with);
        } else if (u && kind == Kind::Backspace && to.cp == u->pos) {
            // Backspace runs leftward, so removed text goes in front. Two of them at the end of
            // "abcd" record "d" at 3, then "cd" at 2.
            u->removed.insert(0, gone);
            u->pos = from.cp;
        } else if (u && kind == Kind::Delete && from.cp == u->pos) {
            // Forward deletion stays at one position, so removed text goes behind: two at position
            // 2 of "abcd" record "c", then "cd".
            u->removed += gone;
        } else {
            m_undo.reset();  // the old record's text goes before the new one is copied
            m_undo = Undo{from.cp, std::string(gone), code_points(with), kind};
        }
    } catch (const std::bad_alloc&) {
        // No room for the copy that undo would bring back: a deletion still happens,
        // without an undo (a deletion needs no memory of its own); an insertion, which
        // needs room for its text anyway, fails as it would have.
        m_undo.reset();
        if (!with.empty()) throw;
    }
    apply(from, to, with);
    // With no record left there is nothing for the next change to extend.
    m_merge_open = kind != Kind::Other && m_undo.has_value();
}

bool LineEditor::insert(std::string_view utf8, Source source) {
    // Declared out here because utf8 may become a view of it and must stay usable until replace is
    // done.
    std::string valid;
    if (!is_valid_utf8(utf8)) {
        valid = cleaned(utf8);
        utf8 = valid;
    }
    const Place from = selection_from(), to = selection_to();
    if (m_max_length > 0) {
        const std::size_t kept = m_length - (to.cp - from.cp);
        // The selection's room counts as free: limit 10, length 9 and 2 selected keep 7 and leave
        // 3. A text already over the limit gives 0 instead of wrapping round below zero.
        const std::size_t room = m_max_length > kept ? m_max_length - kept : 0;
        std::size_t end = 0;
        // Steps by whole characters, so the cut can't split one.
        for (std::size_t n = 0; n < room && end < utf8.size(); ++n) end += utf8_lead_length(utf8[end]);
        utf8 = utf8.substr(0, end);
    }
    // When nothing fits or nothing came in, the selected text stays too.
    if (utf8.empty()) return false;
    replace(from, to, utf8, source == Source::Typing ? Kind::Typing : Kind::Other);
    return true;
}

bool LineEditor::insert(std::string&& utf8, Source source) {
    const Place from = selection_from(), to = selection_to();
    // An empty line also passes this test, as both places are then at byte 0.
    if (from.byte != 0 || to.byte != m_text.size()) return insert(std::string_view(utf8), source);
    // The whole line is replaced: the new text becomes the line, the old one the undo record's.
    std::string text = cleaned(std::move(utf8));
    if (m_max_length > 0) {
        // The whole line goes, so the full limit is available with no kept text to subtract.
        std::size_t end = 0;
        for (std::size_t n = 0; n < m_max_length && end < text.size(); ++n) end += utf8_lead_length(text[end]);
        if (end < text.size()) return insert(std::string_view(text).substr(0, end), source);
    }
    if (text.empty()) return false;
    const Kind kind = source == Source::Typing ? Kind::Typing : Kind::Other;
    if (kind == Kind::Typing || (m_merge_open && m_undo && m_undo->kind == kind))
        return insert(std::string_view(text), source);  // may extend the last change: the general way
    const std::size_t old_length = m_length;
    // Counted before the string is moved away, as is the old length above; the old line must
    // likewise reach the record before m_text is overwritten.
    const std::size_t length = code_points(text);
    m_undo.reset();
    m_undo = Undo{0, std::move(m_text), length, kind};
    m_text = std::move(text);
    m_length = length;
    m_last_change = {0, old_length, length};
    ++m_revision;
    m_caret = m_anchor = {m_length, m_text.size()};
    m_merge_open = false;
    return true;
}

bool LineEditor::erase(Place from, Place to, Kind kind) {
    // An empty range leaves the undo record and its open run untouched, so Backspace at the start
    // doesn't cost the last undo.
    if (from.cp == to.cp) return false;
    replace(from, to, {}, kind);
    return true;
}

bool LineEditor::delete_selection() { return erase(selection_from(), selection_to(), Kind::Other); }

bool LineEditor::backspace(bool by_word) {
    if (has_selection()) return delete_selection();
    // Deleting by word uses Kind::Other, so each such deletion gets a record of its own and single
    // Backspaces don't join it.
    if (by_word) return erase(word_left_of(m_caret), m_caret, Kind::Other);
    return erase(prev(m_caret), m_caret, Kind::Backspace);
}

bool LineEditor::delete_forward(bool by_word) {
    if (has_selection()) return delete_selection();
    if (by_word) return erase(m_caret, word_right_of(m_caret), Kind::Other);
    return erase(m_caret, next(m_caret), Kind::Delete);
}

// The text the last change removed comes back in place of what it put in, and is
// selected; the record now holds the opposite change, so undoing again redoes.
bool LineEditor::undo() {
    if (!m_undo) return false;
    Undo& u = *m_undo;
    const Place from = place(u.pos);
    // The record's range still fits the text, because any later change would have replaced or
    // extended the record.
    const Place to = place(u.pos + u.inserted);
    if (from.byte == 0 && to.byte == m_text.size()) {
        // The whole line and the record trade places: nothing is copied either way.
        const std::size_t old_length = m_length;
        std::string taken = std::move(m_text);
        m_text = std::move(u.removed);
        m_length = code_points(m_text);
        m_last_change = {0, old_length, m_length};
        ++m_revision;
        m_caret = {m_length, m_text.size()};
        u.removed = std::move(taken);
    } else {
        // If "hi" in "say hi" was replaced by "hello", the record holds pos 4, "hi" and 5
        // inserted. This takes out "hello", puts "hi" back and leaves the record with "hello" and
        // 2 inserted, ready to redo.
        std::string taken = m_text.substr(from.byte, to.byte - from.byte);
        const std::string back = std::move(u.removed);
        apply(from, to, back);
        u.removed = std::move(taken);
    }
    // Both branches have set m_last_change by now, so this is the length of the text just brought
    // back.
    u.inserted = m_last_change.inserted;
    u.kind = Kind::Other;
    // The caret is already behind the restored text; moving the anchor to its start selects it.
    // The place is still valid because nothing before it changed.
    m_anchor = from;
    m_merge_open = false;
    return true;
}

}  // namespace vesk
