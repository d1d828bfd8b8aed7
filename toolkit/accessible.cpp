/*
 * Presents the toolkit's forms, controls, list entries and menus to assistive technology as a tree
 * of nodes, and reports changes in them to the context's access listener. A node is just an object
 * pointer, a part and an index; the tree's queries first look that pointer up among the current
 * forms and the open popup menu, and give an empty answer when it is not found. Names, states,
 * rectangles and actions are worked out anew on each call from the controls and the menu tracker.
 * The notification functions go the other way: they build events and hand them to the listener in
 * a fixed order, and do nothing while nobody listens.
 */
#include "toolkit/accessible.h"

#include <algorithm>
#include <climits>

#include "base/utf8.h"

#include "toolkit/access_keys.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/gauge.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_bar.h"
#include "toolkit/menu/menu_level.h"
#include "toolkit/menu/menu_look.h"
#include "toolkit/menu/menu_tracker.h"
#include "toolkit/progress_bar.h"
#include "toolkit/value_list_editor.h"

namespace vesk {

namespace {

using Part = AccessNode::Part;

// Counts code points by skipping continuation bytes: the four bytes of "Жа" count as 2. Event
// offsets and lengths are given in this unit, not in bytes.
std::size_t utf8_length(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!is_utf8_continuation(c)) ++n;
    return n;
}

std::string without_marker(const std::string& caption) { return shown_caption(caption).text; }

// A null control gives null, so the result of a failed node lookup can be passed straight in.
template <class T>
const T* as(const TControl* c) {
    return dynamic_cast<const T*>(c);
}

const TEdit* text_field(const TControl* c) { return as<TEdit>(c); }

// The ranges are half-open, so ranges that merely touch do not overlap: 0 to 10 and 10 to 20 give
// false.
bool overlaps(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

// Fields, and the bars that show a progress, have no caption of their own.
bool is_named_by_label(const TControl& c) { return c.access_facts().named_by_label; }

// A combo box's edit part and a value list editor's in-place editor are parts of
// their owner: they take its name.
const TControl* field_owner(const TControl& c) {
    // The owner matters for the label search: label_of looks at siblings, and an edit part's
    // siblings lie inside the combo box, not next to it on the window.
    if (c.parent() && (as<TComboBox>(c.parent()) || as<TValueListEditor>(c.parent()))) return c.parent();
    return &c;
}

// The value list editor of a grid or of its in-place editor.
const TValueListEditor* grid_of(const TControl* c) {
    if (const TValueListEditor* v = as<TValueListEditor>(c)) return v;
    // An in-place editor whose parent is not a value list editor gives null, as does a null
    // control.
    return c && as<TInplaceEdit>(c) ? as<TValueListEditor>(c->parent()) : nullptr;
}

// A control drawn wholly inside a group box that is its sibling (a window that
// places its radio buttons over an empty radio group) is a member of that group
// for a screen reader, as the box's own children are: the smallest such box.
const TGroupBox* enclosing_group(const TControl& c) {
    const TWinControl* parent = c.parent();
    // Group boxes themselves are left out, so two boxes with the same bounds cannot become each
    // other's parent and turn the tree into a loop.
    if (!parent || as<TGroupBox>(&c) || dynamic_cast<const TForm*>(&c)) return nullptr;
    const Rect r = c.bounds();
    const TGroupBox* best = nullptr;
    for (const auto& sibling : parent->children()) {
        const TGroupBox* g = as<TGroupBox>(sibling.get());
        if (!g || !g->is_visible()) continue;
        const Rect b = g->bounds();
        // The box contains the control if their union is no larger than the box. A box at 10,10 of
        // 200 by 100 holds a control at 20,30 of 80 by 20; if the control reached past x = 210 the
        // union would grow and the test fail. Of two boxes with equal area the first in child
        // order stays.
        if (b.united(r) == b && !r.is_empty() && (!best || b.width * b.height < best->bounds().width * best->bounds().height)) best = g;
    }
    return best;
}

// A control counts as enabled only if it and every parent up to the window are enabled.
bool enabled_chain(const TControl& c) {
    for (const TControl* p = &c; p; p = p->parent())
        if (!p->is_enabled()) return false;
    return true;
}

// The visible flag alone is not enough: a form without its native window has nothing on the screen
// yet.
bool form_shown(const TControl& c) {
    const TForm* f = c.form();
    return f && f->has_native() && f->is_visible();
}

// Adds each child before that child's own children, at any depth. Hidden controls are included, so
// a node for one can still be resolved.
void collect_controls(const TWinControl& w, std::vector<const TControl*>& out) {
    for (const auto& child : w.children()) {
        out.push_back(child.get());
        if (child->is_windowed()) collect_controls(static_cast<const TWinControl&>(*child), out);
    }
}

// The wanted pointer is only compared, never read, so the search can be asked about an item that
// may no longer exist. It covers the item itself and its sub-items at any depth.
bool holds(const TMenuItem& top, const TMenuItem* wanted) {
    if (&top == wanted) return true;
    for (const auto& i : top.items())
        if (holds(*i, wanted)) return true;
    return false;
}

// Hidden items are left out, so a child index counts visible items and can differ from the index
// in the menu's own list.
std::vector<AccessNode> menu_children(const std::vector<std::unique_ptr<TMenuItem>>& items) {
    std::vector<AccessNode> out;
    for (const auto& i : items)
        if (i->is_visible()) out.push_back(access_node(*i));
    return out;
}

// A menu whose sub-items are all hidden is treated as a plain item by role, states and actions.
bool has_visible_sub_items(const TMenuItem& item) {
    return std::any_of(item.items().begin(), item.items().end(), [](const auto& i) { return i->is_visible(); });
}

// Listening is tested again for each event, so a sequence of several events stops once nobody
// listens any more.
void raise(UiContext* ui, const AccessEvent& e) {
    if (access_listening(ui)) ui->access_listener->on_access_event(e);
}

// The item a screen reader follows in the open menu of `form`, if any.
const TMenuItem* menu_focus(const UiContext& ui, const TForm* form) {
    // The form is compared because the context has one tracker: a menu open over another window
    // must not take the focus from this one.
    const MenuTracker* t = ui.menu_tracker;
    return t && t->is_open() && t->form() == form ? t->current_item() : nullptr;
}

// The focus of a combo box's edit part is on the highlighted item of its dropped list.
bool in_combo_list(const TControl& c) {
    // Expects the edit part, not the box. A list that is open with no row highlighted leaves the
    // focus in the edit.
    const TComboBox* cb = c.parent() ? dynamic_cast<const TComboBox*>(c.parent()) : nullptr;
    return cb && cb->is_dropped_down() && cb->drop_down_list()->highlighted() >= 0;
}

// Latin letters and the Cyrillic run 0x410 to 0x42F lie 32 below their lower-case forms, so 0x424
// becomes 0x444. The letter Ё at 0x401 is outside that run and needs its own case.
char32_t lower_case(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c == 0x401) return 0x451;
    return c;
}

std::string key_char(char32_t c) {
    std::string out;
    append_utf8(out, lower_case(c));
    return out;
}

// A stored shortcut in accelerator names: "<Control>s", "F1", "<Shift><Alt>Delete".
std::string accelerator_name(int shortcut) {
    // The low byte is the key and the bits above it hold the modifiers, so the name is asked for
    // the key alone. A shortcut without a named key gives an empty string, whatever modifiers it
    // has.
    const std::string text = shortcut_text(shortcut & 0xFF);
    if (text.empty()) return {};
    std::string out;
    if (shortcut & kShortcutShift) out += "<Shift>";
    if (shortcut & kShortcutCtrl) out += "<Control>";
    if (shortcut & kShortcutAlt) out += "<Alt>";
    // One-character names are put in lower case, longer ones kept: Ctrl with S gives "<Control>s",
    // while F1 stays "F1".
    return out + (text.size() == 1 ? key_char(static_cast<unsigned char>(text[0])) : text);
}

// The access key of `item` in the level it shows in (automatic keys included); 0 if none.
char32_t access_key_of(const TMenuItem& item) {
    // Automatic keys depend on the other items of the level, so the whole level is built and the
    // item looked up in it. An item with neither a parent item nor a menu has no level and gets 0.
    const std::vector<MenuEntry> level =
        item.parent_item() ? level_under(*item.parent_item()) : item.menu() ? top_level(*item.menu()) : std::vector<MenuEntry>{};
    for (const MenuEntry& e : level)
        if (e.item == &item) return e.access.key;
    return 0;
}

}  // namespace

