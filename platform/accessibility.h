// The accessible tree as a screen-reader adapter sees it: nodes with a role, a name,
// states, extents and, where their kind has them, text, actions, a value and a
// selection; and the events that report changes. The toolkit implements AccessTree
// over its controls; an adapter (platform/atspi, a module loaded only when an
// assistive technology runs) implements AccessListener and publishes the tree.
//
// Everything here is called on the UI thread. A node is a plain value: the object it
// stands for, what kind of part of it, and an index for parts that are one of many
// (a list's items). The tree answers for a node whose object is gone as if it had
// no role and no children; the adapter hears of such objects before the tree
// destroys them (AccessListener::tree_detached at shutdown).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace vesk {

enum class AccessRole : std::uint8_t {
    Invalid,
    Application,
    Window,
    Dialog,
    MenuBar,
    Menu,
    MenuItem,
    CheckMenuItem,
    RadioMenuItem,
    Separator,
    PopupMenu,
    PushButton,
    ToggleButton,
    RadioButton,
    CheckBox,
    TextEntry,
    ComboBox,
    List,
    ListItem,
    Table,
    TableCell,
    Label,
    Image,
    ProgressBar,
    Panel,  // a group box, a radio group
    Filler,
};

// State bits; a node answers the set that holds now.
enum AccessState : std::uint32_t {
    kStateEnabled = 1u << 0,
    kStateSensitive = 1u << 1,
    kStateVisible = 1u << 2,
    kStateShowing = 1u << 3,
    kStateFocusable = 1u << 4,
    kStateFocused = 1u << 5,
    kStateEditable = 1u << 6,
    kStateChecked = 1u << 7,
    kStateSelected = 1u << 8,
    kStateSelectable = 1u << 9,
    kStateActive = 1u << 10,
    kStateModal = 1u << 11,
    kStateSingleLine = 1u << 12,
    kStateExpandable = 1u << 13,
    kStateExpanded = 1u << 14,
    kStatePressed = 1u << 15,
    kStateResizable = 1u << 16,
    kStateMultiSelectable = 1u << 17,
};

struct AccessNode {
    enum class Part : std::uint8_t { None, Application, Control, MenuBar, MenuItem, Item };
    const void* object = nullptr;
    Part part = Part::None;
    int index = 0;  // Item: which one
    bool valid() const { return part != Part::None; }
    friend bool operator==(const AccessNode&, const AccessNode&) = default;
};

struct AccessNodeHash {
    std::size_t operator()(const AccessNode& n) const {
        return std::hash<const void*>()(n.object) ^ (static_cast<std::size_t>(n.part) << 1) ^
               (static_cast<std::size_t>(n.index) * 0x9e3779b97f4a7c15ull);
    }
};

// Which optional interfaces a node has.
enum AccessInterface : std::uint32_t {
    kHasText = 1u << 0,
    kHasAction = 1u << 1,
    kHasValue = 1u << 2,
    kHasSelection = 1u << 3,
    kIsWindow = 1u << 4,
    kIsTable = 1u << 5,
    kIsTableCell = 1u << 6,
};

// How a node's text is drawn, for a client that places it (flat review) or reads its
// style.
struct AccessTextStyle {
    std::string family;
    int size_points = 0;
    int weight = 400;  // 700: bold
    bool italic = false;
    std::uint32_t foreground = 0;  // 0xRRGGBB
    std::uint32_t background = 0xffffff;
    bool editable = false;
};

// The edits a client may make to an edit box's text; each goes through the box's own
// rules (read-only, MaxLength, one line only), as typing and the clipboard do.
enum class AccessTextEdit : std::uint8_t { SetContents, Insert, Delete, Cut, Copy, Paste };

class AccessTree {
public:
    virtual ~AccessTree() = default;
    virtual AccessNode root() const = 0;  // the application
    virtual AccessNode parent(AccessNode n) const = 0;
    virtual std::vector<AccessNode> children(AccessNode n) const = 0;
    virtual AccessRole role(AccessNode n) const = 0;
    virtual std::string name(AccessNode n) const = 0;
    virtual std::string description(AccessNode n) const = 0;
    virtual std::uint32_t states(AccessNode n) const = 0;
    virtual Rect extents(AccessNode n) const = 0;  // screen coordinates; empty if not on the screen
    virtual std::uint32_t interfaces(AccessNode n) const = 0;
    // Relations: the label that names a field, and the fields a label names.
    virtual AccessNode labelled_by(AccessNode n) const = 0;
    virtual std::vector<AccessNode> label_for(AccessNode n) const = 0;
    // Focus: the node that holds the keyboard focus now, if any; grabbing it moves it.
    virtual bool grab_focus(AccessNode n) = 0;

