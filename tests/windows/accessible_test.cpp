// The accessibility model over the real window set: every window's nodes with their
// roles, names, descriptions, relations and states, and the events that changes raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/windows/windows_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/gauge.h"
#include "toolkit/menu/menu.h"
#include "toolkit/message_box.h"

namespace vesk::test {
namespace {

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

class AccessibleModel : public WindowSetTest {
protected:
    std::vector<TForm*> forms() const {
        std::vector<TForm*> out{form1.get(), form2.get(), form3.get(), form4.get(), form5.get(), form6.get(), form7.get()};
        for (const auto& [id, target] : ui.targets)  // a message box while it is open
            if (TForm* f = dynamic_cast<TForm*>(target); f && std::find(out.begin(), out.end(), f) == out.end())
                out.push_back(f);
        return out;
    }
    // One line per node, depth-first: indent, role, "name", [description], <labelled-by>, states.
    std::string dump(AccessNode n, int depth = 0) const {
        std::ostringstream out;
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << ToolkitAccessTree::role_name(tree.role(n)) << " \""
            << tree.name(n) << "\"";
        if (std::string d = tree.description(n); !d.empty()) out << " [" << d << "]";
        if (AccessNode l = tree.labelled_by(n); l.valid()) out << " <" << tree.name(l) << ">";
        if (std::string s = state_text(tree.states(n)); !s.empty()) out << " " << s;
        out << "\n";
        for (AccessNode c : tree.children(n)) out << dump(c, depth + 1);
        return out.str();
    }
    ToolkitAccessTree tree{ui, [this] { return forms(); }};
};

// Hears every event of the tree as a line: "focus Button1", "text+ Edit1 0 \"12\"".
class EventLog : public AccessListener {
public:
    explicit EventLog(const AccessTree& tree) : m_tree(tree) {}
    void on_access_event(const AccessEvent& e) override {
        static const char* kinds[] = {"focus",     "text+", "text-",     "caret",       "state",       "name",
                                      "value",     "selection", "activate", "deactivate", "menu-open", "menu-close",
                                      "menu-start", "menu-end"};
        std::ostringstream line;
        line << kinds[static_cast<int>(e.kind)] << " " << m_tree.name(e.node);
        if (e.kind == AccessEventKind::TextInserted || e.kind == AccessEventKind::TextDeleted)
            line << " " << e.offset << " \"" << e.text << "\"";
        if (e.kind == AccessEventKind::CaretMoved) line << " " << e.offset;
        if (e.kind == AccessEventKind::StateChanged) line << " " << state_text(e.state) << "=" << e.on;
        lines.push_back(line.str());
    }
    void tree_detached() override {}
    std::vector<std::string> lines;

private:
    const AccessTree& m_tree;
};

class AccessibleEvents : public AccessibleModel {
protected:
    void SetUp() override {
        AccessibleModel::SetUp();
        show_restored(*form1);
        ui.access_listener = &log;
    }
    void TearDown() override { ui.access_listener = nullptr; }
    AccessNode node(std::string_view name) const {
        return access_node(*dynamic_cast<TControl*>(form1->find_component(name)));
    }
    EventLog log{tree};
};

// The whole tree with the main window shown: names from captions without their
// markers, fields named by the label above them (Form1 creates its labels before its
// fields; Form4's field is named by the label to its left), group captions as
// descriptions, pictures by their file, and only the shown window showing.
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
        R"(    image "banner.bmp" enabled,visible,showing)",
        R"(    progress bar "Бездействие" <Бездействие> enabled,visible,showing)",
        R"(    label "Бездействие" enabled,visible,showing)",
        R"(    panel "Поиск Е добавок" enabled,visible,showing)",
        R"(      label "Введите число после буквы Е." [Поиск Е добавок] enabled,visible,showing)",
        R"(      image "magnifier.ico" [Поиск Е добавок] enabled,visible,showing)",
        R"(      text "Введите число после буквы Е." [Поиск Е добавок] <Введите число после буквы Е.> enabled,visible,showing,focusable,focused,editable)",
        R"(      push button "Поиск" [Поиск Е добавок] enabled,visible,showing,focusable)",
        R"(    panel "Даные о добавке" enabled,visible,showing)",
        R"(      label "Название" [Даные о добавке] enabled,visible,showing)",
        R"(      label "Применение" [Даные о добавке] enabled,visible,showing)",
        R"(      label "Действие на организм" [Даные о добавке] enabled,visible,showing)",
        R"(      label "Другое" [Даные о добавке] enabled,visible,showing)",
        R"(      push button "Детальная информация" [Даные о добавке] enabled,visible,showing)",
        R"(      text "Название" [Даные о добавке] <Название> enabled,visible,showing,focusable,editable)",
        R"(      text "Применение" [Даные о добавке] <Применение> enabled,visible,showing,focusable,editable)",
        R"(      text "Действие на организм" [Даные о добавке] <Действие на организм> enabled,visible,showing,focusable,editable)",
        R"(      text "Другое" [Даные о добавке] <Другое> enabled,visible,showing,focusable,editable)",
        R"(  frame "Настройка обновления" enabled)",
        R"(    label "Настройка обновления" enabled,visible)",
        R"(    panel "Источник обновления" enabled,visible)",
        R"(    radio button "Сервер" enabled,visible,focusable)",
        R"(    radio button "Из файла" enabled,visible,focusable)",
        R"(    panel "Настройка сервера" enabled,visible)",
        R"(      combo box "" [Настройка сервера] enabled,visible,focusable,editable,expandable)",
        R"(        text "" [Настройка сервера] enabled,visible,focusable,editable)",
        R"(      check box "Установить по умолчанию" [Настройка сервера] enabled,visible,focusable)",
        R"(    panel "Настройка файла" enabled,visible)",
        R"(      text "" [Настройка файла] enabled,visible,focusable,editable)",
        R"(      push button "Обзор..." [Настройка файла] enabled,visible,focusable)",
        R"(    panel "Загружиные обновления" enabled,visible)",
        R"(      push button "Установить" [Загружиные обновления] enabled,visible,focusable)",
        R"(      list "" [Загружиные обновления] enabled,visible,focusable)",
        R"(    table "" enabled,visible)",
        R"(      table cell "" enabled,visible)",
        R"(      table cell "" enabled,visible)",
        R"(      text "" enabled,visible,focusable,editable)",
        R"(  frame "Настройка програмы" enabled)",
        R"(    label "Настройка програмы" enabled,visible)",
        R"(    panel "Выбор языка" enabled,visible)",
        R"(      list "" [Выбор языка] enabled,visible,focusable)",
        R"(        list item "Русский" [Выбор языка] enabled,visible)",
        R"(        list item "Українська" [Выбор языка] enabled,visible)",
        R"(        list item "English" [Выбор языка] enabled,visible)",
        R"(      push button "Применить" [Выбор языка] enabled,visible,focusable)",
        R"(    panel "Компоненты програмы" enabled,visible)",
        R"(      table "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "Qor Vesk " [Компоненты програмы] enabled,visible)",
        R"(        table cell "1.0.0" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        table cell "" [Компоненты програмы] enabled,visible)",
        R"(        text "" [Компоненты програмы] enabled,visible,focusable,editable)",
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
        R"(    image "warning.ico" enabled,visible)",
        R"(    push button "OK" enabled,visible,focusable)",
        R"(  frame "Ошибка" enabled)",
        R"(    label "Ошибка ввода. Номер должен быть от 100 до 2000" enabled,visible)",
        R"(    image "warning.ico" enabled,visible)",
        R"(    push button "ОК" enabled,visible,focusable)",
        R"(  frame "Ошибка" enabled)",
        R"(    label "Ошибка поиска. Номер не найден." enabled,visible)",
        R"(    image "warning.ico" enabled,visible)",
        R"(    push button "ОК" enabled,visible,focusable)",
    };
    std::istringstream got(dump(tree.root()));
    std::string line;
    for (const std::string& want : expected) {
        ASSERT_TRUE(std::getline(got, line)) << "missing: " << want;
        EXPECT_EQ(line, want);
    }
    EXPECT_FALSE(std::getline(got, line)) << "more: " << line;
}

