/*
 * Exposes the program's accessibility tree to UI Automation clients as COM objects. UiaPublisher
 * resolves the system entry points on demand, keeps one UiaElement per node in a map and hands the
 * window's element over when a window is asked for its provider. From there a client walks to
 * other elements, and calls that read the tree are first carried to the UI thread. Edit boxes also
 * give out UiaTextRange objects, which keep their element alive. In the other direction
 * on_access_event turns tree changes into UI Automation events. After withdraw, elements still
 * held by clients answer that they are not available.
 */
#include "platform/win32/uia_provider.h"

#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/msaa_object.h"
#include "platform/win32/uia_patterns.h"
#include "base/utf8.h"
#include "platform/win32/wide_text.h"

namespace vesk::win32 {

namespace {

// UI Automation's and OLE Automation's entry points, loaded with the first request.
struct UiaApi {
    LRESULT(WINAPI* return_raw_element_provider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* host_provider_from_hwnd)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raise_automation_event)(IRawElementProviderSimple*, EVENTID) = nullptr;
    HRESULT(WINAPI* raise_property_changed)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT) = nullptr;
    BOOL(WINAPI* clients_are_listening)() = nullptr;
    HRESULT(WINAPI* disconnect_provider)(IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* not_supported)(IUnknown**) = nullptr;
    HRESULT(WINAPI* raise_structure_changed)(IRawElementProviderSimple*, int, int*, int) = nullptr;
    BSTR(WINAPI* sys_alloc_string_len)(const OLECHAR*, UINT) = nullptr;
    SAFEARRAY*(WINAPI* safe_array_create_vector)(VARTYPE, LONG, ULONG) = nullptr;
    HRESULT(WINAPI* safe_array_put_element)(SAFEARRAY*, LONG*, void*) = nullptr;
};
// Filled by load_uia. The pointers are null before that, so a call through this table has to come
// after UiaPublisher::load has returned true, or be guarded by m_loaded as on_access_event and
// withdraw do.
UiaApi g_uia;

// Looks up one export and stores it with the type of the pointer it goes into. A null module, as
// LoadLibraryW returns on failure, gives a null pointer and false instead of a lookup. The cast
// goes through void* because GetProcAddress returns a generic function pointer type.
template <class F>
bool find(HMODULE m, const char* name, F& out) {
    out = m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
    return out != nullptr;
}

// Succeeds only when both libraries load and each export below is found; a partly filled table
// counts as a failure. The modules are not freed here, since the stored pointers are valid only
// while the libraries stay loaded.
bool load_uia() {
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
    // The chain stops at the first missing name, so after a false result the later pointers have
    // not been looked up.
    return find(core, "UiaReturnRawElementProvider", g_uia.return_raw_element_provider) &&
           find(core, "UiaHostProviderFromHwnd", g_uia.host_provider_from_hwnd) &&
           find(core, "UiaRaiseAutomationEvent", g_uia.raise_automation_event) &&
           find(core, "UiaRaiseAutomationPropertyChangedEvent", g_uia.raise_property_changed) &&
           find(core, "UiaClientsAreListening", g_uia.clients_are_listening) &&
           find(core, "UiaDisconnectProvider", g_uia.disconnect_provider) &&
           find(core, "UiaGetReservedNotSupportedValue", g_uia.not_supported) &&
           find(core, "UiaRaiseStructureChangedEvent", g_uia.raise_structure_changed) &&
           find(oleaut32, "SysAllocStringLen", g_uia.sys_alloc_string_len) &&
           find(oleaut32, "SafeArrayCreateVector", g_uia.safe_array_create_vector) &&
           find(oleaut32, "SafeArrayPutElement", g_uia.safe_array_put_element);
}

// The identifiers this needs that the compiler's headers lack (UI Automation's published
// values; the API header of this compiler does not compile as C++).
constexpr HRESULT UIA_E_ELEMENTNOTENABLED = static_cast<HRESULT>(0x80040200);
// The answer once live() finds no tree or no such node; it tells the client that the element is
// gone, as opposed to merely lacking a feature.
constexpr HRESULT UIA_E_ELEMENTNOTAVAILABLE = static_cast<HRESULT>(0x80040201);
// Used for requests the element refuses by design, such as writing a value, and for focus or
// selection changes the tree turns down.
constexpr HRESULT UIA_E_INVALIDOPERATION = static_cast<HRESULT>(0x80131509);
// As the first number of a runtime id it makes UI Automation put the host window's own id in
// front, so the number that follows has to be unique only within that window.
constexpr LONG UiaAppendRuntimeId = 3;
enum : int {
    kButton = 50000, kCheckBox = 50002, kComboBox = 50003, kEdit = 50004, kImage = 50006, kListItem = 50007,
    kList = 50008, kMenu = 50009, kMenuBar = 50010, kMenuItem = 50011, kProgressBar = 50012,
    kRadioButton = 50013, kText = 50020, kCustom = 50025, kGroup = 50026, kDataItem = 50029, kWindow = 50032,
    kPane = 50033, kTable = 50036, kSeparator = 50038,
};
// Event ids that on_access_event raises through raise_automation_event.
enum : int {
    kMenuOpenedEvent = 20003, kFocusChangedEvent = 20005, kMenuClosedEvent = 20007,
    kElementSelectedEvent = 20012, kTextSelectionChangedEvent = 20014, kTextChangedEvent = 20015,
    kMenuModeStartEvent = 20018, kMenuModeEndEvent = 20019,
};
// Tells clients to drop what they have cached about an element's children and ask again, so no
// single added or removed child has to be named.
constexpr int kChildrenInvalidated = 2;  // StructureChangeType_ChildrenInvalidated
// Maps a role to UI Automation's control type. A menu of the menu bar is reported as a menu item,
// because there it is the entry that opens; the popup that holds the items is the menu. A toggle
// button stays a button, and its on and off state is told by the Toggle pattern. The return after
// the switch catches values without a case.
int control_type(AccessRole r) {
    switch (r) {
    case AccessRole::Invalid: return kCustom;
    case AccessRole::Application:
    case AccessRole::Window:
    case AccessRole::Dialog: return kWindow;
    case AccessRole::MenuBar: return kMenuBar;
    case AccessRole::Menu:
    case AccessRole::MenuItem:
    case AccessRole::CheckMenuItem:
    case AccessRole::RadioMenuItem: return kMenuItem;
    case AccessRole::Separator: return kSeparator;
    case AccessRole::PopupMenu: return kMenu;
    case AccessRole::PushButton:
    case AccessRole::ToggleButton: return kButton;
    case AccessRole::RadioButton: return kRadioButton;
    case AccessRole::CheckBox: return kCheckBox;
    case AccessRole::TextEntry: return kEdit;
    case AccessRole::ComboBox: return kComboBox;
    case AccessRole::List: return kList;
    case AccessRole::ListItem: return kListItem;
    case AccessRole::Table: return kTable;
    case AccessRole::TableCell: return kDataItem;
    case AccessRole::Label: return kText;
    case AccessRole::Image: return kImage;
    case AccessRole::ProgressBar: return kProgressBar;
    case AccessRole::Panel: return kGroup;
    case AccessRole::Filler: return kPane;
    }
    return kCustom;
}

