/*
 * Presents the nodes of an AccessTree to ATK as GObjects. make_node_object creates an object whose
 * GType type_for registers once per set of interfaces, and the init functions fill the tables
 * through which ATK reaches the callbacks here. A callback resolves its object to a tree and a
 * node through tree_of, asks the tree for the present answer and converts it to ATK's types;
 * without a tree it gives a neutral answer such as null, 0 or FALSE. Answers are not cached, but
 * strings passed out as bare pointers are kept, per object or interned.
 */
#include "platform/atspi/atk_node.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace vesk::atspi {

namespace {

// An unchecked cast: p must be an object made by make_node_object, seen through its base or one of
// its interfaces.
NodeObject* self(gpointer p) { return reinterpret_cast<NodeObject*>(p); }

// Callers read node only after testing the returned tree for null.
AccessTree* tree_of(gpointer p, AccessNode& node) { return node_tree(p, node); }

// The result is treated as borrowed: get_parent passes it on as it is, while the callbacks that
// owe ATK a reference add one themselves. Null for an invalid node or an object without an
// adapter.
AtkObject* object_of(gpointer p, AccessNode n) {
    NodeObject* o = self(p);
    return n.valid() && o->adapter ? o->adapter->object(n) : nullptr;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// role added to AccessRole but not here. The return after the switch serves values outside the
// enumeration.
AtkRole atk_role(AccessRole r) {
    switch (r) {
    case AccessRole::Invalid: return ATK_ROLE_INVALID;
    case AccessRole::Application: return ATK_ROLE_APPLICATION;
    case AccessRole::Window: return ATK_ROLE_FRAME;
    case AccessRole::Dialog: return ATK_ROLE_DIALOG;
    case AccessRole::MenuBar: return ATK_ROLE_MENU_BAR;
    case AccessRole::Menu: return ATK_ROLE_MENU;
    case AccessRole::MenuItem: return ATK_ROLE_MENU_ITEM;
    case AccessRole::CheckMenuItem: return ATK_ROLE_CHECK_MENU_ITEM;
    case AccessRole::RadioMenuItem: return ATK_ROLE_RADIO_MENU_ITEM;
    case AccessRole::Separator: return ATK_ROLE_SEPARATOR;
    case AccessRole::PopupMenu: return ATK_ROLE_POPUP_MENU;
    case AccessRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case AccessRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case AccessRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
    case AccessRole::CheckBox: return ATK_ROLE_CHECK_BOX;
    case AccessRole::TextEntry: return ATK_ROLE_TEXT;  // what entries of other toolkits report
    case AccessRole::ComboBox: return ATK_ROLE_COMBO_BOX;
    case AccessRole::List: return ATK_ROLE_LIST;
    case AccessRole::ListItem: return ATK_ROLE_LIST_ITEM;
    case AccessRole::Table: return ATK_ROLE_TABLE;
    case AccessRole::TableCell: return ATK_ROLE_TABLE_CELL;
    case AccessRole::Label: return ATK_ROLE_LABEL;
    case AccessRole::Image: return ATK_ROLE_IMAGE;
    case AccessRole::ProgressBar: return ATK_ROLE_PROGRESS_BAR;
    case AccessRole::Panel: return ATK_ROLE_PANEL;
    case AccessRole::Filler: return ATK_ROLE_FILLER;
    }
    return ATK_ROLE_INVALID;
}

// ATK's states are ordinal numbers, not bits, so each bit is paired with its state by hand. The
// set 33 (1 + 32) becomes ENABLED and FOCUSED. A bit without a pair here is silently left out by
// ref_state_set.
const std::pair<std::uint32_t, AtkStateType> kStates[] = {
    {kStateEnabled, ATK_STATE_ENABLED},         {kStateSensitive, ATK_STATE_SENSITIVE},
    {kStateVisible, ATK_STATE_VISIBLE},         {kStateShowing, ATK_STATE_SHOWING},
    {kStateFocusable, ATK_STATE_FOCUSABLE},     {kStateFocused, ATK_STATE_FOCUSED},
    {kStateEditable, ATK_STATE_EDITABLE},       {kStateChecked, ATK_STATE_CHECKED},
    {kStateSelected, ATK_STATE_SELECTED},       {kStateSelectable, ATK_STATE_SELECTABLE},
    {kStateActive, ATK_STATE_ACTIVE},           {kStateModal, ATK_STATE_MODAL},
    {kStateSingleLine, ATK_STATE_SINGLE_LINE},  {kStateExpandable, ATK_STATE_EXPANDABLE},
    {kStateExpanded, ATK_STATE_EXPANDED},       {kStatePressed, ATK_STATE_PRESSED},
    {kStateResizable, ATK_STATE_RESIZABLE},     {kStateMultiSelectable, ATK_STATE_MULTISELECTABLE},
};

// Strings handed to ATK live in the object until the next call for the same thing.
struct Strings {
    // Separate slots, so that asking for the description leaves a name pointer still in use valid.
    std::string name, description;
};
// Keyed by the object's address. A std::map keeps its elements in place as others are added, so a
// pointer given out for one object survives calls on another, even when the text is short enough
// to sit inside the string itself. finalize removes the entry.
std::map<const void*, Strings>& strings() {
    static std::map<const void*, Strings> s;
    return s;
}

// AtkObject.

const gchar* get_name(AtkObject* o) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    if (!t) return nullptr;
    Strings& s = strings()[o];
    s.name = t->name(n);
    return s.name.c_str();
}

const gchar* get_description(AtkObject* o) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    if (!t) return nullptr;
    Strings& s = strings()[o];
    s.description = t->description(n);
    return s.description.c_str();
}

