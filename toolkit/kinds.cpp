/*
 * Holds, for each kind of component, a row with its factory, its named properties and its default
 * values, and applies settings to live components through those rows. A property's function
 * converts the value to the setter's parameter type and then calls the setter through an unchecked
 * cast, so the target must be of the row's class. Defaults are written as text that the compiler
 * parses into names, raw values and indices into the row's property array; when applied they
 * become ordinary values and take the same path as a description's settings. References to other
 * components are only queued in the SetContext and take effect when their callbacks run.
 */
#include "toolkit/kinds.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/form.h"
#include "toolkit/gauge.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu/menu.h"
#include "toolkit/progress_bar.h"
#include "toolkit/radio_button.h"
#include "toolkit/speed_button.h"
#include "toolkit/value_list_editor.h"
#include "description/reader.h"
#include "description/values.h"

namespace vesk {
namespace {

// The names come from each enumeration's own list, in its order: the value that
// a name reads as is the value the enum gives it.
template <class E>
std::span<const std::string_view> names_of() {
    return enum_names<E>();
}
// Checks one entry, tlCenter: its position in the name list must equal its enum value. If it moves
// in only one of the two, the build stops here.
static_assert(EnumNames<TextLayout>::list[static_cast<std::size_t>(TextLayout::tlCenter)] == "tlCenter");

// ---- reading a setter's argument from a value ----

template <class T>
struct Conv;
// The primary template has no body, so a setter whose parameter type has no specialization below
// fails to compile. Each specialization pairs a reader with the words that describe what it
// accepts; the property makers copy those words into the PropertyDef.
template <> struct Conv<int> {
    static constexpr std::string_view accepts = "a whole number";
    static Result<int> read(const Value& v, std::string_view p) { return to_int(v, p); }
};
template <> struct Conv<bool> {
    static constexpr std::string_view accepts = "true or false";
    static Result<bool> read(const Value& v, std::string_view p) { return to_bool(v, p); }
};
template <> struct Conv<std::string> {
    static constexpr std::string_view accepts = "a string";
    static Result<std::string> read(const Value& v, std::string_view p) { return to_string(v, p); }
};
template <> struct Conv<Color> {
    static constexpr std::string_view accepts = "a colour";
    static Result<Color> read(const Value& v, std::string_view p) { return to_color(v, p); }
};
template <> struct Conv<std::vector<std::string>> {
    static constexpr std::string_view accepts = "a list of strings";
    static Result<std::vector<std::string>> read(const Value& v, std::string_view p) { return to_string_list(v, p); }
};
template <> struct Conv<std::vector<int>> {
    static constexpr std::string_view accepts = "a list of whole numbers";
    static Result<std::vector<int>> read(const Value& v, std::string_view p) { return to_int_list(v, p); }
};
template <> struct Conv<Picture> {
    static constexpr std::string_view accepts = "a picture";
    static Result<Picture> read(const Value& v, std::string_view p) { return to_picture(v, p); }
};
// Covers every enumeration that has a name list. The int from to_enum is cast straight to E with
// no further check, so it has to be the enumerator's own value.
template <class E>
    requires std::is_enum_v<E>
struct Conv<E> {
    static constexpr std::string_view accepts = "an enumeration value";
    static Result<E> read(const Value& v, std::string_view p) {
        Result<int> i = to_enum(v, p, names_of<E>());
        if (!i) return i.error();
        return static_cast<E>(*i);
    }
};

// Names a component in messages: an image called Logo gives TImage 'Logo', and one without a name
// gives just TImage.
std::string describe(const TComponent& c) {
    std::string d(c.kind());
    if (!c.name().empty()) d += " '" + c.name() + "'";
    return d;
}

// For a value that converted well but that the setter itself turned down. Values of a wrong type
// or range fail earlier, in the readers, with their own messages.
LoadError refused(const TComponent& c, std::string_view property, const Value& v) {
    return value_error(v, describe(c) + " refuses '" + std::string(property) + "' = " + value_text(v));
}

// Calls a setter that returns nothing, or false when it refuses the value.
template <class C, class R, class A, class T>
Status call(TComponent& c, R (C::*set)(A), T&& arg, std::string_view property, const Value& v) {
    // The cast is unchecked. C is deduced from the member pointer, so for an inherited setter it
    // is the base class that declares it, and c must be of that class or derived from it. The rows
    // keep this rule by listing only setters that suit the class their factory makes.
    C& target = static_cast<C&>(c);
    // Only a return type of exactly bool can signal a refusal. Any other result is dropped and the
    // call counts as a success.
    if constexpr (std::is_same_v<R, bool>) {
        if (!(target.*set)(std::forward<T>(arg))) return refused(c, property, v);
    } else {
        (target.*set)(std::forward<T>(arg));
    }
    return ok_status();
}

// ---- property makers ----
// Each property is a name and a plain function, instantiated for its setter: the
// lists below are constant arrays that the compiler lays out, with no allocation.

template <class M>
struct Member;
// Takes a setter's pointer type apart. It matches only non-const members with one parameter, so
// any other shape fails to compile when passed to a property maker. For a parameter of const
// std::string&, Param keeps the reference while Arg is std::string, the type under which Conv is
// looked up.
template <class C, class R, class A>
struct Member<R (C::*)(A)> {
    using Class = C;
    using Param = A;
    using Arg = std::remove_cvref_t<A>;
};

// A setter of one argument, read by its type.
template <auto Set>
Status set_read(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    using T = typename Member<decltype(Set)>::Arg;
    // The property's name goes along so that the reader can mention it in its error. A failed read
    // returns before the component is touched.
    Result<T> arg = Conv<T>::read(v, p.name);
    if (!arg) return arg.error();
    return call(c, Set, std::move(*arg), p.name, v);
}
template <auto Set>
constexpr PropertyDef prop(std::string_view name) {
    // The last member, the expected class of a named component, stays empty here; ref_prop is the
    // maker that fills it.
    return {name, Conv<typename Member<decltype(Set)>::Arg>::accepts, set_read<Set>, {}};
}

// A set of the names of Bits, passed to the setter as its bits.
template <class Bits, auto Set>
Status set_bits(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    // The set arrives as 32 bits and is then cast to the setter's own parameter type. That type
    // must have room for each name of Bits, because the cast drops higher bits silently.
    Result<std::uint32_t> bits = to_set(v, p.name, names_of<Bits>());
    if (!bits) return bits.error();
    return call(c, Set, static_cast<typename Member<decltype(Set)>::Param>(*bits), p.name, v);
}
template <class Bits, auto Set>
constexpr PropertyDef set_prop(std::string_view name) {
    return {name, "a set", set_bits<Bits, Set>, {}};
}

// Positions and sizes stay within the classic desktop's 16-bit coordinates, so that
// every edge and every sum of them is an int.
constexpr int kCoordinateLimit = 32767;

// The bounds are template arguments, so each range gets a plain function of its own and
// PropertyDef needs no fields for limits.
template <auto Set, int Low, int High>
Status set_in_range(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<int> n = to_int_in(v, p.name, Low, High);
    if (!n) return n.error();
    return call(c, Set, *n, p.name, v);
}
template <auto Set>
constexpr PropertyDef position_prop(std::string_view name) {
    // -kCoordinateLimit - 1 is -32768, the lowest signed 16-bit number. The limits in the wording
    // are typed by hand, so a change of the constant must be repeated there and in size_prop.
    return {name, "a whole number from -32768 to 32767", set_in_range<Set, -kCoordinateLimit - 1, kCoordinateLimit>, {}};
}
template <auto Set>
constexpr PropertyDef size_prop(std::string_view name) {
    return {name, "a whole number from 0 to 32767", set_in_range<Set, 0, kCoordinateLimit>, {}};
}

// An event bound by name to a handler of the window class: OnClick = N2Click.
template <auto Set>
Status set_event(const PropertyDef& p, TComponent& c, const Value& v, SetContext& ctx) {
    using C = typename Member<decltype(Set)>::Class;
    // Only a bare word can name a handler; the same name written as a quoted string is a String
    // value and is turned away here.
    if (v.type != Value::Type::Identifier) return wrong_type(v, p.name, "the name of a handler");
    // Without a form there is nowhere to look, so h stays null and the setting fails with a
    // message that says "the window" in place of the form's kind.
    const TForm::Handler* h = ctx.form ? ctx.form->handler(v.text) : nullptr;
    if (!h) {
        const std::string owner = ctx.form ? std::string(ctx.form->kind()) : "the window";
        return value_error(v, owner + " has no handler '" + v.text + "' for '" + std::string(p.name) + "' of " +
                                  describe(c));
    }
    (static_cast<C&>(c).*Set)(*h);
    return ok_status();
}
template <auto Set>
constexpr PropertyDef event_prop(std::string_view name) {
    return {name, "the name of a handler", set_event<Set>, {}};
}

// A component of the window named by the value, bound once all entries exist.
template <auto Set>
Status set_reference(const PropertyDef& p, TComponent& c, const Value& v, SetContext& ctx) {
    using C = typename Member<decltype(Set)>::Class;
    using Target = std::remove_pointer_t<typename Member<decltype(Set)>::Arg>;
    if (v.type != Value::Type::Identifier) return wrong_type(v, p.name, "the name of a component");
    // A caller that cannot bind names later passes no list, and the setting is then refused rather
    // than silently lost.
    if (!ctx.references)
        return value_error(v, "'" + std::string(p.name) + "' names a component, which only a window's entries can");
    // The queued entry keeps this raw pointer, so the component must stay alive at the same
    // address until the entry is bound.
    TComponent* target = &c;
    // A view of the text given to ref_prop. The callback holds it by value and may run much later,
    // which works because the rows pass string literals, and these last as long as the program.
    const std::string_view expected = p.expected;
    ctx.references->push_back(
        {target, std::string(p.name), v, [expected, target](TComponent& named) -> std::optional<std::string> {
             // The class can be checked only now, when the named component is at hand. Classes
             // derived from Target pass as well. A button named OK given as a PopupMenu yields the
             // message: expects a popup menu, but 'OK' is a TButton. The setter runs only after
             // this check, and nullopt reports success.
             auto* t = dynamic_cast<Target*>(&named);
             if (!t) return "expects " + std::string(expected) + ", but '" + named.name() + "' is a " + std::string(named.kind());
             (static_cast<C&>(*target).*Set)(t);
             return std::nullopt;
         }});
    return ok_status();
}
template <auto Set>
constexpr PropertyDef ref_prop(std::string_view name, std::string_view expected) {
    // The two texts serve different errors: the first describes the form of the value, while
    // `expected` describes the class that the named component must have.
    return {name, "the name of a component", set_reference<Set>, expected};
}

// A field of the font: the control's font is changed, which turns ParentFont off.
template <class T, void (*Apply)(FontSpec&, const T&, const SetContext&)>
Status set_font_field(const PropertyDef& p, TComponent& c, const Value& v, SetContext& ctx) {
    Result<T> arg = Conv<T>::read(v, p.name);
    if (!arg) return arg.error();
    auto& control = static_cast<TControl&>(c);
    // set_font takes a whole FontSpec, so the current one is copied, one field is changed and the
    // copy is handed back. Fields set by earlier settings survive; starting from an empty FontSpec
    // would lose them.
    FontSpec f = control.font();
    Apply(f, *arg, ctx);
    control.set_font(f);
    return ok_status();
}
template <class T, void (*Apply)(FontSpec&, const T&, const SetContext&)>
constexpr PropertyDef font_prop(std::string_view name) {
    return {name, Conv<T>::accepts, set_font_field<T, Apply>, {}};
}

void font_name(FontSpec& f, const std::string& n, const SetContext&) { f.name = n; }
void font_height(FontSpec& f, const int& h, const SetContext&) { f.height = h; }
// The point size is not kept: it becomes a height for the dpi in the context. Font.Size and
// Font.Height therefore write the same field, and whichever is applied later wins.
void font_size(FontSpec& f, const int& points, const SetContext& ctx) {
    f.height = font_height_for_points(points, ctx.screen_dpi);
}
void font_color(FontSpec& f, const Color& c, const SetContext&) { f.color = c; }
void font_charset(FontSpec& f, const Charset& cs, const SetContext&) { f.charset = cs; }

// Stands apart from font_prop because a style is read as a set of names, for which Conv has no
// reader. The bits are narrowed to eight, so a style beyond the eighth would be lost.
Status set_font_style(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<std::uint32_t> bits = to_set(v, p.name, names_of<FontStyle>());
    if (!bits) return bits.error();
    auto& control = static_cast<TControl&>(c);
    FontSpec f = control.font();
    f.style = static_cast<std::uint8_t>(*bits);
    control.set_font(f);
    return ok_status();
}

// prop would choose the reader from the setter's parameter type alone, whereas a shortcut needs
// to_shortcut. The menu item's default is the plain number 0, so that reader has to accept an
// integer too. Going through call keeps the setter's chance to refuse.
Status set_shortcut(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<int> s = to_shortcut(v, p.name);
    if (!s) return s.error();
    return call(c, &TMenuItem::set_shortcut, *s, p.name, v);
}

// A window takes a list of images instead of a Picture, so the image of each icon entry is copied
// out in the picture's order. A picture with no such entries gives the window an empty list.
Status set_window_icon(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<Picture> pic = to_picture(v, p.name);
    if (!pic) return pic.error();
    std::vector<Image> images;
    for (const IconEntry& e : pic->images) images.push_back(e.image);
    static_cast<TForm&>(c).set_icon(std::move(images));
    return ok_status();
}

// Concatenates arrays at compile time; the result's length is the sum of the parts' lengths. The
// fold below runs from left to right, copying a part at offset i and then moving i past it. Parts
// of 5, 16 and 6 entries land at offsets 0, 5 and 21 and make 27.
template <std::size_t... N>
constexpr std::array<PropertyDef, (N + ...)> join(const std::array<PropertyDef, N>&... parts) {
    std::array<PropertyDef, (N + ...)> out{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
    return out;
}

// Font.Style is written out as a PropertyDef because its function does not have the one-field
// shape that font_prop expects.
constexpr std::array<PropertyDef, 6> font_props() {
    return {
        font_prop<std::string, font_name>("Font.Name"),
        font_prop<int, font_height>("Font.Height"),
        font_prop<int, font_size>("Font.Size"),
        font_prop<Color, font_color>("Font.Color"),
        font_prop<Charset, font_charset>("Font.Charset"),
        PropertyDef{"Font.Style", "a set", set_font_style, {}},
    };
}

// ---- the defaults, read by the compiler ----
// A row's defaults are written as settings in the description's own notation; the
// compiler reads them into DefaultSettings and finds each one's property. A default
// that does not read, or that names no property of its row, stops the build.

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool is_digit_char(char c) { return c >= '0' && c <= '9'; }
// The dot counts as part of a word so that Font.Name is read as one property name.
constexpr bool is_word_char(char c) {
    return is_digit_char(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// A cursor over one row's defaults: i only moves forward, and line counts the newlines it has
// passed. The views it returns point into s, so the text must outlive them, as the rows' string
// literals do. The thrown literals are never caught: a throw reached while the compiler evaluates
// a constant makes that constant invalid, which stops the build.
struct DefaultsReader {
    std::string_view s;
    std::size_t i = 0;
    int line = 1;

    // Newlines are passed only here and in until. Both count them, which keeps line right.
    constexpr void skip_blanks() {
        while (i < s.size() && is_blank(s[i])) {
            if (s[i] == '\n') ++line;
            ++i;
        }
    }
    // Moves past blanks first, so the newline before a row's closing parenthesis does not look
    // like the start of another default.
    constexpr bool at_end() {
        skip_blanks();
        return i >= s.size();
    }
    constexpr std::string_view word() {
        skip_blanks();
        const std::size_t from = i;
        while (i < s.size() && is_word_char(s[i])) ++i;
        // Reached for values as well as names, since next also uses word for a bare word after the
        // '='.
        if (from == i) throw "kinds table: a default's settings must start with a property name";
        return s.substr(from, i - from);
    }
    // The text up to `close`, which is passed.
    constexpr std::string_view until(char close) {
        const std::size_t from = i;
        while (i < s.size() && s[i] != close) {
            // The result is an unchanged view of the source text, so there is no place where an
            // escape could be decoded.
            if (s[i] == '\\') throw "kinds table: no escapes in the defaults";
            if (s[i] == '\n') ++line;
            ++i;
        }
        if (i >= s.size()) throw "kinds table: a default's value is not closed";
        // The length uses i before the increment, which then steps over the closing sign. The
        // caller goes on reading right behind it.
        return s.substr(from, i++ - from);
    }
    // Reads one name, '=' and value. The value's first character decides its type: a quote, a
    // square bracket, a parenthesis, a minus or digit, and a bare word for anything else.
    constexpr DefaultSetting next() {
        DefaultSetting d;
        d.name = word();
        d.line = line;
        skip_blanks();
        if (i >= s.size() || s[i] != '=') throw "kinds table: a default without '='";
        ++i;
        skip_blanks();
        if (i >= s.size()) throw "kinds table: a default without a value";
        const char c = s[i];
        if (c == '"') {
            ++i;
            d.type = Value::Type::String;
            d.text = until('"');
        } else if (c == '[') {
            // The inside is kept whole, as one view. DefaultSetting::value splits it into names
            // when the default is applied.
            ++i;
            d.type = Value::Type::Set;
            d.text = until(']');
        } else if (c == '(') {
            ++i;
            d.text = until(')');
            std::size_t k = 0;
            while (k < d.text.size() && is_blank(d.text[k])) ++k;
            // The first character that is not blank decides for the whole list: (1, 2) is a list
            // of numbers and ("Key", "Value") one of strings. An empty pair of parentheses counts
            // as a list of strings, which Items = () of the radio group relies on.
            const bool numbers = k < d.text.size() && (d.text[k] == '-' || is_digit_char(d.text[k]));
            d.type = numbers ? Value::Type::IntegerList : Value::Type::StringList;
        } else if (c == '-' || is_digit_char(c)) {
            const bool negative = c == '-';
            if (negative) ++i;
            // Can fail only after a minus, as a digit has already been seen otherwise. For -1 the
            // sign is skipped, n becomes 1 and -1 is stored. A number too large for long long
            // overflows during constant evaluation, which also stops the build.
            if (i >= s.size() || !is_digit_char(s[i])) throw "kinds table: a '-' without digits";
            long long n = 0;
            while (i < s.size() && is_digit_char(s[i])) n = n * 10 + (s[i++] - '0');
            d.type = Value::Type::Integer;
            d.integer = negative ? -n : n;
        } else {
            // Words such as true, clWindow or taLeftJustify are kept as text here. What they mean
            // is settled at run time, by the reader of the property they belong to.
            d.type = Value::Type::Identifier;
            d.text = word();
        }
        return d;
    }
};

// First of two passes over the text. The length of the result array is part of its type, so the
// settings must be counted before read_defaults can store them.
consteval std::size_t count_defaults(std::string_view text) {
    DefaultsReader r{text};
    std::size_t n = 0;
    while (!r.at_end()) {
        r.next();
        ++n;
    }
    return n;
}

// Second pass: stores each setting together with the index of its property in props, so that
// applying it needs no search by name. The index has meaning only for this very array, so a row
// must pair the result with the same property list.
template <std::size_t N, std::size_t P>
consteval std::array<DefaultSetting, N> read_defaults(std::string_view text, const std::array<PropertyDef, P>& props) {
    std::array<DefaultSetting, N> out{};
    DefaultsReader r{text};
    for (DefaultSetting& d : out) {
        d = r.next();
        // A linear search in which the first match wins. Width, for instance, is found at index 2
        // in a list that starts with the common control settings.
        std::size_t k = 0;
        while (k < P && props[k].name != d.name) ++k;
        if (k == P) throw "kinds table: a default names no property of its row";
        d.property = k;
    }
    // Text left over here would mean that N is smaller than the number of settings, and the rest
    // would be silently dropped.
    if (!r.at_end()) throw "kinds table: the defaults were miscounted";
    return out;
}

// The defaults of a row, read from its settings against its properties.
#define VESK_DEFAULTS(text, props) read_defaults<count_defaults(text)>(text, props)

// ---- property lists shared by several rows ----

// Which of the common settings a kind has: its text is its Caption or, for the kinds
// that hold text the user edits, its Text; only windowed kinds stand in the tab sequence.
enum class TextSetting : std::uint8_t { Caption, Text };
enum class TabSettings : std::uint8_t {
    None,        // a non-windowed kind: never a tab stop, no place in the tab order
    Stored,      // TabOrder and TabStop, stored on the control
    ByTheKind,   // TabOrder from the common list; the kind brings its own TabStop
};

// `text` changes only the name under which set_caption is reached, Caption or Text; the setter is
// the same one. The parts come in a fixed order, with the font's settings last, and a kind's own
// properties follow them.
template <TextSetting text, TabSettings tab>
constexpr auto control_props() {
    constexpr std::array place{
        position_prop<&TControl::set_left>("Left"),
        position_prop<&TControl::set_top>("Top"),
        size_prop<&TControl::set_width>("Width"),
        size_prop<&TControl::set_height>("Height"),
        prop<&TControl::set_caption>(text == TextSetting::Caption ? "Caption" : "Text"),
    };
    constexpr std::array common{
        prop<&TControl::set_visible>("Visible"),
        prop<&TControl::set_enabled>("Enabled"),
        prop<&TControl::set_parent_font>("ParentFont"),
        prop<&TControl::set_color>("Color"),
        prop<&TControl::set_parent_color>("ParentColor"),
        prop<&TControl::set_hint>("Hint"),
        prop<&TControl::set_show_hint>("ShowHint"),
        prop<&TControl::set_parent_show_hint>("ParentShowHint"),
        prop<&TControl::set_help_type>("HelpType"),
        prop<&TControl::set_help_keyword>("HelpKeyword"),
        prop<&TControl::set_help_context>("HelpContext"),
        prop<&TControl::set_bidi_mode>("BiDiMode"),
        prop<&TControl::set_parent_bidi_mode>("ParentBiDiMode"),
        prop<&TControl::set_drag_mode>("DragMode"),
        set_prop<Anchor, &TControl::set_anchors>("Anchors"),
        ref_prop<&TControl::set_popup_menu>("PopupMenu", "a popup menu"),
    };
    // The branches return arrays of different types: 27 entries without tab settings, 29 with both
    // and 28 with TabOrder alone. Only if constexpr lets one function with a deduced return type
    // do that.
    if constexpr (tab == TabSettings::None) {
        return join(place, common, font_props());
    } else if constexpr (tab == TabSettings::Stored) {
        return join(place,
                    std::array{prop<&TControl::set_tab_order>("TabOrder"), prop<&TControl::set_tab_stop>("TabStop")},
                    common, font_props());
    } else {
        // TabStop is left out so that the kind's own entry is the only one of that name. Lookups
        // take the first match, so a common entry placed before it would hide it.
        return join(place, std::array{prop<&TControl::set_tab_order>("TabOrder")}, common, font_props());
    }
}

// The common settings of a non-windowed kind and of a windowed one.
constexpr auto drawn_control_props() { return control_props<TextSetting::Caption, TabSettings::None>(); }
template <TextSetting text = TextSetting::Caption>
constexpr auto windowed_props() {
    return control_props<text, TabSettings::Stored>();
}

// Used by the rows of TEdit and TMaskEdit. The setters are called on a TEdit, so any row that
// takes this list must make a TEdit or a class derived from it.
constexpr std::array kEditProps{
    prop<&TEdit::set_auto_size>("AutoSize"),
    prop<&TEdit::set_auto_select>("AutoSelect"),
    prop<&TEdit::set_hide_selection>("HideSelection"),
    prop<&TEdit::set_border_style>("BorderStyle"),
    prop<&TEdit::set_max_length>("MaxLength"),
    prop<&TEdit::set_char_case>("CharCase"),
    prop<&TEdit::set_read_only>("ReadOnly"),
    prop<&TEdit::set_password_char>("PasswordChar"),
    prop<&TEdit::set_oem_convert>("OEMConvert"),
    prop<&TEdit::set_ime_mode>("ImeMode"),
};

// Shared by the button and the bitmap button, under the same rule: the row's class has to be
// TButton or derived from it. OnClick has no default, so a button starts without a handler from
// here.
constexpr std::array kButtonProps{
    prop<&TButton::set_default>("Default"),
    prop<&TButton::set_cancel>("Cancel"),
    prop<&TButton::set_modal_result>("ModalResult"),
    event_prop<&TButton::set_on_click>("OnClick"),
};

// Shared by the list box and the check list box. Items has no default in either row, so applying
// the defaults does not touch the list's contents.
constexpr std::array kListBoxProps{
    prop<&TListBox::set_style>("Style"),
    prop<&TListBox::set_item_height>("ItemHeight"),
    prop<&TListBox::set_item_index>("ItemIndex"),
    prop<&TListBox::set_multi_select>("MultiSelect"),
    prop<&TListBox::set_extended_select>("ExtendedSelect"),
    prop<&TListBox::set_sorted>("Sorted"),
    prop<&TListBox::set_columns>("Columns"),
    prop<&TListBox::set_integral_height>("IntegralHeight"),
    prop<&TListBox::set_border_style>("BorderStyle"),
    prop<&TListBox::set_auto_complete>("AutoComplete"),
    prop<&TListBox::set_items>("Items"),
};

// A dialog takes nothing from control_props: its Left and Top go to setters of their own for the
// design position, and names such as Width or Visible are unknown to it.
constexpr std::array kDialogProps{
    position_prop<&TOpenDialog::set_design_left>("Left"),
    position_prop<&TOpenDialog::set_design_top>("Top"),
    prop<&TOpenDialog::set_file_name>("FileName"),
    prop<&TOpenDialog::set_filter>("Filter"),
    prop<&TOpenDialog::set_filter_index>("FilterIndex"),
    set_prop<OpenOption, &TOpenDialog::set_options>("Options"),
    prop<&TOpenDialog::set_default_ext>("DefaultExt"),
    prop<&TOpenDialog::set_initial_dir>("InitialDir"),
    prop<&TOpenDialog::set_title>("Title"),
};

// Common to the main menu and the popup menu. Left and Top have no defaults in those rows, unlike
// the two automatic settings.
constexpr std::array kMenuProps{
    position_prop<&TMenu::set_design_left>("Left"),
    position_prop<&TMenu::set_design_top>("Top"),
    prop<&TMenu::set_auto_hotkeys>("AutoHotkeys"),
    prop<&TMenu::set_auto_line_reduction>("AutoLineReduction"),
};

// ---- the rows ----

template <class T>
std::unique_ptr<TComponent> make() {
    // Gives the factories of all rows one function type. Ownership passes to the caller, and T
    // must have a default constructor.
    return std::make_unique<T>();
}

// The settings are applied from top to bottom. The nine here are counted first, which makes
// kLabelDefaults an array of nine.
constexpr std::string_view kLabelText = R"(
    Width = 65
    Height = 17
    ParentColor = true
    AutoSize = true
    Alignment = taLeftJustify
    Layout = tlTop
    WordWrap = false
    ShowAccelChar = true
    Transparent = false
)";
// The label's own properties follow the 27 common ones, so its AutoSize has index 27, and that is
// the number its default stores.
constexpr auto kLabelProps = join(drawn_control_props(), std::array{
    prop<&TLabel::set_auto_size>("AutoSize"),
    prop<&TLabel::set_alignment>("Alignment"),
    prop<&TLabel::set_layout>("Layout"),
    prop<&TLabel::set_word_wrap>("WordWrap"),
    prop<&TLabel::set_show_accel_char>("ShowAccelChar"),
    prop<&TLabel::set_transparent>("Transparent"),
});
constexpr auto kLabelDefaults = VESK_DEFAULTS(kLabelText, kLabelProps);

// Picture is not listed, so the defaults leave the image's picture as it is. The setter of
// AutoSize also calls fit_picture, whatever the value, and it runs after Width and Height have
// been set.
constexpr std::string_view kImageText = R"(
    Width = 105
    Height = 105
    ParentColor = true
    AutoSize = false
    Center = false
    Stretch = false
    Proportional = false
    Transparent = false
    IncrementalDisplay = false
)";
// Center, Stretch and Proportional ask for a repaint when set. The setters of Transparent and
// IncrementalDisplay only store their value.
constexpr auto kImageProps = join(drawn_control_props(), std::array{
    prop<&TImage::set_picture>("Picture"),
    prop<&TImage::set_auto_size>("AutoSize"),
    prop<&TImage::set_center>("Center"),
    prop<&TImage::set_stretch>("Stretch"),
    prop<&TImage::set_proportional>("Proportional"),
    prop<&TImage::set_transparent>("Transparent"),
    prop<&TImage::set_incremental_display>("IncrementalDisplay"),
});
constexpr auto kImageDefaults = VESK_DEFAULTS(kImageText, kImageProps);

// MinValue and MaxValue stand before Progress, so the range is already in place when the progress
// value arrives.
constexpr std::string_view kGaugeText = R"(
    Width = 100
    Height = 100
    ParentColor = true
    Kind = gkHorizontalBar
    MinValue = 0
    MaxValue = 100
    Progress = 0
    ShowText = true
    BorderStyle = bsSingle
    ForeColor = clBlack
    BackColor = clWhite
)";
// Kind here is the gauge's shape, such as gkHorizontalBar. It goes to set_gauge_kind and has
// nothing to do with kind(), which returns the component's class name.
constexpr auto kGaugeProps = join(drawn_control_props(), std::array{
    prop<&TGauge::set_gauge_kind>("Kind"),
    prop<&TGauge::set_min_value>("MinValue"),
    prop<&TGauge::set_max_value>("MaxValue"),
    prop<&TGauge::set_progress>("Progress"),
    prop<&TGauge::set_show_text>("ShowText"),
    prop<&TGauge::set_border_style>("BorderStyle"),
    prop<&TGauge::set_fore_color>("ForeColor"),
    prop<&TGauge::set_back_color>("BackColor"),
});
constexpr auto kGaugeDefaults = VESK_DEFAULTS(kGaugeText, kGaugeProps);

// Gives Color a value of its own, as the rows of the buttons, edits and lists do. The other drawn
// controls have ParentColor = true in its place. GroupIndex is applied before Down.
constexpr std::string_view kSpeedButtonText = R"(
    Width = 23
    Height = 22
    Color = clBtnFace
    Flat = false
    GroupIndex = 0
    Down = false
    AllowAllUp = false
    Layout = blGlyphLeft
    Margin = -1
    Spacing = 4
    NumGlyphs = 1
    Transparent = true
)";
// Built on the list for drawn controls, so a description that gives a speed button a TabStop or
// TabOrder is refused as naming an unknown property.
constexpr auto kSpeedButtonProps = join(drawn_control_props(), std::array{
    prop<&TSpeedButton::set_flat>("Flat"),
    prop<&TSpeedButton::set_group_index>("GroupIndex"),
    prop<&TSpeedButton::set_down>("Down"),
    prop<&TSpeedButton::set_allow_all_up>("AllowAllUp"),
    prop<&TSpeedButton::set_layout>("Layout"),
    prop<&TSpeedButton::set_margin>("Margin"),
    prop<&TSpeedButton::set_spacing>("Spacing"),
    prop<&TSpeedButton::set_num_glyphs>("NumGlyphs"),
    prop<&TSpeedButton::set_transparent>("Transparent"),
    prop<&TSpeedButton::set_glyph>("Glyph"),
    event_prop<&TSpeedButton::set_on_click>("OnClick"),
});
constexpr auto kSpeedButtonDefaults = VESK_DEFAULTS(kSpeedButtonText, kSpeedButtonProps);

constexpr std::string_view kGroupBoxText = R"(
    Width = 185
    Height = 105
    TabStop = false
    ParentColor = true
)";
// A group box adds nothing of its own to the windowed settings.
constexpr auto kGroupBoxProps = windowed_props();
constexpr auto kGroupBoxDefaults = VESK_DEFAULTS(kGroupBoxText, kGroupBoxProps);

