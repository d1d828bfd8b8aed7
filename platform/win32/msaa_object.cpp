/*
 * Serves a tree of user-interface nodes to assistive programs through MSAA. The adapter wraps a
 * node in a COM object on first demand and keeps it in a table until the tree is detached; the
 * object reads the live tree at the time of the call, so it holds no copy of names or states.
 * Calls on the adapter need a successful open() first, since the COM function pointers and the
 * tree are set there. Tree events travel the other way, as WinEvents whose negative child ids lead
 * a client back to the same table. Default actions and selections are queued and run later from a
 * posted message, after the client's call has returned.
 */
#include "platform/win32/msaa_object.h"

#include <ole2.h>
#include <oleacc.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/win32/uia_provider.h"
#include "platform/win32/wide_text.h"

namespace vesk::win32 {

namespace {

// COM, OLE Automation and MSAA, loaded when the first client asks: a program that no
// screen reader reads maps none of them.
struct ComApi {
    // These pointers are called without a null check elsewhere, which holds because a tree is
    // accepted only after load_com() has found all six and set loaded.
    HRESULT(WINAPI* co_initialize_ex)(LPVOID, DWORD) = nullptr;
    void(WINAPI* co_uninitialize)() = nullptr;
    HRESULT(WINAPI* co_disconnect_object)(LPUNKNOWN, DWORD) = nullptr;
    BSTR(WINAPI* sys_alloc_string_len)(const OLECHAR*, UINT) = nullptr;
    LRESULT(WINAPI* lresult_from_object)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* accessible_object_from_window)(HWND, DWORD, REFIID, void**) = nullptr;
    bool loaded = false;
};
ComApi g_com;

template <class F>
bool find(HMODULE m, const char* name, F& out) {
    // A library that failed to load arrives here as a null module and gives a null pointer and
    // false, so load_com() needs no separate check on its handles.
    out = m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
    return out != nullptr;
}

bool load_com() {
    if (g_com.loaded) return true;
    HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    // The chain stops at the first function not found and leaves loaded false; open() then fails
    // and a later call tries again from the start.
    g_com.loaded = find(ole32, "CoInitializeEx", g_com.co_initialize_ex) &&
                   find(ole32, "CoUninitialize", g_com.co_uninitialize) &&
                   find(ole32, "CoDisconnectObject", g_com.co_disconnect_object) &&
                   find(oleaut32, "SysAllocStringLen", g_com.sys_alloc_string_len) &&
                   find(oleacc, "LresultFromObject", g_com.lresult_from_object) &&
                   find(oleacc, "AccessibleObjectFromWindow", g_com.accessible_object_from_window);
    return g_com.loaded;  // the libraries stay mapped for the run
}

// The length is passed explicitly, so the text need not end in a null character. The string is
// handed to the client, which frees it as COM's rule for out parameters has it.
BSTR make_bstr(const wchar_t* s, std::size_t n) { return g_com.sys_alloc_string_len(s, static_cast<UINT>(n)); }

void clear(VARIANT* v) {
    // The client's VARIANT may hold uninitialised bytes, so it is overwritten and not released:
    // freeing what it seems to contain would act on garbage.
    std::memset(v, 0, sizeof *v);
    v->vt = VT_EMPTY;
}

// Translates the model's role to the nearest MSAA one. Several roles share a value, so the result
// can't be mapped back; a toggle button, for one, differs from a push button just by its states.
LONG msaa_role(AccessRole r) {
    switch (r) {
    case AccessRole::Invalid: return ROLE_SYSTEM_CLIENT;
    case AccessRole::Application: return ROLE_SYSTEM_APPLICATION;
    case AccessRole::Window: return ROLE_SYSTEM_CLIENT;  // the client object of its frame
    case AccessRole::Dialog: return ROLE_SYSTEM_DIALOG;
    case AccessRole::MenuBar: return ROLE_SYSTEM_MENUBAR;
    case AccessRole::Menu: return ROLE_SYSTEM_MENUITEM;  // with its pop-up: STATE_SYSTEM_HASPOPUP
    case AccessRole::MenuItem:
    case AccessRole::CheckMenuItem:
    case AccessRole::RadioMenuItem: return ROLE_SYSTEM_MENUITEM;
    case AccessRole::Separator: return ROLE_SYSTEM_SEPARATOR;
    case AccessRole::PopupMenu: return ROLE_SYSTEM_MENUPOPUP;
    case AccessRole::PushButton:
    case AccessRole::ToggleButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case AccessRole::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case AccessRole::TextEntry: return ROLE_SYSTEM_TEXT;
    case AccessRole::ComboBox: return ROLE_SYSTEM_COMBOBOX;
    case AccessRole::List: return ROLE_SYSTEM_LIST;
    case AccessRole::ListItem: return ROLE_SYSTEM_LISTITEM;
    case AccessRole::Table: return ROLE_SYSTEM_TABLE;
    case AccessRole::TableCell: return ROLE_SYSTEM_CELL;
    case AccessRole::Label: return ROLE_SYSTEM_STATICTEXT;
    case AccessRole::Image: return ROLE_SYSTEM_GRAPHIC;
    case AccessRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
    case AccessRole::Panel: return ROLE_SYSTEM_GROUPING;
    case AccessRole::Filler: return ROLE_SYSTEM_PANE;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Builds the MSAA bits from the model's flags. Two of them are inverted: MSAA marks what is
// unavailable or invisible, the model what is enabled, visible and showing. A label with just
// those three flags therefore yields STATE_SYSTEM_READONLY alone.
LONG msaa_state(AccessRole role, std::uint32_t s) {
    LONG m = 0;
    if (!(s & kStateEnabled)) m |= STATE_SYSTEM_UNAVAILABLE;
    if (!(s & kStateVisible) || !(s & kStateShowing)) m |= STATE_SYSTEM_INVISIBLE;
    if (s & kStateFocusable) m |= STATE_SYSTEM_FOCUSABLE;
    if (s & kStateFocused) m |= STATE_SYSTEM_FOCUSED;
    if (s & kStateChecked) m |= STATE_SYSTEM_CHECKED;
    if (s & kStateSelected) m |= STATE_SYSTEM_SELECTED;
    if (s & kStateSelectable) m |= STATE_SYSTEM_SELECTABLE;
    if (s & kStatePressed) m |= STATE_SYSTEM_PRESSED;
    // Expanded or collapsed is reported for expandable nodes alone; without this test a plain
    // button would be announced as collapsed.
    if (s & kStateExpandable) m |= (s & kStateExpanded) ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    if (s & kStateMultiSelectable) m |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    if (s & kStateResizable) m |= STATE_SYSTEM_SIZEABLE;
    if (role == AccessRole::Menu) m |= STATE_SYSTEM_HASPOPUP;
    if (role == AccessRole::Label || (role == AccessRole::TextEntry && !(s & kStateEditable)))
        m |= STATE_SYSTEM_READONLY;
    return m;
}

// What the default action is called, from the model's action name.
const wchar_t* action_word(const std::string& action, std::uint32_t states) {
    // The word says what the action will do next, not the present state: a checked box answers
    // "Uncheck".
    if (action == "toggle") return (states & kStateChecked) ? L"Uncheck" : L"Check";
    if (action == "press" || action == "open") return (states & kStateExpanded) ? L"Close" : L"Open";
    return L"Press";
}

HRESULT give(BSTR* out, const std::string& utf8) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // Empty text is a null string with S_FALSE, MSAA's way of saying that the property has no
    // value; it is not an error.
    if (utf8.empty()) return S_FALSE;
    const std::wstring w = to_wide(utf8);
    *out = make_bstr(w.data(), w.size());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The right and bottom edges lie outside, so a point on the border shared by two adjoining
// rectangles belongs to one of them.
bool contains(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.right() && y < r.bottom(); }

}  // namespace

// The COM face of one node. It borrows the adapter and may outlive it, because a client can keep
// its reference for as long as it likes; methods that need the tree therefore pass through live()
// or target() before they touch m_adapter.
class MsaaObject final : public IAccessible {
public:
    MsaaObject(AccessAdapter* adapter, AccessNode node, long id) : m_adapter(adapter), m_node(node), m_id(id) {}

    long id() const { return m_id; }
    // Cuts the object off from the adapter. From then on live() returns null and the calls that
    // need the tree answer CO_E_OBJNOTCONNECTED.
    void withdraw() { m_adapter = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, in a single line, so one
        // pointer serves for all three. The reference added here belongs to the caller.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_refs);
        // The count is kept in a local because m_refs is gone after the delete.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return CO_E_OBJNOTCONNECTED;
        // A window's client object has its frame (the system's window object) above it.
        if (t->window_of(m_node) != 0)
            return g_com.accessible_object_from_window(m_adapter->hwnd_of(m_node), static_cast<DWORD>(OBJID_WINDOW),
                                                       IID_IDispatch, reinterpret_cast<void**>(out));
        const AccessNode p = t->parent(m_node);
        // The root stands for no window and is not handed to clients, so a node directly below it
        // has no parent to give.
        if (!p.valid() || p == t->root()) return S_FALSE;
        return dispatch_of(p, out);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
        if (!out) return E_POINTER;
        *out = 0;
        AccessTree* t = live();
        if (!t) return CO_E_OBJNOTCONNECTED;
        *out = static_cast<LONG>(t->children(m_node).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessNode n;
        // target() also accepts CHILDID_SELF, in which case the client gets this same object back
        // with one more reference.
        if (HRESULT h = target(child, n); h != S_OK) return h;
        return dispatch_of(n, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        return give(out, m_adapter->tree()->name(n));
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        AccessTree* t = m_adapter->tree();
        const AccessRole r = t->role(n);
        // Text comes before a numeric value: a node that offers both is read by its text.
        if (t->interfaces(n) & kHasText) return give(out, t->text(n));
        // A combo box without text of its own answers with that of its first child that has some,
        // its edit part.
        if (r == AccessRole::ComboBox) {
            for (AccessNode k : t->children(n))
                if (t->interfaces(k) & kHasText) return give(out, t->text(k));
        }
        if (t->interfaces(n) & kHasValue) {
            const double lo = t->value_min(n), hi = t->value_max(n);
            // Values are given as a whole percentage of the range: 50 between 0 and 200 is 50 *
            // 100 / 200 = "25%". An empty or reversed range gives 0% and avoids a division by
            // zero.
            const double pct = hi > lo ? (t->value(n) - lo) * 100.0 / (hi - lo) : 0.0;
            return give(out, std::to_string(static_cast<int>(std::lround(pct))) + "%");
        }
        if (out) *out = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        return give(out, m_adapter->tree()->description(n));
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        clear(out);
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        out->vt = VT_I4;
        out->lVal = msaa_role(m_adapter->tree()->role(n));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        clear(out);
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        AccessTree* t = m_adapter->tree();
        out->vt = VT_I4;
        out->lVal = msaa_state(t->role(n), t->states(n));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
        if (out) *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = -1;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        return give(out, m_adapter->tree()->key_binding(n));
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (!out) return E_POINTER;
        clear(out);
        AccessTree* t = live();
        if (!t) return CO_E_OBJNOTCONNECTED;
        // Just the nodes below this one are searched. If none has the focus, an active window
        // answers for itself, and anything else says S_FALSE.
        const AccessNode f = focused_under(*t, m_node);
        if (f.valid()) return variant_of(f, out);
        if (t->states(m_node) & kStateActive) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (!out) return E_POINTER;
        clear(out);
        AccessTree* t = live();
        if (!t) return CO_E_OBJNOTCONNECTED;
        if (!(t->interfaces(m_node) & kHasSelection)) return DISP_E_MEMBERNOTFOUND;
        const std::vector<int> picked = t->selected_children(m_node);
        const std::vector<AccessNode> kids = t->children(m_node);
        // One item is returned even when several are selected: the first. The index is checked
        // against the children because the two lists come from separate calls on the tree.
        if (picked.empty() || picked[0] >= static_cast<int>(kids.size())) return S_FALSE;
        return variant_of(kids[static_cast<std::size_t>(picked[0])], out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        AccessTree* t = m_adapter->tree();
        const std::vector<std::string> actions = t->actions(n);
        if (actions.empty()) return S_FALSE;
        // The word describes the first action, the same one that run_actions() later performs with
        // index 0.
        const wchar_t* word = action_word(actions[0], t->states(n));
        *out = make_bstr(word, std::wcslen(word));
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        AccessTree* t = m_adapter->tree();
        if (flags & SELFLAG_TAKEFOCUS) {
            // Focus moves at once, inside the client's call. If it is refused, the call ends here
            // and a selection asked for in the same flags is not made.
            if (!t->grab_focus(n)) return S_FALSE;
        }
        // Selecting is done by the parent, which needs the node's position among its children.
        // Taking and adding a selection both become the same queued select_child() call with that
        // index.
        if (flags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION)) {
            const AccessNode p = t->parent(n);
            const std::vector<AccessNode> kids = t->children(p);
            for (std::size_t k = 0; k < kids.size(); ++k)
                if (kids[k] == n) {
                    m_adapter->post_action(p, static_cast<int>(k));
                    return S_OK;
                }
            // The node is no longer among its parent's children, so there is no index to select.
            return S_FALSE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        if (!x || !y || !w || !h) return E_POINTER;
        *x = *y = *w = *h = 0;
        AccessNode n;
        if (HRESULT r = target(child, n); r != S_OK) return r;
        // The rectangle goes out unconverted, and accHitTest() compares the client's screen point
        // with the same extents, so the tree must supply them in screen coordinates.
        const Rect e = m_adapter->tree()->extents(n);
        *x = e.x, *y = e.y, *w = e.width, *h = e.height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* out) override {
        if (!out) return E_POINTER;
        clear(out);
        AccessNode n;
        if (HRESULT h = target(start, n); h != S_OK) return h;
        AccessTree* t = m_adapter->tree();
        AccessNode found;
        if (dir == NAVDIR_FIRSTCHILD || dir == NAVDIR_LASTCHILD) {
            const std::vector<AccessNode> kids = t->children(n);
            if (!kids.empty()) found = dir == NAVDIR_FIRSTCHILD ? kids.front() : kids.back();
        } else if (dir == NAVDIR_NEXT || dir == NAVDIR_PREVIOUS) {
            // Siblings are found by searching the parent's list for this node. At either end found
            // stays invalid and the answer is S_FALSE; the moves don't wrap round.
            const std::vector<AccessNode> kids = t->children(t->parent(n));
            for (std::size_t k = 0; k < kids.size(); ++k)
                if (kids[k] == n) {
                    if (dir == NAVDIR_NEXT && k + 1 < kids.size()) found = kids[k + 1];
                    if (dir == NAVDIR_PREVIOUS && k > 0) found = kids[k - 1];
                }
        } else if (dir < NAVDIR_UP || dir > NAVDIR_LASTCHILD) {
            return E_INVALIDARG;
        }
        // Spatial moves (up, down, left, right) find nothing: the children's order is the reading order.
        if (!found.valid()) return S_FALSE;
        return variant_of(found, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        if (!out) return E_POINTER;
        clear(out);
        AccessTree* t = live();
        if (!t) return CO_E_OBJNOTCONNECTED;
        if (!contains(t->extents(m_node), x, y)) return S_FALSE;
        AccessNode at = m_node;
        // Goes down one level per round: the topmost showing child under the point becomes the new
        // start, until no child contains it. For a button in a panel in a window that takes two
        // steps and a last round that finds nothing. The choice isn't taken back, so a child
        // reaching beyond its parent isn't found in the part outside.
        for (bool deeper = true; deeper;) {
            deeper = false;
            const std::vector<AccessNode> kids = t->children(at);
            // The last child drawn lies on top.
            for (auto k = kids.rbegin(); k != kids.rend(); ++k)
                if ((t->states(*k) & kStateShowing) && contains(t->extents(*k), x, y)) {
                    at = *k;
                    deeper = true;
                    break;
                }
        }
        if (at == m_node) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        return variant_of(at, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        AccessNode n;
        if (HRESULT h = target(child, n); h != S_OK) return h;
        if (m_adapter->tree()->actions(n).empty()) return DISP_E_MEMBERNOTFOUND;
        // The action is queued, so the client's call returns before it runs; an action that opens
        // a modal box would otherwise hold the client up until the box closed. The -1 marks a
        // default action and not a selection.
        m_adapter->post_action(n, -1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that the object can't be deleted from outside or put on the stack; Release() is
    // the way it ends.
    ~MsaaObject() = default;

    // The tree, while it lives and this node is still in it.
    AccessTree* live() const {
        AccessTree* t = m_adapter ? m_adapter->tree() : nullptr;
        // A node that has left the tree is recognised by its Invalid role; the object itself stays
        // in the adapter's table.
        return t && t->role(m_node) != AccessRole::Invalid ? t : nullptr;
    }

    // The node a VARIANT child names: this one (CHILDID_SELF), the k-th child (k > 0,
    // as AccessibleChildren counts), or any node by its negative id (as the events name them).
    HRESULT target(VARIANT child, AccessNode& out) const {
        // S_OK from here also promises that m_adapter and its tree are not null, which is why
        // callers go on to use m_adapter->tree() unchecked.
        AccessTree* t = live();
        if (!t) return CO_E_OBJNOTCONNECTED;
        // An empty VARIANT is taken as CHILDID_SELF, for clients that leave the argument out.
        if (child.vt == VT_EMPTY) {
            out = m_node;
            return S_OK;
        }
        if (child.vt != VT_I4) return E_INVALIDARG;
        const LONG id = child.lVal;
        if (id == CHILDID_SELF) {
            out = m_node;
            return S_OK;
        }
        if (id > 0) {
            const std::vector<AccessNode> kids = t->children(m_node);
            // Child numbers start at 1: with three children, 1 to 3 map to kids[0] to kids[2], and
            // 4 is refused.
            if (static_cast<std::size_t>(id) > kids.size()) return E_INVALIDARG;
            out = kids[static_cast<std::size_t>(id) - 1];
            return S_OK;
        }
        // An event that carried child -7 comes back here as id 7, the seventh object in the
        // adapter's table. It need not lie below this node. Its role is tested again because an
        // object stays in the table after its node has left the tree.
        MsaaObject* o = m_adapter->object_by_id(-static_cast<long>(id));
        if (!o || t->role(o->m_node) == AccessRole::Invalid) return E_INVALIDARG;
        out = o->m_node;
        return S_OK;
    }

    HRESULT dispatch_of(AccessNode n, IDispatch** out) const {
        MsaaObject* o = m_adapter ? m_adapter->object(n) : nullptr;
        if (!o) return E_INVALIDARG;
        // The table keeps its own reference, so the client needs another one; without it the
        // client's Release() would destroy an object still in the table.
        o->AddRef();
        *out = static_cast<IDispatch*>(o);
        return S_OK;
    }

    HRESULT variant_of(AccessNode n, VARIANT* out) const {
        // MSAA expects an object to name itself by CHILDID_SELF. Other nodes go out as
        // VT_DISPATCH, with a reference that the client releases along with the VARIANT. On
        // failure out keeps the empty value its callers have set.
        if (n == m_node) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        IDispatch* d = nullptr;
        if (HRESULT h = dispatch_of(n, &d); h != S_OK) return h;
        out->vt = VT_DISPATCH;
        out->pdispVal = d;
        return S_OK;
    }

    static AccessNode focused_under(AccessTree& t, AccessNode n) {
        // Depth first, in child order. A child's own flag is tested before its descendants are
        // searched, so the outermost focused node on a branch wins.
        for (AccessNode k : t.children(n)) {
            const AccessRole r = t.role(k);
            if (r == AccessRole::MenuBar) continue;  // menus take no keyboard focus
            if (t.states(k) & kStateFocused) {
                // A combo box answers for its edit part: the box itself is the focus.
                return k;
            }
            if (AccessNode f = focused_under(t, k); f.valid()) return f;
        }
        return {};
    }

    // The first reference is the adapter table's own, given up in tree_detached().
    LONG m_refs = 1;
    AccessAdapter* m_adapter;
    AccessNode m_node;
    // Position in the adapter's table plus one, so it is above zero and can be sent negated in
    // events without being taken for a child number.
    long m_id;
};

// The window behind post_to gets both messages sent from here: kAccessActionMessage has to lead to
// run_actions() and kAccessCallMessage to run_call(), on the thread that owns the window.
AccessAdapter::AccessAdapter(std::function<HWND(WindowId)> window, HWND post_to)
    : m_window(std::move(window)), m_post_to(post_to) {}

AccessAdapter::~AccessAdapter() {
    // Has to come before COM is closed, since detaching disconnects and releases the objects
    // through it.
    tree_detached();
    if (m_com) g_com.co_uninitialize();
}

bool AccessAdapter::open(AccessTree& tree) {
    if (!load_com()) return false;
    if (!m_com) {
        const HRESULT h = g_com.co_initialize_ex(nullptr, COINIT_APARTMENTTHREADED);
        // RPC_E_CHANGED_MODE means that the thread already runs COM in another threading model.
        // That will do, but such a call must not be paired with CoUninitialize, so m_com stays
        // false.
        if (FAILED(h) && h != RPC_E_CHANGED_MODE) return false;
        m_com = SUCCEEDED(h);
    }
    // The tree is borrowed: it must stay alive until tree_detached() has been called.
    m_tree = &tree;
    return true;
}

bool AccessAdapter::answer_get_object(HWND hwnd, WindowId id, WPARAM wp, LPARAM lp, LRESULT& out) {
    if (!m_tree) return false;
    // The object id is a signed 32-bit number that may come zero-extended or sign-extended in a
    // 64-bit LPARAM. Cutting it to 32 bits first makes 0x00000000FFFFFFFC and 0xFFFFFFFFFFFFFFFC
    // both -4, OBJID_CLIENT.
    const LONG object_id = static_cast<LONG>(static_cast<DWORD>(lp));
    if (object_id == -25) {  // UiaRootObjectId
        const AccessNode n = window_node(id);
        // The publisher is created by uia(), so a request for a window that is not in the tree
        // doesn't bring it into being.
        return n.valid() && uia().answer(hwnd, n, wp, lp, out);
    }
    if (object_id != OBJID_CLIENT) return false;
    const AccessNode n = window_node(id);
    MsaaObject* o = n.valid() ? object(n) : nullptr;
    if (!o) return false;
    // LresultFromObject takes the references it needs for the client; the table's own is left as
    // it was.
    out = g_com.lresult_from_object(IID_IAccessible, wp, static_cast<IAccessible*>(o));
    return true;
}

// Finds or makes the object for a node. Entries are not removed while the tree is attached, so a
// node keeps one object and an id isn't reused: the first gets 1, at index 0. The pointer is
// borrowed; whoever passes it to a client adds a reference.
MsaaObject* AccessAdapter::object(AccessNode n) {
    if (!m_tree || !n.valid()) return nullptr;
    if (auto it = m_objects.find(n); it != m_objects.end()) return it->second;
    auto* o = new MsaaObject(this, n, static_cast<long>(m_by_id.size()) + 1);
    m_objects.emplace(n, o);
    m_by_id.push_back(o);
    return o;
}

IAccessible* AccessAdapter::accessible(AccessNode n) {
    MsaaObject* o = object(n);
    return o ? static_cast<IAccessible*>(o) : nullptr;
}

UiaPublisher& AccessAdapter::uia() {
    if (!m_uia) m_uia = std::make_unique<UiaPublisher>(*this);
    return *m_uia;
}

long AccessAdapter::id_of(AccessNode n) {
    MsaaObject* o = object(n);
    return o ? o->id() : 0;
}

MsaaObject* AccessAdapter::object_by_id(long id) const {
    if (id <= 0 || static_cast<std::size_t>(id) > m_by_id.size()) return nullptr;
    return m_by_id[static_cast<std::size_t>(id) - 1];
}

AccessNode AccessAdapter::window_node(WindowId id) const {
    if (!m_tree || id == 0) return {};
    // Windows are looked for among the root's direct children, and no deeper.
    for (AccessNode w : m_tree->children(m_tree->root()))
        if (m_tree->window_of(w) == id) return w;
    return {};
}

HWND AccessAdapter::hwnd_of(AccessNode n) const {
    if (!m_tree) return nullptr;
    // Climbs from the node to the nearest one that stands for a window. The limit of 64 steps ends
    // the walk even if the parent links form a loop.
    for (int depth = 0; n.valid() && depth < 64; ++depth, n = m_tree->parent(n))
        if (const WindowId id = m_tree->window_of(n)) return m_window(id);
    return nullptr;
}

void AccessAdapter::post_action(AccessNode n, int selection_index) {
    // Queued before the message is posted, so that the entry is there when the message is handled.
    m_pending.push_back({n, selection_index});
    PostMessageW(m_post_to, kAccessActionMessage, 0, 0);
}

HRESULT AccessAdapter::call_on_ui_thread(std::function<HRESULT()>& call) {
    // A failed send would answer 0, which reads as S_OK with nothing filled in.
    if (!IsWindow(m_post_to)) return CO_E_OBJNOTCONNECTED;
    // SendMessage returns after the receiver has run the call, so the pointer to the caller's
    // function object stays valid throughout.
    return static_cast<HRESULT>(SendMessageW(m_post_to, kAccessCallMessage, 0, reinterpret_cast<LPARAM>(&call)));
}

LRESULT AccessAdapter::run_call(LPARAM lp) {
    auto* call = reinterpret_cast<std::function<HRESULT()>*>(lp);
    return call ? static_cast<LRESULT>((*call)()) : static_cast<LRESULT>(E_FAIL);
}

void AccessAdapter::run_actions() {
    while (!m_pending.empty() && m_tree) {
        const Pending p = m_pending.front();
        // Taken off the queue before it runs: an action may open a modal loop that handles the
        // next message and enters this function again, and the same entry would then run twice.
        // The loop tests m_tree anew each round because an action may also detach the tree.
        m_pending.pop_front();
        if (p.select >= 0) m_tree->select_child(p.node, p.select);
        else m_tree->do_action(p.node, 0);
    }
}

void AccessAdapter::notify(DWORD event, AccessNode n) {
    HWND hwnd = hwnd_of(n);
    MsaaObject* o = object(n);
    // Without a tree both lookups give null, so this test also guards the use of m_tree below.
    if (!hwnd || !o) return;
    // A window is named by CHILDID_SELF, another node by its negated id: object 12 is sent as -12,
    // which target() turns back into object 12.
    const LONG child = m_tree->window_of(n) != 0 ? CHILDID_SELF : -static_cast<LONG>(o->id());
    NotifyWinEvent(event, hwnd, OBJID_CLIENT, child);
}

void AccessAdapter::window_hidden(HWND hwnd) {
    for (auto it = m_open_boxes.begin(); it != m_open_boxes.end(); ++it)
        if (it->second == hwnd) {
            // Mirrors the show and dialog start sent on activation, with the stored window handle,
            // so the node need not be in the tree any more. A window not announced as a box is
            // passed over. Erasing the entry lets the box be announced again when it next opens.
            NotifyWinEvent(EVENT_OBJECT_HIDE, hwnd, OBJID_CLIENT, CHILDID_SELF);
            NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, hwnd, OBJID_WINDOW, CHILDID_SELF);
            m_open_boxes.erase(it);
            return;
        }
}

void AccessAdapter::on_access_event(const AccessEvent& e) {
    if (!m_tree) return;
    // The publisher exists once a UI Automation client has asked; until then just WinEvents are
    // sent.
    if (m_uia) m_uia->on_access_event(e);
    switch (e.kind) {
    case AccessEventKind::Focus: notify(EVENT_OBJECT_FOCUS, e.node); break;
    case AccessEventKind::NameChanged: notify(EVENT_OBJECT_NAMECHANGE, e.node); break;
    case AccessEventKind::ValueChanged:
    case AccessEventKind::TextInserted:
    // Text edits count as value changes because get_accValue() gives a node's text as its value.
    case AccessEventKind::TextDeleted: notify(EVENT_OBJECT_VALUECHANGE, e.node); break;
    case AccessEventKind::CaretMoved: break;  // the system caret reports it
    case AccessEventKind::TextSelectionChanged: notify(EVENT_OBJECT_TEXTSELECTIONCHANGED, e.node); break;
    // A window or popup menu joining or leaving its parent is told as it shows (a box's
    // dialog start, a menu's pop-up start) and hides.
    case AccessEventKind::ChildrenChanged: break;
    case AccessEventKind::StateChanged:
        notify(EVENT_OBJECT_STATECHANGE, e.node);
        // A combo box's list shows and hides with its expanded state.
        if ((e.state & kStateExpanded) && m_tree->role(e.node) == AccessRole::ComboBox)
            notify(e.on ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, e.node);
        break;
    case AccessEventKind::SelectionChanged: {
        const std::vector<int> picked = m_tree->selected_children(e.node);
        const std::vector<AccessNode> kids = m_tree->children(e.node);
        // A single selected item is named itself. None, several or an index past the children is
        // reported on the container, and the client has to look again.
        if (picked.size() == 1 && picked[0] < static_cast<int>(kids.size()))
            notify(EVENT_OBJECT_SELECTION, kids[static_cast<std::size_t>(picked[0])]);
        else notify(EVENT_OBJECT_SELECTIONWITHIN, e.node);
        break;
    }
    case AccessEventKind::WindowActivated:
        // A box opening: its client object shows and the dialog starts, once while it is open.
        if (m_tree->role(e.node) == AccessRole::Dialog && !m_open_boxes.count(e.node))
            if (HWND hwnd = hwnd_of(e.node)) {
                // Remembered by node, so that switching away from an open box and back sends no
                // second dialog start.
                m_open_boxes.emplace(e.node, hwnd);
                NotifyWinEvent(EVENT_OBJECT_SHOW, hwnd, OBJID_CLIENT, CHILDID_SELF);
                NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, hwnd, OBJID_WINDOW, CHILDID_SELF);
            }
        break;
    case AccessEventKind::WindowDeactivated: break;  // a box's end is told as its window hides
    case AccessEventKind::MenuOpened:
        ++m_menu_depth;
        // The state change goes first and the pop-up start second; closing sends them in reverse.
        notify(EVENT_OBJECT_STATECHANGE, e.node);
        notify(EVENT_SYSTEM_MENUPOPUPSTART, e.node);
        break;
    case AccessEventKind::MenuClosed:
        // A close without a matching open leaves the depth at zero.
        if (m_menu_depth > 0) --m_menu_depth;
        notify(EVENT_SYSTEM_MENUPOPUPEND, e.node);
        notify(EVENT_OBJECT_STATECHANGE, e.node);
        break;
    case AccessEventKind::MenuStarted: notify(EVENT_SYSTEM_MENUSTART, e.node); break;
    case AccessEventKind::MenuEnded:
        m_menu_depth = 0;
        notify(EVENT_SYSTEM_MENUEND, e.node);
        break;
    }
}

void AccessAdapter::tree_detached() {
    if (!m_tree) return;
    if (m_uia) m_uia->withdraw();
    // Cleared before the loop below, so that a call coming in meanwhile finds no tree and object()
    // can't add to the list being walked.
    m_tree = nullptr;
    m_pending.clear();
    m_open_boxes.clear();
    // Clients holding objects find them disconnected; the objects go with the last reference.
    for (MsaaObject* o : m_by_id) {
        // The object is cut off first, then remote clients are disconnected, and the table's
        // reference goes last, as it may be the one that deletes the object.
        o->withdraw();
        if (m_com) g_com.co_disconnect_object(static_cast<IAccessible*>(o), 0);
        o->Release();
    }
    m_by_id.clear();
    m_objects.clear();
}

}  // namespace vesk::win32