AtkObject* get_parent(AtkObject* o) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    if (!t) return nullptr;
    return object_of(o, t->parent(n));
}

gint get_n_children(AtkObject* o) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    return t ? static_cast<gint>(t->children(n).size()) : 0;
}

// The child list is built anew on each call, so it may have shrunk since the client read the
// count; the index is therefore checked against the present list. The caller receives a reference
// of its own.
AtkObject* ref_child(AtkObject* o, gint i) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    if (!t) return nullptr;
    const std::vector<AccessNode> kids = t->children(n);
    if (i < 0 || i >= static_cast<gint>(kids.size())) return nullptr;
    AtkObject* child = object_of(o, kids[static_cast<std::size_t>(i)]);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

// Found by a linear search of the parent's present children. A node without a parent, such as the
// root, answers 0; -1 means that there is no tree or that the parent does not list the node.
gint get_index_in_parent(AtkObject* o) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    if (!t) return -1;
    const AccessNode p = t->parent(n);
    if (!p.valid()) return 0;
    const std::vector<AccessNode> kids = t->children(p);
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i] == n) return static_cast<gint>(i);
    return -1;
}

AtkRole get_role(AtkObject* o) {
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    return t ? atk_role(t->role(n)) : ATK_ROLE_INVALID;
}

AtkStateSet* ref_state_set(AtkObject* o) {
    AtkStateSet* set = atk_state_set_new();
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    // Defunct is reported alone, without asking for states, so a client that still holds the
    // object learns that nothing stands behind it. The caller gets a set in either case, never
    // null.
    if (!t || t->role(n) == AccessRole::Invalid) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const std::uint32_t s = t->states(n);
    for (const auto& [bit, state] : kStates)
        if (s & bit) atk_state_set_add_state(set, state);
    return set;
}

AtkRelationSet* ref_relation_set(AtkObject* o) {
    AtkRelationSet* set = atk_relation_set_new();
    AccessNode n;
    AccessTree* t = tree_of(o, n);
    if (!t) return set;
    if (AtkObject* label = object_of(o, t->labelled_by(n))) {
        AtkObject* targets[] = {label};
        AtkRelation* r = atk_relation_new(targets, 1, ATK_RELATION_LABELLED_BY);
        atk_relation_set_add(set, r);
        // The set took its own reference when the relation was added; this drops the one from
        // creation, which would otherwise leak.
        g_object_unref(r);
    }
    const std::vector<AccessNode> fields = t->label_for(n);
    if (!fields.empty()) {
        std::vector<AtkObject*> targets;
        for (AccessNode f : fields)
            if (AtkObject* fo = object_of(o, f)) targets.push_back(fo);
        // Fields for which no object could be had were skipped above, and a relation with no
        // targets is not published.
        if (!targets.empty()) {
            AtkRelation* r = atk_relation_new(targets.data(), static_cast<gint>(targets.size()), ATK_RELATION_LABEL_FOR);
            atk_relation_set_add(set, r);
            g_object_unref(r);
        }
    }
    return set;
}

