// The accessibility model of the control tree: what each window, control, menu and
// list item is to a screen reader (role, name, states, extents, text, actions, value,
// selection), and the events a change raises. No platform knows a control: an adapter
// reads the tree through AccessTree and hears changes through the AccessListener in
// the window set's UiContext. With no listener every notification is one pointer test.
//
// Names: a button's, menu item's or check box's caption without its access-key
// marker; a window's caption; a picture its hint, else nothing. An
// edit box, a combo box, a gauge or a progress bar has no caption of its own: it is
// named by the label of the
// same parent that stands nearest above it (overlapping it horizontally), or failing
// that nearest to its left (overlapping it vertically), by geometry, since windows
// often create their labels before or after their fields; the label is its
// labelled-by relation. A group box is a panel named by its caption, its members its
// children. A value list editor is a table of its cells, two a row; its in-place
// editor is named after the key of its row and stands as that row's value cell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "toolkit/ui_context.h"

namespace vesk {

class TControl;
class TForm;
class TMenuItem;
class TMenu;
class TLabel;
class TComboBox;

AccessNode access_node(const TControl& c);
AccessNode access_node(const TMenuItem& item);
AccessNode access_item_node(const TControl& owner, int index);

// The label that names a field, by geometry; null if none.
const TLabel* label_of(const TControl& field);

// Notifications from the controls: each returns at once when nobody listens.
inline bool access_listening(const UiContext* ui) { return ui != nullptr && ui->access_listener != nullptr; }
void access_notify(const TControl& c, AccessEventKind kind);
void access_notify_state(const TControl& c, std::uint32_t state, bool on);
void access_notify_text(const TControl& c, AccessEventKind kind, int offset, const std::string& text);
void access_notify_caret(const TControl& c, int offset);
// An edit box's text went from `before` to `after` and its caret from `caret_before`
// to `caret_after`: the deleted and inserted runs, then the caret, as events.
void access_notify_edit(const TControl& c, const std::string& before, const std::string& after, int caret_before,
                        int caret_after);
void access_notify_menu(UiContext& ui, const TMenuItem* menu, bool opened);
// The item a screen reader follows in the open menu of `owner` went from `was` to
// `now` (either may be null): the old item loses its selected and focused states; the
// new one's menu reports its selection and the item takes the focus, which the
// window's control loses; with `now` null the control has the focus back (unless
// `give_back` is false: the menu is still open).
void access_notify_menu_focus(TForm& owner, const TMenuItem* was, const TMenuItem* now, bool give_back = true);
// A combo box's list dropped down or closed up (expanded or collapsed); its highlight
// went from `was` to `now` (-1: none): the focus is on the highlighted item while
// there is one, else on the edit part. Its list is the box's Item -1, item i its Item i.
void access_notify_drop_down(const TComboBox& box, bool opened);
void access_notify_drop_down_item(const TComboBox& box, int was, int now);
// A popup menu opened or is about to close: it joins (or leaves) its window's
// children, expanded while open.
void access_notify_popup(UiContext& ui, const TMenu& popup, bool opened);
// Menu tracking began or ended on `form` (MenuStarted, MenuEnded).
void access_notify_menu_mode(const TForm& form, bool started);

// The tree over the windows `forms` returns, in their order.
class ToolkitAccessTree final : public AccessTree {
public:
    ToolkitAccessTree(UiContext& ui, std::function<std::vector<TForm*>()> forms)
        : m_ui(ui), m_forms(std::move(forms)) {}

    AccessNode root() const override { return {this, AccessNode::Part::Application, 0}; }
    AccessNode parent(AccessNode n) const override;
    std::vector<AccessNode> children(AccessNode n) const override;
    AccessRole role(AccessNode n) const override;
    std::string name(AccessNode n) const override;
    std::string description(AccessNode n) const override;
    std::uint32_t states(AccessNode n) const override;
    Rect extents(AccessNode n) const override;
    std::uint32_t interfaces(AccessNode n) const override;
    AccessNode labelled_by(AccessNode n) const override;
    std::vector<AccessNode> label_for(AccessNode n) const override;
    bool grab_focus(AccessNode n) override;
    std::uint32_t window_of(AccessNode n) const override;
    std::string key_binding(AccessNode n) const override;
    std::string control_name(AccessNode n) const override;

    std::string text(AccessNode n) const override;
    int caret(AccessNode n) const override;
    bool selection(AccessNode n, int& start, int& end) const override;
    bool set_caret(AccessNode n, int offset) override;
    bool set_selection(AccessNode n, int start, int end) override;
    // accessible_text.cpp: the edit box's geometry, style and edits.
    Rect character_extents(AccessNode n, int offset) const override;
    bool text_style(AccessNode n, AccessTextStyle& out) const override;
    bool edit_text(AccessNode n, AccessTextEdit edit, int start, int end, const std::string& text) override;
    std::vector<std::string> actions(AccessNode n) const override;
    std::string key_binding(AccessNode n, int index) const override;
    bool do_action(AccessNode n, int index) override;
    double value(AccessNode n) const override;
    double value_min(AccessNode n) const override;
    double value_max(AccessNode n) const override;
    std::vector<int> selected_children(AccessNode n) const override;
    bool select_child(AccessNode n, int index) override;
    int table_rows(AccessNode n) const override;
    int table_columns(AccessNode n) const override;
    AccessNode table_cell(AccessNode n, int row, int column) const override;
    bool cell_position(AccessNode n, int& row, int& column) const override;
    AccessNode table_of(AccessNode n) const override;
    std::string column_title(AccessNode n, int column) const override;
    int current_row(AccessNode n) const override;

    const char* toolkit_name() const override { return "vesk"; }
    const char* toolkit_version() const override { return "1.0"; }

    // The role's name as the tests and the README write it: "push button".
    static const char* role_name(AccessRole r);

private:
    TControl* control(AccessNode n) const;  // null unless n is a live control of these windows
    TMenuItem* menu_item(AccessNode n) const;
    TMenu* menu_bar(AccessNode n) const;
    TForm* form_of_menu(const TMenu& menu) const;
    TMenu* open_popup_menu() const;  // the popup menu open now, if any

    UiContext& m_ui;
    std::function<std::vector<TForm*>()> m_forms;
};

}  // namespace vesk