    // Text (offsets in code points).
    virtual std::string text(AccessNode n) const = 0;
    virtual int caret(AccessNode n) const = 0;
    virtual bool selection(AccessNode n, int& start, int& end) const = 0;  // false: none
    virtual bool set_caret(AccessNode n, int offset) = 0;
    virtual bool set_selection(AccessNode n, int start, int end) = 0;
    // The cell of the character at offset (0 <= offset < length) in screen
    // coordinates, as drawn now; an empty rectangle when the node draws no text.
    virtual Rect character_extents(AccessNode /*n*/, int /*offset*/) const { return {}; }
    virtual bool text_style(AccessNode /*n*/, AccessTextStyle& /*out*/) const { return false; }
    // An edit of [start, end) (offsets within the text), or an insertion of text at
    // start; false when the node takes none.
    virtual bool edit_text(AccessNode /*n*/, AccessTextEdit /*edit*/, int /*start*/, int /*end*/,
                           const std::string& /*text*/) {
        return false;
    }
    // Actions: "click", "press", "toggle", "open".
    virtual std::vector<std::string> actions(AccessNode n) const = 0;
    virtual bool do_action(AccessNode n, int index) = 0;
    // The keys of an action as "mnemonic;path;shortcut" in accelerator names
    // ("s;<Alt>f:s;<Control>s"), each part empty where there is none.
    virtual std::string key_binding(AccessNode, int) const { return {}; }
    // Value.
    virtual double value(AccessNode n) const = 0;
    virtual double value_min(AccessNode n) const = 0;
    virtual double value_max(AccessNode n) const = 0;
    // Selection among the children.
    virtual std::vector<int> selected_children(AccessNode n) const = 0;
    virtual bool select_child(AccessNode n, int index) = 0;

    // Tables: the size, the cell at a row and column, a cell's place (false: not a
    // cell), a column's title, and the current row (-1: none).
    virtual int table_rows(AccessNode) const { return 0; }
    virtual int table_columns(AccessNode) const { return 0; }
    virtual AccessNode table_cell(AccessNode, int /*row*/, int /*column*/) const { return {}; }
    virtual bool cell_position(AccessNode, int& /*row*/, int& /*column*/) const { return false; }
    virtual AccessNode table_of(AccessNode) const { return {}; }  // a cell's table
    virtual std::string column_title(AccessNode, int /*column*/) const { return {}; }
    virtual int current_row(AccessNode) const { return -1; }
    // The platform window (a backend WindowId) that shows a window node; 0 for any
    // other node or a window not created on the screen.
    virtual std::uint32_t window_of(AccessNode) const { return 0; }
    // The key that reaches a node from the keyboard, as a screen reader says it:
    // "Alt+Ф" for a control or a menu on the bar, "О" for an item of an open menu;
    // empty if none.
    virtual std::string key_binding(AccessNode) const { return {}; }
    // A control's own name in its window's description ("Edit1"), stable for the run;
    // empty for any other node.
    virtual std::string control_name(AccessNode) const { return {}; }

    // A toolkit name and version for the adapter to report.
    virtual const char* toolkit_name() const = 0;
    virtual const char* toolkit_version() const = 0;
};

enum class AccessEventKind : std::uint8_t {
    Focus,            // node took the keyboard focus
    TextInserted,     // offset, length, text
    TextDeleted,      // offset, length, text
    CaretMoved,       // offset
    StateChanged,     // state, on
    NameChanged,
    ValueChanged,
    SelectionChanged,
    WindowActivated,
    WindowDeactivated,
    MenuOpened,       // node: the menu (an item with sub-items) or the popup menu's root
    MenuClosed,
    TextSelectionChanged,
    ChildrenChanged,  // node: the child added (on) or removed (off); its parent is the one that changed
    MenuStarted,      // menu tracking began (F10, a click on the bar, a context menu); node: the window
    MenuEnded,        // and ended
};

struct AccessEvent {
    AccessEventKind kind = AccessEventKind::Focus;
    AccessNode node;
    int offset = 0;
    int length = 0;
    std::string text;
    std::uint32_t state = 0;
    bool on = false;
};

class AccessListener {
public:
    virtual ~AccessListener() = default;
    virtual void on_access_event(const AccessEvent& e) = 0;
    // The tree is about to go away: no node may be asked about from now on.
    virtual void tree_detached() = 0;
};

// Whether the accessibility bus answers, as the program's own client last found (it
// asks every few seconds, without waiting). The bridge waits on the bus with no bound
// of the program's in some calls (a key press handed to the screen reader waits for its
// verdict), so those are made only while the bus answers.
class AccessBusState {
public:
    virtual ~AccessBusState() = default;
    // The last check was answered in time (true until the first check says otherwise).
    virtual bool answering() const = 0;
    // The same, confirmed now by a round trip: waits at most a few tens of
    // milliseconds for the answer, and gives up (false) after that.
    virtual bool confirm_answering() = 0;
};

}  // namespace vesk
