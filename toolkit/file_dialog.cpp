/*
 * Splits a dialog's filter text into description and pattern pairs, kept beside the raw text, from
 * which the 1-based filter index picks one.
 */
#include "toolkit/file_dialog.h"

#include "toolkit/kinds.h"

namespace vesk {

std::optional<std::vector<FileType>> parse_filter(std::string_view filter) {
    std::vector<FileType> types;
    // Without this exit, an empty text would split into one empty part and be refused as odd.
    if (filter.empty()) return types;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // A trailing bar counts: "a|b|" gives three parts and is refused.
    if (parts.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); i += 2) types.push_back({std::string(parts[i]), std::string(parts[i + 1])});
    return types;
}

TOpenDialog::TOpenDialog() { apply_kind_defaults(*this, kKind); }

bool TOpenDialog::set_filter(std::string f) {
    std::optional<std::vector<FileType>> types = parse_filter(f);
    if (!types) return false;
    // Reached only after parsing succeeds, so a refused filter leaves text and list as they were.
    m_filter = std::move(f);
    m_file_types = std::move(*types);
    return true;
}

bool TOpenDialog::set_filter_index(int i) {
    if (i < 0) return false;
    m_filter_index = i;
    return true;
}

// The pointer goes stale at the next successful set_filter.
const FileType* TOpenDialog::selected_type() const {
    if (m_file_types.empty()) return nullptr;
    const std::size_t i = m_filter_index >= 1 ? static_cast<std::size_t>(m_filter_index) - 1 : 0;
    return i < m_file_types.size() ? &m_file_types[i] : &m_file_types.front();
}

TSaveDialog::TSaveDialog() { apply_kind_defaults(*this, kKind); }

}  // namespace vesk
