// A UI Automation client of the running program, in another process, through the C
// API of uiautomationcore.dll (the COM client is not there under Wine): the main
// window's node from its handle, then its tree by UiaNavigate, each element's name,
// control type, AutomationId and states against the table of expected nodes that
// the other adapters' tests read (on stdin; only the states this API shows are
// read), the labelled-by relation, and the focused element before and after Tab (by
// HasKeyboardFocus: this Wine has no UiaNodeFromFocus). Patterns are not read: this
// Wine's UiaGetPatternProvider is a stub too.
// Prints "ok ..." / "FAIL ..." lines; exits 1 on a fault. Every wait is bounded.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "node_table.h"

namespace {

DECLARE_HANDLE(HUIANODE);
struct UiaCondition {
    int ConditionType;  // 0: true
};
struct UiaCacheRequest {
    UiaCondition* pViewCondition;
    int Scope;  // 1: the element
    int* pProperties;
    int cProperties;
    int* pPatterns;
    int cPatterns;
    int automationElementMode;  // 1: full
};

struct Api {
    HRESULT(WINAPI* node_from_handle)(HWND, HUIANODE*) = nullptr;
    HRESULT(WINAPI* get_property_value)(HUIANODE, int, VARIANT*) = nullptr;
    HRESULT(WINAPI* navigate)(HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
    HRESULT(WINAPI* node_from_variant)(VARIANT*, HUIANODE*) = nullptr;
} api;

template <class F>
bool find(HMODULE m, const char* name, F& out) {
    out = m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
    return out != nullptr;
}

enum { kName = 30005, kAcceleratorKey = 30006, kControlType = 30003, kLocalizedType = 30004, kAutomationId = 30011, kEnabled = 30010,
       kFocusable = 30009, kFocused = 30008, kOffscreen = 30022, kLabeledBy = 30018 };
enum { kParent = 0, kNext = 1, kPrevious = 2, kFirstChild = 3, kLastChild = 4 };

bool g_failed = false;
void check(const std::string& what, bool ok, const std::string& detail = "") {
    std::printf("%s%s%s\n", ok ? "ok   " : "FAIL ", what.c_str(),
                ok || detail.empty() ? "" : (" (" + detail + ")").c_str());
    std::fflush(stdout);
    if (!ok) g_failed = true;
}

std::string utf8(BSTR w) {
    if (!w) return {};
    const int n = static_cast<int>(SysStringLen(w));
    const int len = WideCharToMultiByte(CP_UTF8, 0, w, n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(len > 0 ? len : 0), '\0');
    if (len > 0) WideCharToMultiByte(CP_UTF8, 0, w, n, out.data(), len, nullptr, nullptr);
    return out;
}

std::string text(HUIANODE n, int id) {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(api.get_property_value(n, id, &v)) || v.vt != VT_BSTR) return {};
    std::string s = utf8(v.bstrVal);
    VariantClear(&v);
    return s;
}
int number(HUIANODE n, int id) {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(api.get_property_value(n, id, &v))) return -1;
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_BOOL) return v.boolVal ? 1 : 0;
    VariantClear(&v);
    return -1;
}

// The first element of a result array (a node in its first column), or null.
HUIANODE first_node(SAFEARRAY* a) {
    if (!a) return nullptr;
    VARIANT* data = nullptr;
    HUIANODE n = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(a, reinterpret_cast<void**>(&data))) && data) {
        api.node_from_variant(&data[0], &n);
        SafeArrayUnaccessData(a);
    }
    return n;
}

UiaCondition g_true{0};
UiaCacheRequest g_request{&g_true, 1, nullptr, 0, nullptr, 0, 1};

HUIANODE go(HUIANODE from, int dir) {
    SAFEARRAY* a = nullptr;
    BSTR tree = nullptr;
    if (FAILED(api.navigate(from, dir, &g_true, &g_request, &a, &tree))) return nullptr;
    SysFreeString(tree);
    return first_node(a);
}

struct Element {
    HUIANODE node;
    std::string name, id;
    int type;
};

// The element that has the keyboard focus, by its HasKeyboardFocus property (this
// Wine's UiaNodeFromFocus is a stub that aborts the client).
std::string focused_id(const std::vector<Element>& all) {
    std::string ids;
    for (const Element& e : all)
        if (number(e.node, kFocused) == 1) ids += (ids.empty() ? "" : ",") + (e.id.empty() ? e.name : e.id);
    return ids.empty() ? "(none)" : ids;
}

void walk(HUIANODE n, std::vector<Element>& out, int depth) {
    out.push_back({n, text(n, kName), text(n, kAutomationId), number(n, kControlType)});
    if (depth > 8 || out.size() > 300) return;
    for (HUIANODE k = go(n, kFirstChild); k; k = go(k, kNext)) walk(k, out, depth + 1);
}

bool pump(int ms, const std::function<bool()>& until) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (until()) return true;
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return until();
        Sleep(50);
    }
}

void key(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Sleep(100);
}

int control_type(const std::string& role) {
    static const std::pair<const char*, int> types[] = {
        {"frame", 50032},       {"dialog", 50032},       {"menu bar", 50010},     {"menu", 50011},
        {"menu item", 50011},   {"panel", 50026},        {"label", 50020},        {"text", 50004},
        {"push button", 50000}, {"toggle button", 50000}, {"check box", 50002},   {"radio button", 50013},
        {"combo box", 50003},   {"list", 50008},         {"list item", 50007},    {"table", 50036},
        {"table cell", 50029},  {"image", 50006},        {"progress bar", 50012},
    };
    for (const auto& [name, type] : types)
        if (role == name) return type;
    return -1;
}