// The strings go first, while the address still identifies this object: a later object may be
// allocated at the same address. Chaining up is required for AtkObject to release its own data.
// The parent class can be named directly because type_for derives every type straight from
// ATK_TYPE_OBJECT.
void finalize(GObject* g) {
    strings().erase(g);
    G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(g);
}

// Runs once for each type that type_for registers, when its class is first used. Slots not set
// here keep AtkObject's defaults.
void class_init(gpointer klass, gpointer /*data*/) {
    AtkObjectClass* k = ATK_OBJECT_CLASS(klass);
    k->get_name = get_name;
    k->get_description = get_description;
    k->get_parent = get_parent;
    k->get_n_children = get_n_children;
    k->ref_child = ref_child;
    k->get_index_in_parent = get_index_in_parent;
    k->get_role = get_role;
    k->ref_state_set = ref_state_set;
    k->ref_relation_set = ref_relation_set;
    G_OBJECT_CLASS(klass)->finalize = finalize;
}

// AtkComponent.

void get_extents(AtkComponent* c, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    AccessNode n;
    AccessTree* t = tree_of(c, n);
    Rect r = t ? t->extents(n) : Rect{};
    // Only the position is shifted, never the size. A node at (350, 240) on the screen in a window
    // at (300, 200) is at (50, 40) in window coordinates. ref_accessible_at_point adds the same
    // origin back, so the two must go on using coords_origin alike.
    if (t && coords != ATK_XY_SCREEN) {
        const Point o = coords_origin(*t, n, coords);
        r.x -= o.x;
        r.y -= o.y;
    }
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (w) *w = r.width;
    if (h) *h = r.height;
}

gboolean grab_focus(AtkComponent* c) {
    AccessNode n;
    AccessTree* t = tree_of(c, n);
    return t && t->grab_focus(n);
}

AtkObject* ref_accessible_at_point(AtkComponent* c, gint x, gint y, AtkCoordType coords) {
    AccessNode n;
    AccessTree* t = tree_of(c, n);
    if (!t) return nullptr;
    // A client's point in the coordinates it names, on the screen: in 64 bits, and a
    // point off every screen position an int holds is on no node.
    const Point base = coords == ATK_XY_SCREEN ? Point{0, 0} : coords_origin(*t, n, coords);
    const long long sx = static_cast<long long>(x) + base.x, sy = static_cast<long long>(y) + base.y;
    if (sx < INT_MIN || sx > INT_MAX || sy < INT_MIN || sy > INT_MAX) return nullptr;
    const Point p{static_cast<int>(sx), static_cast<int>(sy)};
    // The deepest showing child that contains the point; the last one wins, as it is drawn on top.
    AccessNode found;
    // Goes down one level a turn until no showing child contains the point. A child that is not
    // showing is passed over with everything below it, and so is a child whose own extents miss
    // the point, even if a descendant's would not. If no child of n matches, found stays invalid
    // and the answer is null, not n itself.
    for (AccessNode at = n;;) {
        AccessNode next;
        for (AccessNode k : t->children(at))
            if ((t->states(k) & kStateShowing) && t->extents(k).contains(p)) next = k;
        if (!next.valid()) break;
        found = at = next;
    }
    AtkObject* o = object_of(c, found);
    return o ? ATK_OBJECT(g_object_ref(o)) : nullptr;
}

void component_init(gpointer iface, gpointer) {
    AtkComponentIface* i = static_cast<AtkComponentIface*>(iface);
    i->get_extents = get_extents;
    i->grab_focus = grab_focus;
    i->ref_accessible_at_point = ref_accessible_at_point;
}

// AtkAction.

std::vector<std::string> actions_of(gpointer p) {
    AccessNode n;
    AccessTree* t = tree_of(p, n);
    return t ? t->actions(n) : std::vector<std::string>();
}

gint get_n_actions(AtkAction* a) { return static_cast<gint>(actions_of(a).size()); }

const gchar* action_name(AtkAction* a, gint i) {
    // Action names are few and fixed: interned, so they outlive the call.
    const std::vector<std::string> names = actions_of(a);
    if (i < 0 || i >= static_cast<gint>(names.size())) return nullptr;
    return g_intern_string(names[static_cast<std::size_t>(i)].c_str());
}

