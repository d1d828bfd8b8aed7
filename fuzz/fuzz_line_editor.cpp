// The line editor under random edit scripts: each input is a sequence of operations
// (set, type, paste, delete, undo, caret moves and selections, a new MaxLength) with
// their arguments taken from the bytes that follow. After every operation the text
// is valid UTF-8, its length is what the editor says, the caret and the anchor lie
// inside it, a typed or pasted insertion never takes the text past MaxLength, and an
// undo gives back the text as it was before the change it undoes (or before the run
// of typing or deleting it was merged into); undoing again redoes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/line_editor.h"

namespace {

// A strict decoder of its own, so that the editor's checks are not checked by themselves:
// no overlong forms, no surrogates, nothing past U+10FFFF. Counts code points, or
// returns nothing for invalid UTF-8.
std::optional<std::size_t> strict_code_points(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return std::nullopt;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        i += len;
    }
    return n;
}

// Reads the script; past its end every read gives 0.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_pos >= m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Up to 15 raw bytes, so that broken sequences, controls and line breaks come in too.
    std::string_view chunk() {
        std::size_t n = byte() % 16;
        if (n > m_size - m_pos) n = m_size - m_pos;
        std::string_view s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

void check_state(const vesk::LineEditor& e) {
    const std::optional<std::size_t> n = strict_code_points(e.text());
    if (!n || *n != e.length()) std::abort();
    if (e.caret() > e.length() || e.anchor() > e.length()) std::abort();
    const std::size_t from = e.byte_offset(e.selection_start()), to = e.byte_offset(e.selection_end());
    if (from > to || to > e.text().size()) std::abort();
    if (e.selected_text() != std::string_view(e.text()).substr(from, to - from)) std::abort();
}

// An insertion that comes within the limit stays within it; one that started above it
// (a longer text was set before the limit) never grows the text.
void check_max_length(const vesk::LineEditor& e, std::size_t length_before) {
    if (e.max_length() > 0 && e.length() > e.max_length() && e.length() > length_before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    vesk::LineEditor editor;
    // What the next undo should give back, when the editor has something to undo.
    std::optional<std::string> undo_gives;
    for (int steps = 0; !script.done() && steps < 256; ++steps) {
        const std::string before = editor.text();
        const std::size_t length_before = editor.length();
        const std::uint64_t revision_before = editor.revision();
        const std::uint8_t op = script.byte() % 14;
        bool edit = false;
        switch (op) {
        case 0: editor.set_text(script.chunk()); break;
        case 1: editor.set_max_length(script.byte() % 8); break;
        case 2: edit = true; editor.type(script.chunk()); check_max_length(editor, length_before); break;
        case 3: edit = true; editor.paste(script.chunk()); check_max_length(editor, length_before); break;
        case 4:
            edit = true;
            editor.insert(script.chunk(), vesk::LineEditor::Source::Paste);
            check_max_length(editor, length_before);
            break;
        case 5: edit = true; editor.backspace(script.byte() & 1); break;
        case 6: edit = true; editor.delete_forward(script.byte() & 1); break;
        case 7: edit = true; editor.delete_selection(); break;
        case 8: {
            const bool could = editor.can_undo();
            if (editor.undo() != could) std::abort();
            if (could) {
                if (!undo_gives || editor.text() != *undo_gives) std::abort();
                undo_gives = before;  // the next undo redoes
            }
            break;
        }
        case 9: editor.set_caret(script.byte() % 24, script.byte() & 1); break;
        case 10: {
            const std::size_t anchor = script.byte() % 24;
            editor.select(anchor, script.byte() % 24);
            break;
        }
        case 11: editor.select_all(); break;
        case 12: editor.move(static_cast<vesk::CaretMove>(script.byte() % 6), script.byte() & 1); break;
        case 13: editor.select_word_at(script.byte() % 24); break;
        }
        check_state(editor);
        if (op == 0) {
            if (editor.can_undo()) std::abort();  // a new text forgets the undo
            undo_gives.reset();
        }
        if (edit && editor.revision() != revision_before) {
            // The change (which may leave the text as it was: "a" pasted over "a") either began a new undo record (undo gives back the text before
            // it) or extended the last one (undo gives back what that one would have).
            vesk::LineEditor trial = editor;
            if (!trial.undo()) std::abort();
            check_state(trial);
            if (trial.text() == before) undo_gives = before;
            else if (!undo_gives || trial.text() != *undo_gives) std::abort();
            if (!trial.undo() || trial.text() != editor.text()) std::abort();  // and redoes
        }
    }
    return 0;
}
