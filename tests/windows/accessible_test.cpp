// The accessibility model over the real window set: every window's nodes with their
// roles, names, descriptions, relations and states, and the events that changes raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/windows/windows_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/button.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/gauge.h"
#include "toolkit/menu/menu.h"
#include "toolkit/message_box.h"
#include "toolkit/value_list_editor.h"

namespace vesk::test {
namespace {

// Turns a state mask into comma-separated words in the order of the table, whatever the bit values
// are: kStateVisible | kStateEnabled gives "enabled,visible". The expected strings in the tests
// depend on that order. A bit with no entry in the table leaves no trace in the result, and a mask
// of zero gives an empty string, which dump() uses to leave the states out.
std::string state_text(std::uint32_t s) {
    static const std::pair<std::uint32_t, const char*> names[] = {
        {kStateEnabled, "enabled"},     {kStateVisible, "visible"},       {kStateShowing, "showing"},
        {kStateFocusable, "focusable"}, {kStateFocused, "focused"},       {kStateEditable, "editable"},
        {kStateChecked, "checked"},     {kStateSelected, "selected"},     {kStateActive, "active"},
        {kStateModal, "modal"},         {kStateExpandable, "expandable"}, {kStateExpanded, "expanded"},
    };
    std::string out;
    for (const auto& [bit, name] : names)
        if (s & bit) out += std::string(out.empty() ? "" : ",") + name;
    return out;
}

// Gives the tests one ToolkitAccessTree over the fixture's windows and a way to print it as text,
// so that a whole hierarchy can be compared line by line.
class AccessibleModel : public WindowSetTest {
protected:
    // The seven windows come first in a fixed order, which the full dump relies on for the order
    // of its frames; open windows found in ui.targets follow them.
    std::vector<TForm*> forms() const {
        std::vector<TForm*> out{form1.get(), form2.get(), form3.get(), form4.get(), form5.get(), form6.get(), form7.get()};
        // The cast passes over targets that are not forms. The search through out keeps a shown
        // window of the fixture, which is a target as well, from being listed twice.
        for (const auto& [id, target] : ui.targets)  // a message box while it is open
            if (TForm* f = dynamic_cast<TForm*>(target); f && std::find(out.begin(), out.end(), f) == out.end())
                out.push_back(f);
        return out;
    }
    // One line per node, depth-first: indent, role, "name", [description], <labelled-by>, states.
    std::string dump(AccessNode n, int depth = 0) const {
        // Each call fills its own stream and hands the finished text to the caller, which appends
        // it below its own line. A node at depth 2 is therefore indented by four spaces, with all
        // its descendants directly after it.
        std::ostringstream out;
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << ToolkitAccessTree::role_name(tree.role(n)) << " \""
            << tree.name(n) << "\"";
        // Description, relation and states are printed only when present, so a line without
        // brackets also asserts that the node has no description.
        if (std::string d = tree.description(n); !d.empty()) out << " [" << d << "]";
        // The label is shown by its name, not its identity, so two labels with the same caption
        // look alike here. The test of extents and relations compares the nodes themselves.
        if (AccessNode l = tree.labelled_by(n); l.valid()) out << " <" << tree.name(l) << ">";
        if (std::string s = state_text(tree.states(n)); !s.empty()) out << " " << s;
        out << "\n";
        for (AccessNode c : tree.children(n)) out << dump(c, depth + 1);
        return out.str();
    }
    // The tree receives a callable instead of a finished list, so a query made while a message box
    // is open can find that box. The lambda captures this, which ties the tree's use to the
    // lifetime of the fixture.
    ToolkitAccessTree tree{ui, [this] { return forms(); }};
};

// Hears every event of the tree as a line: "focus Button1", "text+ Edit1 0 \"12\"".
class EventLog : public AccessListener {
public:
    explicit EventLog(const AccessTree& tree) : m_tree(tree) {}
    void on_access_event(const AccessEvent& e) override {
        static const char* kinds[] = {"focus",     "text+",     "text-",    "caret",      "state",     "name",
                                      "value",     "selection", "activate", "deactivate", "menu-open", "menu-close",
                                      "text-selection", "children", "menu-start", "menu-end"};
        std::ostringstream line;
        line << kinds[static_cast<int>(e.kind)] << " " << m_tree.name(e.node);
        if (e.kind == AccessEventKind::TextInserted || e.kind == AccessEventKind::TextDeleted)
            line << " " << e.offset << " \"" << e.text << "\"";
        if (e.kind == AccessEventKind::CaretMoved) line << " " << e.offset;
        if (e.kind == AccessEventKind::StateChanged) line << " " << state_text(e.state) << "=" << e.on;
        if (e.kind == AccessEventKind::ChildrenChanged) line << (e.on ? " +" : " -");
        lines.push_back(line.str());
    }
    void tree_detached() override {}
    std::vector<std::string> lines;

private:
    // Held by reference for the name lookups, so the tree has to live longer than the log.
    const AccessTree& m_tree;
};

// Adds a listener to the model fixture, with the main window already shown when a test body
// begins.
class AccessibleEvents : public AccessibleModel {
protected:
    void SetUp() override {
        AccessibleModel::SetUp();
        show_restored(*form1);
        // Installed after the window is shown, so that events raised by showing it stay out of the
        // log. The tests compare the complete list of lines, and an earlier event would upset
        // them.
        ui.access_listener = &log;
    }
    // Runs before the member log is destroyed, while ui, which belongs to a base class, lives on.
    // Clearing the pointer keeps anything raised during destruction from reaching a listener that
    // is gone. It also drops a listener that a test put in place of log.
    void TearDown() override { ui.access_listener = nullptr; }
    // The result of the cast is dereferenced unchecked, so the name must be that of a control on
    // the main window.
    AccessNode node(std::string_view name) const {
        return access_node(*dynamic_cast<TControl*>(form1->find_component(name)));
    }
    // The tree is a member of the base class, so it is built before the log and destroyed after
    // it, as the log's reference requires.
    EventLog log{tree};
};

// The whole tree with the main window shown: names from captions without their
// markers, fields named by the label above them (Form1 creates its labels before its
// fields; Form4's field is named by the label to its left), a group box a panel
// named by its caption holding its members (Form2's radio buttons by where they are
// drawn), pictures without a hint unnamed, and only the shown window
// showing.
TEST_F(AccessibleModel, EveryWindowsNodesHaveTheirRoleNameRelationAndStates) {
    show_restored(*form1);
    const std::vector<std::string> expected = {
        R"(application "Vesk V 1.0")",
        R"(  frame "Vesk V 1.0" enabled,visible,showing,active)",
        R"(    menu bar "" enabled,visible,showing)",
        R"(      menu "Файл" enabled,visible,showing,expandable)",
        R"(        menu item "Открыть" enabled,visible)",
        R"(        menu item "Сохранить" enabled,visible)",
        R"(        menu item "Сохранить как..." enabled,visible)",
        R"(        menu item "Выход" enabled,visible)",
        R"(      menu "Опции" enabled,visible,showing,expandable)",
        R"(        menu item "Настройка обновления" enabled,visible)",
        R"(        menu item "Настройка програмы" enabled,visible)",
        R"(      menu "UpDate" enabled,visible,showing,expandable)",
        R"(        menu item "Обновить" enabled,visible)",
        R"(        menu item "Быстрое обновление" enabled,visible)",
        R"(      menu "Помощь" enabled,visible,showing,expandable)",
        R"(        menu item "Справка" enabled,visible)",
        R"(        menu item "Сайт програмы" enabled,visible)",
        R"(        menu item "About" enabled,visible)",
        R"(    image "" enabled,visible,showing)",
        R"(    progress bar "Бездействие" <Бездействие> enabled,visible,showing)",
        R"(    label "Бездействие" enabled,visible,showing)",
        R"(    panel "Поиск Е добавок" enabled,visible,showing)",
        R"(      label "Введите число после буквы Е." enabled,visible,showing)",
        R"(      image "" enabled,visible,showing)",
        R"(      text "Введите число после буквы Е." <Введите число после буквы Е.> enabled,visible,showing,focusable,focused,editable)",
        R"(      push button "Поиск" enabled,visible,showing,focusable)",
        R"(    panel "Даные о добавке" enabled,visible,showing)",
        R"(      label "Название" enabled,visible,showing)",
        R"(      label "Применение" enabled,visible,showing)",
        R"(      label "Действие на организм" enabled,visible,showing)",
        R"(      label "Другое" enabled,visible,showing)",
        R"(      push button "Детальная информация" enabled,visible,showing)",
        R"(      text "Название" <Название> enabled,visible,showing,focusable,editable)",
        R"(      text "Применение" <Применение> enabled,visible,showing,focusable,editable)",
        R"(      text "Действие на организм" <Действие на организм> enabled,visible,showing,focusable,editable)",
        R"(      text "Другое" <Другое> enabled,visible,showing,focusable,editable)",
        R"(  frame "Настройка обновления" enabled)",
        R"(    label "Настройка обновления" enabled,visible)",
        R"(    panel "Источник обновления" enabled,visible)",
        R"(      radio button "Сервер" enabled,visible,focusable)",
        R"(      radio button "Из файла" enabled,visible,focusable)",
        R"(    panel "Настройка сервера" enabled,visible)",
        R"(      combo box "" enabled,visible,focusable,editable,expandable)",
        R"(        list "" enabled,visible)",
        R"(          list item "Server Qor UpDate" enabled,visible)",
        R"(          list item "http:\\update.qor.example\applications\update\vesk\UpDate.upd" enabled,visible)",
        R"(        text "" enabled,visible,focusable,editable)",
        R"(      check box "Установить по умолчанию" enabled,visible,focusable)",
        R"(    panel "Настройка файла" enabled,visible)",
        R"(      text "" enabled,visible,focusable,editable)",
        R"(      push button "Обзор..." enabled,visible,focusable)",
        R"(    panel "Загружиные обновления" enabled,visible)",
        R"(      push button "Установить" enabled,visible,focusable)",
        R"(      list "" enabled,visible,focusable)",
        R"(    table "" enabled,visible)",
        R"(      table cell "" enabled,visible,selected)",
        R"(      table cell "" enabled,visible,selected)",
        R"(      text "1" enabled,visible,focusable,editable)",
        R"(  frame "Настройка програмы" enabled)",
        R"(    label "Настройка програмы" enabled,visible)",
        R"(    panel "Выбор языка" enabled,visible)",
        R"(      list "" enabled,visible,focusable)",
        R"(        list item "Русский" enabled,visible)",
        R"(        list item "Українська" enabled,visible)",
        R"(        list item "English" enabled,visible)",
        R"(      push button "Применить" enabled,visible,focusable)",
        R"(    panel "Компоненты програмы" enabled,visible)",
        R"(      table "" enabled,visible)",
        R"(        table cell "Qor Vesk " enabled,visible,selected)",
        R"(        table cell "1.0.0" enabled,visible,selected)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        table cell "" enabled,visible)",
        R"(        text "Qor Vesk " enabled,visible,focusable,editable)",
        R"(    push button "ОК" enabled,visible,focusable)",
        R"(  frame "Обновление" enabled)",
        R"(    label "Бездействие..." enabled,visible)",
        R"(    label "Сервер:" enabled,visible)",
        R"(    label "Скорость:" enabled,visible)",
        R"(    label "0,0 Kb\s" enabled,visible)",
        R"(    label "Обновление:" enabled,visible)",
        R"(    label "UpDate 03.12.08. standart" enabled,visible)",
        R"(    progress bar "Бездействие..." <Бездействие...> enabled,visible)",
        R"(    text "Сервер:" <Сервер:> focusable,editable)",
        R"(    push button "Обновить..." enabled,visible,focusable)",
        R"(  frame "Ошибка" enabled)",
        R"(    label "Ошибка поиска. Не введен номер Е." enabled,visible)",
        R"(    image "" enabled,visible)",
        R"(    push button "OK" enabled,visible,focusable)",
        R"(  frame "Ошибка" enabled)",
        R"(    label "Ошибка ввода. Номер должен быть от 100 до 2000" enabled,visible)",
        R"(    image "" enabled,visible)",
        R"(    push button "ОК" enabled,visible,focusable)",
        R"(  frame "Ошибка" enabled)",
        R"(    label "Ошибка поиска. Номер не найден." enabled,visible)",
        R"(    image "" enabled,visible)",
        R"(    push button "ОК" enabled,visible,focusable)",
    };
    // The application's children are its shown windows; every window's nodes are read
    // whether it shows or not.
    EXPECT_EQ(tree.children(tree.root()), std::vector<AccessNode>{access_node(*form1)});
    std::string all = "application \"" + tree.name(tree.root()) + "\"\n";
    for (TForm* f : forms()) all += dump(access_node(*f), 1);
    std::istringstream got(all);
    std::string line;
    for (const std::string& want : expected) {
        ASSERT_TRUE(std::getline(got, line)) << "missing: " << want;
        EXPECT_EQ(line, want);
    }
    EXPECT_FALSE(std::getline(got, line)) << "more: " << line;
}

// A member held by where it is drawn has the group as its parent and its place there.
TEST_F(AccessibleModel, AGroupHoldsTheControlsDrawnInsideIt) {
    const AccessNode group = access_node(*dynamic_cast<TControl*>(form2->find_component("RadioGroup1")));
    const AccessNode server = access_node(*dynamic_cast<TControl*>(form2->find_component("RadioButton1")));
    EXPECT_EQ(tree.parent(server), group);
    EXPECT_EQ(tree.children(group), (std::vector<AccessNode>{
                                         server, access_node(*dynamic_cast<TControl*>(form2->find_component("RadioButton2")))}));
    const std::vector<AccessNode> top = tree.children(access_node(*form2));
    EXPECT_EQ(std::count(top.begin(), top.end(), server), 0);
    EXPECT_EQ(tree.selected_children(group), std::vector<int>{});
}

TEST_F(AccessibleModel, ExtentsAreInScreenCoordinatesAndRelationsGoBothWays) {
    show_restored(*form1);
    const Rect window = tree.extents(access_node(*form1));
    const TControl& edit = *dynamic_cast<TControl*>(form1->find_component("Edit1"));
    const Rect r = tree.extents(access_node(edit));
    // The control's origin is relative to the window's surface, so adding the window's screen
    // position must give the control's extents.
    EXPECT_EQ(r.x, window.x + edit.surface_origin().x);
    EXPECT_EQ(r.y, window.y + edit.surface_origin().y);
    EXPECT_EQ(r.width, 33);
    const AccessNode label = tree.labelled_by(access_node(edit));
    ASSERT_TRUE(label.valid());
    // The reverse relation must lead back to this field and to no other, which the names in the
    // dump cannot show.
    EXPECT_EQ(tree.label_for(label), std::vector<AccessNode>{access_node(edit)});
    EXPECT_EQ(tree.parent(tree.children(tree.root())[0]), tree.root());
    // The bar's captions lie on the bar, one after another.
    const AccessNode bar = tree.children(access_node(*form1))[0];
    const std::vector<AccessNode> menus = tree.children(bar);
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(tree.extents(menus[0]).y, window.y);
    // The second caption starts exactly at the right edge of the first, with neither gap nor
    // overlap.
    EXPECT_EQ(tree.extents(menus[1]).x, tree.extents(menus[0]).right());
    // A node whose object the tree does not hold answers nothing.
    int dangling = 0;
    // The address of a local int takes the place of a control's address. The tree has to recognise
    // that it does not know the pointer before using it as an object; each query then gives its
    // empty answer.
    const AccessNode stray{&dangling, AccessNode::Part::Control, 0};
    EXPECT_EQ(tree.role(stray), AccessRole::Invalid);
    EXPECT_TRUE(tree.children(stray).empty());
    EXPECT_FALSE(tree.do_action(stray, 0));
}

TEST_F(AccessibleModel, TextValueAndActionsOfTheMainWindow) {
    show_restored(*form1);
    auto& edit = *dynamic_cast<TEdit*>(form1->find_component("Edit1"));
    const AccessNode e = access_node(edit);
    // No focus is set first: the field has it once the window is shown, as the "focused" in the
    // full dump records, so the typed keys go there.
    type(*form1, "123456");
    EXPECT_EQ(tree.text(e), "1234");  // at most four characters
    // The caret counts positions between characters, so after "1234" it stands at 4, behind the
    // last one.
    EXPECT_EQ(tree.caret(e), 4);
    EXPECT_TRUE(tree.set_selection(e, 1, 3));
    int start = 0, end = 0;
    // The range comes back through the two reference arguments and means something only when the
    // call returns true, hence the assertion before they are compared.
    ASSERT_TRUE(tree.selection(e, start, end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
    const AccessNode gauge = access_node(*dynamic_cast<TControl*>(form1->find_component("Gauge1")));
    // The mask leaves other interfaces of the gauge out of the comparison.
    EXPECT_EQ(tree.interfaces(gauge) & kHasValue, kHasValue);
    EXPECT_EQ(tree.value(gauge), 0);
    EXPECT_EQ(tree.value_max(gauge), 100);
    const AccessNode button = access_node(*dynamic_cast<TControl*>(form1->find_component("Button1")));
    // The position in this list is the index do_action() takes, so "click" is action 0 of the
    // button.
    EXPECT_EQ(tree.actions(button), std::vector<std::string>{"click"});
    EXPECT_TRUE(tree.grab_focus(button));
    // Asks the form rather than the tree, which shows that the real keyboard focus moved.
    EXPECT_EQ(form1->focused_control()->name(), "Button1");
}

// What a platform adapter asks besides: the window that shows a window node, and
// the keys that reach a node (the bar's automatic access keys are Latin letters).
TEST_F(AccessibleEvents, WindowsAndKeyBindings) {
    EXPECT_EQ(tree.window_of(access_node(*form1)), form1->native_id());
    EXPECT_NE(form1->native_id(), 0u);
    EXPECT_EQ(tree.window_of(node("Button1")), 0u);
    const AccessNode bar = tree.children(access_node(*form1))[0];
    const std::vector<AccessNode> menus = tree.children(bar);
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(tree.key_binding(menus[0]), "");       // Файл
    EXPECT_EQ(tree.key_binding(menus[2]), "Alt+U");  // UpDate
    EXPECT_EQ(tree.key_binding(node("Button1")), "");
    EXPECT_EQ(tree.control_name(node("Button1")), "Button1");
    EXPECT_EQ(tree.control_name(menus[0]), "");
}

// Focus moves with Tab, typing inserts and deletes text and moves the caret, and
// the File menu opens through its action with its items then showing, inside the
// menu mode's start and end.
TEST_F(AccessibleEvents, ChangesRaiseTheirEvents) {
    key(*form1, Key::Tab);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state Введите число после буквы Е. focused=0", "focus Поиск"}));
    log.lines.clear();
    key(*form1, Key::Tab, Modifiers{.shift = true});
    type(*form1, "12");
    key(*form1, Key::Backspace);
    key(*form1, Key::Left, Modifiers{.shift = true});  // selects "1"
    key(*form1, Key::Right);                            // and drops the selection
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "state Поиск focused=0", "focus Введите число после буквы Е.",
                             "text+ Введите число после буквы Е. 0 \"1\"", "caret Введите число после буквы Е. 1",
                             "text+ Введите число после буквы Е. 1 \"2\"", "caret Введите число после буквы Е. 2",
                             "text- Введите число после буквы Е. 1 \"2\"", "caret Введите число после буквы Е. 1",
                             "caret Введите число после буквы Е. 0", "text-selection Введите число после буквы Е.",
                             "caret Введите число после буквы Е. 1", "text-selection Введите число после буквы Е."}));
    log.lines.clear();
    const AccessNode file = tree.children(tree.children(access_node(*form1))[0])[0];
    ASSERT_EQ(tree.actions(file), std::vector<std::string>{"open"});
    ASSERT_TRUE(tree.do_action(file, 0));
    run_until_idle();
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "menu-start Vesk V 1.0"), log.lines.end());
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "menu-open Файл"), log.lines.end());
    const AccessNode open = tree.children(file)[0];
    EXPECT_TRUE(tree.states(file) & kStateExpanded);
    EXPECT_TRUE(tree.states(open) & kStateShowing);
    EXPECT_GT(tree.extents(open).height, 0);
    key(*form1, Key::Escape);
    key(*form1, Key::Escape);
    // The first Esc closes the menu, the second leaves the bar and ends the menu mode;
    // then the field has the focus back.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "menu-close Файл"), log.lines.end());
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "menu-end Vesk V 1.0"), log.lines.end());
    EXPECT_EQ(log.lines.back(), "focus Введите число после буквы Е.");
    EXPECT_FALSE(tree.states(open) & kStateShowing);
}