const gchar* action_description(AtkAction*, gint) { return ""; }
// The overload with an index gives the "mnemonic;path;shortcut" form that ATK clients parse; the
// one without it gives the key as a screen reader says it.
const gchar* action_keybinding(AtkAction* a, gint i) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    // Interned: a menu's bindings are few and fixed, and the string must outlive the call.
    return g_intern_string(t ? t->key_binding(n, i).c_str() : "");
}

gboolean do_action(AtkAction* a, gint i) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    return t && t->do_action(n, i);
}

void action_init(gpointer iface, gpointer) {
    AtkActionIface* i = static_cast<AtkActionIface*>(iface);
    i->get_n_actions = get_n_actions;
    i->get_name = action_name;
    // The tree has a single set of action names, so the same function answers for both slots.
    i->get_localized_name = action_name;
    i->get_description = action_description;
    i->get_keybinding = action_keybinding;
    i->do_action = do_action;
}

// AtkValue.

double value_part(gpointer p, int which) {
    AccessNode n;
    AccessTree* t = tree_of(p, n);
    if (!t) return 0;
    return which == 0 ? t->value(n) : which == 1 ? t->value_min(n) : t->value_max(n);
}

void set_double(GValue* v, double d) {
    // g_value_init accepts only a zeroed GValue, so one that already holds a value is cleared
    // first. The caller must pass either a zeroed or an initialised one, as any other memory
    // cannot be told apart.
    if (G_IS_VALUE(v)) g_value_unset(v);
    g_value_init(v, G_TYPE_DOUBLE);
    g_value_set_double(v, d);
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void get_current_value(AtkValue* a, GValue* v) { set_double(v, value_part(a, 0)); }
// The three GValue getters are deprecated in ATK, yet they are filled in beside get_value_and_text
// and get_range, so clients of either style get the same numbers.
void get_minimum_value(AtkValue* a, GValue* v) { set_double(v, value_part(a, 1)); }
void get_maximum_value(AtkValue* a, GValue* v) { set_double(v, value_part(a, 2)); }
G_GNUC_END_IGNORE_DEPRECATIONS

void get_value_and_text(AtkValue* a, gdouble* value, gchar** text) {
    if (value) *value = value_part(a, 0);
    // A null text tells ATK that the value has no description in words.
    if (text) *text = nullptr;
}

// The range is newly allocated and belongs to the caller.
AtkRange* get_range(AtkValue* a) { return atk_range_new(value_part(a, 1), value_part(a, 2), nullptr); }

// No setter is installed, as AccessTree has no call that changes a value.
void value_init(gpointer iface, gpointer) {
    AtkValueIface* i = static_cast<AtkValueIface*>(iface);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    i->get_current_value = get_current_value;
    i->get_minimum_value = get_minimum_value;
    i->get_maximum_value = get_maximum_value;
    G_GNUC_END_IGNORE_DEPRECATIONS
    i->get_value_and_text = get_value_and_text;
    i->get_range = get_range;
}

// AtkSelection.

std::vector<int> selected_of(gpointer p) {
    // The numbers are positions among the node's children, the same numbering that ref_child and
    // select_child use.
    AccessNode n;
    AccessTree* t = tree_of(p, n);
    return t ? t->selected_children(n) : std::vector<int>();
}

gboolean add_child_selection(AtkSelection* s, gint i) {
    AccessNode n;
    AccessTree* t = tree_of(s, n);
    return t && t->select_child(n, i);
}

// AccessTree can select a child but has no call to clear a selection, so this reports failure.
gboolean clear_selection(AtkSelection*) { return FALSE; }

// Here i counts among the selected children, not among all of them: with children 2 and 5
// selected, i = 1 gives child 5. ref_child already adds the caller's reference, so none is added
// here.
AtkObject* ref_selection(AtkSelection* s, gint i) {
    const std::vector<int> sel = selected_of(s);
    if (i < 0 || i >= static_cast<gint>(sel.size())) return nullptr;
    return ref_child(ATK_OBJECT(s), sel[static_cast<std::size_t>(i)]);
}

gint get_selection_count(AtkSelection* s) { return static_cast<gint>(selected_of(s).size()); }

gboolean is_child_selected(AtkSelection* s, gint i) {
    for (int k : selected_of(s))
        if (k == i) return TRUE;
    return FALSE;
}

void selection_init(gpointer iface, gpointer) {
    AtkSelectionIface* i = static_cast<AtkSelectionIface*>(iface);
    i->add_selection = add_child_selection;
    i->clear_selection = clear_selection;
    i->ref_selection = ref_selection;
    i->get_selection_count = get_selection_count;
    i->is_child_selected = is_child_selected;
}

// AtkTable: cells by row and column; an index is the cell's place among the
// table's children, which are the cells in row order.

AtkObject* table_ref_at(AtkTable* a, gint row, gint column) {
    // Asks the tree for the cell by its place rather than going through a child index; an invalid
    // node in reply becomes null.
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    AtkObject* cell = t ? object_of(a, t->table_cell(n, row, column)) : nullptr;
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint table_n_rows(AtkTable* a) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    return t ? t->table_rows(n) : 0;
}

gint table_n_columns(AtkTable* a) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    return t ? t->table_columns(n) : 0;
}

