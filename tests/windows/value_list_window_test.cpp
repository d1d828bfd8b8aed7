// The two value list editors of the program, in their windows as built from their
// descriptions, on the headless backend: geometry, pixels, keys and the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/windows/windows_fixture.h"
#include "toolkit/menu/menu_tracker.h"

namespace vesk {
namespace {

using Strings = std::vector<std::string>;

// The seven windows of the program (see WindowSetTest), with what these tests need to
// find their way around a value list editor.
class ValueListWindows : public test::WindowSetTest {
protected:
    // Whether the in-place editor covers the value cell of `row` up to its lines, with
    // its text where the cell's text stands.
    static ::testing::AssertionResult editor_in_cell(const TValueListEditor& v, int row) {
        const Rect cell = v.cell_rect(row, 1);
        const Rect box = v.editor().bounds().translated(v.client_origin());
        const Point text = box.top_left() + v.editor().text_origin();
        const Point want = cell.top_left() + Point{TValueListEditor::kTextInset, TValueListEditor::kTextInset};
        if (box.right() == cell.right() && box.bottom() == cell.bottom() && text == want && cell.contains(box.top_left()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "editor at " << box.x << "," << box.y << " " << box.width << "x" << box.height
                                             << ", cell of row " << row << " at " << cell.x << "," << cell.y << " " << cell.width
                                             << "x" << cell.height;
    }
    // The middle of a cell, in the editor's coordinates.
    static Point middle(const TValueListEditor& v, int row, int col) {
        const Rect r = v.cell_rect(row, col);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // The columns, inside a control's rectangle, that hold a pixel of colour c.
    std::pair<int, int> ink_columns(const TForm& f, Rect r, Rgb c) const {
        int first = -1, last = -1;
        for (int x = r.x; x < r.right(); ++x)
            for (int y = r.y; y < r.bottom(); ++y)
                if (pixel(f, {x, y}) == c) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST_F(ValueListWindows, ColumnsAndRowsAsStored) {
    show_restored(*form2);
    show_restored(*form3);
    struct Case {
        const char* name;
        TValueListEditor* editor;
        Rect cells;
        int key, value, rows;
    } const cases[] = {
        {"update window", form2->ValueListEditor1, {2, 2, 397, 85}, 203, 192, 1},
        {"settings window", form3->ValueListEditor1, {2, 2, 277, 205}, 113, 162, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TValueListEditor& v = *c.editor;
        EXPECT_EQ(v.cells_rect(), c.cells);
        EXPECT_EQ(v.col_widths(), (std::vector<int>{c.key, c.value}));
        EXPECT_FALSE(v.shows_horizontal_bar());
        EXPECT_EQ(v.row_count(), c.rows);
        EXPECT_EQ(v.current_row(), 0);
        // The editor lies over the current value cell, the cell's lines outside it.
        EXPECT_TRUE(editor_in_cell(v, 0));
        EXPECT_EQ(v.cell_rect(0, 1), (Rect{2 + c.key + 1, 2 + 19, c.value, 18}));
    }
    EXPECT_EQ(form3->ValueListEditor1->rows().key(0), "Qor Vesk ");
    EXPECT_EQ(form3->ValueListEditor1->rows().value(0), "1.0.0");
}

// The settings window's editor is 205 pixels high inside its edge: the title row and
// data rows 1 to 9 whole, then the top 15 pixel rows of data row 10.
TEST_F(ValueListWindows, TenthRowShowsItsTopFifteenPixels) {
    show_restored(*form3);
    const TValueListEditor& v = *form3->ValueListEditor1;
    const TForm& f = *form3;
    EXPECT_EQ(v.cell_rect(9, 0).y, 2 + 190);
    const int key_middle = 2 + 56;
    const int divider = 2 + 113;
    // The line under data row 9, then row 10's white rows down to the edge.
    EXPECT_EQ(pixel(f, on(v, {key_middle, 2 + 189})), role(SysColor::BtnFace));
    for (int y = 2 + 190; y < 2 + 205; ++y) {
        EXPECT_EQ(pixel(f, on(v, {key_middle, y})), role(SysColor::Window)) << y;
        EXPECT_EQ(pixel(f, on(v, {divider, y})), role(SysColor::BtnFace)) << y;
    }
    // Then the edge's light rings at the bottom, not another grid line.
    EXPECT_EQ(pixel(f, on(v, {key_middle, 207})), role(SysColor::Light3D));
    EXPECT_EQ(pixel(f, on(v, {key_middle, 208})), role(SysColor::BtnHighlight));
    save_png(f, "value_list_settings");
}

// The title row shows the first two captions, each from 2 pixels into its cell; the
// others are held and never drawn.
TEST_F(ValueListWindows, TitleRowShowsTheFirstTwoCaptions) {
    show_restored(*form2);
    show_restored(*form3);
    struct Case {
        const char* name;
        TForm* form;
        TValueListEditor* editor;
        const char* key_title;
        const char* value_title;
    } const cases[] = {
        {"update window", form2.get(), form2->ValueListEditor1, "Обновление", "Версия"},
        {"settings window", form3.get(), form3->ValueListEditor1, "Компонент", "Версия"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TValueListEditor& v = *c.editor;
        for (int col = 0; col < 2; ++col) {
            const Rect cell = v.cell_rect(-1, col);
            // Inside the raised edge: the face, and the caption's ink.
            const Rect inside = cell.shrunk(1).translated(v.surface_origin());
            const auto [first, last] = ink_columns(*c.form, inside, role(SysColor::WindowText));
            const int width = fonts().text_width(v.font(), col == 0 ? c.key_title : c.value_title);
            EXPECT_NEAR(first - inside.x + 1, 2, 1) << col;
            EXPECT_NEAR(last - first + 1, width, 2) << col;
            EXPECT_EQ(pixel(*c.form, on(v, {cell.right() - 2, cell.y + 8})), role(SysColor::BtnFace)) << col;
            EXPECT_EQ(pixel(*c.form, on(v, {cell.x + 4, cell.y})), role(SysColor::BtnHighlight)) << col;
            EXPECT_EQ(pixel(*c.form, on(v, {cell.x + 4, cell.bottom() - 1})), role(SysColor::BtnShadow)) << col;
            EXPECT_EQ(pixel(*c.form, on(v, {cell.right(), cell.y + 4})), kBlack) << col;
        }
    }
    save_png(*form2, "value_list_update");
}

TEST_F(ValueListWindows, TypedValueArrivesInStringsAndEscapeTakesItBack) {
    show_restored(*form2);
    TValueListEditor& v = *form2->ValueListEditor1;
    // A press on the key cell of the empty row leaves the current cell in the value column.
    click(*form2, on(v, middle(v, 0, 0)));
    EXPECT_TRUE(v.editor().has_focus());
    EXPECT_EQ(v.current_row(), 0);
    backend.type_text(form2->native_id(), "2.0");
    run_until_idle();
    EXPECT_EQ(v.strings(), Strings{"=2.0"});
    EXPECT_EQ(v.rows().key(0), "");
    EXPECT_EQ(v.rows().value(0), "2.0");
    // Insert and Down on the last row add nothing.
    key(*form2, Key::Insert);
    key(*form2, Key::Down);
    EXPECT_EQ(v.row_count(), 1);
    EXPECT_EQ(v.strings(), Strings{"=2.0"});
    key(*form2, Key::Escape);
    EXPECT_TRUE(v.strings().empty());
    EXPECT_EQ(v.editor().text(), "");
    EXPECT_EQ(v.row_count(), 1);
}

TEST_F(ValueListWindows, EditingAStoredValue) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    click(*form3, on(v, middle(v, 0, 1)));
    ASSERT_TRUE(v.editor().has_focus());
    key(*form3, Key::A, {.ctrl = true});
    backend.type_text(form3->native_id(), "1.0.1");
    run_until_idle();
    EXPECT_EQ(v.strings()[0], "Qor Vesk =1.0.1");
    save_png(*form3, "value_list_typed");
    key(*form3, Key::Escape);
    EXPECT_EQ(v.strings()[0], "Qor Vesk =1.0.0");
    EXPECT_EQ(v.editor().text(), "1.0.0");
}

TEST_F(ValueListWindows, LeavingEmptyRowsDeletesThem) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    click(*form3, on(v, middle(v, 0, 1)));
    key(*form3, Key::Down);
    EXPECT_EQ(v.current_row(), 1);
    EXPECT_EQ(v.row_count(), 10);
    // No key deletes or adds a row.
    key(*form3, Key::Delete, {.ctrl = true});
    key(*form3, Key::Insert);
    EXPECT_EQ(v.row_count(), 10);
    key(*form3, Key::Down);
    EXPECT_EQ(v.current_row(), 1);  // the old row 3, now row 2
    EXPECT_EQ(v.row_count(), 9);
    // A press on the last row deletes every empty row between: row 1 and one empty
    // row remain, and the empty one is current.
    click(*form3, on(v, {middle(v, 8, 1).x, v.cell_rect(8, 1).y + 3}));
    EXPECT_EQ(v.row_count(), 2);
    EXPECT_EQ(v.current_row(), 1);
    EXPECT_EQ(v.strings(), (Strings{"Qor Vesk =1.0.0", ""}));
    EXPECT_TRUE(editor_in_cell(v, 1));
}

TEST_F(ValueListWindows, PressOnRowTenCollapsesTheEmptyRows) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    click(*form3, on(v, middle(v, 0, 1)));
    key(*form3, Key::Down);
    // Row 10 shows its top 15 pixels; a press there.
    click(*form3, on(v, {middle(v, 9, 1).x, v.cell_rect(9, 1).y + 5}));
    EXPECT_EQ(v.row_count(), 2);
    EXPECT_EQ(v.current_row(), 1);
    EXPECT_EQ(v.rows().key(0), "Qor Vesk ");
    EXPECT_TRUE(v.rows().is_empty_row(1));
    EXPECT_EQ(v.rows().top_row(), 0);
}

// A key cell never becomes current. A press on one keeps the current cell, and what
// is typed goes on into it, while the current row holds a key or a value; from an
// empty current row the press moves as a press on that row's value cell would.
TEST_F(ValueListWindows, PressOnAKeyCell) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    const Strings stored = v.strings();
    struct Case {
        const char* name;
        int from;      // the current row before the press (row 0 holds "x" typed over its value)
        int pressed;   // the row whose key cell is pressed
        int row, rows; // the current row and the number of rows after it
        const char* value;  // the current row's value once "y" is typed after the press
    } const cases[] = {
        {"own key, row with a value", 0, 0, 0, 10, "xy"},
        {"another row's key below, row with a value", 0, 4, 0, 10, "xy"},
        {"last row's key, row with a value", 0, 9, 0, 10, "xy"},
        {"own key, empty row", 1, 1, 1, 10, "y"},
        // A move selects the whole value of the cell it opens.
        {"a key above, empty row", 1, 0, 0, 9, "y"},
        {"a key below, empty row", 1, 4, 1, 7, "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v.set_strings(stored);
        click(*form3, on(v, middle(v, 0, 1)));
        key(*form3, Key::A, {.ctrl = true});
        backend.type_text(form3->native_id(), "x");
        run_until_idle();
        for (int i = 0; i < c.from; ++i) key(*form3, Key::Down);
        ASSERT_EQ(v.current_row(), c.from);
        click(*form3, on(v, middle(v, c.pressed, 0)));
        EXPECT_EQ(v.current_row(), c.row);
        EXPECT_EQ(v.row_count(), c.rows);
        EXPECT_TRUE(v.editor().has_focus());
        EXPECT_TRUE(editor_in_cell(v, c.row));
        // Typing lands in the current value cell, never in a key.
        backend.type_text(form3->native_id(), "y");
        run_until_idle();
        EXPECT_EQ(v.rows().key(0), "Qor Vesk ");
        EXPECT_EQ(v.rows().value(c.row), c.value);
    }
}

TEST_F(ValueListWindows, RowsScrollToShowTheCurrentRow) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    click(*form3, on(v, middle(v, 0, 1)));
    key(*form3, Key::End, {.ctrl = true});
    save_png(*form3, "value_list_last_row");
    EXPECT_EQ(v.current_row(), 9);
    EXPECT_EQ(v.rows().top_row(), 1);
    EXPECT_EQ(v.cell_rect(9, 1).bottom(), 2 + 9 * 19 + 18);
    key(*form3, Key::Home, {.ctrl = true});
    EXPECT_EQ(v.current_row(), 0);
    EXPECT_EQ(v.rows().top_row(), 0);
    EXPECT_EQ(v.row_count(), 9);  // row 10 was empty
    // The wheel, towards the user: one row down a notch.
    backend.wheel(form3->native_id(), on(v, middle(v, 3, 1)), -1);
    run_until_idle();
    EXPECT_EQ(v.current_row(), 1);
    // A page down from an empty row leaves every empty row on the way.
    key(*form3, Key::PageDown);
    EXPECT_EQ(v.row_count(), 2);
    EXPECT_EQ(v.current_row(), 1);
}

// The grid takes the focus through its editor: the arrow keys of a radio button
// reach it as its next and previous sibling, as Tab does.
TEST_F(ValueListWindows, ArrowKeysFromTheRadioButtonsReachTheGridsEditor) {
    show_restored(*form2);
    TValueListEditor& v = *form2->ValueListEditor1;
    struct Case {
        const char* name;
        TWinControl* from;
        Key key;
    };
    const Case cases[] = {
        {"Down from the second radio button", form2->RadioButton2, Key::Down},
        {"Right from the second radio button", form2->RadioButton2, Key::Right},
        {"Up from the first radio button", form2->RadioButton1, Key::Up},
        {"Left from the first radio button", form2->RadioButton1, Key::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.from->set_focus(FocusReason::Keyboard));
        key(*form2, c.key);
        EXPECT_EQ(form2->focused_control(), &v.editor());
    }
    // Back from the grid's editor, which uses the arrows itself, only Tab leaves.
    key(*form2, Key::Tab, {.shift = true});
    EXPECT_NE(form2->focused_control(), &v.editor());
}

TEST_F(ValueListWindows, TabLeavesTheEditor) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    click(*form3, on(v, middle(v, 0, 1)));
    ASSERT_TRUE(v.editor().has_focus());
    key(*form3, Key::Tab);
    EXPECT_EQ(form3->focused_control(), form3->Button2);
    key(*form3, Key::Tab, {.shift = true});
    EXPECT_EQ(form3->focused_control(), &v.editor());
    EXPECT_TRUE(v.editor().editor().is_all_selected());
    save_png(*form3, "value_list_tabbed_in");
    key(*form3, Key::Tab, {.shift = true});
    EXPECT_EQ(form3->focused_control(), form3->Button1);
}

TEST_F(ValueListWindows, DividerDraggedInTheTitleRow) {
    show_restored(*form2);
    show_restored(*form3);
    TValueListEditor& v = *form2->ValueListEditor1;
    const WindowId id = form2->native_id();
    const Point border = on(v, {2 + 203, 9});
    backend.move(id, border);
    run_until_idle();
    EXPECT_EQ(backend.window(id).cursor, CursorShape::SizeWE);
    backend.press(id, border);
    backend.move(id, border + Point{30, 0});
    backend.move(id, border + Point{47, 40});
    backend.release(id, border + Point{47, 40});
    run_until_idle();
    EXPECT_EQ(v.col_widths(), (std::vector<int>{250, 145}));
    EXPECT_TRUE(editor_in_cell(v, 0));
    EXPECT_FALSE(v.shows_horizontal_bar());
    // Over a data row the border is only a grid line.
    backend.move(id, on(v, {2 + 250, 30}));
    run_until_idle();
    EXPECT_EQ(backend.window(id).cursor, CursorShape::Arrow);

    // Dragged beyond the settings window's editor: the value column holds at its
    // smallest width and the horizontal scroll bar takes the bottom of the client area.
    TValueListEditor& w = *form3->ValueListEditor1;
    const WindowId id3 = form3->native_id();
    const Point border3 = on(w, {2 + 113, 9});
    backend.press(id3, border3);
    backend.move(id3, border3 + Point{200, 0});
    backend.release(id3, border3 + Point{200, 0});
    run_until_idle();
    EXPECT_EQ(w.col_widths(), (std::vector<int>{313, ValueListRows::kMinColumnWidth}));
    EXPECT_TRUE(w.shows_horizontal_bar());
    EXPECT_EQ(w.cells_rect(), (Rect{2, 2, 277, 205 - ScrollBars::kThickness}));
    save_png(*form3, "value_list_scrolled");
    // A move of the current cell scrolls its value cell into view.
    click(*form3, on(w, middle(w, 0, 0)));
    key(*form3, Key::Down);
    EXPECT_EQ(w.current_row(), 1);
    EXPECT_EQ(w.cell_rect(1, 1).right(), w.cells_rect().right());
    EXPECT_TRUE(editor_in_cell(w, 1));
}

TEST_F(ValueListWindows, WiderEditorWidensTheValueColumn) {
    show_restored(*form3);
    TValueListEditor& v = *form3->ValueListEditor1;
    v.set_width(v.bounds().width + 20);
    EXPECT_EQ(v.col_widths(), (std::vector<int>{113, 182}));
    EXPECT_TRUE(editor_in_cell(v, 0));
}

// A right-click anywhere on the grid but on the editor opens the grid's popup menu at
// the pointer; on the editor, the edit box's own menu.
TEST_F(ValueListWindows, RightClickOpensTheGridsMenuOrTheEditorsOwn) {
    show_restored(*form2);
    TValueListEditor& v = *form2->ValueListEditor1;
    auto first_caption = [&]() -> std::string {
        if (!ui.menu_tracker || !ui.menu_tracker->is_open()) return "none";
        return ui.menu_tracker->popup(0).level().front().text;
    };
    struct Case {
        const char* name;
        Point at;  // in the grid's coordinates
        const char* first;
    } const cases[] = {
        {"key cell of the empty row", middle(v, 0, 0), "Обновить"},
        {"below the rows", {30, 70}, "Обновить"},
        {"the editor", middle(v, 0, 1), "Undo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(*form2, on(v, c.at), MouseButton::Right);
        EXPECT_EQ(first_caption(), c.first);
        if (ui.menu_tracker) ui.menu_tracker->close();
        run_until_idle();
    }
    // The context-menu key, with the focus in the editor: the edit box's menu too.
    click(*form2, on(v, middle(v, 0, 1)));
    key(*form2, Key::Apps);
    EXPECT_EQ(first_caption(), "Undo");
    if (ui.menu_tracker) ui.menu_tracker->close();
    EXPECT_EQ(v.current_row(), 0);
    EXPECT_EQ(v.row_count(), 1);
}

// The edit box's menu acts on the box, not through the grid; its Paste still reaches
// the strings.
TEST_F(ValueListWindows, PasteFromTheEditorsMenuReachesTheStrings) {
    show_restored(*form2);
    TValueListEditor& v = *form2->ValueListEditor1;
    backend.set_clipboard_text("3.1");
    click(*form2, on(v, middle(v, 0, 1)), MouseButton::Right);
    ASSERT_NE(ui.menu_tracker, nullptr);
    const MenuPopup& menu = ui.menu_tracker->popup(0);
    int paste = -1;
    for (std::size_t i = 0; i < menu.level().size(); ++i)
        if (menu.level()[i].text == "Paste") paste = static_cast<int>(i);
    ASSERT_GE(paste, 0);
    const Rect item = menu.layout().rects[static_cast<std::size_t>(paste)];
    backend.click(menu.native_id(), {item.x + 5, item.y + item.height / 2});
    run_until_idle();
    EXPECT_EQ(v.editor().text(), "3.1");
    EXPECT_EQ(v.strings(), Strings{"=3.1"});
}

}  // namespace
}  // namespace vesk