// Each menu key moves what a screen reader follows: the old item loses its selected
// and focused states, the new one's menu reports its selection, the item is selected
// and takes the focus (the field losing it as the menu opens, and having it back as
// the menu closes).
TEST_F(AccessibleEvents, MenuKeysMoveTheFocusThroughTheItems) {
    const std::string field = "Введите число после буквы Е.";
    struct Step {
        Key key;
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {Key::F10,
         {"menu-start Vesk V 1.0", "state " + field + " focused=0", "selection ", "state Файл selected=1",
          "focus Файл"}},
        {Key::Right, {"state Файл focused,selected=0", "selection ", "state Опции selected=1", "focus Опции"}},
        {Key::Down,
         {"menu-open Опции", "state Опции focused,selected=0", "selection Опции",
          "state Настройка обновления selected=1", "focus Настройка обновления"}},
        {Key::Down,
         {"state Настройка обновления focused,selected=0", "selection Опции", "state Настройка програмы selected=1",
          "focus Настройка програмы"}},
        {Key::Escape,
         {"menu-close Опции", "state Настройка програмы focused,selected=0", "selection ", "state Опции selected=1",
          "focus Опции"}},
        {Key::Escape, {"state Опции focused,selected=0", "menu-end Vesk V 1.0", "focus " + field}},
    };
    for (const Step& step : steps) {
        log.lines.clear();
        key(*form1, step.key);
        EXPECT_EQ(log.lines, step.events) << "after key " << static_cast<int>(step.key);
    }
    // Alt alone selects the bar as F10 does; while it is selected the field is not focused.
    log.lines.clear();
    key(*form1, Key::Alt);
    EXPECT_EQ(log.lines.back(), "focus Файл");
    const AccessNode edit = node("Edit1");
    EXPECT_FALSE(tree.states(edit) & kStateFocused);
    const AccessNode bar = tree.children(access_node(*form1))[0];
    EXPECT_EQ(tree.selected_children(bar), std::vector<int>{0});
    EXPECT_EQ(state_text(tree.states(tree.children(bar)[0])), "enabled,visible,showing,focused,selected,expandable");
    key(*form1, Key::Escape);
    EXPECT_TRUE(tree.states(edit) & kStateFocused);
}