TEST_F(AccessibleModel, ExtentsAreInScreenCoordinatesAndRelationsGoBothWays) {
    show_restored(*form1);
    const Rect window = tree.extents(access_node(*form1));
    const TControl& edit = *dynamic_cast<TControl*>(form1->find_component("Edit1"));
    const Rect r = tree.extents(access_node(edit));
    EXPECT_EQ(r.x, window.x + edit.surface_origin().x);
    EXPECT_EQ(r.y, window.y + edit.surface_origin().y);
    EXPECT_EQ(r.width, 33);
    const AccessNode label = tree.labelled_by(access_node(edit));
    ASSERT_TRUE(label.valid());
    EXPECT_EQ(tree.label_for(label), std::vector<AccessNode>{access_node(edit)});
    EXPECT_EQ(tree.parent(tree.children(tree.root())[0]), tree.root());
    // The bar's captions lie on the bar, one after another.
    const AccessNode bar = tree.children(access_node(*form1))[0];
    const std::vector<AccessNode> menus = tree.children(bar);
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(tree.extents(menus[0]).y, window.y);
    EXPECT_EQ(tree.extents(menus[1]).x, tree.extents(menus[0]).right());
    // A node whose object the tree does not hold answers nothing.
    int dangling = 0;
    const AccessNode stray{&dangling, AccessNode::Part::Control, 0};
    EXPECT_EQ(tree.role(stray), AccessRole::Invalid);
    EXPECT_TRUE(tree.children(stray).empty());
    EXPECT_FALSE(tree.do_action(stray, 0));
}