// The table's states that UI Automation's properties show: 1 or 0; -1 for one it does not.
int has_state(const std::string& s, HUIANODE n) {
    if (s == "enabled") return number(n, kEnabled);
    if (s == "focusable") return number(n, kFocusable);
    if (s == "focused") return number(n, kFocused);
    if (s == "showing") return number(n, kOffscreen) == 0 ? 1 : 0;
    return -1;
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const bool have = find(core, "UiaNodeFromHandle", api.node_from_handle) &&
                      find(core, "UiaGetPropertyValue", api.get_property_value) &&
                      find(core, "UiaNavigate", api.navigate) &&
                      find(core, "UiaHUiaNodeFromVariant", api.node_from_variant);
    check("uiautomationcore.dll has the client's calls", have);
    if (!have) ExitProcess(1);
    const std::vector<ExpectedNode> table = read_node_table();
    HWND main = nullptr;
    pump(10000, [&] { return (main = FindWindowW(L"VeskWindow", L"Vesk V 1.0")) != nullptr; });
    check("the main window is there", main != nullptr);
    if (!main) ExitProcess(1);

    HUIANODE root = nullptr;
    const HRESULT h = api.node_from_handle(main, &root);
    check("the main window's node comes from its handle", SUCCEEDED(h) && root, std::to_string(h));
    if (!root) ExitProcess(1);
    check("it is a window named by the caption", text(root, kName) == "Vesk V 1.0" && number(root, kControlType) == 50032,
          text(root, kName) + " " + std::to_string(number(root, kControlType)));

    std::vector<Element> all;
    walk(root, all, 0);
    check("UiaNavigate walks the tree", all.size() > 30, std::to_string(all.size()) + " elements");
    for (const auto& row : table) {
        const int type = control_type(row.role);
        const std::string what = row.role + " \"" + row.name + "\"";
        const Element* e = nullptr;
        for (const Element& x : all)
            if (x.type == type && x.name == row.name) {
                e = &x;
                break;
            }
        if (!e) {
            check(what, false, "not in the tree");
            continue;
        }
        bool ok = true;
        std::string bad;
        for (const std::string& s : row.must)
            if (has_state(s, e->node) == 0) ok = false, bad += " not " + s;
        for (const std::string& s : row.must_not)
            if (has_state(s, e->node) == 1) ok = false, bad += " " + s;
        check(what + " has its states", ok, bad);
    }
    auto by_id = [&](const std::string& id) -> const Element* {
        for (const Element& x : all)
            if (x.id == id) return &x;
        return nullptr;
    };
    // AutomationId is the control's own name.
    const std::pair<const char*, const char*> ids[] = {
        {"Edit1", "Введите число после буквы Е."}, {"Button1", "Поиск"}, {"Gauge1", "Бездействие"}};
    for (const auto& [id, name] : ids) {
        const Element* e = by_id(id);
        check(std::string("AutomationId ") + id + " names \"" + name + "\"", e && e->name == name,
              e ? e->name : "none");
    }
    // A menu item's shortcut, as Windows writes it; an item without one has none.
    const auto named = [&](const char* name) -> const Element* {
        for (const Element& x : all)
            if (x.name == name) return &x;
        return nullptr;
    };
    if (const Element* help = named("Справка"))
        check("Справка's accelerator key is F1", text(help->node, kAcceleratorKey) == "F1", text(help->node, kAcceleratorKey));
    else check("Справка is found", false);
    if (const Element* open = named("Открыть"))
        check("Открыть has no accelerator key", text(open->node, kAcceleratorKey).empty(), text(open->node, kAcceleratorKey));
    if (const Element* e = by_id("Edit1")) {
        check("Edit1's localized control type", text(e->node, kLocalizedType) == "поле ввода", text(e->node, kLocalizedType));
        VARIANT v;
        VariantInit(&v);
        api.get_property_value(e->node, kLabeledBy, &v);
        HUIANODE label = nullptr;
        // An element comes as a node, in a VT_UNKNOWN or (this platform's handle) a VT_I8.
        if (v.vt == VT_UNKNOWN || v.vt == VT_I8) api.node_from_variant(&v, &label);
        check("Edit1 is labelled by the label above it",
              label && text(label, kName) == "Введите число после буквы Е." && number(label, kControlType) == 50020,
              std::to_string(v.vt));
    }

    // A menu opened and closed raises the menu's events while this client is there;
    // the program answers on.
    key(VK_F10);
    key(VK_DOWN);
    Sleep(300);
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    check("the program answers after a menu opened and closed", text(root, kName) == "Vesk V 1.0", text(root, kName));

    const std::string before = focused_id(all);
    check("the focused element is Edit1", before == "Edit1", before);
    key(VK_TAB);
    pump(5000, [&] { return focused_id(all) == "Button1"; });
    check("after Tab the focused element is Button1", focused_id(all) == "Button1", focused_id(all));
    std::fflush(stdout);
    ExitProcess(g_failed ? 1 : 0);
}