// The edit box's context menu is published while open: a menu among its window's
// children, its items with their states, the focus following the highlighted item
// and back to the box as it closes.
TEST_F(AccessibleEvents, TheContextMenuIsAMenuWhileOpen) {
    const std::string field = "Введите число после буквы Е.";
    type(*form1, "12");
    log.lines.clear();
    key(*form1, Key::Apps);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"menu-start Vesk V 1.0", "children  +", "menu-open "}));
    std::vector<AccessNode> kids = tree.children(access_node(*form1));
    const AccessNode menu = kids[1];
    ASSERT_EQ(tree.role(menu), AccessRole::Menu);
    EXPECT_EQ(tree.parent(menu), access_node(*form1));
    EXPECT_EQ(state_text(tree.states(menu)), "enabled,visible,showing,expandable,expanded");
    EXPECT_GT(tree.extents(menu).height, 0);
    std::vector<std::string> items;
    for (AccessNode i : tree.children(menu))
        items.push_back(std::string(ToolkitAccessTree::role_name(tree.role(i))) + " " + tree.name(i) + " " +
                        state_text(tree.states(i)));
    // Undo has a change to undo and Select All a text; nothing is selected and the clipboard is empty.
    EXPECT_EQ(items, (std::vector<std::string>{
                         "menu item Undo enabled,visible,showing", "separator  enabled,visible,showing",
                         "menu item Cut visible,showing", "menu item Copy visible,showing", "menu item Paste visible,showing",
                         "menu item Delete visible,showing", "separator  enabled,visible,showing",
                         "menu item Select All enabled,visible,showing"}));
    log.lines.clear();
    key(*form1, Key::Down);
    key(*form1, Key::Down);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state " + field + " focused=0", "selection ", "state Undo selected=1",
                                                   "focus Undo", "state Undo focused,selected=0", "selection ",
                                                   "state Select All selected=1", "focus Select All"}));
    log.lines.clear();
    key(*form1, Key::Escape);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state Select All focused,selected=0", "menu-close ", "children  -",
                                                   "menu-end Vesk V 1.0", "focus " + field}));
    EXPECT_EQ(tree.children(access_node(*form1)).size(), kids.size() - 1);
    EXPECT_EQ(tree.role(menu), AccessRole::Invalid);
}