// Items comes before ItemIndex, so the index is applied to a list that is already set. The empty
// parentheses become a list with no strings.
constexpr std::string_view kRadioGroupText = R"(
    Width = 185
    Height = 105
    TabStop = false
    ParentColor = true
    Items = ()
    ItemIndex = -1
    Columns = 1
)";
constexpr auto kRadioGroupProps = join(windowed_props(), std::array{
    prop<&TRadioGroup::set_items>("Items"),
    prop<&TRadioGroup::set_item_index>("ItemIndex"),
    prop<&TRadioGroup::set_columns>("Columns"),
});
constexpr auto kRadioGroupDefaults = VESK_DEFAULTS(kRadioGroupText, kRadioGroupProps);

// Read against two property lists, the edit's here and the masked edit's further down, so each
// name used must exist in both. A name found in only one of them stops the build.
constexpr std::string_view kEditText = R"(
    Width = 121
    Height = 25
    TabStop = true
    Color = clWindow
    AutoSize = true
    AutoSelect = true
    HideSelection = true
    BorderStyle = bsSingle
    MaxLength = 0
    CharCase = ecNormal
    ReadOnly = false
    PasswordChar = ""
    OEMConvert = false
    ImeMode = imDontCare
)";
// With TextSetting::Text the control's string is reached as Text, and Caption is an unknown
// property for this row.
constexpr auto kEditRowProps = join(windowed_props<TextSetting::Text>(), kEditProps);
constexpr auto kEditDefaults = VESK_DEFAULTS(kEditText, kEditRowProps);

