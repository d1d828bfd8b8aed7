#include "app/app_title.h"

#include "base/case_mapping.h"
#include "base/utf8.h"

namespace vesk {

std::string application_title_from_path(std::string_view path) {
    if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    std::string title;
    std::size_t i = 0;
    bool first = true;
    while (i < path.size()) {
        char32_t c = next_code_point(path, i);
        append_utf8(title, first ? c : to_lower(c));
        first = false;
    }
    return title;
}

}  // namespace vesk