// A combo box's list: expanded as it drops down, the focus on its highlighted item
// and the list's selection following it, then collapsed with the focus back on the
// edit part.
TEST_F(AccessibleEvents, TheComboBoxListFollowsItsHighlight) {
    show_restored(*form2);
    auto& combo = *dynamic_cast<TComboBox*>(form2->find_component("ComboBox1"));
    ASSERT_TRUE(tree.grab_focus(access_node(combo)));
    const AccessNode list = tree.children(access_node(combo))[0];
    ASSERT_EQ(tree.role(list), AccessRole::List);
    log.lines.clear();
    key(*form2, Key::Down, Modifiers{.alt = true});
    const std::string url = R"(http:\\update.qor.example\applications\update\vesk\UpDate.upd)";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state  expanded=1", "state  focused=0", "selection ",
                                                   "state Server Qor UpDate selected=1", "focus Server Qor UpDate"}));
    EXPECT_EQ(state_text(tree.states(tree.children(list)[0])), "enabled,visible,showing,focused,selected");
    EXPECT_FALSE(tree.states(access_node(combo)) & kStateFocused);
    EXPECT_EQ(tree.extents(tree.children(list)[1]).y, tree.extents(tree.children(list)[0]).bottom());
    EXPECT_EQ(tree.selected_children(list), std::vector<int>{0});
    log.lines.clear();
    key(*form2, Key::Down);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state Server Qor UpDate focused,selected=0", "selection ",
                                                   "state " + url + " selected=1", "focus " + url}));
    log.lines.clear();
    key(*form2, Key::Escape);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state  expanded=0", "state " + url + " focused,selected=0", "focus "}));
    EXPECT_TRUE(tree.states(access_node(combo)) & kStateFocused);
    EXPECT_FALSE(tree.states(list) & kStateShowing);
    // An item's action chooses it.
    ASSERT_TRUE(tree.do_action(tree.children(list)[1], 0));
    EXPECT_EQ(combo.text(), url);
}