// Only what the masked edit adds. The edit's own defaults are put in front of it by chain.
constexpr std::string_view kMaskEditText = R"(
    EditMask = ""
)";
// EditMask comes after 29 windowed and 10 edit properties, which gives it index 39.
constexpr auto kMaskEditProps =
    join(windowed_props<TextSetting::Text>(), kEditProps, std::array{prop<&TMaskEdit::set_edit_mask>("EditMask")});
constexpr auto kMaskEditOwnDefaults = VESK_DEFAULTS(kMaskEditText, kMaskEditProps);

// Also read against the bitmap button's properties, so a setting added here reaches both kinds and
// must be known to both.
constexpr std::string_view kButtonText = R"(
    Width = 75
    Height = 25
    TabStop = true
    Color = clBtnFace
    Default = false
    Cancel = false
    ModalResult = mrNone
)";
constexpr auto kButtonRowProps = join(windowed_props(), kButtonProps);
constexpr auto kButtonDefaults = VESK_DEFAULTS(kButtonText, kButtonRowProps);

// Kind is the first of these, but it is applied after Default, Cancel and ModalResult, which come
// from the button's text in front. Layout, Margin and the others follow it.
constexpr std::string_view kBitBtnText = R"(
    Kind = bkCustom
    Layout = blGlyphLeft
    Margin = -1
    Spacing = 4
    NumGlyphs = 1
    Style = bsAutoDetect
)";
constexpr auto kBitBtnProps = join(windowed_props(), kButtonProps, std::array{
    prop<&TBitBtn::set_bit_btn_kind>("Kind"),
    prop<&TBitBtn::set_glyph>("Glyph"),
    prop<&TBitBtn::set_layout>("Layout"),
    prop<&TBitBtn::set_margin>("Margin"),
    prop<&TBitBtn::set_spacing>("Spacing"),
    prop<&TBitBtn::set_num_glyphs>("NumGlyphs"),
    prop<&TBitBtn::set_style>("Style"),
});
constexpr auto kBitBtnOwnDefaults = VESK_DEFAULTS(kBitBtnText, kBitBtnProps);

