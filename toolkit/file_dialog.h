// File dialogs as the window holds them: the settings of the file-open and
// file-save dialogs (title, initial folder and file name, the list of file types
// with the one selected, the default extension, the options). Nothing in this
// program opens them, and this toolkit draws no file dialog: execute() exists for
// the dialog's interface and reports that no file was confirmed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/geometry.h"
#include "toolkit/control.h"

namespace vesk {

// Options bits, in this order: bit i is the option's index.
#define VESK_OPEN_OPTION_VALUES(X) \
    X(ofReadOnly) X(ofOverwritePrompt) X(ofHideReadOnly) X(ofNoChangeDir) X(ofShowHelp) X(ofNoValidate) \
    X(ofAllowMultiSelect) X(ofExtensionDifferent) X(ofPathMustExist) X(ofFileMustExist) X(ofCreatePrompt) \
    X(ofShareAware) X(ofNoReadOnlyReturn) X(ofNoTestFileCreate) X(ofNoNetworkButton) X(ofNoLongNames) \
    X(ofOldStyleDialog) X(ofNoDereferenceLinks) X(ofEnableIncludeNotify) X(ofEnableSizing) \
    X(ofDontAddToRecent) X(ofForceShowHidden)
enum class OpenOption : std::uint8_t { VESK_OPEN_OPTION_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(OpenOption, VESK_OPEN_OPTION_VALUES);

// One entry of the list of file types.
struct FileType {
    std::string description;  // "Текстовый файл <*.txt>"
    std::string pattern;      // "*.txt"
    friend bool operator==(const FileType&, const FileType&) = default;
};

// "desc|pattern|desc|pattern" as its list of types; nothing for a text with a
// description that lacks its pattern. An empty text is an empty list.
std::optional<std::vector<FileType>> parse_filter(std::string_view filter);

class TOpenDialog : public TComponent {
public:
    static constexpr std::string_view kKind = "TOpenDialog";
    TOpenDialog();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    const std::string& file_name() const { return m_file_name; }
    void set_file_name(std::string f) { m_file_name = std::move(f); }
    const std::string& filter() const { return m_filter; }
    bool set_filter(std::string f);  // refuses a filter whose last description has no pattern
    const std::vector<FileType>& file_types() const { return m_file_types; }
    int filter_index() const { return m_filter_index; }  // 1-based
    bool set_filter_index(int i);                        // refuses a negative index
    std::uint32_t options() const { return m_options; }
    void set_options(std::uint32_t bits) { m_options = bits; }
    bool has(OpenOption o) const { return (m_options >> static_cast<int>(o)) & 1u; }
    const std::string& default_ext() const { return m_default_ext; }
    void set_default_ext(std::string e) { m_default_ext = std::move(e); }
    const std::string& initial_dir() const { return m_initial_dir; }
    void set_initial_dir(std::string d) { m_initial_dir = std::move(d); }
    const std::string& title() const { return m_title; }  // empty: the platform's own title
    void set_title(std::string t) { m_title = std::move(t); }

    // Would show the dialog modally and tell whether the user confirmed a file. No
    // dialog window is provided here: it shows nothing, changes nothing (FileName
    // keeps its value) and returns false, as a dialog cancelled at once would.
    bool execute() { return false; }
    // The selected file type: FilterIndex counts from 1; 0 and values past the end
    // select the first type. Null for an empty list.
    const FileType* selected_type() const;

    // Where the dialog stood in the design view; no effect on the running window.
    Point design_place() const { return m_design_place; }
    void set_design_left(int v) { m_design_place.x = v; }
    void set_design_top(int v) { m_design_place.y = v; }

private:
    std::string m_file_name;
    std::string m_filter;
    std::vector<FileType> m_file_types;
    int m_filter_index = 1;
    std::uint32_t m_options = 0;
    std::string m_default_ext;
    std::string m_initial_dir;
    std::string m_title;
    Point m_design_place{};
};

class TSaveDialog : public TOpenDialog {
public:
    static constexpr std::string_view kKind = "TSaveDialog";
    TSaveDialog();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }
};

}  // namespace vesk
