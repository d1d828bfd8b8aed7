// What a window class binds by name: the handlers it registers, the components it
// holds that are not controls (menus, dialogs), and the fields it declares. The
// builder looks handlers up here when a description names one, and binds each
// declared field to the control or component of that name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/control.h"

namespace vesk {

class WindowBindings {
public:
    using Handler = std::function<void(TComponent& sender)>;
    // A field a window class declares; the builder's field("Edit1", Edit1) makes one.
    struct Field {
        std::string name;
        std::string_view kind;                   // what the field holds, for messages: "TEdit"
        std::function<bool(TComponent&)> bind;  // false: the component is of another kind
    };

    // A second registration under a name replaces the first.
    void register_handler(std::string name, Handler h);
    const Handler* handler(std::string_view name) const;

    void add_component(std::unique_ptr<TComponent> c) { m_components.push_back(std::move(c)); }
    const std::vector<std::unique_ptr<TComponent>>& components() const { return m_components; }
    // A component of that name, or one held inside a component (a menu's item).
    TComponent* find_component(std::string_view name) const;
    void destroy_components() { m_components.clear(); }

    void declare_fields(std::vector<Field> fields) { m_fields = std::move(fields); }
    // Null when the class declared none (it is then bound by name only).
    const std::vector<Field>* fields() const { return m_fields ? &*m_fields : nullptr; }

private:
    std::vector<std::unique_ptr<TComponent>> m_components;
    std::vector<std::pair<std::string, Handler>> m_handlers;
    std::optional<std::vector<Field>> m_fields;
};

}  // namespace vesk