// A radio button is a tab stop only while it is checked: Checked sets TabStop.
constexpr std::string_view kRadioButtonText = R"(
    Width = 113
    Height = 17
    ParentColor = true
    Checked = false
    Alignment = taRightJustify
)";
// TabStop is accepted from a description through the windowed settings. It is missing only from
// the defaults, where it would compete with the value that Checked brings about.
constexpr auto kRadioButtonProps = join(windowed_props(), std::array{
    prop<&TRadioButton::set_checked>("Checked"),
    prop<&TRadioButton::set_alignment>("Alignment"),
    event_prop<&TRadioButton::set_on_click>("OnClick"),
});
constexpr auto kRadioButtonDefaults = VESK_DEFAULTS(kRadioButtonText, kRadioButtonProps);

// The starting state is given once, through State. Checked is a property as well, but a default
// for both would leave the outcome to their order.
constexpr std::string_view kCheckBoxText = R"(
    Width = 97
    Height = 17
    TabStop = true
    ParentColor = true
    State = cbUnchecked
    AllowGrayed = false
    Alignment = taRightJustify
)";
constexpr auto kCheckBoxProps = join(windowed_props(), std::array{
    prop<&TCheckBox::set_checked>("Checked"),
    prop<&TCheckBox::set_state>("State"),
    prop<&TCheckBox::set_allow_grayed>("AllowGrayed"),
    prop<&TCheckBox::set_alignment>("Alignment"),
    event_prop<&TCheckBox::set_on_click>("OnClick"),
});
constexpr auto kCheckBoxDefaults = VESK_DEFAULTS(kCheckBoxText, kCheckBoxProps);