// The value list editor is a table of its keys and values; its in-place editor is
// the current row's value cell, named after the row's key, and renamed as Down moves it.
TEST_F(AccessibleEvents, TheValueListEditorIsATable) {
    show_restored(*form3);
    auto& grid = *dynamic_cast<TValueListEditor*>(form3->find_component("ValueListEditor1"));
    const AccessNode table = access_node(grid), editor = access_node(grid.editor());
    EXPECT_EQ(tree.interfaces(table) & kIsTable, kIsTable);
    EXPECT_EQ(std::make_pair(tree.table_rows(table), tree.table_columns(table)), std::make_pair(10, 2));
    EXPECT_EQ(tree.name(tree.table_cell(table, 0, 1)), "1.0.0");
    EXPECT_FALSE(tree.table_cell(table, 10, 0).valid());
    EXPECT_EQ(tree.column_title(table, 1), "Версия");
    int row = -1, column = -1;
    ASSERT_TRUE(tree.cell_position(tree.table_cell(table, 3, 0), row, column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(3, 0));
    EXPECT_EQ(tree.table_of(tree.table_cell(table, 3, 0)), table);
    // A cell lies where it is drawn: the first data row under the title row.
    EXPECT_EQ(tree.extents(tree.table_cell(table, 0, 1)), grid.cell_rect(0, 1).translated(tree.extents(table).top_left()));
    ASSERT_TRUE(tree.grab_focus(editor));
    EXPECT_EQ(tree.name(editor), "Qor Vesk ");
    log.lines.clear();
    key(*form3, Key::Down);
    EXPECT_EQ(tree.current_row(table), 1);
    ASSERT_TRUE(tree.cell_position(editor, row, column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 1));
    EXPECT_EQ(tree.name(editor), "2");  // the second row has no key
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.lines.end() - 2, log.lines.end()),
              (std::vector<std::string>{"selection ", "name 2"}));
    EXPECT_EQ(tree.selected_children(table), (std::vector<int>{2, 3}));
}

