// The Windows adapters' objects over a small tree of their own, called in process:
// what MSAA's IAccessible and UI Automation's providers and patterns answer, and
// that a client's action waits for the message loop (built and run with the Windows
// build only, under Wine; the clients in tests/wine read the real program).
#ifdef _WIN32
#include <gtest/gtest.h>

#include <ole2.h>
#include <oleacc.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32/msaa_object.h"
#include "platform/win32/uia_patterns.h"
#include "platform/win32/uia_provider.h"
#include "platform/win32/wide_text.h"

namespace vesk::win32 {
namespace {

using Part = AccessNode::Part;

// A window with a button, a checked check box, a focused edit box, a progress bar
// at 40 of 0..100, a list whose second item is selected and a two-row table of keys
// and values.
class FakeTree final : public AccessTree {
public:
    // An item's position in `items` is its node index, and `kids` holds such positions in sibling
    // order. `rect` is x, y, width, height.
    struct Item {
        AccessRole role;
        std::string name, id;
        std::uint32_t states;
        std::vector<int> kids;
        Rect rect;
    };
    FakeTree() {
        // States shared by the items a client can see and use. The application node carries none
        // of them.
        const std::uint32_t on = kStateEnabled | kStateVisible | kStateShowing;
        // Positions matter: `kids`, the switch in interfaces(), the table arithmetic and the tests
        // all refer to items by number. Inserting one in the middle shifts the rest, and the table
        // cells must stay last because cell_position() and table_of() take every index from 10 up
        // as a cell.
        items = {
            {AccessRole::Application, "app", "", 0, {1}, {}},
            {AccessRole::Window, "Окно", "Form1", on | kStateActive, {2, 3, 4, 5, 6, 9}, {0, 0, 200, 100}},
            {AccessRole::PushButton, "OK", "Button1", on | kStateFocusable, {}, {10, 10, 50, 20}},
            {AccessRole::CheckBox, "Флажок", "CheckBox1", on | kStateFocusable | kStateChecked, {}, {70, 10, 50, 20}},
            {AccessRole::TextEntry, "Число", "Edit1", on | kStateFocusable | kStateFocused | kStateEditable, {},
             {10, 40, 50, 20}},
            {AccessRole::ProgressBar, "Ход", "Gauge1", on, {}, {10, 70, 100, 10}},
            {AccessRole::List, "Список", "ListBox1", on | kStateFocusable, {7, 8}, {130, 40, 60, 50}},
            {AccessRole::ListItem, "a", "", on | kStateSelectable, {}, {130, 40, 60, 15}},
            {AccessRole::ListItem, "b", "", on | kStateSelectable | kStateSelected, {}, {130, 55, 60, 15}},
            {AccessRole::Table, "Значения", "ValueListEditor1", on, {10, 11, 12, 13}, {10, 90, 100, 8}},
            {AccessRole::TableCell, "k1", "", on, {}, {}},
            {AccessRole::TableCell, "v1", "", on, {}, {}},
            {AccessRole::TableCell, "k2", "", on, {}, {}},
            {AccessRole::TableCell, "v2", "", on, {}, {}},
        };
    }
    // Index 0 becomes the application part and any other index a control. `this` goes in as the
    // object, which at() later checks.
    AccessNode node(int i) const { return {this, i == 0 ? Part::Application : Part::Control, i}; }
    // Turns a node back into its index, or -1 when it is empty, belongs to another object or is
    // out of range. The other methods lean on that -1 to answer foreign nodes without indexing
    // `items`.
    int at(AccessNode n) const { return n.object == this && n.index >= 0 && n.index < static_cast<int>(items.size()) ? n.index : -1; }