// Items has no default, so ItemIndex = -1 is applied to whatever list the control already has.
constexpr std::string_view kComboBoxText = R"(
    Width = 145
    Height = 25
    TabStop = true
    Color = clWindow
    Style = csDropDown
    ItemHeight = 16
    DropDownCount = 8
    ItemIndex = -1
    Sorted = false
    MaxLength = 0
    AutoComplete = true
    AutoCloseUp = false
)";
// TabStop goes to a setter of the combo box itself instead of TControl's. This is why the common
// list is asked for with ByTheKind, which leaves that name free.
constexpr auto kComboBoxProps = join(control_props<TextSetting::Text, TabSettings::ByTheKind>(), std::array{
    prop<&TComboBox::set_tab_stop_of_edit_part>("TabStop"),
    prop<&TComboBox::set_style>("Style"),
    prop<&TComboBox::set_item_height>("ItemHeight"),
    prop<&TComboBox::set_drop_down_count>("DropDownCount"),
    prop<&TComboBox::set_item_index>("ItemIndex"),
    prop<&TComboBox::set_sorted>("Sorted"),
    prop<&TComboBox::set_max_length>("MaxLength"),
    prop<&TComboBox::set_auto_complete>("AutoComplete"),
    prop<&TComboBox::set_auto_close_up>("AutoCloseUp"),
    prop<&TComboBox::set_items>("Items"),
});
constexpr auto kComboBoxDefaults = VESK_DEFAULTS(kComboBoxText, kComboBoxProps);

