// The rows and columns of a value list editor as plain values: the two editors of
// the program (one with no strings, 401 wide; one with ten strings, 281 x 209).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/value_list_rows.h"

namespace vesk {
namespace {

using Strings = std::vector<std::string>;

// The update window's editor: 401 wide, no strings, widths 203 and 192.
ValueListRows update_rows() {
    ValueListRows r;
    r.set_client_width(401 - 4);
    r.set_view_height(89 - 4);
    r.set_col_widths(203, 192);
    return r;
}

// The settings window's editor: 281 x 209, ten strings, widths 113 and 162.
const Strings kComponents{"Qor Vesk =1.0.0", "=", "", "", "", "", "", "", "", ""};
ValueListRows component_rows() {
    ValueListRows r;
    r.set_client_width(281 - 4);
    r.set_view_height(209 - 4);
    r.set_strings(kComponents);
    r.set_col_widths(113, 162);
    return r;
}

TEST(ValueListRows, KeysAndValuesOfStoredStrings) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } const cases[] = {
        {"Qor Vesk =1.0.0", "Qor Vesk ", "1.0.0"},  // the key keeps its trailing space
        {"=", "", ""},
        {"", "", ""},
        {"no equals sign", "", "no equals sign"},
        {"a=b=c", "a", "b=c"},  // the first "=" divides
        {"=value", "", "value"},
        {"key=", "key", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValueListRows::key_of(c.text), c.key);
        EXPECT_EQ(ValueListRows::value_of(c.text), c.value);
    }
    ValueListRows r = component_rows();
    EXPECT_EQ(r.row_count(), 10);
    EXPECT_EQ(r.key(0).size(), 9u);
    for (int row = 1; row < 10; ++row) EXPECT_TRUE(r.is_empty_row(row)) << row;
}

TEST(ValueListRows, NoStringsShowOneEmptyRowUntilAValueIsTyped) {
    ValueListRows r = update_rows();
    EXPECT_EQ(r.row_count(), 1);
    EXPECT_TRUE(r.strings().empty());
    EXPECT_TRUE(r.is_empty_row(0));
    EXPECT_FALSE(r.set_value(0, ""));
    EXPECT_TRUE(r.strings().empty());
    EXPECT_TRUE(r.set_value(0, "2.0"));
    EXPECT_EQ(r.strings(), Strings{"=2.0"});
    EXPECT_EQ(r.key(0), "");
    EXPECT_EQ(r.value(0), "2.0");
}

TEST(ValueListRows, ChangedValueRewritesTheRowAndRestoringUndoesIt) {
    ValueListRows r = component_rows();
    const auto before = r.stored_string(0);
    EXPECT_TRUE(r.set_value(0, "1.0.1"));
    EXPECT_EQ(r.strings()[0], "Qor Vesk =1.0.1");
    r.restore_string(0, before);
    EXPECT_EQ(r.strings(), kComponents);

    // A string without "=" is rewritten with one, and restored as it was stored.
    r.set_strings({"plain"});
    const auto plain = r.stored_string(0);
    EXPECT_TRUE(r.set_value(0, "plainer"));
    EXPECT_EQ(r.strings(), Strings{"=plainer"});
    r.restore_string(0, plain);
    EXPECT_EQ(r.strings(), Strings{"plain"});

    // The empty row shown for no strings goes back to being shown only.
    ValueListRows u = update_rows();
    const auto none = u.stored_string(0);
    EXPECT_FALSE(none.has_value());
    u.set_value(0, "x");
    u.restore_string(0, none);
    EXPECT_TRUE(u.strings().empty());
    EXPECT_EQ(u.row_count(), 1);
}

