#include "toolkit/accessible.h"

#include <algorithm>
#include <climits>

#include "base/utf8.h"

#include "toolkit/access_keys.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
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
#include "toolkit/radio_button.h"
#include "toolkit/speed_button.h"
#include "toolkit/value_list_editor.h"

namespace vesk {

namespace {

using Part = AccessNode::Part;

std::size_t utf8_length(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!is_utf8_continuation(c)) ++n;
    return n;
}

std::string without_marker(const std::string& caption) { return shown_caption(caption).text; }

template <class T>
const T* as(const TControl* c) {
    return dynamic_cast<const T*>(c);
}

const TEdit* text_field(const TControl* c) { return as<TEdit>(c); }

bool overlaps(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

// Fields, and the bars that show a progress, have no caption of their own.
bool is_named_by_label(const TControl& c) {
    return as<TEdit>(&c) != nullptr || as<TComboBox>(&c) != nullptr || as<TGauge>(&c) != nullptr ||
           as<TProgressBar>(&c) != nullptr;
}

// A combo box's edit part and a value list editor's in-place editor are parts of
// their owner: they take its name.
const TControl* field_owner(const TControl& c) {
    if (c.parent() && (as<TComboBox>(c.parent()) || as<TValueListEditor>(c.parent()))) return c.parent();
    return &c;
}

bool enabled_chain(const TControl& c) {
    for (const TControl* p = &c; p; p = p->parent())
        if (!p->is_enabled()) return false;
    return true;
}

bool form_shown(const TControl& c) {
    const TForm* f = c.form();
    return f && f->has_native() && f->is_visible();
}

void collect_controls(const TWinControl& w, std::vector<const TControl*>& out) {
    for (const auto& child : w.children()) {
        out.push_back(child.get());
        if (child->is_windowed()) collect_controls(static_cast<const TWinControl&>(*child), out);
    }
}

bool holds(const TMenuItem& top, const TMenuItem* wanted) {
    if (&top == wanted) return true;
    for (const auto& i : top.items())
        if (holds(*i, wanted)) return true;
    return false;
}

std::vector<AccessNode> menu_children(const std::vector<std::unique_ptr<TMenuItem>>& items) {
    std::vector<AccessNode> out;
    for (const auto& i : items)
        if (i->is_visible()) out.push_back(access_node(*i));
    return out;
}

bool has_visible_sub_items(const TMenuItem& item) {
    return std::any_of(item.items().begin(), item.items().end(), [](const auto& i) { return i->is_visible(); });
}

void raise(UiContext* ui, const AccessEvent& e) {
    if (access_listening(ui)) ui->access_listener->on_access_event(e);
}

}  // namespace

AccessNode access_node(const TControl& c) { return {&c, Part::Control, 0}; }
AccessNode access_node(const TMenuItem& item) { return {&item, Part::MenuItem, 0}; }
AccessNode access_item_node(const TControl& owner, int index) { return {&owner, Part::Item, index}; }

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
        if (r.y < f.y && overlaps(r.x, r.right(), f.x, f.right())) {
            const int gap = std::max(0, f.y - r.bottom());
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
}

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

void access_notify_edit(const TControl& c, const std::string& before, const std::string& after, int caret_before,
                        int caret_after) {
    if (!access_listening(c.ui())) return;
    if (before != after) {
        // The common start and end, in whole UTF-8 sequences; what lies between changed.
        std::size_t head = 0;
        while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
        while (head > 0 && is_utf8_continuation(before[head])) --head;
        std::size_t tail = 0;
        while (tail < before.size() - head && tail < after.size() - head &&
               before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        while (tail > 0 && is_utf8_continuation(before[before.size() - tail])) --tail;
        const int offset = static_cast<int>(utf8_length(before.substr(0, head)));
        const std::string removed = before.substr(head, before.size() - head - tail);
        const std::string added = after.substr(head, after.size() - head - tail);
        if (!removed.empty()) access_notify_text(c, AccessEventKind::TextDeleted, offset, removed);
        if (!added.empty()) access_notify_text(c, AccessEventKind::TextInserted, offset, added);
    }
    if (before != after || caret_before != caret_after) access_notify_caret(c, caret_after);
}

void access_notify_menu(UiContext& ui, const TMenuItem* menu, bool opened) {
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

TMenuItem* ToolkitAccessTree::menu_item(AccessNode n) const {
    if (n.part != Part::MenuItem) return nullptr;
    for (TForm* f : m_forms())
        if (TMainMenu* m = f->menu())
            for (const auto& top : m->items())
                if (holds(*top, static_cast<const TMenuItem*>(n.object)))
                    return const_cast<TMenuItem*>(static_cast<const TMenuItem*>(n.object));
    return nullptr;
}

TMenu* ToolkitAccessTree::menu_bar(AccessNode n) const {
    if (n.part != Part::MenuBar) return nullptr;
    for (TForm* f : m_forms())
        if (f->menu() == n.object) return f->menu();
    return nullptr;
}

TForm* ToolkitAccessTree::form_of_menu(const TMenu& menu) const {
    for (TForm* f : m_forms())
        if (f->menu() == &menu) return f;
    return nullptr;
}

AccessNode ToolkitAccessTree::parent(AccessNode n) const {
    if (n.part == Part::Item) {
        if (TControl* c = control(n)) return access_node(*c);
        return {};
    }
    if (TControl* c = control(n)) {
        if (c->parent()) return access_node(*c->parent());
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
        for (TForm* f : m_forms()) out.push_back(access_node(*f));
        return out;
    }
    if (n.part == Part::Item) return out;
    if (TControl* c = control(n)) {
        const TForm* f = dynamic_cast<const TForm*>(c);
        if (f && f->menu() && !f->menu()->items().empty()) out.push_back({f->menu(), Part::MenuBar, 0});
        if (const TListBox* l = as<TListBox>(c)) {
            for (int i = 0; i < static_cast<int>(l->items().size()); ++i) out.push_back(access_item_node(*c, i));
        } else if (const TValueListEditor* v = as<TValueListEditor>(c)) {
            for (int i = 0; i < v->row_count() * 2; ++i) out.push_back(access_item_node(*c, i));
        }
        if (c->is_windowed())
            for (const auto& child : static_cast<const TWinControl*>(c)->children()) out.push_back(access_node(*child));
        return out;
    }
    if (TMenu* m = menu_bar(n)) return menu_children(m->items());
    if (TMenuItem* i = menu_item(n)) return menu_children(i->items());
    return out;
}

AccessRole ToolkitAccessTree::role(AccessNode n) const {
    if (n == root()) return AccessRole::Application;
    if (menu_bar(n)) return AccessRole::MenuBar;
    if (TMenuItem* i = menu_item(n)) {
        if (is_line_caption(i->caption())) return AccessRole::Separator;
        if (has_visible_sub_items(*i)) return AccessRole::Menu;
        if (i->radio_item()) return AccessRole::RadioMenuItem;
        if (i->checked()) return AccessRole::CheckMenuItem;
        return AccessRole::MenuItem;
    }
    const TControl* c = control(n);
    if (!c) return AccessRole::Invalid;
    if (n.part == Part::Item) return as<TValueListEditor>(c) ? AccessRole::TableCell : AccessRole::ListItem;
    if (const TForm* f = dynamic_cast<const TForm*>(c))
        return f->is_modal() || f->border_style() == BorderStyle::bsDialog ? AccessRole::Dialog : AccessRole::Window;
    if (as<TEdit>(c)) return AccessRole::TextEntry;
    if (as<TComboBox>(c)) return AccessRole::ComboBox;
    if (as<TButton>(c)) return AccessRole::PushButton;
    if (const TSpeedButton* s = as<TSpeedButton>(c))
        return s->group_index() != 0 ? AccessRole::ToggleButton : AccessRole::PushButton;
    if (as<TCheckBox>(c)) return AccessRole::CheckBox;
    if (as<TRadioButton>(c)) return AccessRole::RadioButton;
    if (as<TValueListEditor>(c)) return AccessRole::Table;
    if (as<TListBox>(c)) return AccessRole::List;
    if (as<TLabel>(c)) return AccessRole::Label;
    if (as<TImage>(c)) return AccessRole::Image;
    if (as<TGauge>(c) || as<TProgressBar>(c)) return AccessRole::ProgressBar;
    if (as<TGroupBox>(c)) return AccessRole::Panel;
    return AccessRole::Filler;
}

std::string ToolkitAccessTree::name(AccessNode n) const {
    if (n == root()) {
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
            if (n.index < v->row_count() * 2) return n.index % 2 == 0 ? v->rows().key(n.index / 2) : v->rows().value(n.index / 2);
        }
        return {};
    }
    if (dynamic_cast<const TForm*>(c)) return c->caption();
    const TControl* owner = field_owner(*c);
    if (is_named_by_label(*owner)) {
        if (const TLabel* l = label_of(*owner)) return name(access_node(*l));
        return owner->hint();
    }
    if (const TLabel* l = as<TLabel>(c)) return l->show_accel_char() ? without_marker(c->caption()) : c->caption();
    if (const TImage* img = as<TImage>(c)) {
        if (!c->hint().empty()) return c->hint();
        return img->picture() ? img->picture()->name : std::string();
    }
    std::string caption = without_marker(c->caption());
    if (caption.empty()) caption = c->hint();
    if (caption.empty() && c->help_type() == HelpType::htKeyword) caption = c->help_keyword();
    return caption;
}

std::string ToolkitAccessTree::description(AccessNode n) const {
    const TControl* c = control(n);
    if (!c) return {};
    if (const TForm* f = dynamic_cast<const TForm*>(c)) return f->message();
    if (n.part == Part::Control) {
        if (const TImage* img = as<TImage>(c); img && img->picture() && name(n) != img->picture()->name)
            return img->picture()->name;
    }
    for (const TControl* p = c->parent(); p; p = p->parent())
        if (as<TGroupBox>(p)) return without_marker(p->caption());
    return {};
}

std::uint32_t ToolkitAccessTree::states(AccessNode n) const {
    std::uint32_t s = 0;
    if (n == root()) return s;
    if (TMenu* m = menu_bar(n)) {
        s |= kStateEnabled | kStateSensitive | kStateVisible;
        if (TForm* f = form_of_menu(*m); f && form_shown(*f)) s |= kStateShowing;
        return s;
    }
    if (TMenuItem* i = menu_item(n)) {
        bool enabled = true;
        for (const TMenuItem* p = i; p; p = p->parent_item()) enabled = enabled && p->is_enabled();
        if (enabled) s |= kStateEnabled | kStateSensitive;
        s |= kStateVisible | kStateSelectable;
        if (i->checked()) s |= kStateChecked;
        const bool top = i->parent_item() == nullptr;
        TForm* f = top && i->menu() ? form_of_menu(*i->menu()) : nullptr;
        MenuTracker* t = m_ui.menu_tracker;
        bool showing = f && form_shown(*f);
        if (!top && t && t->is_open()) {
            showing = false;
            for (int d = 0; d < t->depth(); ++d)
                if (t->popup(d).parent() == i->parent_item()) showing = true;
        }
        if (showing) s |= kStateShowing;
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
        s |= kStateVisible | kStateSelectable;
        if (c->is_showing() && form_shown(*c)) s |= kStateShowing;
        if (const TListBox* l = as<TListBox>(c); l && l->item_index() == n.index) s |= kStateSelected;
        return s;
    }
    if (c->is_visible()) s |= kStateVisible;
    if (c->is_showing() && form_shown(*c)) s |= kStateShowing;
    if (const TForm* f = dynamic_cast<const TForm*>(c)) {
        if (f->is_active()) s |= kStateActive;
        if (f->is_modal()) s |= kStateModal;
        if ((f->border_style() == BorderStyle::bsSizeable || f->border_style() == BorderStyle::bsSizeToolWin) && !f->auto_size()) s |= kStateResizable;
        return s;
    }
    if (c->is_windowed()) {
        const TWinControl* w = static_cast<const TWinControl*>(c);
        if (w->accepts_focus()) s |= kStateFocusable;
        const TForm* f = c->form();
        if (f && f->is_active() && f->focused_control() == w) s |= kStateFocused;
    }
    // A combo box answers for the focus of its edit part.
    if (const TComboBox* cb = as<TComboBox>(c); cb && cb->is_focused()) s |= kStateFocused;
    if (const TEdit* e = text_field(c)) {
        if (!e->read_only()) s |= kStateEditable;
        s |= kStateSingleLine;
    }
    if (const TComboBox* cb = as<TComboBox>(c)) {
        s |= kStateExpandable;
        if (cb->is_dropped_down()) s |= kStateExpanded;
        if (cb->style() != ComboBoxStyle::csDropDownList) s |= kStateEditable;
    }
    if (const TCheckBox* b = as<TCheckBox>(c); b && b->state() != CheckBoxState::cbUnchecked) s |= kStateChecked;
    if (const TRadioButton* b = as<TRadioButton>(c); b && b->checked()) s |= kStateChecked;
    if (const TSpeedButton* b = as<TSpeedButton>(c); b && b->down()) s |= kStateChecked | kStatePressed;
    if (const TListBox* l = as<TListBox>(c); l && l->multi_select()) s |= kStateMultiSelectable;
    return s;
}

Rect ToolkitAccessTree::extents(AccessNode n) const {
    if (TMenu* m = menu_bar(n)) {
        TForm* f = form_of_menu(*m);
        if (!f) return {};
        const Rect s = f->surface_screen_rect();
        return {s.x, s.y, s.width, f->menu_bar_height()};
    }
    if (TMenuItem* i = menu_item(n)) {
        if (i->parent_item() == nullptr && i->menu()) {
            TForm* f = form_of_menu(*i->menu());
            if (!f) return {};
            const Rect s = f->surface_screen_rect();
            const std::vector<MenuEntry> level = top_level(*i->menu());
            const std::vector<Rect> rects = bar_item_rects(level, m_ui.fonts, menu_font(m_ui), {s.x, s.y});
            for (std::size_t k = 0; k < level.size(); ++k)
                if (level[k].item == i) return rects[k];
            return {};
        }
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
    if (!c) return {};
    const TForm* f = c->form();
    if (!f) return {};
    const Rect s = f->surface_screen_rect();
    if (c == f) return s;
    Rect r = c->surface_rect().translated({s.x, s.y});
    if (n.part == Part::Item) {
        if (const TListBox* l = as<TListBox>(c)) return l->item_rect(n.index).translated({r.x, r.y});
        if (const TValueListEditor* v = as<TValueListEditor>(c))
            return v->cell_rect(n.index / 2 + 1, n.index % 2).translated({r.x, r.y});
    }
    return r;
}

std::uint32_t ToolkitAccessTree::interfaces(AccessNode n) const {
    std::uint32_t i = 0;
    if (!actions(n).empty()) i |= kHasAction;
    if (menu_bar(n)) return i | kHasSelection;
    if (TMenuItem* m = menu_item(n)) return has_visible_sub_items(*m) ? (i | kHasSelection) : i;
    const TControl* c = control(n);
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
    if (TComboBox* cb = dynamic_cast<TComboBox*>(w)) w = &cb->edit_part();
    if (!w->can_focus()) return false;
    return w->set_focus(FocusReason::Other);
}

std::uint32_t ToolkitAccessTree::window_of(AccessNode n) const {
    const TForm* f = n.part == Part::Control ? dynamic_cast<const TForm*>(control(n)) : nullptr;
    return f && f->has_native() ? f->native_id() : 0;
}

std::string ToolkitAccessTree::key_binding(AccessNode n) const {
    std::string out;
    if (TMenuItem* i = menu_item(n)) {
        // The key the level hands the item: its marker, else the automatic one.
        const bool top = i->parent_item() == nullptr;
        if (top && !i->menu()) return out;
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
        const TLabel* l = label_of(*owner);
        if (!l || !l->show_accel_char()) return out;
        c = l;
    } else if (const TLabel* l = as<TLabel>(c); l && !l->show_accel_char()) {
        return out;
    }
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
    for (std::size_t i = 0, len = e->editor().length(); i < len; ++i) masked += e->password_char();
    return masked;
}

int ToolkitAccessTree::caret(AccessNode n) const {
    const TEdit* e = text_field(n.part == Part::Control ? control(n) : nullptr);
    return e ? static_cast<int>(e->editor().caret()) : -1;
}

bool ToolkitAccessTree::selection(AccessNode n, int& start, int& end) const {
    const TEdit* e = text_field(n.part == Part::Control ? control(n) : nullptr);
    if (!e || !e->editor().has_selection()) return false;
    start = static_cast<int>(e->editor().selection_start());
    end = static_cast<int>(e->editor().selection_end());
    return true;
}

bool ToolkitAccessTree::set_caret(AccessNode n, int offset) {
    TEdit* e = const_cast<TEdit*>(text_field(n.part == Part::Control ? control(n) : nullptr));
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
        if (has_visible_sub_items(*i)) return i->parent_item() == nullptr ? std::vector<std::string>{"open"}
                                                                          : std::vector<std::string>{};
        return {"click"};
    }
    const TControl* c = control(n);
    if (!c) return {};
    if (n.part == Part::Item) return as<TListBox>(c) ? std::vector<std::string>{"click"} : std::vector<std::string>{};
    if (as<TButton>(c) || as<TSpeedButton>(c) || as<TRadioButton>(c)) return {"click"};
    if (as<TCheckBox>(c)) return {"toggle"};
    if (as<TComboBox>(c)) return {"press"};
    return {};
}

bool ToolkitAccessTree::do_action(AccessNode n, int index) {
    if (index != 0) return false;
    if (TMenuItem* i = menu_item(n)) {
        if (!(states(n) & kStateEnabled)) return false;
        if (has_visible_sub_items(*i)) {
            TMenu* m = i->menu();
            TForm* f = m ? form_of_menu(*m) : nullptr;
            if (!f || !f->has_native() || i->parent_item() != nullptr) return false;
            const std::vector<MenuEntry> level = top_level(*m);
            for (std::size_t k = 0; k < level.size(); ++k)
                if (level[k].item == i)
                    return m->tracker().select_bar(*f, static_cast<int>(k), true, MenuTracker::Pick::First, 0);
            return false;
        }
        if (MenuTracker* t = m_ui.menu_tracker; t && t->is_open()) t->close();
        i->click();
        return true;
    }
    TControl* c = control(n);
    if (!c || !c->can_take_input()) return false;
    if (n.part == Part::Item) {
        TListBox* l = dynamic_cast<TListBox*>(c);
        return l && l->set_item_index(n.index);
    }
    if (TButton* b = dynamic_cast<TButton*>(c)) {
        b->click();
    } else if (TSpeedButton* s = dynamic_cast<TSpeedButton*>(c)) {
        s->click();
    } else if (TRadioButton* r = dynamic_cast<TRadioButton*>(c)) {
        r->set_checked(true);  // what the user's click does
        r->click();
    } else if (TCheckBox* x = dynamic_cast<TCheckBox*>(c)) {
        x->toggle();
    } else if (TComboBox* cb = dynamic_cast<TComboBox*>(c)) {
        if (cb->is_dropped_down()) cb->close_up(false);
        else cb->drop_down();
    } else {
        return false;
    }
    return true;
}

// Value.

double ToolkitAccessTree::value(AccessNode n) const {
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
        if ((s & kStateSelected) || (r == AccessRole::RadioButton && (s & kStateChecked))) out.push_back(k);
    }
    return out;
}

bool ToolkitAccessTree::select_child(AccessNode n, int index) {
    const std::vector<AccessNode> kids = children(n);
    if (index < 0 || index >= static_cast<int>(kids.size())) return false;
    const AccessNode kid = kids[static_cast<std::size_t>(index)];
    const AccessRole r = role(kid);
    if (r == AccessRole::ListItem || r == AccessRole::RadioButton || r == AccessRole::Menu) return do_action(kid, 0);
    return false;
}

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