// The control type in the program's language.
// An action's shortcut as Windows writes it ("Ctrl+S", "Shift+F10", "F1"): the third
// part of the action's key binding, which names it as accelerators do ("<Control>s").
std::string accelerator_key(const AccessTree& t, AccessNode n) {
    // The binding's parts are separated by semicolons and the last one is wanted. With
    // "a;b;<Control>s" the cut falls on the second semicolon and "<Control>s" is left. No
    // semicolon, or nothing after the last one, means no shortcut and gives an empty string.
    const std::string binding = t.key_binding(n, 0);
    const std::size_t cut = binding.rfind(';');
    if (cut == std::string::npos || cut + 1 == binding.size()) return {};
    std::string key = binding.substr(cut + 1), out;
    // The modifiers are written in this loop's order, whatever their order in the binding:
    // "<Shift><Control>s" becomes "Ctrl+Shift+" with "s" left in key. Each one found is erased, so
    // that only the key's own name remains.
    for (const auto& [name, shown] : {std::pair{"<Control>", "Ctrl+"}, std::pair{"<Shift>", "Shift+"},
                                      std::pair{"<Alt>", "Alt+"}})
        if (const std::size_t at = key.find(name); at != std::string::npos) {
            key.erase(at, std::string_view(name).size());
            out += shown;
        }
    // Only a single Latin letter is raised to upper case; names of several characters, such as
    // "F10", pass through as they are.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    return out + key;
}

// The words a screen reader speaks for the role, in Russian and encoded as UTF-8. The roles
// without a case, among them Application and Window, are called a window. A new role needs a case
// both here and in control_type, whose fallback is the custom type.
const char* localized_type(AccessRole r) {
    switch (r) {
    case AccessRole::Dialog: return "диалоговое окно";
    case AccessRole::MenuBar: return "строка меню";
    case AccessRole::Menu:
    case AccessRole::MenuItem:
    case AccessRole::CheckMenuItem:
    case AccessRole::RadioMenuItem: return "пункт меню";
    case AccessRole::Separator: return "разделитель";
    case AccessRole::PopupMenu: return "меню";
    case AccessRole::PushButton:
    case AccessRole::ToggleButton: return "кнопка";
    case AccessRole::RadioButton: return "переключатель";
    case AccessRole::CheckBox: return "флажок";
    case AccessRole::TextEntry: return "поле ввода";
    case AccessRole::ComboBox: return "поле со списком";
    case AccessRole::List: return "список";
    case AccessRole::ListItem: return "элемент списка";
    case AccessRole::Table: return "таблица";
    case AccessRole::TableCell: return "ячейка";
    case AccessRole::Label: return "текст";
    case AccessRole::Image: return "изображение";
    case AccessRole::ProgressBar: return "индикатор выполнения";
    case AccessRole::Panel: return "группа";
    case AccessRole::Filler: return "панель";
    default: return "окно";
    }
}

// Allocates a BSTR that then belongs to whoever receives the VARIANT and must be freed by them.
// The length is passed explicitly, so the copy does not depend on a terminating zero.
void put_string(VARIANT* v, const std::string& utf8) {
    const std::wstring w = to_wide(utf8);
    v->vt = VT_BSTR;
    v->bstrVal = g_uia.sys_alloc_string_len(w.data(), static_cast<UINT>(w.size()));
}
// OLE's true is VARIANT_TRUE, which is -1 and not 1, hence the explicit choice.
void put_bool(VARIANT* v, bool on) {
    v->vt = VT_BOOL;
    v->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
}
void put_int(VARIANT* v, int n) {
    v->vt = VT_I4;
    v->lVal = n;
}

// Splits UTF-8 into whole characters, so that an index in the result is a text position as the
// ranges count them. next_code_point moves i forward itself, which is why the loop has no step of
// its own.
std::u32string code_points(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) out.push_back(next_code_point(utf8, i));
    return out;
}

// Converts the characters from `from` up to but not including `to`, stopping at the end of the
// text. The result is UTF-16, so a character above U+FFFF takes two units and the length can
// exceed to - from.
std::wstring wide(const std::u32string& s, std::size_t from, std::size_t to) {
    std::string utf8;
    for (std::size_t i = from; i < to && i < s.size(); ++i) append_utf8(utf8, s[i]);
    return to_wide(utf8);
}

// A word starts at a character that is not a space and either opens the text or follows a space.
// Only the plain space separates words; punctuation and tabs belong to the word they touch. In "ab
// cd" the starts are 0 and 3, and the end position 5 is not one.
bool word_start(const std::u32string& s, std::size_t i) {
    return i < s.size() && s[i] != U' ' && (i == 0 || s[i - 1] == U' ');
}

// The position `count` units of `unit` away from `at` (negative: back), stopping at
// the ends; `moved` says how many units it went.
std::size_t step(const std::u32string& s, std::size_t at, TextUnit unit, int count, int& moved) {
    // Set before any branch, so a step that cannot go anywhere reports 0.
    moved = 0;
    // The target is clamped to the text and the distance really covered is reported: from 3 in a
    // text of 5, a count of 4 ends at 5 with moved = 2. The sum is made in signed numbers, so that
    // going back past the start gives a negative value to clamp and does not wrap.
    if (unit == TextUnit_Character) {
        const long to = std::clamp(static_cast<long>(at) + count, 0L, static_cast<long>(s.size()));
        moved = static_cast<int>(to - static_cast<long>(at));
        return static_cast<std::size_t>(to);
    }
    // Going forward, each round leaves the current position and runs to the next word start or the
    // end of the text. In "ab cd" from 0, a count of 2 stops at 3 and then at 5, with moved = 2.
    // Reaching the end counts as a move, although no word begins there.
    if (unit == TextUnit_Word) {
        for (; count > 0 && at < s.size(); --count, ++moved) {
            ++at;
            while (at < s.size() && !word_start(s, at)) ++at;
        }
        // Going back, the first decrement leaves the current position, so a word start does not
        // find itself again. In "ab cd" from 5, one step passes 4 and stops at 3; from there the
        // next one reaches 0.
        for (; count < 0 && at > 0; ++count, --moved) {
            --at;
            while (at > 0 && !word_start(s, at)) --at;
        }
        return at;
    }
    // A line, a paragraph, a page and the document are the whole text of a one-line box.
    if (count > 0 && at < s.size()) moved = 1, at = s.size();
    // Whatever the count, at most one unit is covered, because the whole text is a single unit
    // here.
    if (count < 0 && at > 0) moved = -1, at = 0;
    return at;
}

// The right and bottom edges are left out, so two boxes that share an edge do not both claim a
// point on it.
bool contains(const Rect& r, double x, double y) { return x >= r.x && y >= r.y && x < r.right() && y < r.bottom(); }

}  // namespace

