// File dialogs: the filter text as its list of types (the texts the windows store,
// letter for letter, and the broken ones), the selected type, the defaults of the
// kind, and execute(), which shows nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/file_dialog.h"

namespace vesk {
namespace {

using Types = std::vector<FileType>;

TEST(FileFilter, TheStoredFiltersAsTheirTypes) {
    struct Case {
        const char* name;
        const char* filter;
        std::optional<Types> types;
    };
    const Case cases[] = {
        {"the main window's open dialog (Latin E, no space)",
         "Файл информации о E добавки.<*.eif>|*.eif",
         Types{{"Файл информации о E добавки.<*.eif>", "*.eif"}}},
        {"the main window's save dialog (Cyrillic Е, a space)",
         "Файл информации о Е добавки. <*.eif>|*.eif|Текстовый файл <*.txt>|*.txt",
         Types{{"Файл информации о Е добавки. <*.eif>", "*.eif"}, {"Текстовый файл <*.txt>", "*.txt"}}},
        {"the update window's open dialog", "Файл обновленя прграмы <*.upd>|*.upd",
         Types{{"Файл обновленя прграмы <*.upd>", "*.upd"}}},
        {"empty", "", Types{}},
        {"several patterns in one", "Pictures|*.bmp;*.ico", Types{{"Pictures", "*.bmp;*.ico"}}},
        {"empty parts are kept", "|*.txt", Types{{"", "*.txt"}}},
        {"a description without its pattern", "Text|*.txt|Other", std::nullopt},
        {"a trailing bar", "Text|*.txt|", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_filter(c.filter), c.types);
    }
    // The Latin and the Cyrillic letter differ.
    EXPECT_NE(parse_filter("Файл информации о E добавки.<*.eif>|*.eif")->front().description,
              parse_filter("Файл информации о Е добавки.<*.eif>|*.eif")->front().description);
}

TEST(FileDialog, DefaultsSettingsAndExecute) {
    TSaveDialog d;
    EXPECT_TRUE(d.has(OpenOption::ofHideReadOnly));
    EXPECT_TRUE(d.has(OpenOption::ofEnableSizing));
    EXPECT_FALSE(d.has(OpenOption::ofOverwritePrompt));
    EXPECT_EQ(d.filter_index(), 1);
    EXPECT_EQ(d.selected_type(), nullptr);
    EXPECT_TRUE(d.title().empty() && d.default_ext().empty() && d.initial_dir().empty() && d.file_name().empty());

    ASSERT_TRUE(d.set_filter("Файл информации о Е добавки. <*.eif>|*.eif|Текстовый файл <*.txt>|*.txt"));
    ASSERT_TRUE(d.set_filter_index(2));
    ASSERT_NE(d.selected_type(), nullptr);
    EXPECT_EQ(d.selected_type()->description, "Текстовый файл <*.txt>");
    ASSERT_TRUE(d.set_filter_index(7));  // past the end: the first type
    EXPECT_EQ(d.selected_type()->pattern, "*.eif");
    EXPECT_FALSE(d.set_filter_index(-1));

    // A broken filter is refused and the dialog keeps its types.
    EXPECT_FALSE(d.set_filter("Text|*.txt|Other"));
    EXPECT_EQ(d.file_types().size(), 2u);

    d.set_file_name("D:\\Program Files (Instal)\\212312312");
    EXPECT_FALSE(d.execute());
    EXPECT_EQ(d.file_name(), "D:\\Program Files (Instal)\\212312312");
}

}  // namespace
}  // namespace vesk