AccessNode access_node(const TControl& c) { return {&c, Part::Control, 0}; }
AccessNode access_node(const TMenuItem& item) { return {&item, Part::MenuItem, 0}; }
// The index is read by the kind of owner: a row in a list box; in a value list editor row * 2 +
// column; in a combo box a row of its list, or -1 for the drop-down list itself.
AccessNode access_item_node(const TControl& owner, int index) { return {&owner, Part::Item, index}; }

// Finds the label that names a field by position alone: the nearest visible sibling label above
// it, else the nearest one to its left. A label above wins however close the left one is.
const TLabel* label_of(const TControl& field) {
    const TWinControl* parent = field.parent();
    if (!parent) return nullptr;
    const Rect f = field.bounds();
    const TLabel* above = nullptr;
    const TLabel* left = nullptr;
    int above_gap = INT_MAX, left_gap = INT_MAX;
    for (const auto& child : parent->children()) {
        const TLabel* l = as<TLabel>(child.get());
        if (!l || !l->is_visible()) continue;
        const Rect r = l->bounds();
        // For a field at 100,50 of 120 by 20, a label at 100,30 of 60 by 15 shares its x range and
        // is 50 - 45 = 5 above. A label at 10,48 of 80 by 20 starts higher too but shares no x
        // range, so it is tried as a left label, with a gap of 100 - 90 = 10.
        if (r.y < f.y && overlaps(r.x, r.right(), f.x, f.right())) {
            const int gap = std::max(0, f.y - r.bottom());
            // The strict comparison keeps the first label in child order when two are equally
            // near. Labels that reach into the field count as a gap of 0.
            if (gap < above_gap) above_gap = gap, above = l;
        } else if (r.x < f.x && overlaps(r.y, r.bottom(), f.y, f.bottom())) {
            const int gap = std::max(0, f.x - r.right());
            if (gap < left_gap) left_gap = gap, left = l;
        }
    }
    return above ? above : left;
}

// Notifications.

void access_notify(const TControl& c, AccessEventKind kind) {
    UiContext* ui = c.ui();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = kind;
    e.node = access_node(c);
    raise(ui, e);
    // A label's new caption is the new name of the fields it names.
    if (kind == AccessEventKind::NameChanged && as<TLabel>(&c) && c.parent())
        for (const auto& sibling : c.parent()->children())
            if (is_named_by_label(*sibling) && label_of(*sibling) == &c) {
                // The kind is still NameChanged; only the node moves on to the field. The same
                // label_of search that gives the field its name decides which fields are told.
                e.node = access_node(*sibling);
                raise(ui, e);
            }
}

void access_notify_state(const TControl& c, std::uint32_t state, bool on) {
    UiContext* ui = c.ui();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = AccessEventKind::StateChanged;
    e.node = access_node(c);
    e.state = state;
    e.on = on;
    raise(ui, e);
    // The application's children are its shown windows: one shown is added, one hidden removed.
    if ((state & kStateVisible) && dynamic_cast<const TForm*>(&c)) {
        // The state and the on flag stay set from the first event, so the listener can tell a
        // window added from one removed.
        e.kind = AccessEventKind::ChildrenChanged;
        raise(ui, e);
    }
}

// The offset is passed on as given and has to be in code points, to match the length computed
// here; the text itself stays UTF-8.
void access_notify_text(const TControl& c, AccessEventKind kind, int offset, const std::string& text) {
    UiContext* ui = c.ui();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = kind;
    e.node = access_node(c);
    e.offset = offset;
    e.length = static_cast<int>(utf8_length(text));
    e.text = text;
    raise(ui, e);
}

void access_notify_caret(const TControl& c, int offset) {
    UiContext* ui = c.ui();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = AccessEventKind::CaretMoved;
    e.node = access_node(c);
    e.offset = offset;
    raise(ui, e);
}