// With 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9. This numbering must stay in step with the
// order in which the tree lists a table's children, since clients pass the index on to ref_child.
gint table_index_at(AtkTable* a, gint row, gint column) {
    const gint columns = table_n_columns(a);
    if (row < 0 || column < 0 || row >= table_n_rows(a) || column >= columns) return -1;
    return row * columns + column;
}

// The reverse of table_index_at: with 4 columns, index 9 is column 9 % 4 = 1, and
// table_row_at_index finds row 9 / 4 = 2. The test for columns above 0 keeps a table without
// columns from dividing by zero.
gint table_column_at_index(AtkTable* a, gint index) {
    const gint columns = table_n_columns(a);
    return columns > 0 && index >= 0 ? index % columns : -1;
}

gint table_row_at_index(AtkTable* a, gint index) {
    const gint columns = table_n_columns(a);
    return columns > 0 && index >= 0 ? index / columns : -1;
}

const gchar* table_column_description(AtkTable* a, gint column) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    // Interned because ATK expects a string it need not free; an interned string lives as long as
    // the process.
    return g_intern_string(t ? t->column_title(n, column).c_str() : "");
}

gboolean table_is_row_selected(AtkTable* a, gint row) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    // The test for row >= 0 matters: current_row answers -1 for none, which a row of -1 would
    // otherwise match.
    return t && row >= 0 && t->current_row(n) == row;
}

// Selection goes by whole rows, so the column plays no part.
gboolean table_is_selected(AtkTable* a, gint row, gint) { return table_is_row_selected(a, row); }

// The current row counts as the selection, so the answer is 0 or 1 rows. The array is allocated
// with GLib and is the caller's to free with g_free; rows may be null when only the count is
// wanted.
gint table_selected_rows(AtkTable* a, gint** rows) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    const int current = t ? t->current_row(n) : -1;
    if (current < 0) {
        if (rows) *rows = nullptr;
        return 0;
    }
    if (rows) {
        *rows = g_new(gint, 1);
        (*rows)[0] = current;
    }
    return 1;
}

void table_init(gpointer iface, gpointer) {
    AtkTableIface* i = static_cast<AtkTableIface*>(iface);
    i->ref_at = table_ref_at;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    i->get_index_at = table_index_at;
    i->get_column_at_index = table_column_at_index;
    i->get_row_at_index = table_row_at_index;
    G_GNUC_END_IGNORE_DEPRECATIONS
    i->get_n_rows = table_n_rows;
    i->get_n_columns = table_n_columns;
    i->get_column_description = table_column_description;
    i->is_row_selected = table_is_row_selected;
    i->is_selected = table_is_selected;
    i->get_selected_rows = table_selected_rows;
}

// AtkTableCell: one row and one column, in its table.

gboolean cell_position(AtkTableCell* a, gint* row, gint* column) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    // The tree fills references, while ATK's pointers may be null, so the place goes through
    // locals. The caller's variables are written only on success.
    int r = 0, c = 0;
    if (!t || !t->cell_position(n, r, c)) return FALSE;
    if (row) *row = r;
    if (column) *column = c;
    return TRUE;
}

gint cell_span(AtkTableCell*) { return 1; }