    AccessNode root() const override { return node(0); }
    // There is no stored parent link, so every kid list is searched. The root is in no list and an
    // unknown node is -1, which no list holds, so both get an empty node.
    AccessNode parent(AccessNode n) const override {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            for (int k : items[static_cast<std::size_t>(i)].kids)
                if (k == at(n)) return node(i);
        return {};
    }
    std::vector<AccessNode> children(AccessNode n) const override {
        std::vector<AccessNode> out;
        if (at(n) >= 0)
            for (int k : items[static_cast<std::size_t>(at(n))].kids) out.push_back(node(k));
        return out;
    }
    AccessRole role(AccessNode n) const override { return at(n) >= 0 ? item(n).role : AccessRole::Invalid; }
    std::string name(AccessNode n) const override { return item(n).name; }
    std::string description(AccessNode n) const override { return at(n) == 4 ? "Группа" : ""; }
    std::uint32_t states(AccessNode n) const override { return item(n).states; }
    Rect extents(AccessNode n) const override { return item(n).rect; }
    // The button and check box have an action, the edit box text, the gauge a value and the list a
    // selection. List items, the table and its cells answer 0 here, although the tests expect
    // selection item, grid and grid item patterns from them, so those patterns can't hang on this
    // mask alone.
    std::uint32_t interfaces(AccessNode n) const override {
        switch (at(n)) {
        case 2: case 3: return kHasAction;
        case 4: return kHasText;
        case 5: return kHasValue;
        case 6: return kHasSelection;
        default: return 0;
        }
    }
    AccessNode labelled_by(AccessNode) const override { return {}; }
    std::vector<AccessNode> label_for(AccessNode) const override { return {}; }
    // Only logs the request. The states stay as they were, so the edit box remains the focused
    // item even after a client moves the focus.
    bool grab_focus(AccessNode n) override {
        done.push_back("focus " + name(n));
        return true;
    }
    std::string text(AccessNode n) const override { return at(n) == 4 ? "ab cd" : ""; }
    // Offset 3 in "ab cd" is the start of "cd". As selection() reports none, this is where the
    // text pattern's empty selection range must lie.
    int caret(AccessNode) const override { return 3; }
    bool selection(AccessNode, int&, int&) const override { return false; }
    bool set_caret(AccessNode, int) override { return false; }
    // Logs the offsets as received, so a test can compare the exact range that a client selected.
    bool set_selection(AccessNode n, int start, int end) override {
        done.push_back("select " + name(n) + " " + std::to_string(start) + " " + std::to_string(end));
        return true;
    }
    std::vector<std::string> actions(AccessNode n) const override {
        if (at(n) == 2) return {"click"};
        if (at(n) == 3) return {"toggle"};
        return {};
    }
    bool do_action(AccessNode n, int) override {
        done.push_back("action " + name(n));
        return true;
    }
    // The same number for any node. With the limits 0 and 100 below, it reads as "40%" through
    // MSAA and as plain 40 through UI Automation's range pattern.
    double value(AccessNode) const override { return 40; }
    // The table (item 9): its cells 10..13, key and value, row by row.
    int table_rows(AccessNode n) const override { return at(n) == 9 ? 2 : 0; }
    int table_columns(AccessNode n) const override { return at(n) == 9 ? 2 : 0; }
    AccessNode table_cell(AccessNode n, int row, int column) const override {
        // Two cells to a row, starting at item 10: row 1, column 0 gives 10 + 1 * 2 + 0 = 12, the
        // "k2" cell. A row or column outside 0..1 gives an empty node.
        return at(n) == 9 && row >= 0 && row < 2 && column >= 0 && column < 2 ? node(10 + row * 2 + column) : AccessNode{};
    }
    bool cell_position(AccessNode n, int& row, int& column) const override {
        // The inverse of table_cell(): item 13 gives (13 - 10) / 2 = 1 and (13 - 10) % 2 = 1. An
        // unknown node is -1 and is refused here too, leaving `row` and `column` untouched.
        if (at(n) < 10) return false;
        row = (at(n) - 10) / 2;
        column = (at(n) - 10) % 2;
        return true;
    }
    AccessNode table_of(AccessNode n) const override { return at(n) >= 10 ? node(9) : AccessNode{}; }
    double value_min(AccessNode) const override { return 0; }
    double value_max(AccessNode) const override { return 100; }
    std::vector<int> selected_children(AccessNode n) const override {
        // These are positions among the list's kids, not node indexes: 1 is the second kid, which
        // is item 8.
        return at(n) == 6 ? std::vector<int>{1} : std::vector<int>{};
    }
    bool select_child(AccessNode, int) override { return false; }
    std::uint32_t window_of(AccessNode n) const override { return at(n) == 1 ? 7 : 0; }
    std::string key_binding(AccessNode n) const override { return at(n) == 2 ? "Alt+O" : ""; }
    std::string control_name(AccessNode n) const override { return at(n) >= 0 ? item(n).id : ""; }
    const char* toolkit_name() const override { return "vesk"; }
    const char* toolkit_version() const override { return "1.0"; }