// The COM object for one tree node. It stores the node and not its contents, so properties and
// patterns are read from the tree when asked for. One class implements the whole set of pattern
// interfaces, and has_pattern decides from the node's role, actions and interfaces which of them
// QueryInterface and GetPatternProvider admit to. The object is reference counted: the publisher's
// map holds one reference and clients hold theirs, so it can outlive the publisher.
class UiaElement final : public IRawElementProviderSimple,
                         public IRawElementProviderFragment,
                         public IRawElementProviderFragmentRoot,
                         public IInvokeProvider,
                         public IToggleProvider,
                         public IValueProvider,
                         public IExpandCollapseProvider,
                         public IRangeValueProvider,
                         public ISelectionItemProvider,
                         public ISelectionProvider,
                         public IGridProvider,
                         public IGridItemProvider,
                         public ITableProvider,
                         public ITableItemProvider,
                         public ITextProvider {
public:
    // The id and the window-ness are taken here, on the UI thread: UI Automation's own
    // thread asks for the runtime id while the UI thread waits for it.
    UiaElement(UiaPublisher* publisher, AccessNode node, long id, bool window)
        : m_publisher(publisher), m_node(node), m_id(id), m_window(window) {}
    // Cuts the link to the publisher and through it to the tree. live() then returns null, and
    // on_ui_thread() is true, so calls run where they arrive and fail with
    // UIA_E_ELEMENTNOTAVAILABLE.
    void withdraw() { m_publisher = nullptr; }
    // The cast names one base, because the class inherits IUnknown along many paths and a direct
    // conversion to it would be ambiguous. The reference count is untouched: whoever passes the
    // pointer on as owned must call AddRef.
    IRawElementProviderSimple* simple() { return static_cast<IRawElementProviderSimple*>(this); }

    // IUnknown (one identity for every interface)
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        // The checks below read the tree through has_pattern, so a call from another thread
        // repeats itself on the UI thread. The same line opens most of the methods that follow.
        if (!on_ui_thread()) return on_ui([&] { return QueryInterface(riid, out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown is answered with the same base pointer on each request, as COM requires for
        // comparing identities. The two basic interfaces and the fragment are given even when the
        // node is gone, while a pattern's interface needs a live node that supports it.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IRawElementProviderSimple))
            *out = static_cast<IRawElementProviderSimple*>(this);
        else if (IsEqualIID(riid, IID_IRawElementProviderFragment))
            *out = static_cast<IRawElementProviderFragment*>(this);
        else if (IsEqualIID(riid, IID_IRawElementProviderFragmentRoot) && is_window())
            *out = static_cast<IRawElementProviderFragmentRoot*>(this);
        else if (IsEqualIID(riid, kIidInvoke) && has_pattern(UIA_InvokePatternId))
            *out = static_cast<IInvokeProvider*>(this);
        else if (IsEqualIID(riid, kIidToggle) && has_pattern(UIA_TogglePatternId))
            *out = static_cast<IToggleProvider*>(this);
        else if (IsEqualIID(riid, kIidValue) && has_pattern(UIA_ValuePatternId))
            *out = static_cast<IValueProvider*>(this);
        else if (IsEqualIID(riid, kIidExpandCollapse) && has_pattern(UIA_ExpandCollapsePatternId))
            *out = static_cast<IExpandCollapseProvider*>(this);
        else if (IsEqualIID(riid, kIidRangeValue) && has_pattern(UIA_RangeValuePatternId))
            *out = static_cast<IRangeValueProvider*>(this);
        else if (IsEqualIID(riid, kIidSelectionItem) && has_pattern(UIA_SelectionItemPatternId))
            *out = static_cast<ISelectionItemProvider*>(this);
        else if (IsEqualIID(riid, kIidSelection) && has_pattern(UIA_SelectionPatternId))
            *out = static_cast<ISelectionProvider*>(this);
        else if (IsEqualIID(riid, kIidGrid) && has_pattern(UIA_GridPatternId))
            *out = static_cast<IGridProvider*>(this);
        else if (IsEqualIID(riid, kIidTable) && has_pattern(UIA_TablePatternId))
            *out = static_cast<ITableProvider*>(this);
        else if (IsEqualIID(riid, kIidGridItem) && has_pattern(UIA_GridItemPatternId))
            *out = static_cast<IGridItemProvider*>(this);
        else if (IsEqualIID(riid, kIidTableItem) && has_pattern(UIA_TableItemPatternId))
            *out = static_cast<ITableItemProvider*>(this);
        else if (IsEqualIID(riid, kIidText) && has_pattern(UIA_TextPatternId))
            *out = static_cast<ITextProvider*>(this);
        // Unknown interfaces and patterns the node lacks both end here, with *out already null.
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Interlocked, since clients' references are taken and dropped on threads other than the UI
    // thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_refs);
        // The only place that deletes the object; the destructor is private to keep it so. Nothing
        // may touch a member after this, which is why the count is returned from a local.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
        if (!out) return E_POINTER;
        // Calls come on the UI thread, through COM: the tree is read only there.
        *out = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID id, IUnknown** out) override {
        if (!on_ui_thread()) return on_ui([&] { return GetPatternProvider(id, out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
        // A pattern the node lacks is not an error: null with S_OK is UI Automation's way of
        // saying that it is unsupported.
        if (!has_pattern(id)) return S_OK;
        *out = static_cast<IRawElementProviderSimple*>(this);
        // The caller gets the element itself and asks it for the pattern's interface, which passes
        // through has_pattern again in QueryInterface.
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* out) override {
        if (!on_ui_thread()) return on_ui([&] { return GetPropertyValue(id, out); });
        if (!out) return E_POINTER;
        // The caller's VARIANT may hold anything on entry, so it is cleared first. Each later
        // return therefore leaves it well formed, at worst empty.
        std::memset(out, 0, sizeof *out);
        out->vt = VT_EMPTY;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        const AccessRole role = t->role(m_node);
        const std::uint32_t s = t->states(m_node);
        switch (id) {
        case UIA_NamePropertyId: put_string(out, t->name(m_node)); break;
        case UIA_AutomationIdPropertyId: {
            const std::string n = t->control_name(m_node);
            // A control without a name leaves the value empty, which means that the property is
            // not supplied, instead of reporting an empty id.
            if (!n.empty()) put_string(out, n);
            break;
        }
        case UIA_ControlTypePropertyId: put_int(out, control_type(role)); break;
        case UIA_LocalizedControlTypePropertyId: put_string(out, localized_type(role)); break;
        case UIA_AccessKeyPropertyId: put_string(out, t->key_binding(m_node)); break;
        case UIA_AcceleratorKeyPropertyId: {
            const std::string key = accelerator_key(*t, m_node);
            // Most nodes have no shortcut to show, and then the property is left unsupplied rather
            // than given as an empty text.
            if (!key.empty()) put_string(out, key);
            break;
        }
        case UIA_IsEnabledPropertyId: put_bool(out, (s & kStateEnabled) != 0); break;
        case UIA_IsKeyboardFocusablePropertyId: put_bool(out, (s & kStateFocusable) != 0); break;
        case UIA_HasKeyboardFocusPropertyId: put_bool(out, (s & kStateFocused) != 0); break;
        // Derived from the showing state, so a node is offscreen exactly when that state is
        // missing.
        case UIA_IsOffscreenPropertyId: put_bool(out, !(s & kStateShowing)); break;
        case UIA_HelpTextPropertyId: put_string(out, t->description(m_node)); break;
        case UIA_FrameworkIdPropertyId: put_string(out, t->toolkit_name()); break;
        // Each node counts both as a control and as content, so it appears in the filtered views
        // that clients use.
        case UIA_IsControlElementPropertyId:
        case UIA_IsContentElementPropertyId: put_bool(out, true); break;
        case UIA_LabeledByPropertyId: {
            const AccessNode l = t->labelled_by(m_node);
            if (UiaElement* e = l.valid() ? m_publisher->element(l) : nullptr) {
                out->vt = VT_UNKNOWN;
                out->punkVal = static_cast<IRawElementProviderSimple*>(e);
                // The VARIANT owns a reference of its own, which its receiver releases; without
                // this the release would take the one held by the publisher's map.
                e->AddRef();
            }
            break;
        }
        // An id without a case leaves the value empty and still succeeds, and UI Automation then
        // falls back to its own default.
        default: break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_HostRawElementProvider(out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        // Only a window node sits on a real window. For other nodes null tells UI Automation that
        // they exist just within the fragment.
        if (!live() || !is_window()) return S_OK;
        return g_uia.host_provider_from_hwnd(m_publisher->adapter().hwnd_of(m_node), out);
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection dir, IRawElementProviderFragment** out) override {
        if (!on_ui_thread()) return on_ui([&] { return Navigate(dir, out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // Starts out invalid, and fragment() turns an invalid node into null with S_OK. This is
        // how a missing parent, child or sibling is reported.
        AccessNode found;
        if (dir == NavigateDirection_Parent) {
            if (!is_window()) found = t->parent(m_node);  // a window's parent is its host's
        } else if (dir == NavigateDirection_FirstChild || dir == NavigateDirection_LastChild) {
            const std::vector<AccessNode> kids = t->children(m_node);
            // Both directions use the same list, so an empty one leaves `found` invalid and no end
            // of it is read.
            if (!kids.empty()) found = dir == NavigateDirection_FirstChild ? kids.front() : kids.back();
        } else if (!is_window()) {
            // Siblings are found by locating this node among its parent's children, which costs a
            // pass over them for each step. A window node is kept out of this branch because its
            // neighbours are left to its host window.
            const std::vector<AccessNode> kids = t->children(t->parent(m_node));
            for (std::size_t k = 0; k < kids.size(); ++k)
                if (kids[k] == m_node) {
                    // The first and last child have no neighbour on that side, so `found` stays
                    // invalid there.
                    if (dir == NavigateDirection_NextSibling && k + 1 < kids.size()) found = kids[k + 1];
                    if (dir == NavigateDirection_PreviousSibling && k > 0) found = kids[k - 1];
                }
        }
        return fragment(found, out);
    }
    // Unlike its neighbours this does not move to the UI thread: that thread may itself be waiting
    // for the answer. It therefore must not read the tree, and uses the id and the window flag
    // stored by the constructor.
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!m_publisher) return UIA_E_ELEMENTNOTAVAILABLE;
        if (m_window) return S_OK;  // the host's window gives the root's
        // The array holds the append marker and then the node's id. For a node with id 17 it is
        // {3, 17}, the same pair that on_access_event sends with a structure change; the two must
        // agree for a client to recognise the element.
        SAFEARRAY* a = g_uia.safe_array_create_vector(VT_I4, 0, 2);
        if (!a) return E_OUTOFMEMORY;
        LONG i = 0;
        LONG v = UiaAppendRuntimeId;
        g_uia.safe_array_put_element(a, &i, &v);
        i = 1;
        v = m_id;
        g_uia.safe_array_put_element(a, &i, &v);
        *out = a;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_BoundingRectangle(out); });
        if (!out) return E_POINTER;
        *out = {};
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        if (is_window()) return S_OK;  // the host's window gives it
        // The rectangle is passed on unconverted, so extents has to be in screen coordinates,
        // which UI Automation expects here and which ElementProviderFromPoint compares with its
        // point.
        const Rect r = t->extents(m_node);
        *out = {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.width),
                static_cast<double>(r.height)};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
        // Null with success means that no other fragment is hosted inside this one.
        if (out) *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFocus() override {
        if (!on_ui_thread()) return on_ui([&] { return SetFocus(); });
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        return t->grab_focus(m_node) ? S_OK : UIA_E_INVALIDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_FragmentRoot(out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        AccessNode n = m_node;
        // Climbs from this node to the nearest one that has a window, which may be the node
        // itself. The limit of 64 steps ends the climb even if the parent links formed a loop.
        for (int d = 0; n.valid() && t->window_of(n) == 0 && d < 64; ++d) n = t->parent(n);
        UiaElement* e = n.valid() ? m_publisher->element(n) : nullptr;
        if (!e) return S_OK;
        *out = static_cast<IRawElementProviderFragmentRoot*>(e);
        e->AddRef();
        return S_OK;
    }

    // IRawElementProviderFragmentRoot (window nodes)
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
        if (!on_ui_thread()) return on_ui([&] { return ElementProviderFromPoint(x, y, out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // The search starts at this window and goes down one level per round, as long as some
        // visible child contains the point. When none does, the last node reached is the answer,
        // so a point over bare window area yields the window itself.
        AccessNode at = m_node;
        for (bool deeper = true; deeper;) {
            deeper = false;
            const std::vector<AccessNode> kids = t->children(at);
            // The children are tried from last to first, so where two overlap the later one wins.
            for (auto k = kids.rbegin(); k != kids.rend(); ++k)
                if ((t->states(*k) & kStateShowing) && contains(t->extents(*k), x, y)) {
                    at = *k;
                    deeper = true;
                    break;
                }
        }
        return fragment(at, out);
    }
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
        if (!on_ui_thread()) return on_ui([&] { return GetFocus(out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // When nothing below the window has the focus the result is null with S_OK.
        return fragment(focused_under(*t, m_node), out);
    }

    // Invoke: buttons, menu items
    HRESULT STDMETHODCALLTYPE Invoke() override { return on_ui([&] { return act(); }); }
    // Toggle: check boxes, grouped speed buttons
    HRESULT STDMETHODCALLTYPE Toggle() override { return on_ui([&] { return act(); }); }
    // There are two states only; the indeterminate one is not reported.
    HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_ToggleState(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = (t->states(m_node) & kStateChecked) ? ToggleState_On : ToggleState_Off;
        return S_OK;
    }
    // Value: edit boxes (read; the keyboard writes them)
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR) override { return UIA_E_INVALIDOPERATION; }
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_Value(out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // Returns the text in full. The BSTR belongs to the caller, and an empty box gives an
        // empty string.
        const std::wstring w = to_wide(t->text(m_node));
        *out = g_uia.sys_alloc_string_len(w.data(), static_cast<UINT>(w.size()));
        return S_OK;
    }
    // One method serves both the Value and the RangeValue pattern, which declare it alike. A node
    // with a numeric value is therefore read-only whatever its states say, and a text is so unless
    // it is editable.
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_IsReadOnly(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = (t->interfaces(m_node) & kHasValue) || !(t->states(m_node) & kStateEditable);
        return S_OK;
    }
    // ExpandCollapse: the bar's menus, the combo box
    HRESULT STDMETHODCALLTYPE Expand() override { return on_ui([&] { return expanded() ? S_OK : act(); }); }
    HRESULT STDMETHODCALLTYPE Collapse() override { return on_ui([&] { return expanded() ? act() : S_OK; }); }
    HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_ExpandCollapseState(out); });
        if (!out) return E_POINTER;
        if (!live()) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = expanded() ? ExpandCollapseState_Expanded : ExpandCollapseState_Collapsed;
        return S_OK;
    }
    // RangeValue: the gauge, the progress bar (read only)
    HRESULT STDMETHODCALLTYPE SetValue(double) override { return UIA_E_INVALIDOPERATION; }
    // The three readings differ only in the tree method they pass to number(). The lambda moves
    // the whole call to the UI thread, as number() does not do so itself.
    HRESULT STDMETHODCALLTYPE get_Value(double* out) override { return on_ui([&] { return number(out, &AccessTree::value); }); }
    HRESULT STDMETHODCALLTYPE get_Maximum(double* out) override { return on_ui([&] { return number(out, &AccessTree::value_max); }); }
    HRESULT STDMETHODCALLTYPE get_Minimum(double* out) override { return on_ui([&] { return number(out, &AccessTree::value_min); }); }
    // Zero, because no step size applies to a value that clients cannot change.
    HRESULT STDMETHODCALLTYPE get_LargeChange(double* out) override { return zero(out); }
    HRESULT STDMETHODCALLTYPE get_SmallChange(double* out) override { return zero(out); }
    // SelectionItem: radio buttons, list items
    HRESULT STDMETHODCALLTYPE Select() override { return on_ui([&] { return act(); }); }
    // Adding to the selection runs the same action as Select.
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return on_ui([&] { return act(); }); }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return UIA_E_INVALIDOPERATION; }
    HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_IsSelected(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = (t->states(m_node) & (kStateSelected | kStateChecked)) != 0;
        return S_OK;
    }
    // The container is the direct parent. A parent without an element leaves null and still
    // succeeds.
    HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_SelectionContainer(out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        if (UiaElement* e = m_publisher->element(t->parent(m_node))) {
            *out = e->simple();
            e->AddRef();
        }
        return S_OK;
    }

    // Selection: lists, radio groups, the combo box
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) override {
        if (!on_ui_thread()) return on_ui([&] { return GetSelection(out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // The Text pattern's selection (an edit box) or the Selection pattern's items.
        if (t->interfaces(m_node) & kHasText) {
            int start = 0, end = 0;
            // Without a selection the caret's position is given as an empty range, which is how a
            // client learns where the caret is. A negative caret is raised to 0.
            if (!t->selection(m_node, start, end)) start = end = std::max(0, t->caret(m_node));
            return ranges(out, start, end);
        }
        const std::vector<AccessNode> kids = t->children(m_node);
        std::vector<UiaElement*> picked;
        // The tree gives indices into the children, so any outside the list just fetched are
        // skipped instead of read.
        for (int k : t->selected_children(m_node))
            if (k >= 0 && k < static_cast<int>(kids.size()))
                if (UiaElement* e = m_publisher->element(kids[static_cast<std::size_t>(k)])) picked.push_back(e);
        SAFEARRAY* a = g_uia.safe_array_create_vector(VT_UNKNOWN, 0, static_cast<ULONG>(picked.size()));
        if (!a) return E_OUTOFMEMORY;
        // The elements in `picked` are borrowed from the publisher's map. SafeArrayPutElement adds
        // a reference for an interface it stores, so no AddRef is made here. An empty selection
        // gives an array of length 0, not null.
        for (LONG i = 0; i < static_cast<LONG>(picked.size()); ++i)
            g_uia.safe_array_put_element(a, &i, static_cast<IUnknown*>(picked[static_cast<std::size_t>(i)]->simple()));
        *out = a;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_CanSelectMultiple(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = (t->states(m_node) & kStateMultiSelectable) != 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* out) override {
        if (!out) return E_POINTER;
        *out = FALSE;
        return S_OK;
    }

    // Grid, Table: the value list editor, as the model's table; GridItem, TableItem:
    // its cells. No header items.
    HRESULT STDMETHODCALLTYPE GetItem(int row, int column, IRawElementProviderSimple** out) override {
        if (!on_ui_thread()) return on_ui([&] { return GetItem(row, column, out); });
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        const AccessNode cell = t->table_cell(m_node, row, column);
        // A row or column for which the tree has no cell is the caller's mistake, hence the
        // argument error and not null with success.
        if (!cell.valid()) return E_INVALIDARG;
        if (UiaElement* e = m_publisher->element(cell)) {
            *out = e->simple();
            e->AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_RowCount(int* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_RowCount(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = t->table_rows(m_node);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ColumnCount(int* out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_ColumnCount(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = t->table_columns(m_node);
        return S_OK;
    }
    // Row and column come from the same lookup, and the flag picks which of the two numbers is
    // returned.
    HRESULT STDMETHODCALLTYPE get_Row(int* out) override { return cell_place(out, true); }
    HRESULT STDMETHODCALLTYPE get_Column(int* out) override { return cell_place(out, false); }
    HRESULT STDMETHODCALLTYPE get_RowSpan(int* out) override { return one(out); }
    HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* out) override { return one(out); }
    HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** out) override {
        return get_SelectionContainer(out);  // the parent, too
    }
    HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** out) override { return no_items(out); }
    HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** out) override { return no_items(out); }
    HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(RowOrColumnMajor* out) override {
        if (!out) return E_POINTER;
        *out = RowOrColumnMajor_RowMajor;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** out) override { return no_items(out); }
    HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** out) override { return no_items(out); }

    // Text: the edit boxes' text, in ranges of code points.
    HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** out) override {
        if (!on_ui_thread()) return on_ui([&] { return GetVisibleRanges(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // The whole text is called visible, so this range equals the document range.
        return ranges(out, 0, static_cast<int>(code_points(t->text(m_node)).size()));
    }
    HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple*, ITextRangeProvider** out) override {
        if (out) *out = nullptr;
        return E_INVALIDARG;  // the text has no embedded children
    }
    HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint, ITextRangeProvider** out) override {
        // Without characters' extents the nearest place is the text's start.
        if (!out) return E_POINTER;
        *out = make_range(0, 0);
        return *out ? S_OK : UIA_E_ELEMENTNOTAVAILABLE;
    }
    HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** out) override {
        if (!on_ui_thread()) return on_ui([&] { return get_DocumentRange(out); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        // The end is counted in code points, since the ranges use those and not UTF-8 bytes or
        // UTF-16 units.
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = make_range(0, static_cast<int>(code_points(t->text(m_node)).size()));
        return S_OK;
    }
    // An edit box has one continuous selection, which is also why the ranges refuse
    // AddToSelection.
    HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(SupportedTextSelection* out) override {
        if (!out) return E_POINTER;
        *out = SupportedTextSelection_Single;
        return S_OK;
    }

    // For the text ranges.
    AccessTree* tree_now() const { return live(); }
    AccessNode node() const { return m_node; }
    // Lets UiaTextRange use on_ui, which is private; the work passed in runs on the UI thread and
    // its result comes back to the caller.
    template <class F>
    HRESULT run(F&& f) {
        return on_ui(std::forward<F>(f));
    }
    // Defined after UiaTextRange, whose full type it needs. The new range carries one reference,
    // which belongs to the caller.
    ITextRangeProvider* make_range(int start, int end);

    // The one place that decides what a node can do. Patterns that carry out something need the
    // node to have an action, while those that report a state or a text look at its role or
    // interfaces. It reads the tree, so it must run on the UI thread. Being public, it also serves
    // on_access_event.
    bool has_pattern(PATTERNID id) const {
        AccessTree* t = live();
        if (!t) return false;
        const AccessRole r = t->role(m_node);
        const bool acts = !t->actions(m_node).empty();
        switch (id) {
        case UIA_InvokePatternId:
            // Menu items of each kind are invoked; a menu of the bar is opened instead and has
            // ExpandCollapse.
            return acts && (r == AccessRole::PushButton || r == AccessRole::MenuItem ||
                            r == AccessRole::CheckMenuItem || r == AccessRole::RadioMenuItem);
        case UIA_TogglePatternId: return acts && (r == AccessRole::CheckBox || r == AccessRole::ToggleButton);
        // Tests for text although the pattern is called Value: numeric values are offered through
        // RangeValue below. The Text pattern has the same condition, so an edit box has both.
        case UIA_ValuePatternId: return (t->interfaces(m_node) & kHasText) != 0;
        case UIA_ExpandCollapsePatternId: return acts && (r == AccessRole::Menu || r == AccessRole::ComboBox);
        case UIA_RangeValuePatternId: return (t->interfaces(m_node) & kHasValue) != 0;
        case UIA_SelectionItemPatternId: return r == AccessRole::RadioButton || r == AccessRole::ListItem;
        case UIA_TextPatternId: return (t->interfaces(m_node) & kHasText) != 0;
        case UIA_GridPatternId:
        case UIA_TablePatternId: return r == AccessRole::Table;
        case UIA_GridItemPatternId:
        case UIA_TableItemPatternId: return r == AccessRole::TableCell;
        case UIA_SelectionPatternId:
            // Menus may have the selection interface in the tree, but are not presented to clients
            // as selection containers.
            return (t->interfaces(m_node) & kHasSelection) && r != AccessRole::MenuBar && r != AccessRole::Menu;
        default: return false;
        }
    }

private:
    // Private, so that the object can only end through Release and cannot be put on the stack or
    // deleted while clients hold it.
    ~UiaElement() = default;

    // UI Automation calls a provider on a thread of its own, which may run while the UI
    // thread does anything: every call that reads the tree is sent to the UI thread's
    // window procedure and waits there (the UI thread also answers sent messages while
    // it waits inside UI Automation itself, so nothing waits for ever).
    bool on_ui_thread() const { return !m_publisher || GetCurrentThreadId() == m_publisher->ui_thread(); }
    template <class F>
    HRESULT on_ui(F&& f) {
        if (on_ui_thread()) return f();
        // The callable is wrapped by value, but what it captured by reference still lives in the
        // caller's frame. This holds only because call_on_ui_thread does not return before the
        // work is done.
        std::function<HRESULT()> call(std::forward<F>(f));
        return m_publisher->adapter().call_on_ui_thread(call);
    }

    // The gate to the tree: null when the publisher has withdrawn, when the adapter has no tree,
    // or when the node's role is Invalid. The result is meant for the current call only and is not
    // stored.
    AccessTree* live() const {
        AccessTree* t = m_publisher ? m_publisher->adapter().tree() : nullptr;
        return t && t->role(m_node) != AccessRole::Invalid ? t : nullptr;
    }
    bool is_window() const { return m_window; }
    bool expanded() const {
        AccessTree* t = live();
        return t && (t->states(m_node) & kStateExpanded);
    }
    // The node's action, run after the call has returned (it may open a modal box).
    HRESULT act() {
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        // A node without an action and a disabled one get the same answer.
        if (t->actions(m_node).empty() || !(t->states(m_node) & kStateEnabled)) return UIA_E_ELEMENTNOTENABLED;
        // Only posted, so S_OK means that the action was accepted and not that it has run. Clients
        // learn of its effect through later events.
        m_publisher->adapter().post_action(m_node, -1);
        return S_OK;
    }
    HRESULT number(double* out, double (AccessTree::*get)(AccessNode) const) const {
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = (t->*get)(m_node);
        return S_OK;
    }
    // Wraps a single text range in an array of one, as the Text pattern returns its ranges.
    HRESULT ranges(SAFEARRAY** out, int start, int end) {
        *out = g_uia.safe_array_create_vector(VT_UNKNOWN, 0, 1);
        if (!*out) return E_OUTOFMEMORY;
        ITextRangeProvider* r = make_range(start, end);
        LONG i = 0;
        g_uia.safe_array_put_element(*out, &i, static_cast<IUnknown*>(r));
        // Storing the range gave the array a reference of its own; the one from make_range is
        // dropped here, leaving the array as sole owner.
        r->Release();
        return S_OK;
    }
    HRESULT cell_place(int* out, bool row) {
        if (!on_ui_thread()) return on_ui([&] { return cell_place(out, row); });
        if (!out) return E_POINTER;
        AccessTree* t = live();
        if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
        int r = 0, c = 0;
        // A failed lookup means that the node no longer has a place in a table, which is reported
        // like a vanished element.
        if (!t->cell_position(m_node, r, c)) return UIA_E_ELEMENTNOTAVAILABLE;
        *out = row ? r : c;
        return S_OK;
    }
    static HRESULT one(int* out) {
        if (!out) return E_POINTER;
        *out = 1;
        return S_OK;
    }
    static HRESULT no_items(SAFEARRAY** out) {
        if (!out) return E_POINTER;
        *out = g_uia.safe_array_create_vector(VT_UNKNOWN, 0, 0);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT zero(double* out) {
        if (!out) return E_POINTER;
        *out = 0;
        return S_OK;
    }
    // The common ending of Navigate, ElementProviderFromPoint and GetFocus. *out is written only
    // when an element exists, so callers must have set it to null beforehand. The reference added
    // here belongs to the client.
    HRESULT fragment(AccessNode n, IRawElementProviderFragment** out) const {
        UiaElement* e = n.valid() && m_publisher ? m_publisher->element(n) : nullptr;
        if (!e) return S_OK;
        *out = static_cast<IRawElementProviderFragment*>(e);
        e->AddRef();
        return S_OK;
    }
    // Searches the nodes below n depth first and returns the first focused one; n itself is not
    // tested. A child is tested before its own children, so the outermost focused node on a branch
    // wins. Menu bars are skipped with everything beneath them.
    static AccessNode focused_under(AccessTree& t, AccessNode n) {
        for (AccessNode k : t.children(n)) {
            if (t.role(k) == AccessRole::MenuBar) continue;
            if (t.states(k) & kStateFocused) return k;
            if (AccessNode f = focused_under(t, k); f.valid()) return f;
        }
        return {};
    }

    // Starts at 1 for the creator, so the new object needs no AddRef; for elements this reference
    // is the one held by the publisher's map.
    LONG m_refs = 1;
    // Borrowed, not owned; withdraw sets it to null before the publisher goes away.
    UiaPublisher* m_publisher;
    AccessNode m_node;
    long m_id;
    bool m_window;
};

// A range of an edit box's text, in code points, read afresh from the tree at each call.
class UiaTextRange final : public ITextRangeProvider {
public:
    UiaTextRange(UiaElement* owner, int start, int end) : m_owner(owner), m_start(start), m_end(end) {
        // Holds the element for as long as the range exists, so m_owner can be used without a null
        // test. The destructor gives the reference back.
        m_owner->AddRef();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, kIidTextRange)) return E_NOINTERFACE;
        *out = static_cast<ITextRangeProvider*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_refs);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** out) override {
        if (!out) return E_POINTER;
        *out = new UiaTextRange(m_owner, m_start, m_end);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* other, BOOL* out) override {
        if (!out) return E_POINTER;
        const UiaTextRange* o = of(other);
        *out = o && o->m_owner == m_owner && o->m_start == m_start && o->m_end == m_end;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint which, ITextRangeProvider* other,
                                               TextPatternRangeEndpoint other_which, int* out) override {
        if (!out) return E_POINTER;
        const UiaTextRange* o = of(other);
        if (!o || o->m_owner != m_owner) return E_INVALIDARG;
        *out = end_of(which) - o->end_of(other_which);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) override {
        return with_text([&](const std::u32string& s) {
            if (unit == TextUnit_Character) {
                // At the end of the text there is no character left to cover, and the range stays
                // empty.
                m_end = std::min<int>(m_start + 1, static_cast<int>(s.size()));
            } else if (unit == TextUnit_Word) {
                // Goes back to the start of the word around m_start, then one word forward, so the
                // blanks after a word belong to it. In "ab cd" a start at 4 gives 3 to 5, and a
                // start at 2, on the space, gives 0 to 3.
                std::size_t a = static_cast<std::size_t>(m_start);
                while (a > 0 && !word_start(s, a)) --a;
                int moved = 0;
                m_start = static_cast<int>(a);
                m_end = static_cast<int>(step(s, a, TextUnit_Word, 1, moved));
            } else {
                m_start = 0;
                m_end = static_cast<int>(s.size());
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE FindAttribute(int, VARIANT, BOOL, ITextRangeProvider** out) override {
        if (out) *out = nullptr;
        return S_OK;  // the text has one look throughout
    }
    HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignore_case, ITextRangeProvider** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // A null BSTR is a valid empty string and is searched for as such. The conversion to code
        // points makes the comparison use the same units as the range.
        const std::u32string wanted = code_points(to_utf8(text ? std::wstring_view(text) : std::wstring_view()));
        return with_text([&](const std::u32string& s) {
            // Both sides are folded, so the case of neither matters when ignore_case is set.
            auto fold = [&](char32_t c) { return ignore_case ? upper_ascii_cyrillic(c) : c; };
            const int n = static_cast<int>(wanted.size());
            // An empty search text finds nothing, and *out stays null, the same answer as for a
            // text that does not occur.
            if (n == 0) return S_OK;
            // Tries the places where the match fits wholly inside the range, k counting from the
            // end that the search starts at. For "ab" in "ab ab" with the range 0 to 5, forward
            // begins at 0, and backward at 5 - 2 - 0 = 3, so the last occurrence is found first.
            for (int k = 0; k + n <= m_end - m_start; ++k) {
                const int at = backward ? m_end - n - k : m_start + k;
                bool same = true;
                for (int j = 0; j < n && same; ++j)
                    same = fold(s[static_cast<std::size_t>(at + j)]) == fold(wanted[static_cast<std::size_t>(j)]);
                if (same) {
                    *out = new UiaTextRange(m_owner, at, at + n);
                    break;
                }
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetAttributeValue(int, VARIANT* out) override {
        if (!out) return E_POINTER;
        std::memset(out, 0, sizeof *out);
        out->vt = VT_UNKNOWN;
        // UI Automation's reserved object means that the attribute is not supported, which clients
        // tell apart from an empty value.
        return g_uia.not_supported(&out->punkVal);
    }
    HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** out) override {
        // The model gives no characters' extents: a range that holds text is bounded
        // by its box.
        if (!out) return E_POINTER;
        *out = nullptr;
        return m_owner->run([&]() -> HRESULT {
            AccessTree* t = m_owner->tree_now();
            if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
            const Rect r = t->extents(m_owner->node());
            // An empty range, or a box without area, yields an array of length 0. Otherwise there
            // are four numbers for the one rectangle: left, top, width and height.
            const bool any = m_end > m_start && !r.is_empty();
            *out = g_uia.safe_array_create_vector(VT_R8, 0, any ? 4 : 0);
            if (!*out) return E_OUTOFMEMORY;
            const double v[4] = {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.width),
                                 static_cast<double>(r.height)};
            for (LONG i = 0; any && i < 4; ++i) g_uia.safe_array_put_element(*out, &i, const_cast<double*>(&v[i]));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** out) override {
        if (!out) return E_POINTER;
        *out = m_owner->simple();
        m_owner->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetText(int max_length, BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return with_text([&](const std::u32string& s) {
            std::wstring w = wide(s, static_cast<std::size_t>(m_start), static_cast<std::size_t>(m_end));
            // The limit is applied after the conversion and so counts UTF-16 units, not code
            // points. A negative max_length means no limit.
            if (max_length >= 0 && w.size() > static_cast<std::size_t>(max_length)) w.resize(static_cast<std::size_t>(max_length));
            *out = g_uia.sys_alloc_string_len(w.data(), static_cast<UINT>(w.size()));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* out) override {
        if (!out) return E_POINTER;
        return with_text([&](const std::u32string& s) {
            // Must be noted before m_start changes. An empty range stays empty and moves like a
            // caret, while any other range ends up covering one unit at its new place, whatever
            // its length was. In "ab cd" the range 0 to 3 moved by one word becomes 3 to 5.
            const bool degenerate = m_start == m_end;
            // Only the start's movement is reported through *out; the later step that sets the end
            // has a count of its own.
            m_start = static_cast<int>(step(s, static_cast<std::size_t>(m_start), unit, count, *out));
            m_end = m_start;
            if (!degenerate) {
                int moved = 0;
                m_end = static_cast<int>(step(s, static_cast<std::size_t>(m_start), unit, 1, moved));
            }
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint which, TextUnit unit, int count,
                                                 int* out) override {
        if (!out) return E_POINTER;
        return with_text([&](const std::u32string& s) {
            int& end = which == TextPatternRangeEndpoint_Start ? m_start : m_end;
            end = static_cast<int>(step(s, static_cast<std::size_t>(end), unit, count, *out));
            // An endpoint pushed past the other takes it along, so start <= end holds and the
            // range becomes empty there. With 2 to 5 in a text of 10, moving the start by 6
            // characters gives 8 to 8.
            if (m_start > m_end) (which == TextPatternRangeEndpoint_Start ? m_end : m_start) = end;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE MoveEndpointByRange(TextPatternRangeEndpoint which, ITextRangeProvider* other,
                                                  TextPatternRangeEndpoint other_which) override {
        const UiaTextRange* o = of(other);
        if (!o || o->m_owner != m_owner) return E_INVALIDARG;
        int& end = which == TextPatternRangeEndpoint_Start ? m_start : m_end;
        // The position is copied without looking at the text. If the text has become shorter
        // since, the next with_text brings both ends back inside.
        end = o->end_of(other_which);
        if (m_start > m_end) (which == TextPatternRangeEndpoint_Start ? m_end : m_start) = end;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Select() override {
        return m_owner->run([&]() -> HRESULT {
            AccessTree* t = m_owner->tree_now();
            if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
            // Replaces the selection in the box with this range. The stored ends are passed as
            // they are, without the clamping of with_text.
            return t->set_selection(m_owner->node(), m_start, m_end) ? S_OK : UIA_E_INVALIDOPERATION;
        });
    }
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return UIA_E_INVALIDOPERATION; }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return UIA_E_INVALIDOPERATION; }
    // Succeeds without doing anything.
    HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = g_uia.safe_array_create_vector(VT_UNKNOWN, 0, 0);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~UiaTextRange() { m_owner->Release(); }
    // The result may be used only for ranges made by this class: the cast checks nothing, and a
    // null pointer stays null for the callers to test.
    static const UiaTextRange* of(ITextRangeProvider* r) {
        // Ranges compared are this provider's own (a client hands back what it was given).
        return static_cast<const UiaTextRange*>(r);
    }
    int end_of(TextPatternRangeEndpoint which) const { return which == TextPatternRangeEndpoint_Start ? m_start : m_end; }
    // Folds Latin and Russian letters and leaves other characters unchanged. In both alphabets the
    // small letters lie 32 above the capitals in Unicode; ё stands outside the run from а to я and
    // needs a line of its own.
    static char32_t upper_ascii_cyrillic(char32_t c) {
        if (c >= U'a' && c <= U'z') return c - 32;
        if (c >= U'а' && c <= U'я') return c - 32;
        if (c == U'ё') return U'Ё';
        return c;
    }
    // Runs `f` on the text as it is now, on the UI thread, with the range kept inside it.
    template <class F>
    HRESULT with_text(F&& f) {
        return m_owner->run([&]() -> HRESULT {
            AccessTree* t = m_owner->tree_now();
            if (!t) return UIA_E_ELEMENTNOTAVAILABLE;
            const std::u32string s = code_points(t->text(m_owner->node()));
            const int n = static_cast<int>(s.size());
            // The text may have changed since the range was made, so the ends are corrected before
            // f uses them as indices. The start goes first because it is the lower bound for the
            // end: 5 to 9 in a text now 3 long becomes 3 to 3. The corrected ends are kept.
            m_start = std::clamp(m_start, 0, n);
            m_end = std::clamp(m_end, m_start, n);
            return f(s);
        });
    }

    LONG m_refs = 1;
    // A counted reference, taken in the constructor.
    UiaElement* m_owner;
    int m_start, m_end;
};

ITextRangeProvider* UiaElement::make_range(int start, int end) { return new UiaTextRange(this, start, end); }

UiaPublisher::~UiaPublisher() { withdraw(); }

// Returns the node's element, making it at the first request. The pointer is borrowed: the map
// owns the reference from the creation, and callers add their own before handing it to a client.
// Null comes back after withdraw, for an invalid node and without a tree, so each caller tests for
// it.
UiaElement* UiaPublisher::element(AccessNode n) {
    if (m_withdrawn || !n.valid() || !m_adapter.tree()) return nullptr;
    if (auto it = m_elements.find(n); it != m_elements.end()) return it->second;
    // The id and the window flag are read now and stay fixed for the element's life, since
    // GetRuntimeId may not come back to the tree for them.
    auto* e = new UiaElement(this, n, m_adapter.id_of(n), m_adapter.tree()->window_of(n) != 0);
    m_elements.emplace(n, e);
    return e;
}

// Only success is remembered; after a failure the next call tries again.
bool UiaPublisher::load() {
    if (!m_loaded) m_loaded = load_uia();
    return m_loaded;
}

// Gives a borrowed pointer, or null when the libraries are missing or the node has no element. No
// reference is added for the caller.
IRawElementProviderSimple* UiaPublisher::provider(AccessNode n) {
    UiaElement* e = load() ? element(n) : nullptr;
    return e ? e->simple() : nullptr;
}

// Answers a window's request for its provider. `out` is set only when the result is true; false
// means that there is nothing to offer and the caller has to deal with the message itself.
bool UiaPublisher::answer(HWND hwnd, AccessNode window_node, WPARAM wp, LPARAM lp, LRESULT& out) {
    if (m_withdrawn || !load()) return false;
    UiaElement* e = element(window_node);
    if (!e) return false;
    // UI Automation takes its own reference to the element, so the map's count is left as it is.
    out = g_uia.return_raw_element_provider(hwnd, wp, lp, e->simple());
    return true;
}

void UiaPublisher::on_access_event(const AccessEvent& e) {
    // m_loaded is tested before the call through g_uia, whose pointers may still be null. Loading
    // is not started here: as long as nobody has asked for a provider, events cost no more than
    // this test.
    if (!m_loaded || m_withdrawn || !g_uia.clients_are_listening()) return;
    AccessTree* t = m_adapter.tree();
    UiaElement* el = t ? element(e.node) : nullptr;
    if (!el) return;
    // Reads the property's present value through the element and announces it. The old value is
    // sent empty, since the event does not carry it.
    auto property = [&](PROPERTYID id) {
        VARIANT old_value, new_value;
        std::memset(&old_value, 0, sizeof old_value);
        old_value.vt = VT_EMPTY;
        el->GetPropertyValue(id, &new_value);
        g_uia.raise_property_changed(el->simple(), id, old_value, new_value);
        if (new_value.vt == VT_BSTR || new_value.vt == VT_UNKNOWN) {
            // The strings and references given away above are the event's copies; ours go here.
            if (new_value.vt == VT_UNKNOWN && new_value.punkVal) new_value.punkVal->Release();
            if (new_value.vt == VT_BSTR && new_value.bstrVal) {
                using FreeFn = void(WINAPI*)(BSTR);
                // Looked up once and kept. GetModuleHandleW is enough, because m_loaded guarantees
                // that load_uia has already loaded the library.
                static FreeFn free_string = [] {
                    FreeFn f = nullptr;
                    find(GetModuleHandleW(L"oleaut32.dll"), "SysFreeString", f);
                    return f;
                }();
                if (free_string) free_string(new_value.bstrVal);
            }
        }
    };
    // A box that opens or closes (a menu's items, a combo box's list) changes what lies under it.
    auto children_changed = [&] {
        // The same two numbers that GetRuntimeId gives for this element, in the same order.
        int id[2] = {UiaAppendRuntimeId, static_cast<int>(m_adapter.id_of(e.node))};
        g_uia.raise_structure_changed(el->simple(), kChildrenInvalidated, id, 2);
    };
    switch (e.kind) {
    case AccessEventKind::Focus: g_uia.raise_automation_event(el->simple(), kFocusChangedEvent); break;
    case AccessEventKind::NameChanged: property(UIA_NamePropertyId); break;
    case AccessEventKind::ValueChanged: property(UIA_RangeValueValuePropertyId); break;
    case AccessEventKind::TextInserted:
    case AccessEventKind::TextDeleted:
        // The text event serves clients of the Text pattern and the property that follows serves
        // those of the Value pattern; an edit box offers both.
        g_uia.raise_automation_event(el->simple(), kTextChangedEvent);
        property(UIA_ValueValuePropertyId);
        break;
    case AccessEventKind::CaretMoved:
    case AccessEventKind::TextSelectionChanged:
        g_uia.raise_automation_event(el->simple(), kTextSelectionChangedEvent);
        break;
    // A popup menu joining or leaving its window is told by its menu's structure change.
    case AccessEventKind::ChildrenChanged: break;
    case AccessEventKind::StateChanged:
        // The bits are tested independently, so one event may announce several properties. They
        // say which state is concerned; its current value is read from the tree.
        if (e.state & kStateEnabled) property(UIA_IsEnabledPropertyId);
        // Radio buttons and check menu items can be checked as well but have no Toggle pattern, so
        // nothing is announced for them here.
        if ((e.state & kStateChecked) && el->has_pattern(UIA_TogglePatternId)) property(UIA_ToggleToggleStatePropertyId);
        if (e.state & kStateExpanded) {
            property(UIA_ExpandCollapseExpandCollapseStatePropertyId);
            children_changed();
        }
        break;
    case AccessEventKind::SelectionChanged: {
        const std::vector<int> picked = t->selected_children(e.node);
        const std::vector<AccessNode> kids = t->children(e.node);
        // The event is raised on the selected item and not on its container, and only when exactly
        // one item is selected.
        if (picked.size() == 1 && picked[0] < static_cast<int>(kids.size()))
            if (UiaElement* k = element(kids[static_cast<std::size_t>(picked[0])]))
                g_uia.raise_automation_event(k->simple(), kElementSelectedEvent);
        break;
    }
    case AccessEventKind::WindowActivated:
    case AccessEventKind::WindowDeactivated: break;  // the host's window reports them
    case AccessEventKind::MenuOpened:
        // The menu event comes first, then the new expanded state, then the notice about the
        // children, so a client that reacts to the last one reads the menu in its new state.
        g_uia.raise_automation_event(el->simple(), kMenuOpenedEvent);
        property(UIA_ExpandCollapseExpandCollapseStatePropertyId);
        children_changed();
        break;
    case AccessEventKind::MenuClosed:
        g_uia.raise_automation_event(el->simple(), kMenuClosedEvent);
        property(UIA_ExpandCollapseExpandCollapseStatePropertyId);
        children_changed();
        break;
    case AccessEventKind::MenuStarted: g_uia.raise_automation_event(el->simple(), kMenuModeStartEvent); break;
    case AccessEventKind::MenuEnded: g_uia.raise_automation_event(el->simple(), kMenuModeEndEvent); break;
    }
}

// Ends the service for good; a second call, as from the destructor after an explicit one, does
// nothing.
void UiaPublisher::withdraw() {
    if (m_withdrawn) return;
    // Set before the loop, so that element() makes no new entries if a request arrives while the
    // existing ones are being disconnected.
    m_withdrawn = true;
    for (auto& [node, e] : m_elements) {
        // The link is cut first, so a call that comes in during the disconnection finds the
        // element gone. Disconnecting makes UI Automation drop its references and still needs the
        // object, hence the map's own reference is released last. An element that a client goes on
        // holding survives until that client lets go.
        e->withdraw();
        if (m_loaded) g_uia.disconnect_provider(e->simple());
        e->Release();
    }
    m_elements.clear();
}

}  // namespace vesk::win32