// What each sequence of moves leaves: the strings and the current row.
TEST(ValueListRows, MovesAndTheEmptyRowsTheyLeave) {
    struct Case {
        const char* name;
        std::function<ValueListRows()> start;
        std::function<void(ValueListRows&)> moves;
        int rows;
        int current;
        Strings strings;  // empty: not checked
    } const cases[] = {
        {"Down from row 1 keeps every row", component_rows, [](ValueListRows& r) { r.move_by(1); }, 10, 1, {}},
        {"a second Down deletes row 2, the old row 3 takes its place", component_rows,
         [](ValueListRows& r) { r.move_by(1); r.move_by(1); }, 9, 1, {}},
        {"a press on row 10 from row 2 deletes every empty row between", component_rows,
         [](ValueListRows& r) { r.move_by(1); r.move_to(9); }, 2, 1, {"Qor Vesk =1.0.0", ""}},
        {"from row 1, row 10 is reached with nothing deleted", component_rows, [](ValueListRows& r) { r.move_to(9); }, 10, 9, {}},
        {"Up from an empty row deletes only it", component_rows,
         [](ValueListRows& r) { r.move_to(5); r.move_to(0); }, 9, 0, {}},
        {"Down on the last row adds nothing", component_rows,
         [](ValueListRows& r) { r.move_to(9); r.move_by(1); }, 10, 9, {}},
        {"Down on the only row of no strings adds nothing", update_rows, [](ValueListRows& r) { r.move_by(1); }, 1, 0, {}},
        {"the last empty row stays", [] {
             ValueListRows r;
             r.set_strings({"", ""});
             return r;
         },
         [](ValueListRows& r) { r.move_by(1); r.move_by(-1); }, 1, 0, {""}},
        {"a typed value keeps its row", [] {
             ValueListRows r;
             r.set_strings({"", ""});
             return r;
         },
         [](ValueListRows& r) { r.set_value(0, "v"); r.move_by(1); }, 2, 1, {"=v", ""}},
        {"End and then Home from an empty row", component_rows,
         [](ValueListRows& r) { r.move_by(1); r.move_to(r.row_count() - 1); r.move_to(0); }, 1, 0, {"Qor Vesk =1.0.0"}},
        {"page down moves by the rows shown whole", component_rows, [](ValueListRows& r) { r.page_down(); }, 10, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueListRows r = c.start();
        c.moves(r);
        EXPECT_EQ(r.row_count(), c.rows);
        EXPECT_EQ(r.current_row(), c.current);
        if (!c.strings.empty()) {
            EXPECT_EQ(r.strings(), c.strings);
        }
    }
}

TEST(ValueListRows, ValueColumnFillsTheClientWidth) {
    ValueListRows u = update_rows();
    EXPECT_EQ(u.key_width(), 203);
    EXPECT_EQ(u.value_width(), 192);  // 397 - 203 - 2
    EXPECT_EQ(u.columns_extent(), 397);
    u.set_key_width(250);
    EXPECT_EQ(u.key_width(), 250);
    EXPECT_EQ(u.value_width(), 145);

    ValueListRows c = component_rows();
    EXPECT_EQ(c.key_width(), 113);
    EXPECT_EQ(c.value_width(), 162);  // 277 - 113 - 2
    EXPECT_EQ(c.columns_extent(), 277);
    c.set_client_width(281 + 20 - 4);
    EXPECT_EQ(c.key_width(), 113);
    EXPECT_EQ(c.value_width(), 182);

    // Wider than the editor allows: the value column holds at the smallest width and
    // the columns reach beyond the client area.
    c.set_key_width(400);
    EXPECT_EQ(c.value_width(), ValueListRows::kMinColumnWidth);
    EXPECT_GT(c.columns_extent(), c.client_width());
    c.set_key_width(-5);
    EXPECT_EQ(c.key_width(), ValueListRows::kMinColumnWidth);

    // Before the editor has a width, the stored widths stand.
    ValueListRows unsized;
    unsized.set_col_widths(113, 162);
    EXPECT_EQ(unsized.value_width(), 162);
    // Without doAutoColResize the stored widths stand whatever the width.
    ValueListRows fixed;
    fixed.set_auto_col_resize(false);
    fixed.set_col_widths(100, 50);
    fixed.set_client_width(300);
    EXPECT_EQ(fixed.value_width(), 50);
}

TEST(ValueListRows, RowsOnTheScreen) {
    ValueListRows r = component_rows();
    EXPECT_EQ(r.row_pitch(), 19);
    EXPECT_EQ(r.whole_rows_shown(), 9);
    EXPECT_EQ(r.cell_rect(-1, 0), (Rect{0, 0, 113, 18}));
    EXPECT_EQ(r.cell_rect(-1, 1), (Rect{114, 0, 162, 18}));
    EXPECT_EQ(r.cell_rect(0, 1), (Rect{114, 19, 162, 18}));
    EXPECT_EQ(r.cell_rect(8, 0), (Rect{0, 171, 113, 18}));  // data row 9 ends at 189, its line at 189
    const Rect row10 = r.cell_rect(9, 1);
    EXPECT_EQ(row10.y, 190);
    EXPECT_EQ(r.view_height() - row10.y, 15);  // only the top 15 pixels of row 10 show

    // Hits: lines count with the cell before them; nothing beyond the columns.
    EXPECT_EQ(r.cell_at({113, 19})->col, 0);
    EXPECT_EQ(r.cell_at({114, 19})->col, 1);
    EXPECT_EQ(r.cell_at({5, 18})->row, -1);
    EXPECT_EQ(r.cell_at({5, 200})->row, 9);
    EXPECT_FALSE(r.cell_at({277, 30}).has_value());
    EXPECT_TRUE(r.on_key_border({115, 5}, 2));
    EXPECT_FALSE(r.on_key_border({115, 25}, 2));

    // Moving onto row 10, which shows only in part, scrolls by one row; going back up
    // scrolls back (and deletes row 10, which is empty).
    r.move_to(9);
    EXPECT_EQ(r.top_row(), 1);
    EXPECT_EQ(r.cell_rect(9, 1).y, 9 * 19);
    EXPECT_TRUE(r.cell_rect(0, 1).is_empty());
    EXPECT_EQ(r.cell_at({5, 19})->row, 1);
    r.move_to(0);
    EXPECT_EQ(r.top_row(), 0);
    EXPECT_EQ(r.row_count(), 9);

    // Deleting rows brings the top row back so that no row lies hidden needlessly.
    r = component_rows();
    r.move_to(9);
    r.move_to(1);  // leaves row 10, which is empty: deleted
    r.move_by(1);  // deletes the old row 2
    EXPECT_EQ(r.row_count(), 8);
    EXPECT_EQ(r.top_row(), 0);
}

}  // namespace
}  // namespace vesk