    std::vector<Item> items;
    // The requests that reached the tree, in order. Tests read it to learn both what was asked and
    // whether it has happened yet.
    std::vector<std::string> done;

private:
    // Returns a reference for any node. An unknown one gets a shared blank item, so name(),
    // states() and extents() need no check of their own.
    const Item& item(AccessNode n) const {
        static const Item none{AccessRole::Invalid, "", "", 0, {}, {}};
        return at(n) >= 0 ? items[static_cast<std::size_t>(at(n))] : none;
    }
};

// The child argument that addresses the object itself. Tests that want a child instead overwrite
// `lVal` with a position or a negative id.
VARIANT self() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Consumes the string: the caller must not read or free `b` afterwards, only assign it anew. Null
// reads as an empty string, and the length comes from the BSTR itself rather than from a
// terminator.
std::string take(BSTR b) {
    std::string s = b ? to_utf8(std::wstring_view(b, SysStringLen(b))) : std::string();
    SysFreeString(b);
    return s;
}

// Each test gets a tree and an adapter of its own, so ids and the `done` log never carry over from
// one test to the next.
class Win32Access : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(adapter.open(tree)); }
    // WithdrawnObjectsAnswerAsGone detaches the tree in its body as well, so tree_detached() has
    // to bear a second call.
    void TearDown() override { adapter.tree_detached(); }
    // The pointers from msaa() and uia() are borrowed: tests call through them without Release.
    // Tests also compare them for identity, which requires the adapter to hand out the same object
    // each time for the same node.
    IAccessible* msaa(int i) { return adapter.accessible(tree.node(i)); }
    IRawElementProviderSimple* uia(int i) { return adapter.uia().provider(tree.node(i)); }
    // The caller owns the result. Numbers and booleans can be read and dropped, but a string has
    // to be freed, which text_property() does.
    VARIANT property(int i, PROPERTYID id) {
        VARIANT v;
        VariantInit(&v);
        // EXPECT rather than ASSERT, since a fatal assertion returns void and can't be used in a
        // function with a result.
        EXPECT_EQ(uia(i)->GetPropertyValue(id, &v), S_OK);
        return v;
    }
    std::string text_property(int i, PROPERTYID id) {
        VARIANT v = property(i, id);
        // A value that isn't a string comes back as its type number, such as "(vt 0)" for an empty
        // variant, so a failed comparison shows what arrived.
        return v.vt == VT_BSTR ? take(v.bstrVal) : std::string("(vt ") + std::to_string(v.vt) + ")";
    }
    // Fetches a pattern and asks it for the typed interface; null means the node doesn't have it.
    // `iid` must belong to `I`, because the cast checks nothing. The caller releases the result.
    template <class I>
    I* pattern(int i, PATTERNID id, const GUID& iid) {
        IUnknown* u = nullptr;
        if (uia(i)->GetPatternProvider(id, &u) != S_OK || !u) return nullptr;
        I* p = nullptr;
        u->QueryInterface(iid, reinterpret_cast<void**>(&p));
        // The queried interface holds its own reference, so the one from GetPatternProvider can
        // go.
        u->Release();
        return p;
    }

    // Declared before the adapter, so it is destroyed after it and outlives the object that was
    // opened on it.
    FakeTree tree;
    // The lookup gives a null window handle for any id, so the tests run without a real window
    // behind the tree.
    AccessAdapter adapter{[](WindowId) -> HWND { return nullptr; }, nullptr};
};