gboolean cell_row_column_span(AtkTableCell* a, gint* row, gint* column, gint* row_span, gint* column_span) {
    // The spans are written even when the position cannot be found and FALSE is returned.
    if (row_span) *row_span = 1;
    if (column_span) *column_span = 1;
    return cell_position(a, row, column);
}

AtkObject* cell_table(AtkTableCell* a) {
    AccessNode n;
    AccessTree* t = tree_of(a, n);
    AtkObject* table = t ? object_of(a, t->table_of(n)) : nullptr;
    // A reference of the caller's own, unlike the borrowed parent from get_parent.
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

void table_cell_init(gpointer iface, gpointer) {
    AtkTableCellIface* i = static_cast<AtkTableCellIface*>(iface);
    i->get_position = cell_position;
    i->get_row_span = cell_span;
    i->get_column_span = cell_span;
    i->get_row_column_span = cell_row_column_span;
    i->get_table = cell_table;
}

void window_init(gpointer, gpointer) {}  // AtkWindow has only its signals

// GObject ties interfaces to a type, not to an instance, so each combination of bits needs a type
// of its own. The bits also make its name unique: text and action, 1 + 2, give VeskAccessible3. A
// static type stays registered for the life of the process and its name cannot be registered
// twice, hence the map.
GType type_for(std::uint32_t interfaces) {
    static std::map<std::uint32_t, GType> types;
    if (auto it = types.find(interfaces); it != types.end()) return it->second;
    GTypeInfo info{};
    info.class_size = sizeof(NodeObjectClass);
    info.class_init = class_init;
    info.instance_size = sizeof(NodeObject);
    const std::string name = "VeskAccessible" + std::to_string(interfaces);
    const GType type = g_type_register_static(ATK_TYPE_OBJECT, name.c_str(), &info, GTypeFlags(0));
    auto add = [type](GType iface, GInterfaceInitFunc init) {
        GInterfaceInfo i{};
        i.interface_init = init;
        // GLib copies the interface description, so a local is enough.
        g_type_add_interface_static(type, iface, &i);
    };
    add(ATK_TYPE_COMPONENT, component_init);
    // Every text node gets the editable interface too, read-only ones included; kStateEditable is
    // what tells a client whether the text can be changed.
    if (interfaces & kHasText) {
        add(ATK_TYPE_TEXT, text_iface_init);
        add(ATK_TYPE_EDITABLE_TEXT, editable_text_iface_init);
    }
    if (interfaces & kHasAction) add(ATK_TYPE_ACTION, action_init);
    if (interfaces & kHasValue) add(ATK_TYPE_VALUE, value_init);
    if (interfaces & kHasSelection) add(ATK_TYPE_SELECTION, selection_init);
    if (interfaces & kIsWindow) add(ATK_TYPE_WINDOW, window_init);
    if (interfaces & kIsTable) add(ATK_TYPE_TABLE, table_init);
    if (interfaces & kIsTableCell) add(ATK_TYPE_TABLE_CELL, table_cell_init);
    types[interfaces] = type;
    return type;
}

}  // namespace

// The screen position that a client's coordinates are counted from. For window coordinates the
// walk runs all the way up without stopping at the first window, so the outermost one wins. With
// no window on the way, base stays n and the result is relative to the node itself.
Point coords_origin(AccessTree& t, AccessNode n, AtkCoordType coords) {
    if (coords == ATK_XY_SCREEN) return {0, 0};
    AccessNode base = coords == ATK_XY_PARENT ? t.parent(n) : n;
    if (coords == ATK_XY_WINDOW)
        for (AccessNode p = n; p.valid(); p = t.parent(p))
            if (t.interfaces(p) & kIsWindow) base = p;
    const Rect b = t.extents(base);
    return {b.x, b.y};
}

// The new object's first reference goes to the caller. It keeps a bare pointer to the adapter,
// which must outlive it or be cleared from it; object_of checks for the cleared case. Adapter and
// node are stored before atk_object_initialize, so that a callback reached from there already
// finds its node.
AtkObject* make_node_object(Adapter& adapter, AccessNode node, std::uint32_t interfaces) {
    NodeObject* o = static_cast<NodeObject*>(g_object_new(type_for(interfaces), nullptr));
    o->adapter = &adapter;
    o->node = node;
    atk_object_initialize(ATK_OBJECT(o), nullptr);
    return ATK_OBJECT(o);
}

}  // namespace vesk::atspi
