// The line-editing engine: tables of edits and moves against the text, the caret
// and the anchor they leave; undo and redo; MaxLength; what typing and pasting let in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/line_editor.h"

namespace vesk {
namespace {

using Step = std::function<void(LineEditor&)>;

// Each code point typed on its own, as keys arrive.
Step type_each(std::string s) {
    // The string is captured by value because the step runs long after this call has returned: the
    // steps sit in kCases until the Edits test plays them. The other step makers that take
    // arguments copy them for the same reason.
    return [s](LineEditor& e) {
        for (std::size_t i = 0; i < s.size();) {
            // A byte of the form 10xxxxxx continues a code point, so the four bytes of "аб" go in
            // as two calls of two bytes each. Starting the count at 1 keeps the loop moving even
            // on a stray continuation byte.
            std::size_t n = 1;
            while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
            // The loop goes on after a character the editor refuses. With a limit of 4, "123456"
            // still offers "5" and "6", and the row then shows that neither got in.
            e.type(s.substr(i, n));
            i += n;
        }
    };
}
// The result of paste is dropped here, so a row judges a refused paste only by the text and
// selection it leaves.
Step paste(std::string s) { return [s](LineEditor& e) { e.paste(s); }; }
Step move(CaretMove m, bool extend = false) { return [=](LineEditor& e) { e.move(m, extend); }; }
Step caret_to(std::size_t p) { return [=](LineEditor& e) { e.set_caret(p); }; }
// The anchor comes first and the caret second, so select(3, 1) is a backward selection of the same
// characters as select(1, 3).
Step select(std::size_t a, std::size_t c) { return [=](LineEditor& e) { e.select(a, c); }; }
Step word_at(std::size_t p) { return [=](LineEditor& e) { e.select_word_at(p); }; }
Step backspace(bool word = false) { return [=](LineEditor& e) { e.backspace(word); }; }
Step del(bool word = false) { return [=](LineEditor& e) { e.delete_forward(word); }; }
Step undo() { return [](LineEditor& e) { e.undo(); }; }
Step limit(std::size_t n) { return [=](LineEditor& e) { e.set_max_length(n); }; }
// Repeats one step on the same editor, so a run of equal keys is one entry in a row. It nests with
// the other makers, as in times(3, backspace()).
Step times(int n, Step s) {
    return [=](LineEditor& e) {
        for (int i = 0; i < n; ++i) s(e);
    };
}

// One row: the starting text, the steps played in order, and the state they must leave. Anchor and
// caret count code points, not bytes, and equal values mean that nothing is selected. The expected
// text is a C string, so it cannot hold a NUL.
struct EditCase {
    const char* name;
    const char* start;
    std::vector<Step> steps;
    const char* text;
    std::size_t anchor;
    std::size_t caret;
};

using M = CaretMove;

// "Привет  мир дом": words start at 0, 8 and 12; 15 code points.
const char* const kRu = "Привет  мир дом";

// A row without caret_to or select starts with the caret at 0. Undo has one level and a second
// undo redoes: typing "abc" and undoing twice gives "abc" again, now selected from 0 to 3. The
// limit counts what remains after the selection is removed: in "1234" with 1 to 3 selected, two
// characters stay, so "xyz" is cut to "xy" and the line reads "1xy4".
const EditCase kCases[] = {
    {"typing appends", "", {type_each("abc")}, "abc", 3, 3},
    {"typing replaces the selection", "hello", {select(1, 4), type_each("X")}, "hXo", 2, 2},
    {"Left with a selection moves from the caret", "abc", {select(0, 3), move(M::Left)}, "abc", 2, 2},
    {"Right with a backward selection moves from the caret", "abc", {select(3, 1), move(M::Right)}, "abc", 2, 2},
    {"Shift+Left extends", "abc", {caret_to(3), move(M::Left, true), move(M::Left, true)}, "abc", 3, 1},
    {"Shift+Right then Shift+Left shrinks", "abc", {caret_to(0), times(2, move(M::Right, true)), move(M::Left, true)}, "abc", 0, 1},
    {"Shift+Home", "abc", {caret_to(2), move(M::Home, true)}, "abc", 2, 0},
    {"Shift+End", "abc", {caret_to(1), move(M::End, true)}, "abc", 1, 3},
    {"Left at the start stays", "abc", {move(M::Left)}, "abc", 0, 0},
    {"Right at the end stays", "ab", {caret_to(2), move(M::Right)}, "ab", 2, 2},
    {"Ctrl+Right over Cyrillic words", kRu, {move(M::WordRight)}, kRu, 8, 8},
    {"Ctrl+Right twice", kRu, {times(2, move(M::WordRight))}, kRu, 12, 12},
    {"Ctrl+Right to the end", kRu, {times(4, move(M::WordRight))}, kRu, 15, 15},
    {"Ctrl+Left from the end", kRu, {caret_to(15), move(M::WordLeft)}, kRu, 12, 12},
    {"Ctrl+Left from inside the spaces", kRu, {caret_to(7), move(M::WordLeft)}, kRu, 0, 0},
    {"Ctrl+Left from inside a word", kRu, {caret_to(10), move(M::WordLeft)}, kRu, 8, 8},
    {"Ctrl+Shift+Right selects a word and its spaces", kRu, {move(M::WordRight, true)}, kRu, 0, 8},
    {"Ctrl+Shift+Left from the end", kRu, {caret_to(15), times(2, move(M::WordLeft, true))}, kRu, 15, 8},
    {"Backspace at the start", "abc", {backspace()}, "abc", 0, 0},
    {"Delete at the end", "abc", {caret_to(3), del()}, "abc", 3, 3},
    {"Backspace a Cyrillic letter", "абв", {caret_to(3), backspace()}, "аб", 2, 2},
    {"Delete a Cyrillic letter", "абв", {del()}, "бв", 0, 0},
    {"Backspace deletes the selection", "абвгд", {select(4, 1), backspace()}, "ад", 1, 1},
    {"Delete deletes the selection", "абвгд", {select(1, 4), del()}, "ад", 1, 1},
    {"Ctrl+Backspace at the end", "один два три", {caret_to(12), backspace(true)}, "один два ", 9, 9},
    {"Ctrl+Backspace twice", "один два три", {caret_to(12), backspace(true), backspace(true)}, "один ", 5, 5},
    {"Ctrl+Backspace inside a word", "один два", {caret_to(7), backspace(true)}, "один а", 5, 5},
    {"Ctrl+Backspace at the start", "один", {backspace(true)}, "один", 0, 0},
    {"Ctrl+Delete at the start", "один два три", {del(true)}, "два три", 0, 0},
    {"Ctrl+Delete at the end", "один", {caret_to(4), del(true)}, "один", 4, 4},
    {"double-click a word takes its spaces", "abc  def", {word_at(1)}, "abc  def", 0, 5},
    {"double-click the spaces takes the word before", "abc  def", {word_at(3)}, "abc  def", 0, 5},
    {"double-click the last word", "abc  def", {word_at(6)}, "abc  def", 5, 8},
    {"double-click past the end", "abc  def", {word_at(8)}, "abc  def", 5, 8},
    {"double-click a Cyrillic word", kRu, {word_at(9)}, kRu, 8, 12},
    {"undo a run of typing", "", {type_each("abc"), undo()}, "", 0, 0},
    {"undo twice redoes and selects", "", {type_each("abc"), undo(), undo()}, "abc", 0, 3},
    {"a move ends the run of typing", "", {type_each("ab"), move(M::Left), type_each("XY"), undo()}, "ab", 1, 1},
    {"undo typing over a selection", "hello", {select(1, 4), type_each("XY"), undo()}, "hello", 1, 4},
    {"undo a deleted selection selects it", "hello", {select(1, 4), del(), undo()}, "hello", 1, 4},
    {"undo a run of Backspace", "abcd", {caret_to(4), times(3, backspace()), undo()}, "abcd", 1, 4},
    {"undo a run of Delete", "abcd", {times(3, del()), undo()}, "abcd", 0, 3},
    {"undo Ctrl+Backspace", "один два", {caret_to(8), backspace(true), undo()}, "один два", 5, 8},
    {"undo a paste, then redo it", "hello", {select(0, 5), paste("bye"), undo(), undo()}, "bye", 0, 3},
    {"undo with nothing done", "abc", {undo()}, "abc", 0, 0},
    {"undo a paste into an empty line, then redo", "", {paste("abc"), undo(), undo()}, "abc", 0, 3},
    {"undo typing after a whole-line paste", "hello", {select(0, 5), paste("bye"), type_each("!"), undo()}, "bye", 3, 3},
    {"undo a cleaned paste over all, then redo", "x", {select(0, 1), paste("a\xFF" "b"), undo(), undo()}, "a\xEF\xBF\xBD" "b", 0, 3},
    {"MaxLength 4: typing stops at four", "", {limit(4), type_each("123456")}, "1234", 4, 4},
    {"MaxLength 4: typing Cyrillic", "", {limit(4), type_each("абвгде")}, "абвг", 4, 4},
    {"MaxLength 4: a paste is cut", "", {limit(4), paste("абвгде")}, "абвг", 4, 4},
    {"MaxLength 4: a paste into the middle", "12", {limit(4), caret_to(1), paste("xyz")}, "1xy2", 3, 3},
    {"MaxLength 4: a paste over a selection", "1234", {limit(4), select(1, 3), paste("xyz")}, "1xy4", 3, 3},
    {"MaxLength 4: a full box refuses", "1234", {limit(4), caret_to(2), type_each("x")}, "1234", 2, 2},
    {"MaxLength below the text keeps it", "123456", {limit(4), caret_to(6)}, "123456", 6, 6},
    {"invalid UTF-8 paste", "", {paste("a\xFF" "b\xC3")}, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD", 4, 4},
    {"an overlong and a surrogate", "", {paste("\xC0\xAF" "x\xED\xA0\x80")}, "\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 6, 6},
    {"a real U+FFFD stays one", "", {paste("\xEF\xBF\xBD")}, "\xEF\xBF\xBD", 1, 1},
    {"a paste stops at the first line break", "", {paste("first\r\nsecond")}, "first", 5, 5},
    {"a paste stops at LF", "<>", {caret_to(1), paste("ab\ncd")}, "<ab>", 3, 3},
    {"a paste that starts with a break", "abc", {select(0, 3), paste("\nabc")}, "abc", 0, 3},
    {"a paste stops at NUL", "", {paste(std::string("ab\0cd", 5))}, "ab", 2, 2},
    {"a paste keeps tabs", "", {paste("a\tb")}, "a\tb", 3, 3},
    {"typed control characters are dropped", "", {type_each("a\tb\x1b\x7f")}, "ab", 2, 2},
};

// Plays each row on an editor of its own, so neither undo records nor a length limit carry over
// from one row to the next.
TEST(LineEditor, Edits) {
    for (const EditCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LineEditor e(c.start);
        for (const Step& s : c.steps) s(e);
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(e.anchor(), c.anchor);
        EXPECT_EQ(e.caret(), c.caret);
        // The reported length must agree with a fresh count of the text, whatever edits, cuts and
        // replacements of bad bytes came before.
        EXPECT_EQ(e.length(), LineEditor::code_points(e.text()));
    }
}

TEST(LineEditor, SelectedTextAndByteOffsets) {
    LineEditor e("Привет, мир");
    // The end is exclusive: "мир" holds code points 8, 9 and 10 of eleven, so the selection ends
    // at 11, the length of the text.
    e.select(8, 11);
    EXPECT_EQ(e.selected_text(), "мир");
    EXPECT_FALSE(e.is_all_selected());
    e.select_all();
    EXPECT_TRUE(e.is_all_selected());
    EXPECT_EQ(e.selected_text(), "Привет, мир");
    EXPECT_EQ(e.caret(), 11u);
    EXPECT_EQ(e.byte_offset(6), 12u);   // the comma after six two-byte letters
    EXPECT_EQ(e.byte_offset(11), e.text().size());
    // An offset past the last code point is clamped to the size in bytes.
    EXPECT_EQ(e.byte_offset(99), e.text().size());
}

// Every change says where it happened, so a view can update what it measured.
TEST(LineEditor, ChangesAreDescribed) {
    LineEditor e("абвгд");
    // Later checks count from this value, so the test does not depend on the number a new editor
    // starts with.
    const auto r0 = e.revision();
    e.select(1, 3);
    EXPECT_EQ(e.revision(), r0);  // moves change nothing
    // Replacing a selection is one change, not a deletion and an insertion: at position 1 two code
    // points go and three come, which gives {1, 2, 3} and a single step of the revision.
    e.type("xyz");
    EXPECT_EQ(e.revision(), r0 + 1);
    EXPECT_EQ(e.last_change(), (TextChange{1, 2, 3}));
    e.undo();
    // Undo is a change too, with the removed and inserted counts swapped.
    EXPECT_EQ(e.last_change(), (TextChange{1, 3, 2}));
    // Nothing stands before the line break, so the paste is refused. The selection that undo
    // restored is not deleted, and the revision stays at the two changes made so far.
    EXPECT_FALSE(e.paste("\n"));
    EXPECT_EQ(e.revision(), r0 + 2);
    e.set_text("ab");
    // Setting the text reports the whole line as replaced, five code points by two. It also drops
    // the undo record and puts the caret at the start.
    EXPECT_EQ(e.last_change(), (TextChange{0, 5, 2}));
    EXPECT_FALSE(e.can_undo());
    EXPECT_EQ(e.caret(), 0u);
}

TEST(LineEditor, SetTextCleansIt) {
    // A continuation byte with no lead byte becomes U+FFFD, which is three bytes but one code
    // point, so the length stays 3.
    LineEditor e("a\x80z");
    EXPECT_EQ(e.text(), "a\xEF\xBF\xBDz");
    EXPECT_EQ(e.length(), 3u);
}

// A large text: moves and small edits near the caret, undo of the whole paste.
TEST(LineEditor, LargeText) {
    std::string big;
    // Each round adds six code points, five letters and a space, which makes 1200000 in all.
    for (int i = 0; i < 200000; ++i) big += "слово ";
    LineEditor e;
    ASSERT_TRUE(e.paste(big));
    EXPECT_EQ(e.length(), 1200000u);
    e.type("!");
    EXPECT_EQ(e.text().substr(e.text().size() - 2), " !");
    // The "!" after the last space counts as a word of its own, so the first move stops just
    // before it and the second goes back over "слово ".
    e.move(CaretMove::WordLeft, false);
    EXPECT_EQ(e.caret(), 1200000u);
    e.move(CaretMove::WordLeft, false);
    EXPECT_EQ(e.caret(), 1200000u - 6);
    e.undo();  // the typed "!": moves end a run of typing but keep it to undo
    EXPECT_EQ(e.length(), 1200000u);
    // The second undo brings the "!" back instead of going on to the paste, hence 1200001.
    e.undo();
    EXPECT_EQ(e.length(), 1200001u);
}

// A long paste is held once: the undo record keeps the text it replaced, not a copy
// of what the line holds; emptying the line gives the room back once undo has let go.
TEST(LineEditor, LongPasteIsHeldOnce) {
    std::string big;
    for (int i = 0; i < 100000; ++i) big += "слово ";
    big.shrink_to_fit();  // as a paste arrives: in room of its announced size
    // Read before the insertion, since the string is moved from there. Each round is eleven bytes,
    // so this is 1100000.
    const std::size_t size = big.size();
    LineEditor e("old");
    e.select_all();
    ASSERT_TRUE(e.insert(std::move(big), LineEditor::Source::Paste));
    EXPECT_EQ(e.text().size(), size);
    // A second copy would bring the total to twice the size. The limit of one and a half leaves
    // room for bookkeeping and some spare capacity, but not for that copy.
    EXPECT_LT(e.held_bytes(), size + size / 2);
    e.type("!");
    EXPECT_LT(e.held_bytes(), size + size / 2);
    e.undo();
    e.select_all();
    e.delete_selection();  // the removed text stays for undo
    e.type("x");
    // By now the undo record holds the removed "x", not the long text, so the memory held must
    // fall below 64 KiB.
    e.backspace();
    EXPECT_TRUE(e.is_empty());
    EXPECT_LT(e.held_bytes(), 64u * 1024);
    e.undo();  // the Backspace only: the long text went with the record that held it
    EXPECT_EQ(e.text(), "x");
}

// Deleting the whole line needs no memory of its own: the text moves into the undo
// record as it is (the same bytes come back on undo), so a long text can be deleted
// when there is no room for a copy of it.
TEST(LineEditor, DeletingEverythingMovesTheTextIntoUndo) {
    // One-byte characters make the size in bytes equal to the count of code points, so big.size()
    // can stand for both below.
    std::string big(3u << 20, 'q');
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and the braced list could not be looped over.
    for (auto erase : {+[](LineEditor& e) { e.backspace(); }, +[](LineEditor& e) { e.delete_forward(); },
                       +[](LineEditor& e) { e.delete_selection(); }}) {
        LineEditor e(big);
        e.select_all();
        // Kept only to compare addresses after the undo, never read through. Equal addresses show
        // that the buffer itself was moved there and back; equal text alone would not.
        const char* bytes = e.text().data();
        const std::size_t held = e.held_bytes();
        erase(e);
        EXPECT_TRUE(e.is_empty());
        EXPECT_EQ(e.caret(), 0u);
        EXPECT_EQ(e.last_change(), (TextChange{0, big.size(), 0}));
        // A copy would add 3 MiB, so a slack of 64 bytes is enough to tell a move from a copy.
        EXPECT_LE(e.held_bytes(), held + 64);
        ASSERT_TRUE(e.undo());
        EXPECT_EQ(e.text().data(), bytes);
        EXPECT_EQ(e.text().size(), big.size());
        EXPECT_TRUE(e.is_all_selected());
        ASSERT_TRUE(e.undo());  // and redone
        EXPECT_TRUE(e.is_empty());
    }
}

}  // namespace
}  // namespace vesk
