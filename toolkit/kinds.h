// The kinds table: one row per control or component kind, and one for the window.
// A row is the one place where a kind lives as data: how to make one, its nature,
// its defaults (written as settings in the description's own notation and applied
// through its own properties), and its properties by name, each with the value it
// accepts and its setter. Every kind's constructor applies its row's defaults, so
// a control has them however it is made; the builder applies the window's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "description/description.h"
#include "base/result.h"

namespace vesk {

class TComponent;
class TForm;

enum class Nature : std::uint8_t {
    NonWindowed,  // drawn by its parent onto its surface, never focused
    Windowed,     // a window of its own inside its parent: takes part in the tab sequence
    Container,    // windowed, and holds controls of its own
    Component,    // no place on the screen (menus, dialogs); held by the window
    MenuItem,     // held by a menu or by another item
    Window,       // the window itself
};

// A setting that names another component of the window (Menu = MainMenu1). It is
// bound once every entry exists, so it may name one that stands later in the file.
struct PendingReference {
    TComponent* target = nullptr;
    std::string property;
    Value value;  // the identifier, with its place
    // Binds the named component; an error message when it is of the wrong kind.
    std::function<std::optional<std::string>(TComponent& named)> bind;
};

// What setters may need beyond the value.
struct SetContext {
    TForm* form = nullptr;  // the window being built; null while a kind's defaults are applied
    int screen_dpi = 96;    // for font sizes in points
    std::vector<PendingReference>* references = nullptr;
};

struct PropertyDef;
// Applies a value; errors stand at the value's place and carry no file.
using Setter = Status (*)(const PropertyDef& self, TComponent& target, const Value& v, SetContext& ctx);

struct PropertyDef {
    std::string_view name;     // "ItemHeight", "Font.Height", "OnClick"
    std::string_view accepts;  // "a whole number", for readers of the table
    Setter setter = nullptr;
    std::string_view expected;  // for a component reference: the kind it must name, "a popup menu"

    Status set(TComponent& target, const Value& v, SetContext& ctx) const { return setter(*this, target, v, ctx); }
};

// A default of a kind as the compiler reads it from the row's settings: the value's
// text stays where it stands in the row (a set's or a list's between its brackets),
// and the property it sets is found once, by the compiler.
struct DefaultSetting {
    std::string_view name;
    Value::Type type = Value::Type::Integer;
    long long integer = 0;
    std::string_view text;   // an identifier, a string's content, or a set's or list's inside
    std::size_t property = 0;  // its index among the row's properties
    int line = 0;              // within the row's settings

    Value value() const;  // as the reader would have produced it
};

// A row is constant data, built by the compiler: nothing of it is made at start-up.
struct KindDef {
    std::string_view name;                   // "TListBox"; "TForm" for the window row
    std::unique_ptr<TComponent> (*make)();   // null for the window row
    Nature nature;
    std::span<const DefaultSetting> defaults;  // applied in order
    std::span<const PropertyDef> properties;
    // The defaults as the row writes them, in the description's notation; a kind that
    // extends another's defaults (TMaskEdit those of TEdit) has the base's text as well,
    // applied first. Kept so that the description's own reader can check them.
    std::string_view text;
    std::string_view base_text = {};

    const PropertyDef* property(std::string_view n) const;
};

// The row of a kind, or null. The window row is not among them.
const KindDef* find_kind(std::string_view name);
// Every control and component kind, in the table's order.
std::span<const KindDef> control_kinds();
// The row of TForm, from which every window class derives.
const KindDef& window_kind();

// One stored setting through the kind's row: "TListBox 'ListBox1' has no property
// 'ItemHieght'", a value of the wrong type, a setter that refuses. No file in errors.
Status apply_setting(const KindDef& kind, TComponent& target, const Setting& s, SetContext& ctx);
// The kind's defaults through its own properties.
Status apply_defaults(const KindDef& kind, TComponent& target, SetContext& ctx);
// For a kind's constructor. A row whose defaults do not apply is a fault of the
// table itself: std::logic_error.
void apply_kind_defaults(TComponent& target, std::string_view kind);

}  // namespace vesk
