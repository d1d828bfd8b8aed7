// A default's value as the description's reader would have produced it, from the
// text the compiler kept for it.
#include "toolkit/kinds.h"

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/kind_properties.h"

namespace vesk {
namespace {

// The items of a set's or a list's inside: "a, b" or "\"Key\", \"Value\"".
std::vector<std::string_view> split_items(std::string_view inside) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t comma = inside.find(',');
        std::string_view item = inside.substr(0, comma);
        while (!item.empty() && kind_properties::is_blank(item.front())) item.remove_prefix(1);
        while (!item.empty() && kind_properties::is_blank(item.back())) item.remove_suffix(1);
        if (!item.empty()) out.push_back(item);
        if (comma == std::string_view::npos) return out;
        inside.remove_prefix(comma + 1);
    }
}

}  // namespace

Value DefaultSetting::value() const {
    Value v;
    v.type = type;
    v.integer = integer;
    v.place = {line, 1};
    switch (type) {
        case Value::Type::String:
        case Value::Type::Identifier:
        case Value::Type::Picture: v.text = std::string(text); break;
        case Value::Type::Set:
            for (std::string_view item : split_items(text)) v.items.emplace_back(item);
            break;
        case Value::Type::StringList:
            for (std::string_view item : split_items(text)) {
                if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
                v.items.emplace_back(item);
            }
            break;
        case Value::Type::IntegerList:
            for (std::string_view item : split_items(text)) v.numbers.push_back(std::stoll(std::string(item)));
            break;
        case Value::Type::Integer: break;
    }
    return v;
}

}  // namespace vesk