// Also the base of the check list box's defaults, so each name has to exist in kCheckListBoxProps
// too.
constexpr std::string_view kListBoxText = R"(
    Width = 121
    Height = 97
    TabStop = true
    Color = clWindow
    Style = lbStandard
    ItemHeight = 16
    ItemIndex = -1
    MultiSelect = false
    ExtendedSelect = true
    Sorted = false
    Columns = 0
    IntegralHeight = false
    BorderStyle = bsSingle
    AutoComplete = true
)";
constexpr auto kListBoxRowProps = join(windowed_props(), kListBoxProps);
constexpr auto kListBoxDefaults = VESK_DEFAULTS(kListBoxText, kListBoxRowProps);

// Holds only the additions to the list box's defaults. Anything repeated here would be applied
// second and replace the base's value.
constexpr std::string_view kCheckListBoxText = R"(
    Flat = true
    AllowGrayed = false
    HeaderColor = clInfoText
    HeaderBackgroundColor = clInfoBk
)";
constexpr auto kCheckListBoxProps = join(windowed_props(), kListBoxProps, std::array{
    prop<&TCheckListBox::set_flat>("Flat"),
    prop<&TCheckListBox::set_allow_grayed>("AllowGrayed"),
    prop<&TCheckListBox::set_header_color>("HeaderColor"),
    prop<&TCheckListBox::set_header_background_color>("HeaderBackgroundColor"),
});
constexpr auto kCheckListBoxOwnDefaults = VESK_DEFAULTS(kCheckListBoxText, kCheckListBoxProps);

// Options runs over two lines: the reader counts the newline, and the blanks around each name are
// trimmed when the set is split. TitleCaptions becomes two strings without their quotes, and
// KeyOptions an empty set.
constexpr std::string_view kValueListEditorText = R"(
    Width = 306
    Height = 300
    TabStop = true
    Color = clWindow
    TitleCaptions = ("Key", "Value")
    DefaultColWidth = 150
    DefaultRowHeight = 18
    FixedCols = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing,
               goAlwaysShowEditor, goThumbTracking]
    DisplayOptions = [doColumnTitles, doAutoColResize, doKeyColFixed]
    KeyOptions = []
    ScrollBars = ssBoth
    BorderStyle = bsSingle
    FixedColor = clBtnFace
    DropDownRows = 8
)";
// The three set properties use different enumerations, so each is read against its own list of
// names. Strings and ColWidths have no defaults.
constexpr auto kValueListEditorProps = join(windowed_props(), std::array{
    prop<&TValueListEditor::set_title_captions>("TitleCaptions"),
    prop<&TValueListEditor::set_strings>("Strings"),
    prop<&TValueListEditor::set_col_widths>("ColWidths"),
    prop<&TValueListEditor::set_default_col_width>("DefaultColWidth"),
    prop<&TValueListEditor::set_default_row_height>("DefaultRowHeight"),
    prop<&TValueListEditor::set_fixed_cols>("FixedCols"),
    set_prop<GridOption, &TValueListEditor::set_options>("Options"),
    set_prop<DisplayOption, &TValueListEditor::set_display_options>("DisplayOptions"),
    set_prop<KeyOption, &TValueListEditor::set_key_options>("KeyOptions"),
    prop<&TValueListEditor::set_scroll_bars>("ScrollBars"),
    prop<&TValueListEditor::set_border_style>("BorderStyle"),
    prop<&TValueListEditor::set_fixed_color>("FixedColor"),
    prop<&TValueListEditor::set_drop_down_rows>("DropDownRows"),
});
constexpr auto kValueListEditorDefaults = VESK_DEFAULTS(kValueListEditorText, kValueListEditorProps);

// As high as the arrow button of a classic scroll bar.
constexpr std::string_view kProgressBarText = R"(
    Width = 150
    Height = 16
    TabStop = false
    ParentColor = true
    Min = 0
    Max = 100
    Position = 0
    Step = 10
    Orientation = pbHorizontal
    Smooth = false
)";
// In the defaults above, Min and Max come before Position for the same reason as in the gauge: the
// range has to be set first.
constexpr auto kProgressBarProps = join(windowed_props(), std::array{
    prop<&TProgressBar::set_min>("Min"),
    prop<&TProgressBar::set_max>("Max"),
    prop<&TProgressBar::set_position>("Position"),
    prop<&TProgressBar::set_step>("Step"),
    prop<&TProgressBar::set_orientation>("Orientation"),
    prop<&TProgressBar::set_smooth>("Smooth"),
});
constexpr auto kProgressBarDefaults = VESK_DEFAULTS(kProgressBarText, kProgressBarProps);

// The two automatic settings are repeated in the popup menu's text, not shared through chain, so a
// change meant for both menus must be made twice.
constexpr std::string_view kMainMenuText = R"(
    AutoHotkeys = maAutomatic
    AutoLineReduction = maAutomatic
    AutoMerge = false
)";
constexpr auto kMainMenuProps = join(kMenuProps, std::array{prop<&TMainMenu::set_auto_merge>("AutoMerge")});
constexpr auto kMainMenuDefaults = VESK_DEFAULTS(kMainMenuText, kMainMenuProps);

