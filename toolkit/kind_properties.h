// The property machinery of the kinds table: how a row's property reads its value
// and calls its kind's setter (the makers prop, set_prop, position_prop, size_prop,
// event_prop, ref_prop, border_prop, font_props), and the reader that turns a row's
// default settings into DefaultSettings while the program is compiled. The table in
// kinds.cpp is written with these; nothing else includes this file.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "description/reader.h"
#include "description/values.h"
#include "toolkit/form.h"
#include "toolkit/kinds.h"

namespace vesk::kind_properties {

// The names come from each enumeration's own list, in its order: the value that
// a name reads as is the value the enum gives it.
template <class E>
std::span<const std::string_view> names_of() {
    return enum_names<E>();
}

// ---- reading a setter's argument from a value ----

template <class T>
struct Conv;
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

inline std::string describe(const TComponent& c) {
    std::string d(c.kind());
    if (!c.name().empty()) d += " '" + c.name() + "'";
    return d;
}

inline LoadError refused(const TComponent& c, std::string_view property, const Value& v) {
    return value_error(v, describe(c) + " refuses '" + std::string(property) + "' = " + value_text(v));
}

// Calls a setter that returns nothing, or false when it refuses the value.
template <class C, class R, class A, class T>
Status call(TComponent& c, R (C::*set)(A), T&& arg, std::string_view property, const Value& v) {
    C& target = static_cast<C&>(c);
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
    Result<T> arg = Conv<T>::read(v, p.name);
    if (!arg) return arg.error();
    return call(c, Set, std::move(*arg), p.name, v);
}
template <auto Set>
constexpr PropertyDef prop(std::string_view name) {
    return {name, Conv<typename Member<decltype(Set)>::Arg>::accepts, set_read<Set>, {}};
}

// A set of the names of Bits, passed to the setter as its bits.
template <class Bits, auto Set>
Status set_bits(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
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

template <auto Set, int Low, int High>
Status set_in_range(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<int> n = to_int_in(v, p.name, Low, High);
    if (!n) return n.error();
    return call(c, Set, *n, p.name, v);
}
template <auto Set>
constexpr PropertyDef position_prop(std::string_view name) {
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
    if (v.type != Value::Type::Identifier) return wrong_type(v, p.name, "the name of a handler");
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
    if (!ctx.references)
        return value_error(v, "'" + std::string(p.name) + "' names a component, which only a window's entries can");
    TComponent* target = &c;
    const std::string_view expected = p.expected;
    ctx.references->push_back(
        {target, std::string(p.name), v, [expected, target](TComponent& named) -> std::optional<std::string> {
             auto* t = dynamic_cast<Target*>(&named);
             if (!t) return "expects " + std::string(expected) + ", but '" + named.name() + "' is a " + std::string(named.kind());
             (static_cast<C&>(*target).*Set)(t);
             return std::nullopt;
         }});
    return ok_status();
}
template <auto Set>
constexpr PropertyDef ref_prop(std::string_view name, std::string_view expected) {
    return {name, "the name of a component", set_reference<Set>, expected};
}

// A control's own border (an edit box's, a list's, a gauge's): none, or the single
// sunken edge. A window's other frames are not a control's, so any other value is
// refused here, where the description is read, and the setter never sees one.
template <auto Set>
Status set_control_border(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<BorderStyle> style = Conv<BorderStyle>::read(v, p.name);
    if (!style) return style.error();
    if (*style != BorderStyle::bsNone && *style != BorderStyle::bsSingle) return refused(c, p.name, v);
    return call(c, Set, *style, p.name, v);
}
template <auto Set>
constexpr PropertyDef border_prop(std::string_view name) {
    return {name, "bsNone or bsSingle", set_control_border<Set>, {}};
}

// A field of the font: the control's font is changed, which turns ParentFont off.
template <class T, void (*Apply)(FontSpec&, const T&, const SetContext&)>
Status set_font_field(const PropertyDef& p, TComponent& c, const Value& v, SetContext& ctx) {
    Result<T> arg = Conv<T>::read(v, p.name);
    if (!arg) return arg.error();
    auto& control = static_cast<TControl&>(c);
    FontSpec f = control.font();
    Apply(f, *arg, ctx);
    control.set_font(f);
    return ok_status();
}
template <class T, void (*Apply)(FontSpec&, const T&, const SetContext&)>
constexpr PropertyDef font_prop(std::string_view name) {
    return {name, Conv<T>::accepts, set_font_field<T, Apply>, {}};
}

inline void font_name(FontSpec& f, const std::string& n, const SetContext&) { f.name = n; }
inline void font_height(FontSpec& f, const int& h, const SetContext&) { f.height = h; }
inline void font_size(FontSpec& f, const int& points, const SetContext& ctx) {
    f.height = font_height_for_points(points, ctx.screen_dpi);
}
inline void font_color(FontSpec& f, const Color& c, const SetContext&) { f.color = c; }
inline void font_charset(FontSpec& f, const Charset& cs, const SetContext&) { f.charset = cs; }

inline Status set_font_style(const PropertyDef& p, TComponent& c, const Value& v, SetContext&) {
    Result<std::uint32_t> bits = to_set(v, p.name, names_of<FontStyle>());
    if (!bits) return bits.error();
    auto& control = static_cast<TControl&>(c);
    FontSpec f = control.font();
    f.style = static_cast<std::uint8_t>(*bits);
    control.set_font(f);
    return ok_status();
}


template <std::size_t... N>
constexpr std::array<PropertyDef, (N + ...)> join(const std::array<PropertyDef, N>&... parts) {
    std::array<PropertyDef, (N + ...)> out{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
    return out;
}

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
constexpr bool is_word_char(char c) {
    return is_digit_char(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

struct DefaultsReader {
    std::string_view s;
    std::size_t i = 0;
    int line = 1;

    constexpr void skip_blanks() {
        while (i < s.size() && is_blank(s[i])) {
            if (s[i] == '\n') ++line;
            ++i;
        }
    }
    constexpr bool at_end() {
        skip_blanks();
        return i >= s.size();
    }
    constexpr std::string_view word() {
        skip_blanks();
        const std::size_t from = i;
        while (i < s.size() && is_word_char(s[i])) ++i;
        if (from == i) throw "kinds table: a default's settings must start with a property name";
        return s.substr(from, i - from);
    }
    // The text up to `close`, which is passed.
    constexpr std::string_view until(char close) {
        const std::size_t from = i;
        while (i < s.size() && s[i] != close) {
            if (s[i] == '\\') throw "kinds table: no escapes in the defaults";
            if (s[i] == '\n') ++line;
            ++i;
        }
        if (i >= s.size()) throw "kinds table: a default's value is not closed";
        return s.substr(from, i++ - from);
    }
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
            ++i;
            d.type = Value::Type::Set;
            d.text = until(']');
        } else if (c == '(') {
            ++i;
            d.text = until(')');
            std::size_t k = 0;
            while (k < d.text.size() && is_blank(d.text[k])) ++k;
            const bool numbers = k < d.text.size() && (d.text[k] == '-' || is_digit_char(d.text[k]));
            d.type = numbers ? Value::Type::IntegerList : Value::Type::StringList;
        } else if (c == '-' || is_digit_char(c)) {
            const bool negative = c == '-';
            if (negative) ++i;
            if (i >= s.size() || !is_digit_char(s[i])) throw "kinds table: a '-' without digits";
            long long n = 0;
            while (i < s.size() && is_digit_char(s[i])) n = n * 10 + (s[i++] - '0');
            d.type = Value::Type::Integer;
            d.integer = negative ? -n : n;
        } else {
            d.type = Value::Type::Identifier;
            d.text = word();
        }
        return d;
    }
};

consteval std::size_t count_defaults(std::string_view text) {
    DefaultsReader r{text};
    std::size_t n = 0;
    while (!r.at_end()) {
        r.next();
        ++n;
    }
    return n;
}

template <std::size_t N, std::size_t P>
consteval std::array<DefaultSetting, N> read_defaults(std::string_view text, const std::array<PropertyDef, P>& props) {
    std::array<DefaultSetting, N> out{};
    DefaultsReader r{text};
    for (DefaultSetting& d : out) {
        d = r.next();
        std::size_t k = 0;
        while (k < P && props[k].name != d.name) ++k;
        if (k == P) throw "kinds table: a default names no property of its row";
        d.property = k;
    }
    if (!r.at_end()) throw "kinds table: the defaults were miscounted";
    return out;
}

}  // namespace vesk::kind_properties

// The defaults of a row, read from its settings against its properties.
#define VESK_DEFAULTS(text, props) \
    ::vesk::kind_properties::read_defaults<::vesk::kind_properties::count_defaults(text)>(text, props)