TEST_F(Win32Access, MsaaAnswersForEachKind) {
    struct Case {
        int node;
        const char* name;
        LONG role;
        // Bits that must all be set, and bits that must all be clear. A zero mask checks nothing,
        // and bits in neither mask are free to vary.
        LONG state_on, state_off;
    } cases[] = {
        {1, "Окно", ROLE_SYSTEM_CLIENT, 0, STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE},
        {2, "OK", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_FOCUSED},
        {3, "Флажок", ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_CHECKED, 0},
        {4, "Число", ROLE_SYSTEM_TEXT, STATE_SYSTEM_FOCUSED, STATE_SYSTEM_READONLY},
        {5, "Ход", ROLE_SYSTEM_PROGRESSBAR, 0, 0},
        {8, "b", ROLE_SYSTEM_LISTITEM, STATE_SYSTEM_SELECTED | STATE_SYSTEM_SELECTABLE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IAccessible* a = msaa(c.node);
        ASSERT_NE(a, nullptr);
        BSTR name = nullptr;
        a->get_accName(self(), &name);
        EXPECT_EQ(take(name), c.name);
        VARIANT role, state;
        a->get_accRole(self(), &role);
        a->get_accState(self(), &state);
        EXPECT_EQ(role.lVal, c.role);
        EXPECT_EQ(state.lVal & c.state_on, c.state_on);
        EXPECT_EQ(state.lVal & c.state_off, 0);
    }
    BSTR value = nullptr;
    msaa(4)->get_accValue(self(), &value);
    EXPECT_EQ(take(value), "ab cd");
    msaa(5)->get_accValue(self(), &value);
    EXPECT_EQ(take(value), "40%");
    msaa(2)->get_accKeyboardShortcut(self(), &value);
    EXPECT_EQ(take(value), "Alt+O");
    msaa(4)->get_accDescription(self(), &value);
    EXPECT_EQ(take(value), "Группа");
    // Children count from 1, as AccessibleChildren asks; any node by its negative id.
    LONG count = 0;
    msaa(1)->get_accChildCount(&count);
    // Direct children only: items 2 to 6 and 9. The list's items and the table's cells aren't
    // counted.
    EXPECT_EQ(count, 6);
    VARIANT child = self();
    // Position 2 is the window's second kid, item 3.
    child.lVal = 2;
    BSTR second = nullptr;
    msaa(1)->get_accName(child, &second);
    EXPECT_EQ(take(second), "Флажок");
    // The negative id reaches item 8 from the window although it is a grandchild, which a position
    // could not do.
    child.lVal = -adapter.id_of(tree.node(8));
    msaa(1)->get_accName(child, &second);
    EXPECT_EQ(take(second), "b");
    // A positive number past the six children must be refused, not taken for an id.
    child.lVal = 99;
    EXPECT_EQ(msaa(1)->get_accName(child, &second), E_INVALIDARG);
}

TEST_F(Win32Access, MsaaNavigationHitTestFocusAndSelection) {
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(msaa(2)->accNavigate(NAVDIR_NEXT, self(), &out), S_OK);
    ASSERT_EQ(out.vt, VT_DISPATCH);
    // Both sides are brought to IDispatch, as pointers to different interfaces of one object need
    // not be equal.
    EXPECT_EQ(out.pdispVal, static_cast<IDispatch*>(msaa(3)));
    out.pdispVal->Release();
    EXPECT_EQ(msaa(9)->accNavigate(NAVDIR_NEXT, self(), &out), S_FALSE);  // the last child
    // Item 8 spans y 55 to 70 and item 7 y 40 to 55, so y 60 falls in "b". The answer must be this
    // deepest element, not the list or the window that also contain the point.
    ASSERT_EQ(msaa(1)->accHitTest(140, 60, &out), S_OK);  // the list's second item
    ASSERT_EQ(out.vt, VT_DISPATCH);
    EXPECT_EQ(out.pdispVal, static_cast<IDispatch*>(msaa(8)));
    out.pdispVal->Release();
    EXPECT_EQ(msaa(1)->accHitTest(500, 500, &out), S_FALSE);
    ASSERT_EQ(msaa(1)->get_accFocus(&out), S_OK);
    ASSERT_EQ(out.vt, VT_DISPATCH);
    EXPECT_EQ(out.pdispVal, static_cast<IDispatch*>(msaa(4)));
    out.pdispVal->Release();
    // With a single selected item the answer is that object itself, so VT_DISPATCH is expected.
    ASSERT_EQ(msaa(6)->get_accSelection(&out), S_OK);
    ASSERT_EQ(out.vt, VT_DISPATCH);
    EXPECT_EQ(out.pdispVal, static_cast<IDispatch*>(msaa(8)));
    out.pdispVal->Release();
    LONG x, y, w, h;
    msaa(4)->accLocation(&x, &y, &w, &h, self());
    // The last two numbers are width and height, not the right and bottom edges.
    EXPECT_EQ((std::vector<LONG>{x, y, w, h}), (std::vector<LONG>{10, 40, 50, 20}));
}

// A client's action returns at once; the action runs from the message loop.
TEST_F(Win32Access, ActionsRunAfterTheCallReturns) {
    BSTR word = nullptr;
    msaa(2)->get_accDefaultAction(self(), &word);
    // The tree calls this action "click" and the next one "toggle", so the words a client hears
    // are the adapter's own. The check box says "Uncheck" because it is checked now.
    EXPECT_EQ(take(word), "Press");
    msaa(3)->get_accDefaultAction(self(), &word);
    EXPECT_EQ(take(word), "Uncheck");
    EXPECT_EQ(msaa(2)->accDoDefaultAction(self()), S_OK);
    // The gauge has no action, so the call fails at once and leaves nothing in the queue; the log
    // below must show the button's two actions alone.
    EXPECT_EQ(msaa(5)->accDoDefaultAction(self()), DISP_E_MEMBERNOTFOUND);
    auto* invoke = pattern<IInvokeProvider>(2, UIA_InvokePatternId, kIidInvoke);
    ASSERT_NE(invoke, nullptr);
    EXPECT_EQ(invoke->Invoke(), S_OK);
    invoke->Release();
    // The point of the test: both calls have already returned S_OK, yet nothing has reached the
    // tree.
    EXPECT_TRUE(tree.done.empty());
    // Stands in for the message loop and must run both waiting actions, the MSAA one and the UI
    // Automation one.
    adapter.run_actions();
    EXPECT_EQ(tree.done, (std::vector<std::string>{"action OK", "action OK"}));
    MSG msg;
    // Empties this thread's queue, so no wake-up is left over for a later test in the same
    // process.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}  // the posted wake-ups
}

TEST_F(Win32Access, UiaPropertiesOfEachKind) {
    struct Case {
        int node;
        const char* id;
        int control_type;
        const char* localized;
    } cases[] = {
        {2, "Button1", 50000, "кнопка"}, {3, "CheckBox1", 50002, "флажок"}, {4, "Edit1", 50004, "поле ввода"},
        {5, "Gauge1", 50012, "индикатор выполнения"}, {6, "ListBox1", 50008, "список"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The automation id is the item's `id`, not the name shown to the user.
        EXPECT_EQ(text_property(c.node, UIA_AutomationIdPropertyId), c.id);
        EXPECT_EQ(property(c.node, UIA_ControlTypePropertyId).lVal, c.control_type);
        EXPECT_EQ(text_property(c.node, UIA_LocalizedControlTypePropertyId), c.localized);
        EXPECT_EQ(property(c.node, UIA_IsEnabledPropertyId).boolVal, VARIANT_TRUE);
        EXPECT_EQ(property(c.node, UIA_IsOffscreenPropertyId).boolVal, VARIANT_FALSE);
    }
    EXPECT_EQ(text_property(2, UIA_NamePropertyId), "OK");
    EXPECT_EQ(text_property(2, UIA_AccessKeyPropertyId), "Alt+O");
    EXPECT_EQ(text_property(4, UIA_HelpTextPropertyId), "Группа");
    EXPECT_EQ(property(4, UIA_HasKeyboardFocusPropertyId).boolVal, VARIANT_TRUE);
    EXPECT_EQ(property(2, UIA_HasKeyboardFocusPropertyId).boolVal, VARIANT_FALSE);
    // The gauge is the one item in this table without kStateFocusable.
    EXPECT_EQ(property(5, UIA_IsKeyboardFocusablePropertyId).boolVal, VARIANT_FALSE);
}

TEST_F(Win32Access, UiaFragmentsAndPatterns) {
    IRawElementProviderFragment* button = nullptr;
    uia(2)->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&button));
    ASSERT_NE(button, nullptr);
    IRawElementProviderFragment* next = nullptr;
    ASSERT_EQ(button->Navigate(NavigateDirection_NextSibling, &next), S_OK);
    // uia() returns the simple interface, so the neighbour is converted to it before the pointers
    // are compared.
    IRawElementProviderSimple* next_simple = nullptr;
    next->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&next_simple));
    EXPECT_EQ(next_simple, uia(3));
    next_simple->Release();
    next->Release();
    UiaRect r{};
    button->get_BoundingRectangle(&r);
    EXPECT_EQ((std::vector<double>{r.left, r.top, r.width, r.height}), (std::vector<double>{10, 10, 50, 20}));
    SAFEARRAY* id = nullptr;
    ASSERT_EQ(button->GetRuntimeId(&id), S_OK);
    ASSERT_NE(id, nullptr);
    // Element 1 of the runtime id carries the adapter's id for the node, the same number that MSAA
    // takes negated as a child id.
    LONG i = 1, v = 0;
    SafeArrayGetElement(id, &i, &v);
    EXPECT_EQ(v, adapter.id_of(tree.node(2)));
    SafeArrayDestroy(id);
    EXPECT_EQ(button->SetFocus(), S_OK);
    // Logged without run_actions(): unlike an action, setting the focus takes effect within the
    // call.
    EXPECT_EQ(tree.done, std::vector<std::string>{"focus OK"});
    button->Release();

    // The window is the fragment root: the focus and the element at a point.
    IRawElementProviderFragmentRoot* root = nullptr;
    uia(1)->QueryInterface(IID_IRawElementProviderFragmentRoot, reinterpret_cast<void**>(&root));
    ASSERT_NE(root, nullptr);
    IRawElementProviderFragment* f = nullptr;
    ASSERT_EQ(root->GetFocus(&f), S_OK);
    ASSERT_NE(f, nullptr);
    IRawElementProviderSimple* s = nullptr;
    f->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&s));
    EXPECT_EQ(s, uia(4));
    s->Release();
    f->Release();
    ASSERT_EQ(root->ElementProviderFromPoint(140, 60, &f), S_OK);
    f->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&s));
    EXPECT_EQ(s, uia(8));
    s->Release();
    f->Release();
    root->Release();
    IRawElementProviderFragmentRoot* not_root = nullptr;
    EXPECT_EQ(uia(2)->QueryInterface(IID_IRawElementProviderFragmentRoot, reinterpret_cast<void**>(&not_root)),
              E_NOINTERFACE);

    // Patterns answer for the kinds that have them, and only those.
    auto* toggle = pattern<IToggleProvider>(3, UIA_TogglePatternId, kIidToggle);
    ASSERT_NE(toggle, nullptr);
    // Starts as the wrong answer, like the out variables of the checks that follow, so a call that
    // writes nothing can't pass.
    ToggleState t = ToggleState_Off;
    toggle->get_ToggleState(&t);
    EXPECT_EQ(t, ToggleState_On);
    toggle->Release();
    auto* value = pattern<IValueProvider>(4, UIA_ValuePatternId, kIidValue);
    ASSERT_NE(value, nullptr);
    BSTR text = nullptr;
    value->get_Value(&text);
    EXPECT_EQ(take(text), "ab cd");
    BOOL read_only = TRUE;
    value->get_IsReadOnly(&read_only);
    EXPECT_FALSE(read_only);
    value->Release();
    auto* range = pattern<IRangeValueProvider>(5, UIA_RangeValuePatternId, kIidRangeValue);
    ASSERT_NE(range, nullptr);
    double now = 0, top = 0;
    range->get_Value(&now);
    range->get_Maximum(&top);
    EXPECT_EQ(now, 40);
    EXPECT_EQ(top, 100);
    range->Release();
    auto* selection = pattern<ISelectionProvider>(6, UIA_SelectionPatternId, kIidSelection);
    ASSERT_NE(selection, nullptr);
    SAFEARRAY* picked = nullptr;
    ASSERT_EQ(selection->GetSelection(&picked), S_OK);
    LONG low = 0, high = -1;
    SafeArrayGetLBound(picked, 1, &low);
    SafeArrayGetUBound(picked, 1, &high);
    // Both bounds are inclusive, hence the + 1. The starting values 0 and -1 would count as no
    // elements.
    EXPECT_EQ(high - low + 1, 1);
    SafeArrayDestroy(picked);
    selection->Release();
    auto* item = pattern<ISelectionItemProvider>(8, UIA_SelectionItemPatternId, kIidSelectionItem);
    ASSERT_NE(item, nullptr);
    BOOL selected = FALSE;
    item->get_IsSelected(&selected);
    EXPECT_TRUE(selected);
    item->Release();
    // The table: a grid of two columns, row by row; each cell knows its place.
    auto* grid = pattern<IGridProvider>(9, UIA_GridPatternId, kIidGrid);
    ASSERT_NE(grid, nullptr);
    int rows = 0, columns = 0;
    grid->get_RowCount(&rows);
    grid->get_ColumnCount(&columns);
    EXPECT_EQ(std::make_pair(rows, columns), std::make_pair(2, 2));
    IRawElementProviderSimple* cell = nullptr;
    ASSERT_EQ(grid->GetItem(1, 0, &cell), S_OK);
    EXPECT_EQ(cell, uia(12));
    cell->Release();
    // Column 2 and then row 2 are each the first index past the end, where table_cell() gives an
    // empty node.
    EXPECT_EQ(grid->GetItem(0, 2, &cell), E_INVALIDARG);
    EXPECT_EQ(grid->GetItem(2, 0, &cell), E_INVALIDARG);
    grid->Release();
    auto* place = pattern<IGridItemProvider>(13, UIA_GridItemPatternId, kIidGridItem);
    ASSERT_NE(place, nullptr);
    int row = -1, column = -1;
    place->get_Row(&row);
    place->get_Column(&column);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 1));
    place->Release();
    auto* table = pattern<ITableProvider>(9, UIA_TablePatternId, kIidTable);
    ASSERT_NE(table, nullptr);
    RowOrColumnMajor major = RowOrColumnMajor_Indeterminate;
    table->get_RowOrColumnMajor(&major);
    EXPECT_EQ(major, RowOrColumnMajor_RowMajor);
    table->Release();
    // Kinds that must refuse: the list has children but no table rows, the gauge has no action and
    // the button no text.
    EXPECT_EQ(pattern<IGridProvider>(6, UIA_GridPatternId, kIidGrid), nullptr);
    EXPECT_EQ(pattern<IInvokeProvider>(5, UIA_InvokePatternId, kIidInvoke), nullptr);
    EXPECT_EQ(pattern<IValueProvider>(2, UIA_ValuePatternId, kIidValue), nullptr);
}

