// The builder on the headless backend: every embedded description builds; the
// defaults that show; references, fields and handlers; tab order; and every
// error names the file, the place and the names it did not know.
#include <cstdlib>
#include <functional>
#include <string>

#include "resources/embedded.h"
#include "tests/toolkit/form_fixture.h"
#include "toolkit/button.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu/menu.h"
#include "toolkit/radio_button.h"
#include "builder/builder.h"
#include "description/reader.h"

namespace vesk::test {
namespace {

// Each test writes a description as text, has it read and built into a real window, and looks at
// the components that come out or at the error's exact text. The base fixture supplies the ui and
// the fonts. What a window must know beforehand, its handlers, fields or class name, goes into
// declare, which runs between the making of the window and its building, so a test sets it before
// it calls build, built or error_of.
class BuilderTest : public FormTest {
protected:
    // Builds `text` (a whole description) into a fresh window; the build's answer.
    Status build(const std::string& text, const std::string& file = "Test.form") {
        // Every build replaces the window, so references obtained through control() last only
        // until the next build.
        form = std::make_unique<TForm>(ui);
        // This has to come before build_window, which looks up the handlers and fields by name and
        // reports those it cannot match.
        if (declare) declare(*form);
        Result<Description> d = read_description(text, file);
        // A text that cannot be read and a window that cannot be built come back the same way, so
        // error_of serves both.
        if (!d) return d.error();
        return build_window(*form, *d);
    }
    // Builds and insists that it worked.
    TForm& built(const std::string& text) {
        Status s = build(text);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a window.
        EXPECT_TRUE(s.ok()) << s.error().to_string();
        return *form;
    }
    // Looks a component up by name and checks its class too, so a component of the right name made
    // as the wrong kind fails the test.
    template <class T>
    T& control(std::string_view name) {
        TComponent* c = form->find_component(name);
        EXPECT_NE(c, nullptr) << name;
        T* t = dynamic_cast<T*>(c);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // A success gives the word "built", so a test can compare one string whichever way the build
    // went. The file name passed here is the one that opens the expected messages.
    std::string error_of(const std::string& text) {
        Status s = build(text, "Unit3.form");
        return s.ok() ? "built" : s.error().to_string();
    }

    // Empty unless a test sets it. It stays set for the later builds of the same test, so a test
    // with several cases replaces it between them.
    std::function<void(TForm&)> declare;
    std::unique_ptr<TForm> form;
};

// The first setting of that name, or -1 when the record has none. For a label's Width, -1 fails
// the four-pixel comparison unless the label is at most 3 pixels wide, so a missing width does not
// pass unnoticed.
int stored_int(const Record& r, std::string_view name) {
    for (const Setting& s : r.settings)
        if (s.name == name) return static_cast<int>(s.value.integer);
    return -1;
}

// Gives the window a handler that does nothing for every name that a setting beginning with "On"
// mentions. All go to the window itself, however deep the record stands, because handlers are
// looked up there; without them the build would stop at the first unknown name.
void register_handlers(TForm& form, const Record& r) {
    for (const Setting& s : r.settings)
        if (s.name.starts_with("On")) form.register_handler(s.value.text, [](TComponent&) {});
    for (const Record& child : r.children) register_handlers(form, child);
}

// A window of the default font, unscaled at 96 pixels per inch.
std::string window(const std::string& body) {
    return "Form1: TForm1 {\n  Font.Height = -11\n  PixelsPerInch = 96\n  TextHeight = 13\n" + body + "}\n";
}

TEST_F(BuilderTest, EveryEmbeddedDescriptionBuilds) {
    int count = 0;
    for (const EmbeddedFile& f : embedded_files()) {
        if (!f.name.ends_with(".form")) continue;
        SCOPED_TRACE(std::string(f.name));
        ++count;
        // The text is made from a pointer and a length, since the embedded bytes are a range and
        // carry no closing zero that could be relied on.
        const std::string text(reinterpret_cast<const char*>(f.data().data()), f.data().size());
        Result<Description> d = read_description(text, std::string(f.name));
        ASSERT_TRUE(d.ok()) << d.error().to_string();
        form = std::make_unique<TForm>(ui);
        register_handlers(*form, d->root);  // the window classes' handlers are theirs: here no-ops
        Status s = build_window(*form, *d);
        ASSERT_TRUE(s.ok()) << s.error().to_string();

        // Labels size themselves to within a few pixels of the widths the descriptions
        // store, which were measured with the fonts our faces stand in for.
        std::function<void(const Record&)> check = [&](const Record& r) {
            // Walks the whole tree, because labels may stand inside other controls; control()
            // finds them by name at any depth.
            for (const Record& child : r.children) {
                if (child.kind == "TLabel") {
                    const int stored = stored_int(child, "Width");
                    const int width = control<TLabel>(child.name).bounds().width;
                    EXPECT_LE(std::abs(width - stored), 4) << child.name << " is " << width << " wide, stored " << stored;
                }
                check(child);
            }
        };
        check(d->root);
    }
    // Guards against a loop that passes because it met no descriptions, or fewer than there should
    // be. It changes when a description is added or removed.
    EXPECT_EQ(count, 7);
}

TEST_F(BuilderTest, FindsADescriptionByItsClass) {
    Result<Description> d = find_description("TForm2");
    ASSERT_TRUE(d.ok()) << d.error().to_string();
    // The search goes by the class of the window inside the description; the file's name,
    // Unit23.form, does not contain it.
    EXPECT_EQ(d->file, "Unit23.form");
    EXPECT_EQ(d->root.name, "Form2");

    Result<Description> missing = find_description("TForm9");
    ASSERT_FALSE(missing.ok());
    // There is no file or place in front of this message, as no description was found to point
    // into.
    EXPECT_EQ(missing.error().to_string(), "Resource TForm9 not found");
    EXPECT_EQ(missing.error().kind, "EResNotFound");

    TForm nine(ui);
    // load_window takes the description's class from the window, so renaming the window is enough
    // to make the search fail.
    nine.set_class_name("TForm9");
    Status s = load_window(nine);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Resource TForm9 not found");
}

TEST_F(BuilderTest, DefaultsThatShow) {
    // Each entry stores either nothing or a value that the control is meant to overrule, so the
    // expected numbers below show which of the two wins. Label3 turns AutoSize off and is the one
    // that must not follow its text.
    TForm& f = built(window(
        "  Color = clBtnFace\n"
        "  Edit1: TEdit {\n    Left = 8\n    Top = 8\n    Height = 40\n  }\n"
        "  Label1: TLabel {\n    Left = 8\n    Top = 60\n    Width = 200\n    Height = 30\n    Caption = \"Название\"\n  }\n"
        "  Label2: TLabel {\n    Left = 100\n    Top = 80\n    Width = 200\n    Height = 30\n"
        "    Alignment = taRightJustify\n    Caption = \"Название\"\n  }\n"
        "  Label3: TLabel {\n    Left = 8\n    Top = 100\n    AutoSize = false\n    Caption = \"Название\"\n  }\n"
        "  Button1: TButton {\n  }\n"
        "  GroupBox1: TGroupBox {\n  }\n"
        "  ListBox1: TListBox {\n  }\n"));
    const int cell = fonts().metrics(f.font()).cell_height;
    // An ASSERT, because the heights expected below are built on this cell height.
    ASSERT_EQ(cell, 13);

    // An edit box is 121 wide, and as high as its font makes it, whatever it stores.
    auto& edit = control<TEdit>("Edit1");
    // The stored height of 40 is overruled: 13 for the cell and 8 around it make 21. The width was
    // not stored, so it is the default.
    EXPECT_EQ(edit.bounds(), (Rect{8, 8, 121, cell + 8}));
    EXPECT_TRUE(edit.tab_stop());
    EXPECT_EQ(edit.color(), Color::system(SysColor::Window));
    EXPECT_TRUE(edit.auto_select());

    // A label takes its text's size; a right-aligned one keeps its right edge.
    const Size text = fonts().text_extent(f.font(), "Название");
    EXPECT_EQ(control<TLabel>("Label1").bounds(), (Rect{8, 60, text.width, text.height}));
    // Stored at 100 with a width of 200, the label has its right edge at 300. Shrinking to the
    // text keeps that edge and moves the left one.
    EXPECT_EQ(control<TLabel>("Label2").bounds(), (Rect{300 - text.width, 80, text.width, text.height}));
    // With AutoSize off the label keeps its default 65 by 17, although it has the same caption as
    // the others.
    EXPECT_EQ(control<TLabel>("Label3").bounds(), (Rect{8, 100, 65, 17}));
    EXPECT_EQ(control<TLabel>("Label1").color(), Color::system(SysColor::BtnFace));  // the parent's

    EXPECT_EQ(control<TButton>("Button1").bounds(), (Rect{0, 0, 75, 25}));
    EXPECT_TRUE(control<TButton>("Button1").tab_stop());
    EXPECT_FALSE(control<TGroupBox>("GroupBox1").tab_stop());
    EXPECT_EQ(control<TGroupBox>("GroupBox1").bounds().size(), (Size{185, 105}));
    EXPECT_EQ(control<TListBox>("ListBox1").item_height(), 16);

    // The window's own defaults: a sizeable frame that scrolls, hidden.
    EXPECT_EQ(f.border_style(), BorderStyle::bsSizeable);
    EXPECT_TRUE(f.auto_scroll());
    // The description does not store Visible, so the build ends without a native window.
    EXPECT_FALSE(f.has_native());
    EXPECT_EQ(f.outer_size(), (Size{320, 240}));
}

TEST_F(BuilderTest, LabelsFollowTheirTextAndFontAfterTheBuild) {
    built(window("  Label1: TLabel {\n    Left = 100\n    Alignment = taRightJustify\n    Caption = \"ab\"\n  }\n"));
    auto& label = control<TLabel>("Label1");
    // Taken after the build, when the label has already been fitted to "ab"; from here on only the
    // left edge may move.
    const int right = label.bounds().right();
    label.set_caption("a much longer caption");
    // Setting the caption alone must refit the label, with no further call from the test.
    EXPECT_EQ(label.bounds().width, fonts().text_extent(label.font(), "a much longer caption").width);
    EXPECT_EQ(label.bounds().right(), right);
    FontSpec big = label.font();
    big.height = -24;
    label.set_font(big);
    EXPECT_EQ(label.bounds().height, fonts().metrics(big).cell_height);
    // The larger font changes the width as well as the height, so the right edge is checked once
    // more.
    EXPECT_EQ(label.bounds().right(), right);
}

TEST_F(BuilderTest, EditBoxHeightFollowsItsFontUnlessAutoSizeIsOff) {
    built(window("  Edit1: TEdit {\n    Height = 21\n  }\n"
                 "  Edit2: TEdit {\n    Height = 21\n    AutoSize = false\n  }\n"
                 "  MaskEdit1: TMaskEdit {\n    Height = 40\n    MaxLength = 4\n  }\n"));
    auto& edit = control<TEdit>("Edit1");
    FontSpec big = edit.font();
    big.height = -24;
    edit.set_font(big);
    // The same rule as at the build, the cell height plus 8, now applied when the font changes
    // later.
    EXPECT_EQ(edit.bounds().height, fonts().metrics(big).cell_height + 8);
    EXPECT_EQ(control<TEdit>("Edit2").bounds().height, 21);
    // A mask edit follows its font like a plain edit box: the stored 40 gives way to 13 + 8 = 21.
    EXPECT_EQ(control<TMaskEdit>("MaskEdit1").bounds().height, 21);
    EXPECT_EQ(control<TMaskEdit>("MaskEdit1").max_length(), 4);
}

TEST_F(BuilderTest, ParentFontAndColourFollowTheParent) {
    // Label1 says nothing about its font. Label2 names one and then sets ParentFont, which must
    // win over the name before it. Edit1 would have the window colour by default and asks for its
    // parent's instead.
    built(window("  Color = clBtnFace\n"
                 "  GroupBox1: TGroupBox {\n    Font.Style = [fsBold]\n"
                 "    Label1: TLabel {\n    }\n"
                 "    Label2: TLabel {\n      Font.Name = \"Arial\"\n      ParentFont = true\n    }\n  }\n"
                 "  Edit1: TEdit {\n    ParentColor = true\n  }\n"));
    auto& box = control<TGroupBox>("GroupBox1");
    // Storing any part of a font, here only the style, cuts the group box loose from its parent's
    // font; the labels inside then follow the box and not the window.
    EXPECT_FALSE(box.parent_font());
    EXPECT_TRUE(box.font().has(FontStyle::Bold));
    EXPECT_EQ(control<TLabel>("Label1").font(), box.font());
    EXPECT_EQ(control<TLabel>("Label2").font(), box.font());
    EXPECT_EQ(control<TEdit>("Edit1").color(), Color::system(SysColor::BtnFace));
}

TEST_F(BuilderTest, RadioButtonIsATabStopOnlyWhileChecked) {
    built(window("  RadioButton1: TRadioButton {\n  }\n"
                 "  RadioButton2: TRadioButton {\n    Checked = true\n  }\n"));
    auto& one = control<TRadioButton>("RadioButton1");
    auto& two = control<TRadioButton>("RadioButton2");
    EXPECT_FALSE(one.tab_stop());
    EXPECT_TRUE(two.tab_stop());
    // Checking one button unchecks the other in the same parent, and both tab stops must move with
    // it, so Tab reaches the group at its checked button.
    one.set_checked(true);
    EXPECT_TRUE(one.tab_stop());
    EXPECT_FALSE(two.checked());
    EXPECT_FALSE(two.tab_stop());
}

TEST_F(BuilderTest, TabOrderFollowsTheStoredOrder) {
    // The entries stand in another order than their TabOrder numbers. Each parent numbers its own
    // children, so 0 and 1 occur both in the window and in the group box.
    built(window("  GroupBox4: TGroupBox {\n      TabOrder = 1\n"
                 "    CheckListBox1: TCheckListBox {\n      TabOrder = 1\n    }\n"
                 "    Button2: TButton {\n      TabOrder = 0\n    }\n  }\n"
                 "  Edit1: TEdit {\n    TabOrder = 0\n  }\n"
                 "  Label1: TLabel {\n  }\n"
                 "  Button1: TButton {\n    TabOrder = 7\n  }\n"));
    auto names = [](const TWinControl& parent) {
        std::vector<std::string> out;
        for (const TWinControl* c : parent.tab_list()) out.push_back(c->name());
        return out;
    };
    // Edit1 has 0, GroupBox4 has 1 and Button1 has 7: the gap does no harm, since only the order
    // counts. The label is not in the list, nor are the group box's children, which belong to its
    // own list.
    EXPECT_EQ(names(*form), (std::vector<std::string>{"Edit1", "GroupBox4", "Button1"}));
    EXPECT_EQ(names(control<TGroupBox>("GroupBox4")), (std::vector<std::string>{"Button2", "CheckListBox1"}));
}

TEST_F(BuilderTest, ReferencesMayNameLaterComponents) {
    // Menu, ActiveControl and PopupMenu all name components that are written further down, so they
    // can be settled only once every component exists.
    built(window("  Menu = MainMenu1\n  ActiveControl = Edit1\n"
                 "  Edit1: TEdit {\n    PopupMenu = PopupMenu1\n  }\n"
                 "  MainMenu1: TMainMenu {\n    N1: TMenuItem {\n      Caption = \"Файл\"\n"
                 "      N2: TMenuItem {\n        Caption = \"Справка\"\n        ShortCut = 112\n      }\n    }\n  }\n"
                 "  PopupMenu1: TPopupMenu {\n  }\n"));
    EXPECT_EQ(form->menu(), &control<TMainMenu>("MainMenu1"));
    EXPECT_EQ(form->active_control(), &control<TEdit>("Edit1"));
    EXPECT_EQ(control<TEdit>("Edit1").popup_menu(), &control<TPopupMenu>("PopupMenu1"));
    auto& n2 = control<TMenuItem>("N2");
    EXPECT_EQ(n2.parent_item(), &control<TMenuItem>("N1"));
    // N2 stands inside N1, so its menu has to be found by way of its parent item.
    EXPECT_EQ(n2.menu(), form->menu());
    // The search must go down into submenus, as N2 is not at the top level.
    EXPECT_EQ(form->menu()->find_shortcut(112), &n2);
}

TEST_F(BuilderTest, MenuShortcutsClickTheParentThenTheItem) {
    // The clicks in the order they come, each with the handler's name and the sender's, so that a
    // wrong order and a wrong sender both show.
    std::vector<std::string> clicks;
    declare = [&](TForm& f) {
        f.register_handler("N1Click", [&](TComponent& s) { clicks.push_back("N1Click:" + s.name()); });
        f.register_handler("N2Click", [&](TComponent& s) { clicks.push_back("N2Click:" + s.name()); });
    };
    // Here the shortcuts are stored as text, while the test before stores a number; both forms are
    // accepted. N3 is disabled but keeps its shortcut.
    built(window("  Menu = MainMenu1\n"
                 "  MainMenu1: TMainMenu {\n"
                 "    N1: TMenuItem {\n      Caption = \"Помощь\"\n      OnClick = N1Click\n"
                 "      N2: TMenuItem {\n        Caption = \"Справка\"\n        ShortCut = \"F1\"\n        OnClick = N2Click\n      }\n"
                 "      N3: TMenuItem {\n        ShortCut = \"Ctrl+S\"\n        Enabled = false\n      }\n    }\n  }\n"));
    auto& menu = control<TMainMenu>("MainMenu1");
    EXPECT_EQ(menu.bar_height(*form), 20);
    Event f1;
    f1.type = EventType::KeyDown;
    f1.key = Key::F1;
    EXPECT_TRUE(menu.handle_shortcut(*form, f1));
    // The parent item is clicked first, as it would be if the user opened its submenu on the way
    // to N2.
    EXPECT_EQ(clicks, (std::vector<std::string>{"N1Click:N1", "N2Click:N2"}));
    // The modifiers must match exactly: Shift+F1 is not F1, and the window may use the key for
    // something else.
    f1.mods.shift = true;
    EXPECT_FALSE(menu.handle_shortcut(*form, f1));
    Event ctrl_s;
    ctrl_s.type = EventType::KeyDown;
    ctrl_s.key = key_for('S');
    ctrl_s.mods.ctrl = true;
    // 83 is the code of 'S', and 16384 is what Ctrl adds to it.
    EXPECT_EQ(control<TMenuItem>("N3").shortcut(), 16384 + 83);
    EXPECT_FALSE(menu.handle_shortcut(*form, ctrl_s));  // disabled
}

TEST_F(BuilderTest, FileDialogKeepsItsFilterAsTypes) {
    // The filter is a row of pairs, a text and its pattern, parted by bars. Four parts make two
    // types here; three parts are refused, as the error cases below show.
    built(window("  SaveDialog1: TSaveDialog {\n"
                 "    Filter = \"Текстовый файл <*.txt>|*.txt|Все|*.*\"\n    FilterIndex = 2\n    Left = 192\n  }\n"));
    auto& d = control<TSaveDialog>("SaveDialog1");
    EXPECT_EQ(d.file_types(), (std::vector<FileType>{{"Текстовый файл <*.txt>", "*.txt"}, {"Все", "*.*"}}));
    EXPECT_EQ(d.filter_index(), 2);
    // No options are stored, so these three checks show the defaults.
    EXPECT_TRUE(d.has(OpenOption::ofHideReadOnly));
    EXPECT_TRUE(d.has(OpenOption::ofEnableSizing));
    EXPECT_FALSE(d.has(OpenOption::ofReadOnly));
    // Only Left is stored, so the place is 192 across and 0 down.
    EXPECT_EQ(d.design_place(), (Point{192, 0}));
}

// A combo box's TabStop is its edit part's, as stored: the box itself is never a stop.
TEST_F(BuilderTest, AComboBoxStoredWithoutATabStopIsPassedOverByTab) {
    built(window("  ComboBox1: TComboBox {\n    TabStop = false\n  }\n  ComboBox2: TComboBox {\n  }\n"));
    auto& off = control<TComboBox>("ComboBox1");
    auto& on = control<TComboBox>("ComboBox2");
    EXPECT_FALSE(off.edit_part().tab_stop());
    EXPECT_FALSE(off.tab_stop());
    EXPECT_TRUE(on.edit_part().tab_stop());
    EXPECT_FALSE(on.tab_stop());
}

TEST_F(BuilderTest, VisibleAndClientSizeWaitForTheEndOfTheBuild) {
    // Visible stands before the client size and before the button. If it were obeyed at once, the
    // window would appear at its default size and without its button.
    TForm& f = built(window("  BorderStyle = bsNone\n  Visible = true\n  ClientWidth = 150\n  ClientHeight = 90\n"
                            "  Button1: TButton {\n  }\n"));
    EXPECT_TRUE(f.has_native());
    EXPECT_TRUE(f.is_visible());
    EXPECT_EQ(f.client_size(), (Size{150, 90}));
    EXPECT_FALSE(f.auto_scroll());  // BorderStyle sets it
}

TEST_F(BuilderTest, FieldsAreBoundAndMustMatchTheEntries) {
    TEdit* edit = nullptr;
    TMenuItem* item = nullptr;
    TButton* button = nullptr;
    const std::string text = window(
        "  Edit1: TEdit {\n  }\n"
        "  MainMenu1: TMainMenu {\n    N1: TMenuItem {\n    }\n  }\n");
    TMainMenu* menu = nullptr;
    // field() ties a name to the test's own pointer, and the build fills that pointer in. The
    // pointer's type says which kind of component the field accepts.
    declare = [&](TForm& f) { f.declare_fields({field("Edit1", edit), field("MainMenu1", menu), field("N1", item)}); };
    built(text);
    EXPECT_EQ(edit, &control<TEdit>("Edit1"));
    EXPECT_EQ(item, &control<TMenuItem>("N1"));

    declare = [&](TForm& f) { f.declare_fields({field("Edit1", edit), field("MainMenu1", menu)}); };
    EXPECT_EQ(error_of(text), "Unit3.form:8:5: TForm1 has no field 'N1' for the TMenuItem of the description");

    // The other way round, a field without an entry has no place in the text, so the error points
    // to the window at 1:1.
    declare = [&](TForm& f) {
        f.declare_fields({field("Edit1", edit), field("MainMenu1", menu), field("N1", item), field("Button1", button)});
    };
    EXPECT_EQ(error_of(text), "Unit3.form:1:1: TForm1 declares the field 'Button1', which the description does not hold");

    // Edit1 is tied to a TButton pointer, so the name matches but the kind does not. The message
    // gives both kinds.
    declare = [&](TForm& f) { f.declare_fields({field("Edit1", button), field("MainMenu1", menu), field("N1", item)}); };
    EXPECT_EQ(error_of(text), "Unit3.form:5:3: the field 'Edit1' of TForm1 holds a TButton, the description makes it a TEdit");
}

// One faulty body, which window() completes, and the beginning of the message it must give.
struct BuildErrorCase {
    const char* name;
    std::string body;
    const char* message;
};

TEST_F(BuilderTest, ErrorsNameThePlaceAndTheNames) {
    // With one handler registered, the misspelt N2Clik fails on its name and not because the
    // window has no handlers at all.
    declare = [](TForm& f) { f.register_handler("N2Click", [](TComponent&) {}); };
    // The place points at what is wrong: the property's name when the name is unknown, the value
    // when the value is. In the case of "12px" the line is four spaces, "Left = " and then the
    // value, which puts it in column 12.
    const BuildErrorCase cases[] = {
        {"unknown property", "  ListBox1: TListBox {\n    ItemHieght = 13\n  }\n",
         "Unit3.form:6:5: TListBox 'ListBox1' has no property 'ItemHieght'"},
        {"unknown window property", "  Colour = clRed\n", "Unit3.form:5:3: TForm1 'Form1' has no property 'Colour'"},
        {"tab stop of a label", "  Label1: TLabel {\n    TabStop = true\n  }\n",
         "Unit3.form:6:5: TLabel 'Label1' has no property 'TabStop'"},
        {"tab order of a speed button", "  SpeedButton1: TSpeedButton {\n    TabOrder = 0\n  }\n",
         "Unit3.form:6:5: TSpeedButton 'SpeedButton1' has no property 'TabOrder'"},
        {"caption of an edit box", "  Edit1: TEdit {\n    Caption = \"E\"\n  }\n",
         "Unit3.form:6:5: TEdit 'Edit1' has no property 'Caption'"},
        {"text of a button", "  Button1: TButton {\n    Text = \"OK\"\n  }\n",
         "Unit3.form:6:5: TButton 'Button1' has no property 'Text'"},
        {"unknown kind", "  Edit1: TEditt {\n  }\n", "Unit3.form:5:3: unknown kind 'TEditt' of 'Edit1'"},
        {"wrong value type", "  Edit1: TEdit {\n    Left = \"12px\"\n  }\n",
         "Unit3.form:6:12: 'Left' expects a whole number, found \"12px\""},
        {"bool expected", "  Edit1: TEdit {\n    ReadOnly = 1\n  }\n", "Unit3.form:6:16: 'ReadOnly' expects true or false, found 1"},
        {"unknown enumeration value", "  BorderStyle = bsNon\n",
         "Unit3.form:5:17: 'BorderStyle' has no value 'bsNon' (expected one of bsNone, bsSingle, bsSizeable, bsDialog, "
         "bsToolWindow, bsSizeToolWin)"},
        {"unknown set member", "  Font.Style = [fsBold, fsFat]\n",
         "Unit3.form:5:16: 'Font.Style' has no member 'fsFat' (expected some of fsBold, fsItalic, fsUnderline, fsStrikeOut)"},
        {"unknown colour", "  Color = clPink\n", "Unit3.form:5:11: 'Color' has no colour clPink"},
        {"setter refuses", "  Edit1: TEdit {\n    BorderStyle = bsSizeable\n  }\n",
         "Unit3.form:6:19: TEdit 'Edit1' refuses 'BorderStyle' = bsSizeable"},
        {"setter refuses a filter", "  OpenDialog1: TOpenDialog {\n    Filter = \"Text|*.txt|Other\"\n  }\n",
         "Unit3.form:6:14: TOpenDialog 'OpenDialog1' refuses 'Filter' = \"Text|*.txt|Other\""},
        {"duplicate name", "  Edit1: TEdit {\n  }\n  GroupBox1: TGroupBox {\n    Edit1: TEdit {\n    }\n  }\n",
         "Unit3.form:8:5: duplicate name 'Edit1': the window has one since 5:3"},
        {"the window's name again", "  Form1: TLabel {\n  }\n", "Unit3.form:5:3: duplicate name 'Form1': the window has one since 1:1"},
        {"unknown handler", "  MainMenu1: TMainMenu {\n    N2: TMenuItem {\n      OnClick = N2Clik\n    }\n  }\n",
         "Unit3.form:7:17: TForm1 has no handler 'N2Clik' for 'OnClick' of TMenuItem 'N2'"},
        {"reference to nothing", "  Menu = MainMenu2\n", "Unit3.form:5:10: 'Menu' names 'MainMenu2', which TForm1 does not hold"},
        {"reference of the wrong kind", "  Menu = Edit1\n  Edit1: TEdit {\n  }\n",
         "Unit3.form:5:10: 'Menu' expects a main menu, but 'Edit1' is a TEdit"},
        {"picture that does not load", "  Image1: TImage {\n    Picture = picture(\"nothing.bmp\")\n  }\n",
         "Unit3.form:6:15: 'Picture' cannot load the picture: "},
        {"control inside an edit box", "  Edit1: TEdit {\n    Label1: TLabel {\n    }\n  }\n",
         "Unit3.form:6:5: TLabel 'Label1' cannot stand inside TEdit 'Edit1', which holds no entries"},
        {"menu item inside the window", "  N1: TMenuItem {\n  }\n",
         "Unit3.form:5:3: TMenuItem 'N1' must stand inside a menu or a menu item"},
        {"control inside a menu", "  MainMenu1: TMainMenu {\n    Edit1: TEdit {\n    }\n  }\n",
         "Unit3.form:6:5: TEdit 'Edit1' cannot stand inside TMainMenu 'MainMenu1', which holds menu items only"},
        {"menu inside a group box", "  GroupBox1: TGroupBox {\n    MainMenu1: TMainMenu {\n    }\n  }\n",
         "Unit3.form:6:5: TMainMenu 'MainMenu1' must stand directly inside the window, not inside TGroupBox 'GroupBox1'"},
        {"size beyond the desktop's coordinates", "  Width = 3000000000\n",
         "Unit3.form:5:11: 'Width' expects a whole number from 0 to 32767, found 3000000000"},
        {"negative size", "  Edit1: TEdit {\n    Height = -1\n  }\n",
         "Unit3.form:6:14: 'Height' expects a whole number from 0 to 32767, found -1"},
        {"whole number beyond int", "  Edit1: TEdit {\n    MaxLength = 3000000000\n  }\n",
         "Unit3.form:6:17: 'MaxLength' expects a whole number within the range of int, found 3000000000"},
    };
    for (const BuildErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = error_of(window(c.body));
        // Only the beginning is compared, because the message about a picture goes on with the
        // loader's own reason. A message shorter than expected still fails.
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message);
    }
}

// A position may be anything the desktop's 16-bit coordinates hold, both ends
// included, and nothing beyond.
TEST_F(BuilderTest, PositionsKeepToTheDesktopsCoordinates) {
    struct Case {
        const char* property;
        int value;
        const char* error;  // null when the value is taken
    };
    // Both ends of the range and the first number beyond each. The refused values are reported at
    // column 12 for Left and column 11 for Top, as the shorter name moves the value one column to
    // the left.
    const Case cases[] = {
        {"Left", -32768, nullptr},
        {"Left", -32769, "Unit3.form:6:12: 'Left' expects a whole number from -32768 to 32767, found -32769"},
        {"Top", 32767, nullptr},
        {"Top", 32768, "Unit3.form:6:11: 'Top' expects a whole number from -32768 to 32767, found 32768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " = " + std::to_string(c.value));
        const std::string body = "  Edit1: TEdit {\n    " + std::string(c.property) + " = " + std::to_string(c.value) + "\n  }\n";
        const std::string message = error_of(window(body));
        if (c.error) {
            EXPECT_EQ(message, c.error);
            continue;
        }
        // An ASSERT, since without a built window there is no Edit1 to ask for its bounds.
        ASSERT_EQ(message, "built");
        const Rect r = control<TEdit>("Edit1").bounds();
        EXPECT_EQ(std::string(c.property) == "Left" ? r.x : r.y, c.value);
    }
}

TEST_F(BuilderTest, TheClassMustMatchTheDescription) {
    // The text that window() makes says TForm1. The new class name is set before the build, so the
    // two disagree although the description itself has no fault.
    declare = [](TForm& f) { f.set_class_name("TForm2"); };
    EXPECT_EQ(error_of(window("")), "Unit3.form:1:1: the description is of class TForm1, the window of class TForm2");
}

}  // namespace
}  // namespace vesk::test