constexpr std::string_view kPopupMenuText = R"(
    AutoPopup = true
    Alignment = paLeft
    TrackButton = tbRightButton
    AutoHotkeys = maAutomatic
    AutoLineReduction = maAutomatic
)";
constexpr auto kPopupMenuProps = join(kMenuProps, std::array{
    prop<&TPopupMenu::set_auto_popup>("AutoPopup"),
    prop<&TPopupMenu::set_alignment>("Alignment"),
    prop<&TPopupMenu::set_track_button>("TrackButton"),
});
constexpr auto kPopupMenuDefaults = VESK_DEFAULTS(kPopupMenuText, kPopupMenuProps);

constexpr std::string_view kMenuItemText = R"(
    Visible = true
    Enabled = true
    Checked = false
    RadioItem = false
    Default = false
    GroupIndex = 0
    Break = mbNone
    ShortCut = 0
    ImageIndex = -1
    AutoHotkeys = maParent
    AutoLineReduction = maParent
)";
// A menu item takes nothing from control_props. Names that controls also have, such as Caption,
// Visible, Enabled and Hint, are bound to TMenuItem's own setters here.
constexpr std::array kMenuItemProps{
    prop<&TMenuItem::set_caption>("Caption"),
    PropertyDef{"ShortCut", "a shortcut", set_shortcut, {}},
    prop<&TMenuItem::set_break>("Break"),
    prop<&TMenuItem::set_group_index>("GroupIndex"),
    prop<&TMenuItem::set_auto_hotkeys>("AutoHotkeys"),
    prop<&TMenuItem::set_auto_line_reduction>("AutoLineReduction"),
    prop<&TMenuItem::set_visible>("Visible"),
    prop<&TMenuItem::set_enabled>("Enabled"),
    prop<&TMenuItem::set_checked>("Checked"),
    prop<&TMenuItem::set_radio_item>("RadioItem"),
    prop<&TMenuItem::set_default>("Default"),
    prop<&TMenuItem::set_image_index>("ImageIndex"),
    prop<&TMenuItem::set_help_context>("HelpContext"),
    prop<&TMenuItem::set_hint>("Hint"),
    event_prop<&TMenuItem::set_on_click>("OnClick"),
};
constexpr auto kMenuItemDefaults = VESK_DEFAULTS(kMenuItemText, kMenuItemProps);

// Serves the open and the save dialog alike. Their property list calls TOpenDialog's setters, so
// the save dialog's class has to derive from that one.
constexpr std::string_view kDialogText = R"(
    Options = [ofHideReadOnly, ofEnableSizing]
    FilterIndex = 1
    FileName = ""
    Filter = ""
    DefaultExt = ""
    InitialDir = ""
    Title = ""
)";
constexpr auto kDialogDefaults = VESK_DEFAULTS(kDialogText, kDialogProps);

// The window: the defaults that a window has when its description stores nothing.
// PixelsPerInch and TextHeight default to the running screen's own values, which
// the builder knows; the font's 8 points become a pixel height on that screen.
constexpr std::string_view kWindowText = R"(
    Left = 0
    Top = 0
    Width = 320
    Height = 240
    Caption = ""
    AutoSize = false
    BorderStyle = bsSizeable
    BorderIcons = [biSystemMenu, biMinimize, biMaximize]
    Position = poDesigned
    DefaultMonitor = dmActiveForm
    WindowState = wsNormal
    FormStyle = fsNormal
    Visible = false
    Color = clWindow
    Font.Name = "MS Sans Serif"
    Font.Size = 8
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Style = []
    Scaled = true
    BiDiMode = bdLeftToRight
    ParentBiDiMode = true
    Anchors = [akLeft, akTop]
    OldCreateOrder = true
)";
// Width and Height set the outer size, while ClientWidth and ClientHeight are properties of their
// own without defaults; the default 320 by 240 is thus the outer size. The list is written out in
// full, since a window does not accept all the common control settings: Enabled and Hint, for
// example, are absent.
constexpr auto kWindowProps = join(std::array{
    position_prop<&TControl::set_left>("Left"),
    position_prop<&TControl::set_top>("Top"),
    size_prop<&TForm::set_outer_width>("Width"),
    size_prop<&TForm::set_outer_height>("Height"),
    size_prop<&TForm::set_client_width>("ClientWidth"),
    size_prop<&TForm::set_client_height>("ClientHeight"),
    prop<&TControl::set_caption>("Caption"),
    prop<&TForm::set_auto_size>("AutoSize"),
    prop<&TForm::set_auto_scroll>("AutoScroll"),
    prop<&TForm::set_border_style>("BorderStyle"),
    set_prop<BorderIcon, &TForm::set_border_icons>("BorderIcons"),
    prop<&TForm::set_position>("Position"),
    prop<&TForm::set_default_monitor>("DefaultMonitor"),
    prop<&TForm::set_window_state>("WindowState"),
    prop<&TForm::set_form_style>("FormStyle"),
    prop<&TControl::set_visible>("Visible"),
    prop<&TControl::set_color>("Color"),
    PropertyDef{"Icon", "a picture", set_window_icon, {}},
    ref_prop<&TForm::set_menu>("Menu", "a main menu"),
    ref_prop<&TForm::set_active_control>("ActiveControl", "a windowed control"),
    prop<&TForm::set_pixels_per_inch>("PixelsPerInch"),
    prop<&TForm::set_text_height>("TextHeight"),
    prop<&TForm::set_scaled>("Scaled"),
    prop<&TControl::set_bidi_mode>("BiDiMode"),
    prop<&TControl::set_parent_bidi_mode>("ParentBiDiMode"),
    set_prop<Anchor, &TControl::set_anchors>("Anchors"),
    prop<&TForm::set_old_create_order>("OldCreateOrder"),
}, font_props());
// Applying Font.Size needs the dpi from the context, so the caller must have set screen_dpi before
// it applies these defaults.
constexpr auto kWindowDefaults = VESK_DEFAULTS(kWindowText, kWindowProps);

// A kind whose defaults extend another's (TMaskEdit those of TEdit) applies both,
// the base's first; the two lists are read against the same properties.
template <std::size_t A, std::size_t B>
constexpr std::array<DefaultSetting, A + B> chain(const std::array<DefaultSetting, A>& base,
                                                  const std::array<DefaultSetting, B>& own) {
    // The base's settings fill the front and the own ones follow. A property named in both is set
    // twice and ends with the own value, because apply_defaults works from front to back.
    std::array<DefaultSetting, A + B> out{};
    std::copy(base.begin(), base.end(), out.begin());
    std::copy(own.begin(), own.end(), out.begin() + A);
    return out;
}
// The base text is parsed again here because kEditDefaults holds indices into kEditRowProps, which
// must not be used with another array. The fourteen edit defaults and EditMask make fifteen.
constexpr auto kMaskEditDefaults = chain(VESK_DEFAULTS(kEditText, kMaskEditProps), kMaskEditOwnDefaults);
constexpr auto kBitBtnDefaults = chain(VESK_DEFAULTS(kButtonText, kBitBtnProps), kBitBtnOwnDefaults);
constexpr auto kCheckListBoxDefaults = chain(VESK_DEFAULTS(kListBoxText, kCheckListBoxProps), kCheckListBoxOwnDefaults);

#undef VESK_DEFAULTS