// Turns a whole-text change into at most one deletion and one insertion by cutting off what both
// texts share at the start and end. From "abcd" to "abXd" the shared parts are "ab" and "d", so
// "c" is deleted and "X" inserted, both at offset 2.
void access_notify_edit(const TControl& c, const std::string& before, const std::string& after, int caret_before,
                        int caret_after) {
    if (!access_listening(c.ui())) return;
    // Bytes are compared first and then backed off to a sequence start: б (D0 B1) and в (D0 B2)
    // share their first byte, but the change must report whole letters, so the shared start
    // shrinks from 1 to 0.
    if (before != after) {
        // The common start and end, in whole UTF-8 sequences; what lies between changed.
        std::size_t head = 0;
        while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
        while (head > 0 && is_utf8_continuation(before[head])) --head;
        // The tail may not run into the shared start, or repeated letters would be counted twice:
        // from "aa" to "aaa" the start takes 2 bytes, leaving no tail, and one "a" is inserted at
        // offset 2. Б (D0 91) and ё (D1 91) share only a last byte, so that tail is dropped again.
        std::size_t tail = 0;
        while (tail < before.size() - head && tail < after.size() - head &&
               before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        while (tail > 0 && is_utf8_continuation(before[before.size() - tail])) --tail;
        const int offset = static_cast<int>(utf8_length(before.substr(0, head)));
        const std::string removed = before.substr(head, before.size() - head - tail);
        const std::string added = after.substr(head, after.size() - head - tail);
        // The deletion goes first, so that the insertion's offset is right for the text as it
        // stands after the removal.
        if (!removed.empty()) access_notify_text(c, AccessEventKind::TextDeleted, offset, removed);
        if (!added.empty()) access_notify_text(c, AccessEventKind::TextInserted, offset, added);
    }
    // The caret comes after the text events, when the listener already has the text its offset
    // refers to. It is also reported after a change of text that left the caret where it was.
    if (before != after || caret_before != caret_after) access_notify_caret(c, caret_after);
}

// Reports the move of the menu's current item from one to another, where null stands for no item.
// The order is: the old item loses its states, the focused control loses the focus if the menu is
// just being entered, the container's selection changes, and the new item is selected and then
// focused.
void access_notify_menu_focus(TForm& owner, const TMenuItem* was, const TMenuItem* now, bool give_back) {
    UiContext* ui = &owner.context();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = AccessEventKind::StateChanged;
    if (was) {
        e.node = access_node(*was);
        e.state = kStateSelected | kStateFocused;
        e.on = false;
        raise(ui, e);
    }
    TWinControl* control = owner.focused_control();
    // Leaving the menu returns the focus to the form's control only when give_back is set;
    // otherwise no Focus event is sent for it here.
    if (!now) {
        if (control && give_back) access_notify(*control, AccessEventKind::Focus);
        return;
    }
    // Done only on entry from no item. Between two items the control has already been reported as
    // unfocused.
    if (!was && control) access_notify_state(*control, kStateFocused, false);
    AccessEvent selection;
    selection.kind = AccessEventKind::SelectionChanged;
    // The selection belongs to the item's container: the parent item for a sub-item, the menu's
    // own node for a top item. An item with neither has no container to report.
    if (now->parent_item()) selection.node = access_node(*now->parent_item());
    else if (now->menu()) selection.node = {now->menu(), Part::MenuBar, 0};
    if (selection.node.valid()) raise(ui, selection);
    e.node = access_node(*now);
    e.state = kStateSelected;
    e.on = true;
    raise(ui, e);
    e.kind = AccessEventKind::Focus;
    raise(ui, e);
}

void access_notify_drop_down(const TComboBox& box, bool opened) { access_notify_state(box, kStateExpanded, opened); }

// The counterpart of access_notify_menu_focus for the rows of a dropped list, with a negative
// index meaning no row. The focus passes between the row and the box's edit part, since that is
// the control that holds it, and only while the box is focused.
void access_notify_drop_down_item(const TComboBox& box, int was, int now) {
    UiContext* ui = box.ui();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = AccessEventKind::StateChanged;
    if (was >= 0) {
        e.node = access_item_node(box, was);
        e.state = kStateSelected | kStateFocused;
        e.on = false;
        raise(ui, e);
    }
    if (now < 0) {
        if (was >= 0 && box.is_focused()) access_notify(box.edit_part(), AccessEventKind::Focus);
        return;
    }
    if (was < 0 && box.is_focused()) access_notify_state(box.edit_part(), kStateFocused, false);
    AccessEvent selection;
    selection.kind = AccessEventKind::SelectionChanged;
    // Index -1 is the drop-down list, the parent of the rows in this tree.
    selection.node = access_item_node(box, -1);
    raise(ui, selection);
    e.node = access_item_node(box, now);
    e.state = kStateSelected;
    e.on = true;
    raise(ui, e);
    e.kind = AccessEventKind::Focus;
    raise(ui, e);
}

// The order differs by direction: on opening the menu is announced as a new child before
// MenuOpened, on closing MenuClosed comes before its removal. Either way the listener has the node
// as a child when the menu event arrives.
void access_notify_popup(UiContext& ui, const TMenu& popup, bool opened) {
    if (!access_listening(&ui)) return;
    AccessEvent e;
    e.node = {&popup, Part::MenuBar, 0};
    e.kind = AccessEventKind::ChildrenChanged;
    e.on = opened;
    if (opened) raise(&ui, e);
    e.kind = opened ? AccessEventKind::MenuOpened : AccessEventKind::MenuClosed;
    e.state = kStateExpanded;
    raise(&ui, e);
    if (!opened) {
        e.kind = AccessEventKind::ChildrenChanged;
        raise(&ui, e);
    }
}

void access_notify_menu(UiContext& ui, const TMenuItem* menu, bool opened) {
    // A null menu is accepted and reports nothing.
    if (!access_listening(&ui) || !menu) return;
    AccessEvent e;
    e.kind = opened ? AccessEventKind::MenuOpened : AccessEventKind::MenuClosed;
    e.node = access_node(*menu);
    e.state = kStateExpanded;
    e.on = opened;
    raise(&ui, e);
}

void access_notify_menu_mode(const TForm& form, bool started) {
    UiContext* ui = form.ui();
    if (!access_listening(ui)) return;
    AccessEvent e;
    e.kind = started ? AccessEventKind::MenuStarted : AccessEventKind::MenuEnded;
    e.node = access_node(form);
    raise(ui, e);
}

// The tree.

TControl* ToolkitAccessTree::control(AccessNode n) const {
    if (n.part != Part::Control && n.part != Part::Item) return nullptr;
    for (TForm* f : m_forms()) {
        if (f == n.object) return f;
        std::vector<const TControl*> all;
        collect_controls(*f, all);
        for (const TControl* c : all)
            if (c == n.object) return const_cast<TControl*>(c);
    }
    return nullptr;
}

TMenu* ToolkitAccessTree::open_popup_menu() const {
    MenuTracker* t = m_ui.menu_tracker;
    // Only a popup menu counts, since a main menu is reached through its form. The form it opened
    // over must also be one of the tree's forms.
    if (!t || !t->is_open() || !dynamic_cast<TPopupMenu*>(&t->menu())) return nullptr;
    const std::vector<TForm*> forms = m_forms();
    return std::find(forms.begin(), forms.end(), t->form()) != forms.end() ? &t->menu() : nullptr;
}

TMenuItem* ToolkitAccessTree::menu_item(AccessNode n) const {
    if (n.part != Part::MenuItem) return nullptr;
    // Searches a menu by address; the node's pointer is handed out as an item only after it was
    // found in a form's main menu or in the open popup.
    auto held = [&](const TMenu& m) {
        for (const auto& top : m.items())
            if (holds(*top, static_cast<const TMenuItem*>(n.object))) return true;
        return false;
    };
    for (TForm* f : m_forms())
        if (TMainMenu* m = f->menu(); m && held(*m)) return const_cast<TMenuItem*>(static_cast<const TMenuItem*>(n.object));
    if (TMenu* p = open_popup_menu(); p && held(*p)) return const_cast<TMenuItem*>(static_cast<const TMenuItem*>(n.object));
    return nullptr;
}

// A main menu's bar, or a popup menu while it is open (the node of the menu itself).
TMenu* ToolkitAccessTree::menu_bar(AccessNode n) const {
    if (n.part != Part::MenuBar) return nullptr;
    for (TForm* f : m_forms())
        if (f->menu() == n.object) return f->menu();
    if (TMenu* p = open_popup_menu(); p && p == n.object) return p;
    return nullptr;
}

TForm* ToolkitAccessTree::form_of_menu(const TMenu& menu) const {
    for (TForm* f : m_forms())
        if (f->menu() == &menu) return f;
    // The address of a menu is not null, so a match means that open_popup_menu found an open
    // tracker, and it can be used here without another test.
    if (open_popup_menu() == &menu) return m_ui.menu_tracker->form();
    return nullptr;
}

AccessNode ToolkitAccessTree::parent(AccessNode n) const {
    if (n.part == Part::Item) {
        TControl* c = control(n);
        if (!c) return {};
        // A combo box has one level more than the other controls with items: row, then list (-1),
        // then box. The list itself falls through to the box.
        if (as<TComboBox>(c) && n.index >= 0) return access_item_node(*c, -1);
        return access_node(*c);
    }
    if (TControl* c = control(n)) {
        // The group box drawn around a control goes before its real parent. children makes the
        // same choice with the same function; if the two differed, a node would be missing from
        // its own parent's children.
        if (const TGroupBox* g = enclosing_group(*c)) return access_node(*g);
        if (c->parent()) return access_node(*c->parent());
        // A control without a parent is a form, directly under the application.
        return root();
    }
    if (TMenu* m = menu_bar(n)) {
        if (TForm* f = form_of_menu(*m)) return access_node(*f);
        return {};
    }
    if (TMenuItem* i = menu_item(n)) {
        if (i->parent_item()) return access_node(*i->parent_item());
        if (TMenu* m = i->menu()) return {m, Part::MenuBar, 0};
    }
    return {};
}

std::vector<AccessNode> ToolkitAccessTree::children(AccessNode n) const {
    std::vector<AccessNode> out;
    if (n == root()) {
        // Hidden windows are left out, whereas hidden controls inside a window stay listed and
        // merely lack the visible state.
        for (TForm* f : m_forms())
            if (f->is_visible()) out.push_back(access_node(*f));
        return out;
    }
    if (n.part == Part::Item) {
        const TComboBox* cb = as<TComboBox>(control(n));
        // The rows are listed whether the list is dropped down or not; states tells which of them
        // show.
        if (cb && n.index == -1)
            for (int i = 0; i < static_cast<int>(cb->items().size()); ++i) out.push_back(access_item_node(*cb, i));
        return out;
    }
    if (TControl* c = control(n)) {
        const TForm* f = dynamic_cast<const TForm*>(c);
        // The order of the pushes is the child order: menu bar, open popup, items, child controls,
        // members drawn inside a group box. select_child and selected_children use indices into
        // it. A menu without items adds no bar.
        if (f && f->menu() && !f->menu()->items().empty()) out.push_back({f->menu(), Part::MenuBar, 0});
        if (TMenu* p = open_popup_menu(); f && p && m_ui.menu_tracker->form() == f) out.push_back({p, Part::MenuBar, 0});
        if (const TListBox* l = as<TListBox>(c)) {
            for (int i = 0; i < static_cast<int>(l->items().size()); ++i) out.push_back(access_item_node(*c, i));
        } else if (const TValueListEditor* v = as<TValueListEditor>(c)) {
            // Two nodes for each row, key and then value: row 3 has the indices 6 and 7.
            for (int i = 0; i < v->row_count() * 2; ++i) out.push_back(access_item_node(*c, i));
        } else if (as<TComboBox>(c)) {
            out.push_back(access_item_node(*c, -1));  // its drop-down list
        }
        // Children drawn inside a sibling group box are skipped here and added under that box
        // below, so that they appear once in the tree.
        if (c->is_windowed())
            for (const auto& child : static_cast<const TWinControl*>(c)->children())
                if (!enclosing_group(*child)) out.push_back(access_node(*child));
        // The members a group box holds by where they are drawn.
        if (as<TGroupBox>(c) && c->parent())
            for (const auto& sibling : c->parent()->children())
                if (enclosing_group(*sibling) == c) out.push_back(access_node(*sibling));
        return out;
    }
    if (TMenu* m = menu_bar(n)) return menu_children(m->items());
    if (TMenuItem* i = menu_item(n)) return menu_children(i->items());
    return out;
}

AccessRole ToolkitAccessTree::role(AccessNode n) const {
    if (n == root()) return AccessRole::Application;
    if (TMenu* m = menu_bar(n)) return dynamic_cast<TPopupMenu*>(m) ? AccessRole::Menu : AccessRole::MenuBar;
    if (TMenuItem* i = menu_item(n)) {
        // The tests run from the strongest to the weakest: a separator stays one whatever else is
        // set, and sub-items outweigh radio and check marks.
        if (is_line_caption(i->caption())) return AccessRole::Separator;
        if (has_visible_sub_items(*i)) return AccessRole::Menu;
        if (i->radio_item()) return AccessRole::RadioMenuItem;
        // A radio item keeps its role when unchecked, but an item that is not a radio item is a
        // check item only while checked, so its role changes with the mark.
        if (i->checked()) return AccessRole::CheckMenuItem;
        return AccessRole::MenuItem;
    }
    const TControl* c = control(n);
    if (!c) return AccessRole::Invalid;
    if (n.part == Part::Item) {
        if (as<TComboBox>(c) && n.index == -1) return AccessRole::List;
        return as<TValueListEditor>(c) ? AccessRole::TableCell : AccessRole::ListItem;
    }
    return c->access_facts().role;
}

std::string ToolkitAccessTree::name(AccessNode n) const {
    if (n == root()) {
        // The application is named after the main window and has an empty name while there is
        // none.
        const TForm* main = m_ui.main_form;
        return main ? main->caption() : std::string();
    }
    if (TMenuItem* i = menu_item(n)) return is_line_caption(i->caption()) ? std::string() : without_marker(i->caption());
    const TControl* c = control(n);
    if (!c) return {};
    if (n.part == Part::Item) {
        if (const TListBox* l = as<TListBox>(c)) {
            if (n.index < static_cast<int>(l->items().size())) return l->items()[static_cast<std::size_t>(n.index)];
        } else if (const TValueListEditor* v = as<TValueListEditor>(c)) {
            // An even index is the key and an odd one the value of row index / 2: index 5 is the
            // value in row 2. Past the last row the name is empty.
            if (n.index < v->row_count() * 2) return n.index % 2 == 0 ? v->rows().key(n.index / 2) : v->rows().value(n.index / 2);
        } else if (const TComboBox* cb = as<TComboBox>(c)) {
            if (n.index >= 0 && n.index < static_cast<int>(cb->items().size()))
                return cb->items()[static_cast<std::size_t>(n.index)];
        }
        return {};
    }
    if (dynamic_cast<const TForm*>(c)) return c->caption();
    if (const TValueListEditor* v = as<TInplaceEdit>(c) ? grid_of(c) : nullptr) {
        // The in-place editor stands for the current row's value: named after its key.
        const int row = v->current_row();
        const std::string key = v->rows().key(row);
        // A row without a key is named by its number counted from 1: row 0 gives "1".
        return key.empty() ? std::to_string(row + 1) : key;
    }
    const TControl* owner = field_owner(*c);
    if (is_named_by_label(*owner)) {
        // Goes through name again so that the label's own rule for "&" applies. A field without a
        // label falls back on its hint.
        if (const TLabel* l = label_of(*owner)) return name(access_node(*l));
        return owner->hint();
    }
    if (const TLabel* l = as<TLabel>(c)) return l->show_accel_char() ? without_marker(c->caption()) : c->caption();
    if (as<TImage>(c)) return c->hint();
    std::string caption = without_marker(c->caption());
    // Caption, then hint, then help keyword; the keyword counts only when the help type says that
    // it is the one in use.
    if (caption.empty()) caption = c->hint();
    if (caption.empty() && c->help_type() == HelpType::htKeyword) caption = c->help_keyword();
    return caption;
}

std::string ToolkitAccessTree::description(AccessNode n) const {
    const TControl* c = control(n);
    if (!c) return {};
    if (const TForm* f = dynamic_cast<const TForm*>(c)) return f->message();
    return {};
}

std::uint32_t ToolkitAccessTree::states(AccessNode n) const {
    std::uint32_t s = 0;
    if (n == root()) return s;
    if (TMenu* m = menu_bar(n)) {
        // A menu's own node is reported as enabled and visible at all times; only the showing
        // state depends on its window.
        s |= kStateEnabled | kStateSensitive | kStateVisible;
        if (TForm* f = form_of_menu(*m); f && form_shown(*f)) s |= kStateShowing;
        if (dynamic_cast<TPopupMenu*>(m)) s |= kStateExpandable | kStateExpanded;
        return s;
    }
    const TMenuItem* followed = m_ui.menu_tracker && m_ui.menu_tracker->is_open() ? m_ui.menu_tracker->current_item() : nullptr;
    if (TMenuItem* i = menu_item(n)) {
        bool enabled = true;
        // A disabled item anywhere above disables this one. do_action relies on this when it tests
        // the enabled state.
        for (const TMenuItem* p = i; p; p = p->parent_item()) enabled = enabled && p->is_enabled();
        if (enabled) s |= kStateEnabled | kStateSensitive;
        s |= kStateVisible | kStateSelectable;
        if (i->checked()) s |= kStateChecked;
        if (i == followed) s |= kStateSelected | kStateFocused;
        const bool top = i->parent_item() == nullptr;
        // A top item shows with its window. For a sub-item this stays null, so it counts as not
        // showing until an open popup is found that lists it.
        TForm* f = top && i->menu() ? form_of_menu(*i->menu()) : nullptr;
        MenuTracker* t = m_ui.menu_tracker;
        bool showing = f && form_shown(*f);
        if (!top && t && t->is_open()) {
            // Each open popup holds the sub-items of its parent item, so a sub-item shows when one
            // of them has the same parent.
            showing = false;
            for (int d = 0; d < t->depth(); ++d)
                if (t->popup(d).parent() == i->parent_item()) showing = true;
        }
        if (showing) s |= kStateShowing;
        // An item is expanded while a popup is open under it. It is then selected as well, even
        // though the current item may be further down.
        if (has_visible_sub_items(*i)) {
            s |= kStateExpandable;
            if (t && t->is_open())
                for (int d = 0; d < t->depth(); ++d)
                    if (t->popup(d).parent() == i) s |= kStateExpanded | kStateSelected;
        }
        return s;
    }
    const TControl* c = control(n);
    if (!c) return s;
    const bool enabled = enabled_chain(*c);
    if (enabled) s |= kStateEnabled | kStateSensitive;
    if (n.part == Part::Item) {
        if (const TComboBox* cb = as<TComboBox>(c)) {
            // The list and its items show while it is dropped down; the highlighted
            // item is selected and focused there, else the box's item is selected.
            s |= kStateVisible;
            const bool dropped = cb->is_dropped_down();
            if (dropped) s |= kStateShowing;
            if (n.index < 0) return s;
            s |= kStateSelectable;
            // While the list is down, the highlighted row counts, not the chosen one: with item 1
            // chosen and row 4 highlighted, row 4 is selected until the list closes.
            const int at = dropped ? cb->drop_down_list()->highlighted() : cb->item_index();
            if (at == n.index) s |= kStateSelected;
            if (dropped && at == n.index && cb->is_focused()) s |= kStateFocused;
            return s;
        }
        s |= kStateVisible | kStateSelectable;
        if (c->is_showing() && form_shown(*c)) s |= kStateShowing;
        if (const TListBox* l = as<TListBox>(c); l && l->item_index() == n.index) s |= kStateSelected;
        // Both cells of the current row are selected: row 2 marks the indices 4 and 5.
        if (const TValueListEditor* v = as<TValueListEditor>(c); v && n.index / 2 == v->current_row()) s |= kStateSelected;
        return s;
    }
    if (c->is_visible()) s |= kStateVisible;
    if (c->is_showing() && form_shown(*c)) s |= kStateShowing;
    // A window has no focus of its own to report: its controls have it.
    if (c->form() == c) return s | c->access_facts().states;
    if (c->is_windowed()) {
        const TWinControl* w = static_cast<const TWinControl*>(c);
        if (w->accepts_focus()) s |= kStateFocusable;
        const TForm* f = c->form();
        // The focus is reported in one place at a time. The form may still name this control as
        // focused while the user moves through an open menu or a dropped list; then the item there
        // has the focus and the control must not claim it.
        if (f && f->is_active() && f->focused_control() == w && !menu_focus(m_ui, f) && !in_combo_list(*c))
            s |= kStateFocused;
    }
    // A combo box answers for the focus of its edit part.
    if (const TComboBox* cb = as<TComboBox>(c); cb && cb->is_focused() && !menu_focus(m_ui, c->form()) && !in_combo_list(cb->edit_part()))
        s |= kStateFocused;
    // The states a kind of control adds by itself come from its access facts and are merged in
    // last.
    return s | c->access_facts().states;
}

Rect ToolkitAccessTree::extents(AccessNode n) const {
    if (TMenu* m = menu_bar(n)) {
        TForm* f = form_of_menu(*m);
        if (!f) return {};
        if (dynamic_cast<TPopupMenu*>(m)) {
            MenuTracker* t = m_ui.menu_tracker;
            // A popup menu is found by menu_bar only while it is open, so the tracker is there.
            // Its rectangle is that of the first popup level; deeper levels belong to their items.
            return t->depth() > 0 ? t->popup(0).screen_rect() : Rect{};
        }
        const Rect s = f->surface_screen_rect();
        // The bar is the strip at the top of the window's surface, over its full width.
        return {s.x, s.y, s.width, f->menu_bar_height()};
    }
    if (TMenuItem* i = menu_item(n)) {
        if (i->parent_item() == nullptr && dynamic_cast<TMainMenu*>(i->menu())) {
            TForm* f = form_of_menu(*i->menu());
            if (!f) return {};
            const Rect s = f->surface_screen_rect();
            const std::vector<MenuEntry> level = top_level(*i->menu());
            // The rectangles come in the order of the level's entries, so index k stands for the
            // same item in both.
            const std::vector<Rect> rects = bar_item_rects(level, m_ui.fonts, menu_font(m_ui), {s.x, s.y});
            for (std::size_t k = 0; k < level.size(); ++k)
                if (level[k].item == i) return rects[k];
            return {};
        }
        // Items inside a menu have a place only while the popup listing them is open; otherwise
        // the rectangle is empty.
        if (MenuTracker* t = m_ui.menu_tracker; t && t->is_open())
            for (int d = 0; d < t->depth(); ++d) {
                const MenuPopup& p = t->popup(d);
                if (p.parent() != i->parent_item()) continue;
                for (std::size_t k = 0; k < p.level().size(); ++k)
                    if (p.level()[k].item == i) return p.entry_screen_rect(static_cast<int>(k));
            }
        return {};
    }
    const TControl* c = control(n);
    if (!c || !c->form()) return {};
    const Rect r = c->screen_relative_rect();
    if (n.part == Part::Item) {
        if (const TComboBox* cb = as<TComboBox>(c)) {
            if (!cb->is_dropped_down()) return {};
            const DropDownList& list = *cb->drop_down_list();
            const Rect box = list.screen_rect();
            if (n.index < 0) return box;
            const Rect area = list.item_area().translated({box.x, box.y});
            const int h = cb->list_item_height();
            // Rows are placed relative to the first one in view: with the area at y = 200, top
            // index 3 and a height of 18, row 5 is at 200 + 2 * 18 = 236. Nothing is clipped, so a
            // row scrolled out gets a rectangle outside the area.
            return {area.x, area.y + (n.index - list.top_index()) * h, area.width, h};
        }
        // List and grid rectangles are relative to the control, so its position on the screen is
        // added.
        if (const TListBox* l = as<TListBox>(c)) return l->item_rect(n.index).translated({r.x, r.y});
        if (const TValueListEditor* v = as<TValueListEditor>(c))
            return v->cell_rect(n.index / 2, n.index % 2).translated({r.x, r.y});
    }
    return r;
}

// Collects what a node can be asked for. Menus, the drop-down list and grid cells return early, so
// that the tests for whole controls below do not add to them.
std::uint32_t ToolkitAccessTree::interfaces(AccessNode n) const {
    std::uint32_t i = 0;
    if (!actions(n).empty()) i |= kHasAction;
    if (menu_bar(n)) return i | kHasSelection;
    if (TMenuItem* m = menu_item(n)) return has_visible_sub_items(*m) ? (i | kHasSelection) : i;
    const TControl* c = control(n);
    if (c && n.part == Part::Item && n.index == -1 && as<TComboBox>(c)) return i | kHasSelection;
    if (c && n.part == Part::Item && as<TValueListEditor>(c)) return i | kIsTableCell;
    if (c && as<TValueListEditor>(c)) i |= kIsTable;
    // The in-place editor is both a table cell and a text field; cell_position gives it the
    // current row's value cell.
    if (c && as<TInplaceEdit>(c) && grid_of(c)) i |= kIsTableCell;
    if (!c || n.part == Part::Item) return i;
    if (dynamic_cast<const TForm*>(c)) i |= kIsWindow;
    if (text_field(c)) i |= kHasText;
    if (as<TGauge>(c) || as<TProgressBar>(c)) i |= kHasValue;
    if (as<TListBox>(c) || as<TRadioGroup>(c) || as<TComboBox>(c)) i |= kHasSelection;
    return i;
}

AccessNode ToolkitAccessTree::labelled_by(AccessNode n) const {
    const TControl* c = control(n);
    if (!c || n.part != Part::Control || !is_named_by_label(*c)) return {};
    const TLabel* l = label_of(*c);
    return l ? access_node(*l) : AccessNode{};
}

// The reverse of labelled_by: runs label_of for each sibling that is named by a label and keeps
// those that arrive at this one, so the two directions agree.
std::vector<AccessNode> ToolkitAccessTree::label_for(AccessNode n) const {
    std::vector<AccessNode> out;
    const TControl* c = control(n);
    if (!c || n.part != Part::Control || !as<TLabel>(c) || !c->parent()) return out;
    for (const auto& sibling : c->parent()->children())
        if (is_named_by_label(*sibling) && label_of(*sibling) == c) out.push_back(access_node(*sibling));
    return out;
}

bool ToolkitAccessTree::grab_focus(AccessNode n) {
    TControl* c = control(n);
    if (!c || n.part != Part::Control || !c->is_windowed()) return false;
    TWinControl* w = static_cast<TWinControl*>(c);
    // The edit part takes the focus for a combo box, so it is also the one asked whether it can be
    // focused.
    if (TComboBox* cb = dynamic_cast<TComboBox*>(w)) w = &cb->edit_part();
    if (!w->can_focus()) return false;
    return w->set_focus(FocusReason::Other);
}

std::uint32_t ToolkitAccessTree::window_of(AccessNode n) const {
    const TForm* f = n.part == Part::Control ? dynamic_cast<const TForm*>(control(n)) : nullptr;
    // Returns 0 for anything that is not a form, and for a form without a native window.
    return f && f->has_native() ? f->native_id() : 0;
}

std::string ToolkitAccessTree::key_binding(AccessNode n) const {
    std::string out;
    if (TMenuItem* i = menu_item(n)) {
        // The key the level hands the item: its marker, else the automatic one.
        const bool top = i->parent_item() == nullptr;
        // The loop below reads the menu of a top item, so an item without one has to leave here.
        if (top && !i->menu()) return out;
        // The level is built anew and lives for the length of the loop. Only top items get "Alt+";
        // a sub-item gives the bare key.
        for (const MenuEntry& e : top ? top_level(*i->menu()) : level_under(*i->parent_item()))
            if (e.item == i && e.access.key != 0) {
                if (top) out = "Alt+";
                append_utf8(out, e.access.key);
            }
        return out;
    }
    const TControl* c = n.part == Part::Control ? control(n) : nullptr;
    if (!c || dynamic_cast<const TForm*>(c)) return out;
    const TControl* owner = field_owner(*c);
    if (is_named_by_label(*owner)) {
        // The label carries the key for a field it names. A label that shows "&" as it is has no
        // access key, so the field has none either.
        const TLabel* l = label_of(*owner);
        if (!l || !l->show_accel_char()) return out;
        c = l;
    } else if (const TLabel* l = as<TLabel>(c); l && !l->show_accel_char()) {
        return out;
    }
    // By now c is the label or the control itself. Only a marked character counts here: "&Имя"
    // gives "Alt+И", and a caption without a marker gives an empty string.
    const char32_t key = shown_caption(c->caption()).marker;
    if (key == 0) return out;
    out = "Alt+";
    append_utf8(out, key);
    return out;
}

std::string ToolkitAccessTree::control_name(AccessNode n) const {
    const TControl* c = n.part == Part::Control ? control(n) : nullptr;
    return c ? std::string(c->name()) : std::string();
}

// Text.

std::string ToolkitAccessTree::text(AccessNode n) const {
    const TEdit* e = text_field(n.part == Part::Control ? control(n) : nullptr);
    if (!e) return {};
    if (e->password_char().empty()) return e->text();
    std::string masked;
    // One mask for each character keeps the length and the caret offsets right without showing the
    // text. The mask is a string and may take several bytes.
    for (std::size_t i = 0, len = e->editor().length(); i < len; ++i) masked += e->password_char();
    return masked;
}

int ToolkitAccessTree::caret(AccessNode n) const {
    const TEdit* e = text_field(n.part == Part::Control ? control(n) : nullptr);
    return e ? static_cast<int>(e->editor().caret()) : -1;
}

bool ToolkitAccessTree::selection(AccessNode n, int& start, int& end) const {
    const TEdit* e = text_field(n.part == Part::Control ? control(n) : nullptr);
    // With nothing selected, start and end are left as the caller set them.
    if (!e || !e->editor().has_selection()) return false;
    start = static_cast<int>(e->editor().selection_start());
    end = static_cast<int>(e->editor().selection_end());
    return true;
}

bool ToolkitAccessTree::set_caret(AccessNode n, int offset) {
    TEdit* e = const_cast<TEdit*>(text_field(n.part == Part::Control ? control(n) : nullptr));
    // Negative offsets are refused before the cast, which would turn -1 into a huge position.
    if (!e || offset < 0) return false;
    e->select(static_cast<std::size_t>(offset), static_cast<std::size_t>(offset));
    return true;
}

bool ToolkitAccessTree::set_selection(AccessNode n, int start, int end) {
    TEdit* e = const_cast<TEdit*>(text_field(n.part == Part::Control ? control(n) : nullptr));
    if (!e || start < 0 || end < 0) return false;
    e->select(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
    return true;
}

// Actions.

std::vector<std::string> ToolkitAccessTree::actions(AccessNode n) const {
    if (TMenuItem* i = menu_item(n)) {
        if (is_line_caption(i->caption())) return {};
        // Only a top item with sub-items offers "open", because do_action refuses to open menus
        // further down.
        if (has_visible_sub_items(*i)) return i->parent_item() == nullptr ? std::vector<std::string>{"open"}
                                                                          : std::vector<std::string>{};
        return {"click"};
    }
    const TControl* c = control(n);
    if (!c) return {};
    if (n.part == Part::Item)
        return as<TListBox>(c) || (as<TComboBox>(c) && n.index >= 0) ? std::vector<std::string>{"click"}
                                                                      : std::vector<std::string>{};
    return c->access_actions();
}

std::string ToolkitAccessTree::key_binding(AccessNode n, int index) const {
    // Gives three fields divided by semicolons: access key, path from the window, shortcut. Save
    // under File with Ctrl+S gives "s;<Alt>f:s;<Control>s", and File on the bar gives "<Alt>f;;".
    // Only action 0 has bindings.
    TMenuItem* i = index == 0 ? menu_item(n) : nullptr;
    if (!i || actions(n).empty()) return {};
    // The access key works where the item shows; the path opens its menus from the
    // window, the bar's caption with Alt; the shortcut works anywhere.
    const char32_t key = access_key_of(*i);
    const bool on_bar = i->parent_item() == nullptr && dynamic_cast<TMainMenu*>(i->menu());
    std::string mnemonic = key ? (on_bar ? "<Alt>" : "") + key_char(key) : std::string();
    std::string path;
    if (key && !on_bar && dynamic_cast<TMainMenu*>(i->menu())) {
        std::vector<const TMenuItem*> chain;
        // Each parent is put in front, so the chain runs from the bar down to the item, in the
        // order the keys are pressed.
        for (const TMenuItem* p = i; p; p = p->parent_item()) chain.insert(chain.begin(), p);
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const char32_t c = access_key_of(*chain[k]);
            // One item without a key breaks the way through the menus, so the whole path is
            // dropped rather than given in part.
            if (!c) {
                path.clear();
                break;
            }
            path += (k == 0 ? "<Alt>" : ":") + key_char(c);
        }
    }
    return mnemonic + ";" + path + ";" + accelerator_name(i->shortcut());
}

bool ToolkitAccessTree::do_action(AccessNode n, int index) {
    if (index != 0) return false;
    if (TMenuItem* i = menu_item(n)) {
        if (!(states(n) & kStateEnabled)) return false;
        if (has_visible_sub_items(*i)) {
            TMenu* m = i->menu();
            TForm* f = m ? form_of_menu(*m) : nullptr;
            // Opening needs a native window and a top item; the index given to the tracker is the
            // item's place in the built level, which is why the level is searched.
            if (!f || !f->has_native() || i->parent_item() != nullptr) return false;
            const std::vector<MenuEntry> level = top_level(*m);
            for (std::size_t k = 0; k < level.size(); ++k)
                if (level[k].item == i)
                    return m->tracker().select_bar(*f, static_cast<int>(k), true, MenuTracker::Pick::First, 0);
            return false;
        }
        // An open menu is closed before the click, so that the item's handler does not start under
        // it.
        if (MenuTracker* t = m_ui.menu_tracker; t && t->is_open()) t->close();
        i->click();
        return true;
    }
    TControl* c = control(n);
    if (!c || !c->can_take_input()) return false;
    if (n.part == Part::Item) {
        if (TComboBox* cb = dynamic_cast<TComboBox*>(c)) {
            if (n.index < 0) return false;
            // The open list is closed before the index is set, so the requested row is the last
            // change made.
            if (cb->is_dropped_down()) cb->close_up(false);
            return cb->set_item_index(n.index);
        }
        // A grid cell also gets here; the cast then gives null and the action is refused.
        TListBox* l = dynamic_cast<TListBox*>(c);
        return l && l->set_item_index(n.index);
    }
    // Since the index is 0 here, this refuses controls that offer no action.
    if (static_cast<std::size_t>(index) >= c->access_actions().size()) return false;
    c->do_access_action(index);
    return true;
}

// Value.

double ToolkitAccessTree::value(AccessNode n) const {
    // value, value_min and value_max answer for gauges and progress bars; other nodes give 0 in
    // all three.
    const TControl* c = n.part == Part::Control ? control(n) : nullptr;
    if (const TGauge* g = as<TGauge>(c)) return g->progress();
    if (const TProgressBar* p = as<TProgressBar>(c)) return p->position();
    return 0;
}

double ToolkitAccessTree::value_min(AccessNode n) const {
    const TControl* c = n.part == Part::Control ? control(n) : nullptr;
    if (const TGauge* g = as<TGauge>(c)) return g->min_value();
    if (const TProgressBar* p = as<TProgressBar>(c)) return p->min();
    return 0;
}

double ToolkitAccessTree::value_max(AccessNode n) const {
    const TControl* c = n.part == Part::Control ? control(n) : nullptr;
    if (const TGauge* g = as<TGauge>(c)) return g->max_value();
    if (const TProgressBar* p = as<TProgressBar>(c)) return p->max();
    return 0;
}

// Selection among the children, as indices into children().

std::vector<int> ToolkitAccessTree::selected_children(AccessNode n) const {
    std::vector<int> out;
    const std::vector<AccessNode> kids = children(n);
    for (int k = 0; k < static_cast<int>(kids.size()); ++k) {
        const std::uint32_t s = states(kids[static_cast<std::size_t>(k)]);
        const AccessRole r = role(kids[static_cast<std::size_t>(k)]);
        // A checked radio button counts as selected, which lets a radio group answer like a list.
        if ((s & kStateSelected) || (r == AccessRole::RadioButton && (s & kStateChecked))) out.push_back(k);
    }
    return out;
}

bool ToolkitAccessTree::select_child(AccessNode n, int index) {
    const std::vector<AccessNode> kids = children(n);
    if (index < 0 || index >= static_cast<int>(kids.size())) return false;
    const AccessNode kid = kids[static_cast<std::size_t>(index)];
    const AccessRole r = role(kid);
    // Plain menu items are refused, since do_action would run their command instead of selecting
    // them. Grid cells are refused too.
    if (r == AccessRole::ListItem || r == AccessRole::RadioButton || r == AccessRole::Menu) return do_action(kid, 0);
    return false;
}

// Tables: a value list editor's cells, key and value, row by row; its in-place
// editor answers for the current row's value cell.

int ToolkitAccessTree::table_rows(AccessNode n) const {
    const TValueListEditor* v = n.part == Part::Control ? as<TValueListEditor>(control(n)) : nullptr;
    return v ? v->row_count() : 0;
}

// A grid without rows reports no columns either.
int ToolkitAccessTree::table_columns(AccessNode n) const { return table_rows(n) > 0 ? 2 : 0; }

AccessNode ToolkitAccessTree::table_cell(AccessNode n, int row, int column) const {
    // This test also covers nodes that are not grids: they have 0 rows, so the control is known to
    // exist below.
    if (row < 0 || row >= table_rows(n) || column < 0 || column > 1) return {};
    // The reverse of cell_position: row 2, column 1 gives index 5, and 5 splits back into 5 / 2 =
    // 2 and 5 % 2 = 1.
    return access_item_node(*control(n), row * 2 + column);
}

bool ToolkitAccessTree::cell_position(AccessNode n, int& row, int& column) const {
    const TControl* c = control(n);
    const TValueListEditor* v = grid_of(c);
    if (!v) return false;
    if (n.part == Part::Item && c == v && n.index < v->row_count() * 2) {
        row = n.index / 2;
        column = n.index % 2;
        return true;
    }
    // A control node that is not the grid itself is the in-place editor, which stands in the value
    // column of the current row. The grid's own node is no cell and gives false.
    if (n.part == Part::Control && c != v) {
        row = v->current_row();
        column = 1;
        return true;
    }
    return false;
}

AccessNode ToolkitAccessTree::table_of(AccessNode n) const {
    int row = 0, column = 0;
    // The row and column are not used; the call serves to rule out nodes that are not cells, above
    // all the grid itself.
    const TValueListEditor* v = cell_position(n, row, column) ? grid_of(control(n)) : nullptr;
    return v ? access_node(*v) : AccessNode{};
}

std::string ToolkitAccessTree::column_title(AccessNode n, int column) const {
    const TValueListEditor* v = table_rows(n) > 0 ? as<TValueListEditor>(control(n)) : nullptr;
    if (!v || column < 0 || column >= static_cast<int>(v->title_captions().size())) return {};
    return v->title_captions()[static_cast<std::size_t>(column)];
}

int ToolkitAccessTree::current_row(AccessNode n) const {
    // Row 0 is a valid answer, so -1 stands for a node that is no grid or has no rows.
    return table_rows(n) > 0 ? as<TValueListEditor>(control(n))->current_row() : -1;
}

// The names are fixed texts that need no freeing. The switch has no default; a value outside the
// enumerators falls through to the last return and gives "invalid".
const char* ToolkitAccessTree::role_name(AccessRole r) {
    switch (r) {
    case AccessRole::Invalid: return "invalid";
    case AccessRole::Application: return "application";
    case AccessRole::Window: return "frame";
    case AccessRole::Dialog: return "dialog";
    case AccessRole::MenuBar: return "menu bar";
    case AccessRole::Menu: return "menu";
    case AccessRole::MenuItem: return "menu item";
    case AccessRole::CheckMenuItem: return "check menu item";
    case AccessRole::RadioMenuItem: return "radio menu item";
    case AccessRole::Separator: return "separator";
    case AccessRole::PopupMenu: return "popup menu";
    case AccessRole::PushButton: return "push button";
    case AccessRole::ToggleButton: return "toggle button";
    case AccessRole::RadioButton: return "radio button";
    case AccessRole::CheckBox: return "check box";
    case AccessRole::TextEntry: return "text";
    case AccessRole::ComboBox: return "combo box";
    case AccessRole::List: return "list";
    case AccessRole::ListItem: return "list item";
    case AccessRole::Table: return "table";
    case AccessRole::TableCell: return "table cell";
    case AccessRole::Label: return "label";
    case AccessRole::Image: return "image";
    case AccessRole::ProgressBar: return "progress bar";
    case AccessRole::Panel: return "panel";
    case AccessRole::Filler: return "filler";
    }
    return "invalid";
}

}  // namespace vesk