TEST_F(AccessibleModel, TextValueAndActionsOfTheMainWindow) {
    show_restored(*form1);
    auto& edit = *dynamic_cast<TEdit*>(form1->find_component("Edit1"));
    const AccessNode e = access_node(edit);
    type(*form1, "123456");
    EXPECT_EQ(tree.text(e), "1234");  // at most four characters
    EXPECT_EQ(tree.caret(e), 4);
    EXPECT_TRUE(tree.set_selection(e, 1, 3));
    int start = 0, end = 0;
    ASSERT_TRUE(tree.selection(e, start, end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
    const AccessNode gauge = access_node(*dynamic_cast<TControl*>(form1->find_component("Gauge1")));
    EXPECT_EQ(tree.interfaces(gauge) & kHasValue, kHasValue);
    EXPECT_EQ(tree.value(gauge), 0);
    EXPECT_EQ(tree.value_max(gauge), 100);
    const AccessNode button = access_node(*dynamic_cast<TControl*>(form1->find_component("Button1")));
    EXPECT_EQ(tree.actions(button), std::vector<std::string>{"click"});
    EXPECT_TRUE(tree.grab_focus(button));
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
    EXPECT_EQ(log.lines, std::vector<std::string>{"focus Поиск"});
    log.lines.clear();
    key(*form1, Key::Tab, Modifiers{.shift = true});
    type(*form1, "12");
    key(*form1, Key::Backspace);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "focus Введите число после буквы Е.",
                             "text+ Введите число после буквы Е. 0 \"1\"", "caret Введите число после буквы Е. 1",
                             "text+ Введите число после буквы Е. 1 \"2\"", "caret Введите число после буквы Е. 2",
                             "text- Введите число после буквы Е. 1 \"2\"", "caret Введите число после буквы Е. 1"}));
    log.lines.clear();
    const AccessNode file = tree.children(tree.children(access_node(*form1))[0])[0];
    ASSERT_EQ(tree.actions(file), std::vector<std::string>{"open"});
    ASSERT_TRUE(tree.do_action(file, 0));
    run_until_idle();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"menu-start Vesk V 1.0", "menu-open Файл"}));
    EXPECT_TRUE(tree.states(file) & kStateExpanded);
    const AccessNode open = tree.children(file)[0];
    EXPECT_TRUE(tree.states(open) & kStateShowing);
    EXPECT_GT(tree.extents(open).height, 0);
    key(*form1, Key::Escape);
    key(*form1, Key::Escape);
    // The first Esc closes the menu, the second leaves the bar and ends the menu mode.
    ASSERT_GE(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[log.lines.size() - 2], "menu-close Файл");
    EXPECT_EQ(log.lines.back(), "menu-end Vesk V 1.0");
    EXPECT_FALSE(tree.states(open) & kStateShowing);
}

TEST_F(AccessibleEvents, TheSearchButtonsClickChangesNothingElse) {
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
        std::vector<std::string> windows;
        void on_access_event(const AccessEvent& e) override {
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
}

TEST_F(AccessibleEvents, StateNameAndValueChanges) {
    dynamic_cast<TControl*>(form1->find_component("Button1"))->set_enabled(false);
    dynamic_cast<TControl*>(form1->find_component("Label6"))->set_caption("Поиск...");
    dynamic_cast<TGauge*>(form1->find_component("Gauge1"))->set_progress(40);
    // The gauge is named by the status label, so it is renamed with it.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"state Поиск enabled=0", "name Поиск...", "name Поиск...", "value Поиск..."}));
}

}  // namespace
}  // namespace vesk::test