// The key binding of a menu action: "mnemonic;path;shortcut" in accelerator names.
TEST_F(AccessibleModel, MenuItemsCarryTheirKeyBindings) {
    show_restored(*form1);
    const AccessNode bar = tree.children(access_node(*form1))[0];
    std::vector<std::string> got;
    for (AccessNode top : tree.children(bar)) {
        got.push_back(tree.name(top) + " " + tree.key_binding(top, 0));
        for (AccessNode item : tree.children(top)) got.push_back(tree.name(item) + " " + tree.key_binding(item, 0));
    }
    // Only UpDate and About have access keys; About's menu has none, so it has no path.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "Файл ;;", "Открыть ;;", "Сохранить ;;", "Сохранить как... ;;", "Выход ;;", "Опции ;;",
                       "Настройка обновления ;;", "Настройка програмы ;;", "UpDate <Alt>u;;", "Обновить ;;",
                       "Быстрое обновление ;;", "Помощь ;;", "Справка ;;F1", "Сайт програмы ;;", "About a;;"}));
    // With markers on a menu and its item, the item has a path from the window; a
    // shortcut with modifiers is written as an accelerator.
    auto* file = dynamic_cast<TMenuItem*>(form1->find_component("N1"));
    ASSERT_NE(file, nullptr);
    TMenuItem& open = *file->items()[0];
    file->set_caption("&Файл");
    open.set_caption("&Открыть");
    ASSERT_TRUE(open.set_shortcut(kShortcutCtrl + kShortcutShift + 'O'));
    EXPECT_EQ(tree.key_binding(access_node(open), 0), "о;<Alt>ф:о;<Shift><Control>o");
    EXPECT_EQ(tree.key_binding(access_node(*file), 0), "<Alt>ф;;");
    EXPECT_EQ(tree.key_binding(bar, 0), "");
    EXPECT_EQ(tree.key_binding(access_node(*dynamic_cast<TControl*>(form1->find_component("Edit1"))), 0), "");
}

