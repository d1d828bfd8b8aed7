// The accessibility model of the control tree: what each window, control, menu and
// list item is to a screen reader (role, name, states, extents, text, actions, value,
// selection), and the events a change raises. No platform knows a control: an adapter
// reads the tree through AccessTree and hears changes through the AccessListener in
// the window set's UiContext. With no listener every notification is one pointer test.
//
// Names: a button's, menu item's or check box's caption without its access-key
// marker; a window's caption; a picture its hint, else its picture's file name. An
// edit box, a combo box, a gauge or a progress bar has no caption of its own: it is
// named by the label of the
// same parent that stands nearest above it (overlapping it horizontally), or failing
// that nearest to its left (overlapping it vertically), by geometry, since windows
// often create their labels before or after their fields; the label is its
// labelled-by relation. A control inside a group box has the box's caption as its
// description.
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
    std::vector<std::string> actions(AccessNode n) const override;
    bool do_action(AccessNode n, int index) override;
    double value(AccessNode n) const override;
    double value_min(AccessNode n) const override;
    double value_max(AccessNode n) const override;
    std::vector<int> selected_children(AccessNode n) const override;
    bool select_child(AccessNode n, int index) override;

    const char* toolkit_name() const override { return "vesk"; }
    const char* toolkit_version() const override { return "1.0"; }

    // The role's name as the tests and the README write it: "push button".
    static const char* role_name(AccessRole r);

private:
    TControl* control(AccessNode n) const;  // null unless n is a live control of these windows
    TMenuItem* menu_item(AccessNode n) const;
    TMenu* menu_bar(AccessNode n) const;
    TForm* form_of_menu(const TMenu& menu) const;

    UiContext& m_ui;
    std::function<std::vector<TForm*>()> m_forms;
};

}  // namespace vesk
