/*
 * Reads the text form of a window description into records, and writes single values back as text
 * for messages. A hand-written recursive parser makes one pass over the text, choosing each rule
 * by the next character and keeping line and column in step as it moves. The three read functions
 * share that parser: a whole description, just the window's name and class, or a bare run of
 * settings. Parsing stops at the first error, which is stored in the parser and returned with its
 * file and place.
 */
#include "description/reader.h"

#include <algorithm>
#include <optional>

#include "base/utf8.h"

namespace vesk {
namespace {

// ASCII letters only: other alphabets may appear in strings and comments but not in names.
bool is_ident_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_ident_char(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The line feed is left out because it ends a setting. The carriage return counts as space, so
// files with either style of line ending read alike.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Bytes that end a word: white space and the punctuation of the text form.
bool ends_word(char c) {
    // The dot and the minus sign are not here, so "Font.Height" and "-11" are each read as one
    // word and checked afterwards.
    switch (c) {
        case ' ': case '\t': case '\r': case '\n': case ':': case '=': case '{': case '}':
        case '[': case ']': case '(': case ')': case ',': case '"':
            return true;
        default:
            return false;
    }
}

bool is_identifier(std::string_view w) {
    if (w.empty() || !is_ident_start(w[0])) return false;
    for (char c : w)
        if (!is_ident_char(c)) return false;
    return true;
}

// "Font.Height": identifiers joined by single dots.
bool is_dotted_identifier(std::string_view w) {
    // For "Font.Height" the first turn checks "Font", the second starts at 5 and checks "Height"
    // to the end. A leading, trailing or doubled dot leaves an empty piece, which is_identifier()
    // refuses.
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = w.find('.', start);
        if (!is_identifier(w.substr(start, dot == std::string_view::npos ? dot : dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// A piece of the text as a message quotes it: at most 32 code points, bytes that
// are not UTF-8 and control characters written as \xNN.
std::string quoted(std::string_view s) {
    std::string out = "'";
    std::size_t i = 0;
    int shown = 0;
    while (i < s.size()) {
        // Tested before anything is added, so a text of exactly 32 code points gets no dots. An
        // escaped byte counts as one.
        if (shown == 32) {
            out += "...";
            break;
        }
        const std::size_t n = utf8_sequence_length(s, i);
        const auto b = static_cast<unsigned char>(s[i]);
        // Writes one byte as two hex digits and moves on by that byte alone, so a tab comes out as
        // \x09 and reading picks up again right after a broken sequence.
        if (n == 0 || b < 0x20 || b == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
            i += 1;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
        ++shown;
    }
    return out + "'";
}

// Holds no file name; error() adds it when the error leaves the parser.
struct ParseError {
    SourcePlace place;
    std::string message;
};

// Rules that return bool store an error and return false, and callers pass that false straight up.
// Words are views into the text, so the text must stay alive while the parser runs.
class Parser {
public:
    Parser(std::string_view text, std::string file) : m_text(text), m_file(std::move(file)) {
        // Skips a byte order mark without touching the column, so the first visible character is
        // still at 1:1.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
    }

    // Accepts exactly one window; only white space and comments may follow its closing brace.
    Result<Description> description() {
        SourcePlace start;
        std::string_view word;
        if (!window_name(word, start)) return error();
        Record root;
        if (!record(std::string(word), start, 1, root)) return error();
        skip_blank();
        if (!at_end()) return fail(place(), "expected end of file after the window's closing '}', found " + found());
        return Description{m_file, std::move(root)};
    }

    // Stops at the opening brace without reading the body, so the record has no settings or
    // entries and errors further down stay unnoticed. This keeps picking a description by class
    // cheap.
    Result<Record> header() {
        SourcePlace start;
        std::string_view word;
        if (!window_name(word, start)) return error();
        // Steps over the ':' that window_name() has checked but left unread.
        advance();
        skip_space();
        const SourcePlace kind_place = place();
        const std::string_view kind = read_word();
        if (!is_identifier(kind)) return fail(kind_place, "expected the window's class after ':', found " + (kind.empty() ? found() : quoted(kind)));
        skip_space();
        if (peek() != '{') return fail(place(), "expected '{' after '" + std::string(word) + ": " + std::string(kind) + "', found " + found());
        Record r;
        r.name = std::string(word);
        r.kind = std::string(kind);
        r.place = start;
        return r;
    }

    // Reads settings that stand without a surrounding record. Empty text gives an empty list,
    // while a child entry or a brace is an error.
    Result<std::vector<Setting>> settings() {
        std::vector<Setting> out;
        while (true) {
            skip_blank();
            if (at_end()) return out;
            const SourcePlace start = place();
            const std::string_view word = read_word();
            if (word.empty()) return fail(start, "expected a setting 'Name = value', found " + found());
            skip_space();
            if (peek() != '=') return fail(place(), "expected '=' after '" + std::string(word) + "', found " + found());
            Setting s;
            if (!setting(word, start, s)) return error();
            out.push_back(std::move(s));
        }
    }

private:
    // ---- characters and places ----
    bool at_end() const { return m_pos >= m_text.size(); }
    // Gives '\0' at the end so callers can compare without a bounds check. A zero byte in the text
    // looks the same, so code that must tell them apart also asks at_end().
    char peek() const { return at_end() ? '\0' : m_text[m_pos]; }
    char peek_at(std::size_t ahead) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    SourcePlace place() const { return {m_line, m_column}; }
    // A single '/' is an ordinary character of a word; only two in a row start a comment.
    bool at_comment() const { return peek() == '/' && peek_at(1) == '/'; }

    // Moves one byte; the caller must make sure the text has not ended. Continuation bytes do not
    // raise the column, so a two-byte letter such as "Я" counts as one column.
    void advance() {
        const char c = m_text[m_pos++];
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else if (!is_utf8_continuation(c)) {
            ++m_column;
        }
    }
    // The count is in bytes, not code points, and must not run past the end.
    void advance(std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) advance();
    }

    // Spaces and a comment, within the line.
    void skip_space() {
        // Leaves the line feed unread, also after a comment, because expect_line_end() has to see
        // it.
        while (!at_end()) {
            if (is_space(peek())) advance();
            else if (at_comment()) {
                while (!at_end() && peek() != '\n') advance();
            } else break;
        }
    }
    // Spaces, comments and line ends.
    void skip_blank() {
        while (true) {
            skip_space();
            if (peek() != '\n' || at_end()) return;
            advance();
        }
    }

    // The maximal run of bytes that are not white space or punctuation.
    std::string_view read_word() {
        // The result is empty when the place is at punctuation, at a comment or at the end.
        // Callers test for that, and it is what lets them report the offending character.
        const std::size_t start = m_pos;
        while (!at_end() && !ends_word(peek()) && !at_comment()) advance();
        return m_text.substr(start, m_pos - start);
    }

    // What stands at the current place, as a message names it.
    std::string found() {
        // Only looks and does not move. A comment is reported as the end of the line, since
        // nothing after it counts.
        if (at_end()) return "end of file";
        if (peek() == '\n') return "end of line";
        if (at_comment()) return "end of line";
        if (ends_word(peek())) return quoted(m_text.substr(m_pos, 1));
        const std::size_t start = m_pos;
        std::size_t end = start;
        // Stops where read_word() would, so the message quotes the same word the parser would have
        // read.
        while (end < m_text.size() && !ends_word(m_text[end]) &&
               !(m_text[end] == '/' && end + 1 < m_text.size() && m_text[end + 1] == '/'))
            ++end;
        return quoted(m_text.substr(start, end - start));
    }

    // ---- errors ----
    bool set_error(SourcePlace p, std::string message) {
        // Always returns false, so a rule can record the error and fail in one return statement.
        m_error = ParseError{p, std::move(message)};
        return false;
    }
    LoadError error() const { return LoadError{m_file, m_error.place.line, m_error.place.column, m_error.message}; }
    // The counterpart of set_error() for rules that return a Result rather than a bool.
    LoadError fail(SourcePlace p, std::string message) {
        set_error(p, std::move(message));
        return error();
    }

    // The window's name at the start of the text, up to the ':' before its class
    // (left unread).
    bool window_name(std::string_view& word, SourcePlace& start) {
        skip_blank();
        if (at_end()) return set_error(place(), "expected a window description 'Name: Kind {', found end of file");
        start = place();
        word = read_word();
        if (!expect_record_name(word, start)) return false;
        skip_space();
        if (peek() != ':') return set_error(place(), "expected ':' and the window's class after '" + std::string(word) + "', found " + found());
        return true;
    }

    // Separates a missing name from a malformed one. A dotted name is valid for a setting but is
    // refused here.
    bool expect_record_name(std::string_view word, SourcePlace start) {
        if (word.empty()) return set_error(start, "expected an entry 'Name: Kind {', found " + found());
        if (!is_identifier(word))
            return set_error(start, quoted(word) + " is not a name: a name starts with a letter or '_' and holds letters, digits and '_'");
        return true;
    }

    // A line must end after a setting or a brace: spaces and a comment may follow.
    bool expect_line_end(const std::string& after) {
        // The line feed itself stays unread; the next skip_blank() passes it.
        skip_space();
        if (at_end() || peek() == '\n') return true;
        return set_error(place(), "expected end of line after " + after + ", found " + found());
    }

    // ---- records ----
    // At ':' after the record's name.
    bool record(std::string name, SourcePlace start, int depth, Record& out) {
        // The window is at depth 1 and its direct entries at 2. record() and body() call each
        // other, so this limit also bounds the use of the stack on deeply nested input.
        if (depth > kMaxDepth)
            return set_error(start, "'" + name + "' is nested too deeply: entries nest at most " +
                                        std::to_string(kMaxDepth) + " levels");
        advance();  // ':'
        skip_space();
        const SourcePlace kind_place = place();
        const std::string_view kind = read_word();
        if (kind.empty()) return set_error(kind_place, "expected the kind of '" + name + "' after ':', found " + found());
        if (!is_identifier(kind)) return set_error(kind_place, quoted(kind) + " is not a kind name");
        skip_space();
        if (peek() != '{')
            return set_error(place(), "expected '{' after '" + name + ": " + std::string(kind) + "', found " + found());
        out.name = std::move(name);
        out.kind = std::string(kind);
        // The place is that of the name, not of the kind, and is where the builder's messages
        // about this entry point.
        out.place = start;
        advance();  // '{'
        skip_space();
        // Only an empty record may close on the line where it opens. Otherwise the first setting
        // or entry must start on a new line.
        if (peek() == '}') {
            advance();
            return expect_line_end("'}'");
        }
        if (!expect_line_end("'{'")) return false;
        return body(out, depth);
    }

    // The settings and entries of a record, up to its closing brace.
    bool body(Record& rec, int depth) {
        // Each turn takes one setting, one whole child entry or the closing brace. The word alone
        // does not tell a setting from an entry; the character after it does.
        while (true) {
            skip_blank();
            if (at_end())
                return set_error(place(), "expected '}' to close '" + rec.name + "' opened at " +
                                              std::to_string(rec.place.line) + ":" + std::to_string(rec.place.column) +
                                              ", found end of file");
            // The brace must end its line too, so two closing braces cannot share one.
            if (peek() == '}') {
                advance();
                return expect_line_end("'}'");
            }
            const SourcePlace start = place();
            const std::string_view word = read_word();
            if (word.empty()) return set_error(start, "expected a setting, an entry or '}', found " + found());
            skip_space();
            if (peek() == ':') {
                // The name is checked only once ':' shows that this is an entry, as a setting's
                // name follows the looser dotted rule.
                if (!expect_record_name(word, start)) return false;
                Record child;
                if (!record(std::string(word), start, depth + 1, child)) return false;
                // Settings and entries go into separate lists. Each keeps its own order, but how
                // the two were interleaved is lost.
                rec.children.push_back(std::move(child));
            } else if (peek() == '=') {
                Setting s;
                if (!setting(word, start, s)) return false;
                rec.settings.push_back(std::move(s));
            } else {
                return set_error(place(), "expected '=' or ':' after " + quoted(word) + ", found " + found());
            }
        }
    }

    // At '=' after the setting's name.
    bool setting(std::string_view name, SourcePlace start, Setting& out) {
        // Called with the place already at '=', so the error points back to the start of the name.
        if (!is_dotted_identifier(name))
            return set_error(start, quoted(name) + " is not a setting name: names are identifiers, joined by '.'");
        advance();  // '='
        while (is_space(peek())) advance();  // a comment here stands where the value should
        out.name = std::string(name);
        out.place = start;
        if (!value(out.value, "'='")) return false;
        // The message is built only when the line does not end here.
        skip_space();
        if (at_end() || peek() == '\n') return true;
        return expect_line_end("the value of '" + out.name + "'");
    }

    // ---- values ----
    bool value(Value& v, const std::string& after) {
        // Picks the kind of value from its first character and records where it starts, which
        // later messages about the value use. `after` only words the error.
        v.place = place();
        const char c = peek();
        if (at_end() || c == '\n' || at_comment())
            return set_error(place(), "expected a value after " + after + ", found " + found());
        if (c == '"') {
            v.type = Value::Type::String;
            return string(v.text);
        }
        // A lone '-' also comes here and is refused by integer().
        if (c == '-' || is_digit(c)) {
            v.type = Value::Type::Integer;
            return integer(v.integer);
        }
        if (c == '[') return set(v);
        if (c == '(') return list(v);
        if (is_ident_start(c)) {
            const SourcePlace start = place();
            const std::string_view word = read_word();
            if (!is_identifier(word)) return set_error(start, "expected a value after " + after + ", found " + quoted(word));
            skip_space();
            // The word means a picture only when a parenthesis follows. Without one it is an
            // ordinary identifier.
            if (word == "picture" && peek() == '(') return picture(v);
            v.type = Value::Type::Identifier;
            v.text = std::string(word);
            return true;
        }
        return set_error(place(), "expected a value after " + after + ", found " + found());
    }

    bool integer(long long& out) {
        const SourcePlace start = place();
        // Takes the whole word before looking at it, so "12ab" or "1.5" is refused as a whole
        // instead of being read as 12 or 1.
        const std::string_view word = read_word();
        std::string_view digits = word;
        const bool negative = !digits.empty() && digits[0] == '-';
        if (negative) digits.remove_prefix(1);
        bool all_digits = !digits.empty();
        for (char c : digits) all_digits = all_digits && is_digit(c);
        if (!all_digits) return set_error(start, "expected a whole number, found " + quoted(word));
        constexpr std::size_t kMostDigits = 18;  // below 10^18, far inside long long
        // Leading zeros do not count towards the limit: "007" has one significant digit. For a
        // number made only of zeros the search finds nothing, and min() turns that into the full
        // length, leaving zero digits.
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
        // Checked before the conversion, so the loop below cannot overflow.
        if (digits.size() - first > kMostDigits) return set_error(start, "the whole number " + quoted(word) + " is too large");
        long long v = 0;
        // "203" builds up as 2, 20, 203. The sign is applied last.
        for (char c : digits) v = v * 10 + (c - '0');
        out = negative ? -v : v;
        return true;
    }

    // At the opening quote.
    bool string(std::string& out) {
        // Remembers the opening quote, because an unterminated string is reported there and not
        // where the line ran out.
        const SourcePlace start = place();
        advance();
        while (true) {
            // A string cannot span lines; a line break inside it is written as \n.
            if (at_end() || peek() == '\n')
                return set_error(start, "unterminated string: expected '\"' before " + found());
            const char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            if (c == '\\') {
                // Points at the backslash, so an unknown escape is reported from its beginning.
                const SourcePlace esc = place();
                advance();
                switch (peek()) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    default:
                        // A backslash as the last character of the line or file means the string
                        // was never closed, which is reported instead of an unknown escape.
                        if (at_end() || peek() == '\n')
                            return set_error(start, "unterminated string: expected '\"' before " + found());
                        // The place is just past the backslash, so going back one byte quotes it
                        // together with the whole code point that follows.
                        return set_error(esc, "unknown escape " + quoted(m_text.substr(m_pos - 1, 1 + utf8_length_here())) +
                                                  " in a string: write \\\", \\\\, \\n or \\t");
                }
                advance();
                continue;
            }
            const auto b = static_cast<unsigned char>(c);
            // A tab may stand in a string as it is; the other bytes below 0x20 may not.
            if (b < 0x20 && c != '\t') return set_error(place(), "control character " + quoted(m_text.substr(m_pos, 1)) + " in a string");
            // Copies a whole sequence at a time. A length of 0 marks bytes that do not form valid
            // UTF-8, so the strings this produces are valid UTF-8.
            const std::size_t n = utf8_sequence_length(m_text, m_pos);
            if (n == 0) return set_error(place(), "invalid UTF-8 in a string");
            out.append(m_text.substr(m_pos, n));
            advance(n);
        }
    }
    // Counts a broken sequence as one byte, so the message still has something to quote.
    std::size_t utf8_length_here() const {
        const std::size_t n = utf8_sequence_length(m_text, m_pos);
        return n == 0 ? 1 : n;
    }

    // Items of a set or list: separated by ',', white space and line ends around them.
    // item() reads one item at the current place.
    template <typename Item>
    bool items(char close, const char* what, SourcePlace open, Item item) {
        // Empty brackets are accepted, but a comma must be followed by an item: after it item() is
        // called again, and both callers refuse a closing bracket there.
        advance();  // the opening bracket
        skip_blank();
        if (peek() == close) {
            advance();
            return true;
        }
        while (true) {
            if (!item()) return false;
            skip_blank();
            if (peek() == close) {
                advance();
                return true;
            }
            if (at_end())
                return set_error(place(), std::string("expected '") + close + "' to close the " + what + " opened at " +
                                              std::to_string(open.line) + ":" + std::to_string(open.column) +
                                              ", found end of file");
            if (peek() != ',')
                return set_error(place(), std::string("expected ',' or '") + close + "' in the " + what + ", found " + found());
            advance();
            skip_blank();
        }
    }

    // Names are kept in the order written and repeats are not removed; what they mean is left to
    // whoever applies the setting.
    bool set(Value& v) {
        v.type = Value::Type::Set;
        // The place is taken before items() steps over the bracket, so it is the position of the
        // '['.
        return items(']', "set", place(), [&] {
            const SourcePlace start = place();
            if (at_end()) return set_error(start, "expected a name in the set, found end of file");
            const std::string_view word = read_word();
            if (!is_identifier(word)) return set_error(start, "expected a name in the set, found " + (word.empty() ? found() : quoted(word)));
            v.items.emplace_back(word);
            return true;
        });
    }

    // The first item decides the type and the rest must agree: (203, 192) starts with a digit and
    // fills `numbers`, while a string later in it is an error. An empty list has no item to decide
    // by and stays a list of strings.
    bool list(Value& v) {
        const SourcePlace open = place();
        v.type = Value::Type::StringList;
        bool first = true;
        return items(')', "list", open, [&] {
            const char c = peek();
            if (first) {
                first = false;
                if (c == '-' || is_digit(c)) v.type = Value::Type::IntegerList;
                else if (c != '"')
                    return set_error(place(), "expected a string or a whole number in the list, found " + found());
            }
            if (v.type == Value::Type::StringList) {
                if (c != '"') return set_error(place(), "expected a string in the list of strings, found " + found());
                // Adds the element first so that string() can append straight into it.
                v.items.emplace_back();
                return string(v.items.back());
            }
            if (c != '-' && !is_digit(c))
                return set_error(place(), "expected a whole number in the list of numbers, found " + found());
            long long n = 0;
            if (!integer(n)) return false;
            v.numbers.push_back(n);
            return true;
        });
    }

    // After the word "picture", at '('.
    bool picture(Value& v) {
        v.type = Value::Type::Picture;
        // Only skip_space() is used between the parentheses, so the whole picture must stand on
        // one line, unlike a set or a list. The file name is stored as written, without checking
        // that such a picture exists.
        advance();
        skip_space();
        if (peek() != '"') return set_error(place(), "expected the picture's file name in quotes, found " + found());
        if (!string(v.text)) return false;
        skip_space();
        if (peek() != ')') return set_error(place(), "expected ')' after the picture's file name, found " + found());
        advance();
        return true;
    }

    // A view of the caller's text, not a copy.
    std::string_view m_text;
    std::string m_file;
    // A byte offset. The line and column below start at 1 and describe the same position as long
    // as the text is passed only through advance().
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_column = 1;
    // Meaningful only after a rule has returned false.
    ParseError m_error;
};

// Writes the same four escapes that Parser::string() reads, so a string comes back in the form it
// has in a description. Other bytes are copied unchanged.
void append_string_literal(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    out += '"';
}

}  // namespace

// The result holds its own copies of names and values, so the text may be released afterwards.
Result<Description> read_description(std::string_view text, std::string file_name) {
    return Parser(text, std::move(file_name)).description();
}

Result<Record> read_header(std::string_view text, std::string file_name) {
    return Parser(text, std::move(file_name)).header();
}

Result<std::vector<Setting>> read_settings(std::string_view text, std::string file_name) {
    return Parser(text, std::move(file_name)).settings();
}

// Gives the value as it would be written in a description, for example (203, 192) or
// picture("banner.bmp"). A long value is cut, so the result is for showing and not for reading
// back.
std::string value_text(const Value& v) {
    std::string out;
    switch (v.type) {
        case Value::Type::Integer: out = std::to_string(v.integer); break;
        case Value::Type::String: append_string_literal(out, v.text); break;
        case Value::Type::Identifier: out = v.text; break;
        case Value::Type::Picture:
            out = "picture(";
            append_string_literal(out, v.text);
            out += ")";
            break;
        case Value::Type::Set:
            out = "[";
            for (std::size_t i = 0; i < v.items.size(); ++i) out += (i ? ", " : "") + v.items[i];
            out += "]";
            break;
        case Value::Type::StringList:
            out = "(";
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                if (i) out += ", ";
                append_string_literal(out, v.items[i]);
            }
            out += ")";
            break;
        case Value::Type::IntegerList:
            out = "(";
            for (std::size_t i = 0; i < v.numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(v.numbers[i]);
            out += ")";
            break;
    }
    // Counted in bytes, before the dots are added. If a two-byte letter fills bytes 59 and 60,
    // counting from 0, the cut moves back from 60 to 59 and the letter is dropped whole.
    constexpr std::size_t kLongest = 60;
    if (out.size() > kLongest) {
        std::size_t cut = kLongest;
        while (cut > 0 && is_utf8_continuation(out[cut])) --cut;  // whole code points
        out = out.substr(0, cut) + "...";
    }
    return out;
}

}  // namespace vesk