TEST_F(AccessibleEvents, TheSearchButtonsClickChangesNothingElse) {
    // Taken before the click with the number field still empty. The dump holds focus, states and
    // windows, so a moved focus or an error window coming up would make the second dump differ.
    const std::string before = dump(tree.root());
    ASSERT_TRUE(tree.do_action(node("Button1"), 0));
    run_until_idle();
    EXPECT_EQ(dump(tree.root()), before);
    EXPECT_TRUE(log.lines.empty());
}

// A message box is read as a modal dialog whose description is its message.
TEST_F(AccessibleEvents, AMessageBoxIsAModalDialogDescribedByItsMessage) {
    struct Seen : AccessListener {
        const AccessTree* tree = nullptr;
        std::vector<std::string> windows, added;
        void on_access_event(const AccessEvent& e) override {
            if (e.kind == AccessEventKind::ChildrenChanged && e.on)
                added.push_back(tree->name(tree->parent(e.node)) + " + " + tree->name(e.node));
            if (e.kind != AccessEventKind::WindowActivated) return;
            windows.push_back(std::string(ToolkitAccessTree::role_name(tree->role(e.node))) + " " + tree->name(e.node) +
                              " [" + tree->description(e.node) + "] " + state_text(tree->states(e.node)));
        }
        void tree_detached() override {}
    } seen;
    seen.tree = &tree;
    ui.access_listener = &seen;
    run_message_box(ui, "Ошибка", "Нет числа.", MessageIcon::Error);
    ASSERT_FALSE(seen.windows.empty());
    EXPECT_EQ(seen.windows.front(), "dialog Ошибка [Нет числа.] enabled,visible,showing,active,modal");
    // It is added to the application's windows as it shows.
    EXPECT_EQ(seen.added, std::vector<std::string>{"Vesk V 1.0 + Ошибка"});
}

TEST_F(AccessibleEvents, StateNameAndValueChanges) {
    // The three setters are called with no run of the event loop before the log is read, so each
    // has to raise its events directly. The lines must come in the order of the calls, and the
    // gauge's value line already carries the name it took from the label.
    dynamic_cast<TControl*>(form1->find_component("Button1"))->set_enabled(false);
    dynamic_cast<TControl*>(form1->find_component("Label6"))->set_caption("Поиск...");
    dynamic_cast<TGauge*>(form1->find_component("Gauge1"))->set_progress(40);
    // The gauge is named by the status label, so it is renamed with it.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"state Поиск enabled=0", "name Поиск...", "name Поиск...", "value Поиск..."}));
}

}  // namespace
}  // namespace vesk::test