// Two rules of these rows are not checked by the compiler: the defaults must have been read
// against the property list beside them, and the factory's class must be one that the list's
// setters can be called on. A row only refers to its arrays, which are constants that last as long
// as the program. Names must be unique, since the first match is taken.
constexpr KindDef kTable[] = {
    {"TLabel", make<TLabel>, Nature::NonWindowed, kLabelDefaults, kLabelProps},
    {"TImage", make<TImage>, Nature::NonWindowed, kImageDefaults, kImageProps},
    {"TGauge", make<TGauge>, Nature::NonWindowed, kGaugeDefaults, kGaugeProps},
    {"TSpeedButton", make<TSpeedButton>, Nature::NonWindowed, kSpeedButtonDefaults, kSpeedButtonProps},
    {"TGroupBox", make<TGroupBox>, Nature::Container, kGroupBoxDefaults, kGroupBoxProps},
    {"TRadioGroup", make<TRadioGroup>, Nature::Container, kRadioGroupDefaults, kRadioGroupProps},
    {"TEdit", make<TEdit>, Nature::Windowed, kEditDefaults, kEditRowProps},
    {"TMaskEdit", make<TMaskEdit>, Nature::Windowed, kMaskEditDefaults, kMaskEditProps},
    {"TButton", make<TButton>, Nature::Windowed, kButtonDefaults, kButtonRowProps},
    {"TBitBtn", make<TBitBtn>, Nature::Windowed, kBitBtnDefaults, kBitBtnProps},
    {"TRadioButton", make<TRadioButton>, Nature::Windowed, kRadioButtonDefaults, kRadioButtonProps},
    {"TCheckBox", make<TCheckBox>, Nature::Windowed, kCheckBoxDefaults, kCheckBoxProps},
    {"TComboBox", make<TComboBox>, Nature::Windowed, kComboBoxDefaults, kComboBoxProps},
    {"TListBox", make<TListBox>, Nature::Windowed, kListBoxDefaults, kListBoxRowProps},
    {"TCheckListBox", make<TCheckListBox>, Nature::Windowed, kCheckListBoxDefaults, kCheckListBoxProps},
    {"TValueListEditor", make<TValueListEditor>, Nature::Windowed, kValueListEditorDefaults, kValueListEditorProps},
    {"TProgressBar", make<TProgressBar>, Nature::Windowed, kProgressBarDefaults, kProgressBarProps},
    {"TMainMenu", make<TMainMenu>, Nature::Component, kMainMenuDefaults, kMainMenuProps},
    {"TPopupMenu", make<TPopupMenu>, Nature::Component, kPopupMenuDefaults, kPopupMenuProps},
    {"TMenuItem", make<TMenuItem>, Nature::MenuItem, kMenuItemDefaults, kMenuItemProps},
    {"TOpenDialog", make<TOpenDialog>, Nature::Component, kDialogDefaults, kDialogProps},
    {"TSaveDialog", make<TSaveDialog>, Nature::Component, kDialogDefaults, kDialogProps},
};

// Kept outside kTable, so find_kind does not know TForm and control_kinds does not list it. The
// factory is null: a window cannot be made through its row, only configured.
constexpr KindDef kWindowRow{"TForm", nullptr, Nature::Window, kWindowDefaults, kWindowProps};

// The items of a set's or a list's inside: "a, b" or "\"Key\", \"Value\"".
std::vector<std::string_view> split_items(std::string_view inside) {
    // Cuts at each comma, even one between quotes, so a string in a default list must not contain
    // a comma.
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t comma = inside.find(',');
        // For the last item comma is npos, and substr then takes all that remains.
        std::string_view item = inside.substr(0, comma);
        while (!item.empty() && is_blank(item.front())) item.remove_prefix(1);
        while (!item.empty() && is_blank(item.back())) item.remove_suffix(1);
        // Items that are blank after trimming are dropped, so an empty inside gives an empty list
        // and a trailing comma adds nothing.
        if (!item.empty()) out.push_back(item);
        if (comma == std::string_view::npos) return out;
        inside.remove_prefix(comma + 1);
    }
}

}  // namespace

// Turns the compiler's form into an ordinary Value, so that defaults pass through the same
// property functions as settings from a description. The strings are copied each time it is
// called.
Value DefaultSetting::value() const {
    Value v;
    v.type = type;
    v.integer = integer;
    // The line is counted within the row's own text, and the column is always given as 1. An error
    // that reports this place points into the defaults, not into a description.
    v.place = {line, 1};
    switch (type) {
        case Value::Type::String:
        case Value::Type::Identifier:
        // The reader of the defaults never produces a Picture; the case keeps the switch complete.
        case Value::Type::Picture: v.text = std::string(text); break;
        case Value::Type::Set:
            for (std::string_view item : split_items(text)) v.items.emplace_back(item);
            break;
        case Value::Type::StringList:
            for (std::string_view item : split_items(text)) {
                // An item written as "Key" has five characters with its quotes and keeps three.
                // The size test stops a lone quote from counting as both ends, where size - 2
                // would wrap round.
                if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
                v.items.emplace_back(item);
            }
            break;
        case Value::Type::IntegerList:
            // The compiler looked only at the first character of the list. An item with no number
            // at its start makes std::stoll throw.
            for (std::string_view item : split_items(text)) v.numbers.push_back(std::stoll(std::string(item)));
            break;
        case Value::Type::Integer: break;
    }
    return v;
}

// A linear search that respects letter case. The pointer leads into the row's own array, and null
// means that the kind has no such property.
const PropertyDef* KindDef::property(std::string_view n) const {
    for (const PropertyDef& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

const KindDef* find_kind(std::string_view name) {
    for (const KindDef& k : kTable)
        if (k.name == name) return &k;
    return nullptr;
}

std::span<const KindDef> control_kinds() { return kTable; }

const KindDef& window_kind() { return kWindowRow; }

// An unknown name is an error at the setting's own place; it is not skipped. Success is not final
// for a reference: it has only been queued, and a component of the wrong class shows up later,
// when it is bound.
Status apply_setting(const KindDef& kind, TComponent& target, const Setting& s, SetContext& ctx) {
    const PropertyDef* p = kind.property(s.name);
    if (!p) return LoadError{"", s.place.line, s.place.column, describe(target) + " has no property '" + s.name + "'"};
    return p->set(target, s.value, ctx);
}

// Uses the stored index instead of the name and keeps the order of the row's text. It stops at the
// first failure, and the defaults applied up to then remain in force.
Status apply_defaults(const KindDef& kind, TComponent& target, SetContext& ctx) {
    for (const DefaultSetting& d : kind.defaults) {
        Status st = kind.properties[d.property].set(target, d.value(), ctx);
        if (!st) return st;
    }
    return ok_status();
}

void apply_kind_defaults(TComponent& target, std::string_view kind) {
    // The window's row is compared first because find_kind searches only kTable and would return
    // null for TForm.
    const KindDef* k = kind == window_kind().name ? &window_kind() : find_kind(kind);
    if (!k) throw std::logic_error("kinds table: no row for " + std::string(kind));
    // A context as SetContext creates it, with no form or reference list handed in. Its initial
    // screen_dpi is the one used for a Font.Size among the defaults.
    SetContext ctx;
    Status s = apply_defaults(*k, target, ctx);
    // A default that fails is a mistake in the table and not in any input, so it is thrown as a
    // logic_error instead of being returned as a Status.
    if (!s) throw std::logic_error("kinds table: " + std::string(kind) + ": " + s.error().to_string());
}

}  // namespace vesk
