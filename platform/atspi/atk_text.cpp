// AtkText and AtkEditableText over a node's text. Offsets are in characters; every
// offset and range a client passes is clamped to the text first (a client may pass
// any int: -1 for "the end", INT_MAX, a start past the end), and every coordinate is
// computed in 64 bits, so no call costs more than the text's length or overflows.
#include <climits>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "platform/atspi/atk_node.h"

namespace vesk::atspi {

namespace {

// A snapshot of one node's text, taken afresh for each call and dropped at its end, so offsets
// worked out from it hold only for that call. The same text is kept twice: chars can be indexed by
// character offset, and utf8 is what pieces for the client are cut from. A null tree goes with
// empty text, so length() is then 0.
struct TextOf {
    AccessTree* tree = nullptr;
    AccessNode node;
    std::u32string chars;  // the text as characters
    std::string utf8;
    int length() const { return static_cast<int>(chars.size()); }
};

// Decodes up to the first NUL, one entry per character: "né" is three bytes but two entries. Once
// the tree is withdrawn the result has a null tree, so callers test it before asking the tree for
// anything more.
TextOf text_of(gpointer p) {
    TextOf t;
    t.tree = node_tree(p, t.node);
    if (!t.tree) return t;
    t.utf8 = t.tree->text(t.node);
    for (const gchar* s = t.utf8.c_str(); *s; s = g_utf8_next_char(s)) t.chars.push_back(g_utf8_get_char(s));
    return t;
}

// Takes a long long so that the comparison comes before the narrowing; the result lies in
// 0..length, and length itself is allowed, as a caret or a range end may stand there.
int clamp_offset(long long v, int length) { return v < 0 ? 0 : v > length ? length : static_cast<int>(v); }

// Returns a new string that the client frees. An empty or reversed range gives "" and not null.
// The clamping comes first because g_utf8_substring counts characters from the start and must not
// be sent past the end.
gchar* substring(const TextOf& t, int start, int end) {
    start = clamp_offset(start, t.length());
    end = clamp_offset(end, t.length());
    if (start >= end) return g_strdup("");
    return g_utf8_substring(t.utf8.c_str(), start, end);
}

// Boundaries: the offsets that start a piece of text of a kind (0 and the length
// always among them), ascending.
bool is_word_char(char32_t c) { return g_unichar_isalnum(c) || c == '_'; }
bool ends_sentence(char32_t c) { return c == '.' || c == '!' || c == '?'; }

// Example with "Hi. Yes", 7 characters: word starts give {0, 4, 7}, word ends {0, 2, 7}, sentence
// starts {0, 4, 7}. Each neighbouring pair is one piece, so the pieces cover the text without
// gaps. Empty text gives just {0}.
std::vector<int> boundaries(const TextOf& t, AtkTextBoundary kind) {
    const int n = t.length();
    std::vector<int> b{0};
    auto word = [&](int i) { return i >= 0 && i < n && is_word_char(t.chars[static_cast<std::size_t>(i)]); };
    // Both ends of the text are added outside the loop, so it runs over 1..n-1; this keeps
    // duplicates out and makes i - 1 a valid index.
    for (int i = 1; i < n; ++i) {
        bool at = false;
        switch (kind) {
        case ATK_TEXT_BOUNDARY_CHAR: at = true; break;
        case ATK_TEXT_BOUNDARY_WORD_START: at = word(i) && !word(i - 1); break;
        case ATK_TEXT_BOUNDARY_WORD_END: at = word(i - 1) && !word(i); break;
        case ATK_TEXT_BOUNDARY_SENTENCE_START:
            // After the spaces that follow the end of a sentence.
            at = !g_unichar_isspace(t.chars[static_cast<std::size_t>(i)]) && g_unichar_isspace(t.chars[static_cast<std::size_t>(i - 1)]);
            // Walks back over the spaces to the character before them, which must end a sentence;
            // "3.5" has no space after its dot and is not split. Spaces that open the text take k
            // to -1, which gives no boundary. The walk happens only at the first character after a
            // run of spaces, so the whole scan stays linear.
            if (at) {
                int k = i - 1;
                while (k >= 0 && g_unichar_isspace(t.chars[static_cast<std::size_t>(k)])) --k;
                at = k >= 0 && ends_sentence(t.chars[static_cast<std::size_t>(k)]);
            }
            break;
        case ATK_TEXT_BOUNDARY_SENTENCE_END:
            // A run of marks counts as one end: "Wait... no" gets its boundary at 7, after the
            // third dot. No space is needed here, so "3.5" does have a boundary at 2.
            at = ends_sentence(t.chars[static_cast<std::size_t>(i - 1)]) && !ends_sentence(t.chars[static_cast<std::size_t>(i)]);
            break;
        default: break;  // a line: an edit box holds one
        }
        if (at) b.push_back(i);
    }
    // Without the test, empty text would list 0 twice.
    if (n > 0) b.push_back(n);
    return b;
}

// The piece of the kind that holds offset: [start, end). At the end of the text, the
// last piece (a caret after the last word reads that word).
void piece_at(const std::vector<int>& b, int offset, int n, int& start, int& end) {
    if (n == 0) {
        start = end = 0;
        return;
    }
    // Only a piece's start belongs to it, so the offset n is in none; it is moved to the last
    // character.
    if (offset >= n) offset = n - 1;
    start = 0;
    end = n;
    // With b = {0, 4, 7}, offset 3 gives 0..4 and offset 4 gives 4..7. Writing k + 1 < size avoids
    // an unsigned wrap on a short list.
    for (std::size_t k = 0; k + 1 < b.size(); ++k)
        if (b[k] <= offset && offset < b[k + 1]) {
            start = b[k];
            end = b[k + 1];
            return;
        }
}

// Which piece is wanted, relative to the one holding the offset: the one that ends where it
// starts, itself, or the one that starts where it ends.
enum class Where { Before, At, After };

// Finds the piece at the offset, then steps to a neighbour if asked. In "Hi. Yes" with word starts
// and offset 5, At gives "Yes" (4..7), Before gives "Hi. " (0..4) and After gives "" (7..7). The
// offsets reported are those of the returned string.
gchar* text_by_boundary(AtkText* a, gint offset, AtkTextBoundary kind, Where where, gint* start_out, gint* end_out) {
    const TextOf t = text_of(a);
    const int n = t.length();
    const int o = clamp_offset(offset, n);
    const std::vector<int> b = boundaries(t, kind);
    int start = 0, end = 0;
    piece_at(b, o, n, start, end);
    if (where == Where::Before) {
        if (start == 0) end = 0;
        else piece_at(b, start - 1, n, start, end);
    } else if (where == Where::After) {
        // piece_at would move n back to the last character and return the last piece a second
        // time, so a client stepping forward would never reach an end.
        if (end >= n) start = end = n;
        else piece_at(b, end, n, start, end);
    }
    if (start_out) *start_out = start;
    if (end_out) *end_out = end;
    return substring(t, start, end);
}

// A negative end stands for the end of the text; a negative start is clamped to 0.
gchar* get_text(AtkText* a, gint start, gint end) {
    const TextOf t = text_of(a);
    return substring(t, start, end < 0 ? t.length() : end);
}

gchar* get_text_at_offset(AtkText* a, gint offset, AtkTextBoundary kind, gint* start, gint* end) {
    return text_by_boundary(a, offset, kind, Where::At, start, end);
}
gchar* get_text_before_offset(AtkText* a, gint offset, AtkTextBoundary kind, gint* start, gint* end) {
    return text_by_boundary(a, offset, kind, Where::Before, start, end);
}
gchar* get_text_after_offset(AtkText* a, gint offset, AtkTextBoundary kind, gint* start, gint* end) {
    return text_by_boundary(a, offset, kind, Where::After, start, end);
}

gchar* get_string_at_offset(AtkText* a, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
    // Words and sentences use the start boundaries, so a piece keeps the spaces that follow it and
    // successive pieces join up without gaps.
    AtkTextBoundary kind = ATK_TEXT_BOUNDARY_LINE_START;
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR: kind = ATK_TEXT_BOUNDARY_CHAR; break;
    case ATK_TEXT_GRANULARITY_WORD: kind = ATK_TEXT_BOUNDARY_WORD_START; break;
    case ATK_TEXT_GRANULARITY_SENTENCE: kind = ATK_TEXT_BOUNDARY_SENTENCE_START; break;
    default: break;  // a line and a paragraph: the whole single line
    }
    return text_by_boundary(a, offset, kind, Where::At, start, end);
}

gint get_character_count(AtkText* a) { return text_of(a).length(); }

gunichar get_character_at_offset(AtkText* a, gint offset) {
    const TextOf t = text_of(a);
    // Out of range gives 0 instead of being clamped, since the nearest character would be a wrong
    // answer; the length itself is already out of range.
    return offset >= 0 && offset < t.length() ? t.chars[static_cast<std::size_t>(offset)] : 0;
}

gint get_caret_offset(AtkText* a) {
    AccessNode n;
    AccessTree* t = node_tree(a, n);
    // -1 tells a withdrawn tree from a caret at 0.
    return t ? t->caret(n) : -1;
}

gboolean set_caret_offset(AtkText* a, gint offset) {
    const TextOf t = text_of(a);
    return t.tree && t.tree->set_caret(t.node, clamp_offset(offset, t.length()));
}

// Selections: an edit box has at most one.
gint get_n_selections(AtkText* a) {
    AccessNode n;
    AccessTree* t = node_tree(a, n);
    int s = 0, e = 0;
    return t && t->selection(n, s, e) ? 1 : 0;
}

gchar* get_selection(AtkText* a, gint index, gint* start, gint* end) {
    const TextOf t = text_of(a);
    int s = 0, e = 0;
    // Only index 0 can exist. The outputs are set on this path too, so a client never reads them
    // uninitialised.
    if (!t.tree || index != 0 || !t.tree->selection(t.node, s, e)) {
        if (start) *start = 0;
        if (end) *end = 0;
        return nullptr;
    }
    if (start) *start = s;
    if (end) *end = e;
    return substring(t, s, e);
}

gboolean set_selection(AtkText* a, gint index, gint start, gint end) {
    const TextOf t = text_of(a);
    if (!t.tree || index != 0) return FALSE;
    const int n = t.length();
    // A negative end means the end of the text. The two offsets are clamped but not put in order,
    // so a reversed range reaches the tree reversed.
    return t.tree->set_selection(t.node, clamp_offset(start, n), clamp_offset(end < 0 ? n : end, n));
}

gboolean add_selection(AtkText* a, gint start, gint end) {
    // One selection only: a second is refused while one is there.
    if (get_n_selections(a) > 0) return FALSE;
    return set_selection(a, 0, start, end);
}

gboolean remove_selection(AtkText* a, gint index) {
    AccessNode n;
    AccessTree* t = node_tree(a, n);
    int s = 0, e = 0;
    if (!t || index != 0 || !t->selection(n, s, e)) return FALSE;
    // The selection is removed by setting the caret where it already stands; this relies on the
    // tree dropping the selection when the caret is set.
    return t->set_caret(n, t->caret(n));
}

// Geometry.

void put_rect(Rect r, Point origin, gint* x, gint* y, gint* w, gint* h) {
    // An empty rectangle is reported as position -1, -1 with its size unchanged, so that it is not
    // taken for a cell at the origin.
    if (x) *x = r.width > 0 || r.height > 0 ? r.x - origin.x : -1;
    if (y) *y = r.width > 0 || r.height > 0 ? r.y - origin.y : -1;
    if (w) *w = r.width;
    if (h) *h = r.height;
}

void get_character_extents(AtkText* a, gint offset, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    AccessNode n;
    AccessTree* t = node_tree(a, n);
    const Rect r = t ? t->character_extents(n, offset) : Rect{};
    // The origin is looked up only for a cell with a size; put_rect does not use it otherwise.
    put_rect(r, t && r.width + r.height > 0 ? coords_origin(*t, n, coords) : Point{}, x, y, w, h);
}

void get_range_extents(AtkText* a, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect) {
    // Zeroed before any other test, so each early return below leaves the client an empty
    // rectangle.
    if (!rect) return;
    *rect = {0, 0, 0, 0};
    const TextOf t = text_of(a);
    if (!t.tree) return;
    const int n = t.length();
    int s = clamp_offset(start, n), e = clamp_offset(end < 0 ? n : end, n);
    if (s > e) std::swap(s, e);
    // This also covers empty text, where e - 1 below would be -1.
    if (s == e) return;
    // One line: from the first character's cell to the last one's.
    const Rect first = t.tree->character_extents(t.node, s), last = t.tree->character_extents(t.node, e - 1);
    if (first.width + first.height <= 0) return;
    const Point o = coords_origin(*t.tree, t.node, coords);
    rect->x = first.x - o.x;
    rect->y = first.y - o.y;
    // From the first cell's left edge to the last one's right edge: cells 8 wide at 30, 38 and 46
    // give 46 + 8 - 30 = 24.
    rect->width = last.x + last.width - first.x;
    rect->height = first.height;
}

gint get_offset_at_point(AtkText* a, gint x, gint y, AtkCoordType coords) {
    const TextOf t = text_of(a);
    if (!t.tree || t.length() == 0) return -1;
    const Point o = coords_origin(*t.tree, t.node, coords);
    // The reverse of the extents calls: the origin is added to bring the client's point to the
    // screen, where the cells are measured. Widening comes before the addition, so an extreme x or
    // y cannot overflow.
    const long long px = static_cast<long long>(x) + o.x, py = static_cast<long long>(y) + o.y;
    const Rect first = t.tree->character_extents(t.node, 0);
    if (first.height <= 0 || py < first.y || py >= static_cast<long long>(first.y) + first.height) return -1;
    // The cells go left to right: the first whose right edge is past the point.
    int lo = 0, hi = t.length() - 1;
    const Rect last = t.tree->character_extents(t.node, hi);
    // With points outside the line turned away here, the search below is sure to have an answer
    // between lo and hi.
    if (px < first.x || px >= static_cast<long long>(last.x) + last.width) return -1;
    // Halving asks the tree for few cells even in a long text. Cells 10 wide from 0 and px = 25 in
    // four characters: mid 1 ends at 20, so lo = 2; mid 2 ends at 30, so hi = 2, the answer.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const Rect r = t.tree->character_extents(t.node, mid);
        if (px < static_cast<long long>(r.x) + r.width) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

// Attributes: the box's text is one run in one style.

AtkAttributeSet* add_attribute(AtkAttributeSet* set, AtkTextAttribute which, const std::string& value) {
    // The set passes to the client, which frees it with ATK's own call; hence GLib allocation for
    // the item and for both strings.
    AtkAttribute* at = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    at->name = g_strdup(atk_text_attribute_get_name(which));
    at->value = g_strdup(value.c_str());
    return g_slist_prepend(set, at);
}

// Red, green and blue as decimals, the form ATK uses for colours: 0xff8000 becomes "255,128,0".
// Bits above the low 24 are ignored.
std::string rgb(std::uint32_t v) {
    return std::to_string((v >> 16) & 0xff) + "," + std::to_string((v >> 8) & 0xff) + "," + std::to_string(v & 0xff);
}

AtkAttributeSet* style_attributes(AtkText* a) {
    AccessNode n;
    AccessTree* t = node_tree(a, n);
    AccessTextStyle s;
    // Null is also GLib's empty list, so a client sees no attributes.
    if (!t || !t->text_style(n, s)) return nullptr;
    AtkAttributeSet* set = nullptr;
    set = add_attribute(set, ATK_TEXT_ATTR_EDITABLE, s.editable ? "true" : "false");
    set = add_attribute(set, ATK_TEXT_ATTR_BG_COLOR, rgb(s.background));
    set = add_attribute(set, ATK_TEXT_ATTR_FG_COLOR, rgb(s.foreground));
    set = add_attribute(set, ATK_TEXT_ATTR_STYLE, s.italic ? "italic" : "normal");
    set = add_attribute(set, ATK_TEXT_ATTR_WEIGHT, std::to_string(s.weight));
    set = add_attribute(set, ATK_TEXT_ATTR_SIZE, std::to_string(s.size_points));
    set = add_attribute(set, ATK_TEXT_ATTR_FAMILY_NAME, s.family);
    return set;
}

AtkAttributeSet* get_run_attributes(AtkText* a, gint /*offset*/, gint* start, gint* end) {
    // The offset does not matter, as one run covers 0 to the length.
    if (start) *start = 0;
    if (end) *end = get_character_count(a);
    return style_attributes(a);
}

AtkAttributeSet* get_default_attributes(AtkText* a) { return style_attributes(a); }

// Editing, through the box's own commands.

bool edit(AtkEditableText* a, AccessTextEdit what, long long start, long long end, const std::string& text = {}) {
    const TextOf t = text_of(a);
    if (!t.tree) return false;
    const int n = t.length();
    // A negative end means the end of the text, so deleting 2..-1 of 7 characters covers 2..7. A
    // reversed range is swapped, so the tree gets s <= e.
    int s = clamp_offset(start, n), e = clamp_offset(end < 0 ? n : end, n);
    if (s > e) std::swap(s, e);
    return t.tree->edit_text(t.node, what, s, e, text);
}

void set_text_contents(AtkEditableText* a, const gchar* text) {
    edit(a, AccessTextEdit::SetContents, 0, 0, text ? text : "");
}

void insert_text(AtkEditableText* a, const gchar* text, gint length, gint* position) {
    // position is both input and output, so nothing can be inserted without it.
    if (!text || !position) return;
    // length is in bytes (-1: up to the NUL); a cut inside a character is dropped.
    std::string s = length < 0 ? std::string(text) : std::string(text, strnlen(text, static_cast<std::size_t>(length)));
    // valid_end is set to the first byte that is not valid UTF-8, or to the end, so the result of
    // the call is not needed. "aé" cut to 2 bytes keeps only "a"; whatever follows an invalid byte
    // is dropped with it.
    const gchar* valid_end = nullptr;
    g_utf8_validate(s.c_str(), static_cast<gssize>(s.size()), &valid_end);
    s.resize(static_cast<std::size_t>(valid_end - s.c_str()));
    const int before = get_character_count(ATK_TEXT(a));
    const int at = clamp_offset(*position, before);
    // Moves on by what the text really grew, not by the length of s: if 7 characters become 9
    // after an insert at 2, the position becomes 4. A refused edit leaves it as it was.
    if (edit(a, AccessTextEdit::Insert, at, at, s)) *position = at + (get_character_count(ATK_TEXT(a)) - before);
}

// These commands return nothing in ATK, so a refusal reported by edit() does not reach the client.
void copy_text(AtkEditableText* a, gint start, gint end) { edit(a, AccessTextEdit::Copy, start, end); }
void cut_text(AtkEditableText* a, gint start, gint end) { edit(a, AccessTextEdit::Cut, start, end); }
void delete_text(AtkEditableText* a, gint start, gint end) { edit(a, AccessTextEdit::Delete, start, end); }
void paste_text(AtkEditableText* a, gint position) { edit(a, AccessTextEdit::Paste, position, position); }

}  // namespace

// The functions above have internal linkage, so clients reach them only through the slots filled
// here; a new one must be added to this table to take effect.
void text_iface_init(gpointer iface, gpointer) {
    AtkTextIface* i = static_cast<AtkTextIface*>(iface);
    i->get_text = get_text;
    i->get_text_at_offset = get_text_at_offset;
    i->get_text_before_offset = get_text_before_offset;
    i->get_text_after_offset = get_text_after_offset;
    i->get_string_at_offset = get_string_at_offset;
    i->get_character_count = get_character_count;
    i->get_character_at_offset = get_character_at_offset;
    i->get_caret_offset = get_caret_offset;
    i->set_caret_offset = set_caret_offset;
    i->get_n_selections = get_n_selections;
    i->get_selection = get_selection;
    i->set_selection = set_selection;
    i->add_selection = add_selection;
    i->remove_selection = remove_selection;
    i->get_character_extents = get_character_extents;
    i->get_range_extents = get_range_extents;
    i->get_offset_at_point = get_offset_at_point;
    i->get_run_attributes = get_run_attributes;
    i->get_default_attributes = get_default_attributes;
}

// The same instance also has to implement AtkText, because insert_text casts to it to count
// characters.
void editable_text_iface_init(gpointer iface, gpointer) {
    AtkEditableTextIface* i = static_cast<AtkEditableTextIface*>(iface);
    i->set_text_contents = set_text_contents;
    i->insert_text = insert_text;
    i->copy_text = copy_text;
    i->cut_text = cut_text;
    i->delete_text = delete_text;
    i->paste_text = paste_text;
}

}  // namespace vesk::atspi