// The edit box's text in ranges: by character, word and document, found text, the
// selection (here the caret), and a range selected through the pattern.
TEST_F(Win32Access, UiaTextRanges) {
    IUnknown* u = nullptr;
    ASSERT_EQ(uia(4)->GetPatternProvider(UIA_TextPatternId, &u), S_OK);
    ASSERT_NE(u, nullptr);
    ITextProvider* text = nullptr;
    u->QueryInterface(kIidText, reinterpret_cast<void**>(&text));
    u->Release();
    ASSERT_NE(text, nullptr);
    auto read = [](ITextRangeProvider* r) {
        BSTR b = nullptr;
        // A limit of -1 asks for the whole text of the range.
        r->GetText(-1, &b);
        return take(b);
    };
    ITextRangeProvider* doc = nullptr;
    ASSERT_EQ(text->get_DocumentRange(&doc), S_OK);
    EXPECT_EQ(read(doc), "ab cd");
    ITextRangeProvider* part = nullptr;
    // Works on a copy, so `doc` keeps covering 0..5 and can serve as the reference for later
    // comparisons.
    doc->Clone(&part);
    int moved = 0;
    // The end moves from 5 back to 2, leaving 0..2.
    part->MoveEndpointByUnit(TextPatternRangeEndpoint_End, TextUnit_Character, -3, &moved);
    EXPECT_EQ(moved, -3);
    EXPECT_EQ(read(part), "ab");
    part->Move(TextUnit_Word, 1, &moved);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(read(part), "cd");
    // Shrinks 3..5 to 4..5, just "d"; expanding to the word must then bring the start back to 3.
    part->MoveEndpointByUnit(TextPatternRangeEndpoint_Start, TextUnit_Character, 1, &moved);
    part->ExpandToEnclosingUnit(TextUnit_Word);
    EXPECT_EQ(read(part), "cd");
    int order = 0;
    part->CompareEndpoints(TextPatternRangeEndpoint_Start, doc, TextPatternRangeEndpoint_Start, &order);
    // The result is the distance between the endpoints, 3 - 0, and not merely its sign.
    EXPECT_EQ(order, 3);
    // The text has no line break, so its one line is the whole document.
    part->ExpandToEnclosingUnit(TextUnit_Line);
    BOOL same = FALSE;
    part->Compare(doc, &same);
    EXPECT_TRUE(same);
    ITextRangeProvider* found = nullptr;
    BSTR wanted = SysAllocString(L"CD");
    // The two flags are backward and ignore case: "CD" matches "cd" here, and must not in the
    // second search, where case counts.
    doc->FindText(wanted, FALSE, TRUE, &found);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(read(found), "cd");
    found->Select();
    // The offsets of the found range, start 3 and end 5, as they reached set_selection().
    EXPECT_EQ(tree.done, std::vector<std::string>{"select Число 3 5"});
    found->Release();
    doc->FindText(wanted, FALSE, FALSE, &found);
    // `found` still holds the released pointer, so this passes only if the failed search writes
    // null.
    EXPECT_EQ(found, nullptr);
    SysFreeString(wanted);
    SAFEARRAY* rects = nullptr;
    doc->GetBoundingRectangles(&rects);
    ASSERT_NE(rects, nullptr);
    LONG high = -1;
    SafeArrayGetUBound(rects, 1, &high);
    // A rectangle takes four numbers, so one alone ends at index 3.
    EXPECT_EQ(high, 3);  // one rectangle: the box's
    SafeArrayDestroy(rects);
    SAFEARRAY* selection = nullptr;
    ASSERT_EQ(text->GetSelection(&selection), S_OK);
    IUnknown* first = nullptr;
    LONG i = 0;
    // Reading an interface out of the array adds a reference, so `first` is released separately
    // from destroying the array.
    SafeArrayGetElement(selection, &i, &first);
    ITextRangeProvider* at_caret = nullptr;
    first->QueryInterface(kIidTextRange, reinterpret_cast<void**>(&at_caret));
    ASSERT_NE(at_caret, nullptr);
    // An empty range rather than an empty array: the caret is reported as a selection of no
    // length.
    EXPECT_EQ(read(at_caret), "");
    at_caret->CompareEndpoints(TextPatternRangeEndpoint_Start, doc, TextPatternRangeEndpoint_Start, &order);
    EXPECT_EQ(order, 3);  // the caret
    at_caret->Release();
    first->Release();
    SafeArrayDestroy(selection);
    part->Release();
    doc->Release();
    text->Release();
    IUnknown* none = nullptr;
    uia(2)->GetPatternProvider(UIA_TextPatternId, &none);
    EXPECT_EQ(none, nullptr);
}

// Once the tree is withdrawn, every object answers as gone.
TEST_F(Win32Access, WithdrawnObjectsAnswerAsGone) {
    IAccessible* a = msaa(2);
    IRawElementProviderSimple* p = uia(2);
    // msaa() and uia() lend their pointers, so the test takes references of its own to keep both
    // objects callable after the tree is detached.
    a->AddRef();
    p->AddRef();
    adapter.tree_detached();
    BSTR name = nullptr;
    EXPECT_EQ(a->get_accName(self(), &name), CO_E_OBJNOTCONNECTED);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(p->GetPropertyValue(UIA_NamePropertyId, &v), static_cast<HRESULT>(0x80040201));
    a->Release();
    p->Release();
}

}  // namespace
}  // namespace vesk::win32
#endif
