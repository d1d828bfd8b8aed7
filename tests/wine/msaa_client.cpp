// A screen-reader client of the running program through MSAA, in another process:
//   vesk-msaa-client main < nodes.tsv   reads the main window's tree against the table
//       of expected nodes (the one the AT-SPI client reads: tests/e2e/main_window_nodes.tsv),
//       types into the E-number box and reads its value, hears the focus move on Tab
//       and the menu mode start and end on F10 and Esc (a WinEvent hook, out of
//       context), finds the system caret where the box draws its caret and sees it
//       follow the typing, performs the default action of "Поиск" (nothing else changes), of
//       the menu "Файл" (it opens) and of its item "Сохранить" (the menu closes)
//   vesk-msaa-client box                the program with a fault at (105, 395) of the
//       screen: a click there opens an error box, heard as its client object shown and
//       a dialog start; its client object is a dialog; Return closes it, heard as the
//       object hidden and the dialog's end
// Prints "ok ..." / "FAIL ..." lines; exits 1 on a fault. Every wait is bounded.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "node_table.h"

namespace {

// Set by check() on the first failed check and never cleared, so one failure anywhere decides the
// exit code while the later checks still run.
bool g_failed = false;

// Records a failure without stopping the run; a caller that can't go on has to return by itself.
// The detail is printed only for a failed check, and the flush puts each line out before the next
// step, which may wait for seconds.
void check(const std::string& what, bool ok, const std::string& detail = "") {
    std::printf("%s%s%s\n", ok ? "ok   " : "FAIL ", what.c_str(),
                ok || detail.empty() ? "" : (" (" + detail + ")").c_str());
    std::fflush(stdout);
    if (!ok) g_failed = true;
}

// Converts in two passes, first for the length and then for the bytes. With n = -1 the input ends
// at its terminator, which is counted in the result and then popped: L"Да" gives 5 bytes, 4 after
// the pop. With a given n = 2 it gives 4 and nothing is popped. Null or unconvertible input gives
// an empty string.
std::string utf8(const wchar_t* w, int n = -1) {
    if (!w) return {};
    const int len = WideCharToMultiByte(CP_UTF8, 0, w, n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(len > 0 ? len : 0), '\0');
    if (len > 0) WideCharToMultiByte(CP_UTF8, 0, w, n, out.data(), len, nullptr, nullptr);
    if (n < 0 && !out.empty()) out.pop_back();  // the terminator
    return out;
}

// Takes ownership of b and frees it, so the caller must not use it again. Null gives an empty
// string. The length comes from the BSTR itself, not from a search for a terminator.
std::string take(BSTR b) {
    std::string s = b ? utf8(b, static_cast<int>(SysStringLen(b))) : std::string();
    SysFreeString(b);
    return s;
}

// The child id that means "the object itself", which the IAccessible getters want beside the
// pointer. A VT_I4 variant owns nothing, so a temporary can be passed without clearing it.
VARIANT self() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// A plain handle: copying it copies the pointer without AddRef, and nothing releases it on
// destruction. That is why nodes can be copied freely between vectors; a Release through one copy
// would take the reference away from the others too.
struct Node {
    IAccessible* acc = nullptr;  // one reference, kept for the run
    // Asks the object anew at each call, as the other getters here do, so a node found once can be
    // polled for changes. The result code isn't looked at: if b is still null after the call, the
    // name reads as empty.
    std::string name() const {
        BSTR b = nullptr;
        acc->get_accName(self(), &b);
        return take(b);
    }
    std::string value() const {
        BSTR b = nullptr;
        acc->get_accValue(self(), &b);
        return take(b);
    }
    std::string description() const {
        BSTR b = nullptr;
        acc->get_accDescription(self(), &b);
        return take(b);
    }
    std::string shortcut() const {
        BSTR b = nullptr;
        acc->get_accKeyboardShortcut(self(), &b);
        return take(b);
    }
    std::string default_action() const {
        BSTR b = nullptr;
        acc->get_accDefaultAction(self(), &b);
        return take(b);
    }
    // A role that doesn't come as a number reads as -1, which equals none of the roles looked for
    // here.
    long role() const {
        VARIANT v;
        VariantInit(&v);
        acc->get_accRole(self(), &v);
        return v.vt == VT_I4 ? v.lVal : -1;
    }
    // A state that doesn't come as a number reads as 0, that is, no bits set.
    long state() const {
        VARIANT v;
        VariantInit(&v);
        acc->get_accState(self(), &v);
        return v.vt == VT_I4 ? v.lVal : 0;
    }
    // Keeps the order in which the object lists its children. Children that are no objects of
    // their own (a bare child id in the variant) are left out, since a Node needs an interface
    // pointer.
    std::vector<Node> children() const {
        std::vector<Node> out;
        long n = 0;
        if (acc->get_accChildCount(&n) != S_OK || n <= 0) return out;
        std::vector<VARIANT> kids(static_cast<std::size_t>(n));
        long got = 0;
        if (FAILED(AccessibleChildren(acc, 0, n, kids.data(), &got))) return out;
        // Goes by the count that was really filled in, which may be less than the count asked for.
        for (long i = 0; i < got; ++i) {
            VARIANT& v = kids[static_cast<std::size_t>(i)];
            if (v.vt == VT_DISPATCH && v.pdispVal) {
                IAccessible* a = nullptr;
                if (SUCCEEDED(v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&a))))
                    out.push_back({a});
            }
            // Drops the array's reference to the child. The Node lives on through the separate
            // reference QueryInterface gave it.
            VariantClear(&v);
        }
        return out;
    }
};

// Adds a parent before its children and appends to what out already holds, so a search from the
// front meets nodes in tree order. Every walk asks for the children again and so gets new
// references.
void walk(const Node& n, std::vector<Node>& out) {
    out.push_back(n);
    for (const Node& k : n.children()) walk(k, out);
}

// A WinEvent as the hook heard it, with the name of the object it names.
struct Heard {
    DWORD event;
    std::string name;
    long role;
};
// Filled by the hook while this thread handles its messages, so it needs no lock. It grows for the
// whole run unless a step clears it.
std::vector<Heard> g_heard;

// Turns the event's window, object and child numbers into an accessible object and asks for its
// name at the moment of delivery, not of the event. The object comes with a child variant v, which
// must go into the getters in place of self(), because the event may concern a child of acc.
void CALLBACK on_win_event(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    IAccessible* acc = nullptr;
    VARIANT v;
    VariantInit(&v);
    Heard h{event, "", -1};
    if (hwnd && SUCCEEDED(AccessibleObjectFromEvent(hwnd, object, child, &acc, &v)) && acc) {
        BSTR b = nullptr;
        acc->get_accName(v, &b);
        h.name = take(b);
        VARIANT r;
        VariantInit(&r);
        acc->get_accRole(v, &r);
        if (r.vt == VT_I4) h.role = r.lVal;
        acc->Release();
    }
    // The event is kept even when its object can't be reached any more, as may happen with a hide
    // or an end; the name is then empty and the role -1.
    g_heard.push_back(h);
}

// An empty name matches every object. It searches everything since g_heard was last cleared, so it
// tells that the event has come, not that it has just come.
bool heard(DWORD event, const std::string& name) {
    for (const Heard& h : g_heard)
        if (h.event == event && (name.empty() || h.name == name)) return true;
    return false;
}

// Event numbers are printed in decimal: a focus event (0x8005) on "Поиск" shows as "32773:Поиск".
std::string heard_list() {
    std::string s;
    for (const Heard& h : g_heard) s += std::to_string(h.event) + ":" + h.name + " ";
    return s;
}

// Runs this thread's messages (the hook's events come as messages) until `until`
// holds or `ms` pass.
bool pump(int ms, const std::function<bool()>& until = [] { return false; }) {
    // The tick count wraps around to 0, so the time left is taken as a signed difference: with end
    // = 0x10 and now = 0xFFFFFFF0, end - now is 32 ms, where a plain comparison would see the
    // deadline as long past.
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // Tested after the queue is drained, so that events delivered in this round already count.
        if (until()) return true;
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) return until();
        // Wakes on a message or after 50 ms at the latest, because a condition such as a changed
        // value in the program need not send this thread a message. The time left is above 0 here,
        // as the line above has returned otherwise.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(50, end - now), QS_ALLINPUT);
    }
}

// Sends press and release in one call, so no other input falls between them. The key goes to
// whatever has the keyboard focus, not to a chosen window, so the steps before must have put the
// focus right. The short pump gives the program time and collects its events.
void key(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    pump(60);
}

// Tries again for up to 10 seconds, so the client may be started before the window exists. Class
// and title must both match; null after the time is up.
HWND find_window(const wchar_t* title) {
    HWND w = nullptr;
    pump(10000, [&] { return (w = FindWindowW(L"VeskWindow", title)) != nullptr; });
    return w;
}

// The table's roles (AT-SPI's names) as MSAA has them.
long msaa_role(const std::string& r) {
    // Several names share one MSAA role: "menu" and "menu item" are both ROLE_SYSTEM_MENUITEM, and
    // run_main() tells them apart by the pop-up bit. A frame is a client because the tree is read
    // from the window's client object.
    static const std::pair<const char*, long> roles[] = {
        {"frame", ROLE_SYSTEM_CLIENT},          {"dialog", ROLE_SYSTEM_DIALOG},
        {"menu bar", ROLE_SYSTEM_MENUBAR},      {"menu", ROLE_SYSTEM_MENUITEM},
        {"menu item", ROLE_SYSTEM_MENUITEM},    {"panel", ROLE_SYSTEM_GROUPING},
        {"label", ROLE_SYSTEM_STATICTEXT},      {"text", ROLE_SYSTEM_TEXT},
        {"push button", ROLE_SYSTEM_PUSHBUTTON}, {"toggle button", ROLE_SYSTEM_PUSHBUTTON},
        {"check box", ROLE_SYSTEM_CHECKBUTTON}, {"radio button", ROLE_SYSTEM_RADIOBUTTON},
        {"combo box", ROLE_SYSTEM_COMBOBOX},    {"list", ROLE_SYSTEM_LIST},
        {"list item", ROLE_SYSTEM_LISTITEM},    {"table", ROLE_SYSTEM_TABLE},
        {"table cell", ROLE_SYSTEM_CELL},       {"image", ROLE_SYSTEM_GRAPHIC},
        {"progress bar", ROLE_SYSTEM_PROGRESSBAR},
    };
    for (const auto& [name, role] : roles)
        if (r == name) return role;
    return -1;
}

// Whether MSAA's state bits say what the table's state (AT-SPI's name) says; -1: a
// state this client does not know, which fails the row rather than pass it unread.
int has_state(const std::string& s, long m) {
    // Some states are the absence of a bit and some its presence. For 0x100004 (focusable and
    // focused), "enabled" and "showing" give 1 since their opposite bits are clear, "focused"
    // gives 1 and "checked" gives 0.
    if (s == "enabled" || s == "sensitive") return !(m & STATE_SYSTEM_UNAVAILABLE);
    if (s == "showing" || s == "visible") return !(m & STATE_SYSTEM_INVISIBLE);
    if (s == "focusable") return (m & STATE_SYSTEM_FOCUSABLE) != 0;
    if (s == "focused") return (m & STATE_SYSTEM_FOCUSED) != 0;
    if (s == "editable") return !(m & STATE_SYSTEM_READONLY);
    if (s == "expanded") return (m & STATE_SYSTEM_EXPANDED) != 0;
    if (s == "checked") return (m & STATE_SYSTEM_CHECKED) != 0;
    if (s == "selected") return (m & STATE_SYSTEM_SELECTED) != 0;
    return -1;
}

// Returns the first match in the vector's order, or null. The pointer goes into the vector, which
// must neither change nor go away while the pointer is in use.
const Node* find_node(const std::vector<Node>& nodes, long role, const std::string& name) {
    for (const Node& n : nodes)
        if (n.role() == role && n.name() == name) return &n;
    return nullptr;
}

std::vector<std::string> names(const std::vector<Node>& nodes) {
    std::vector<std::string> out;
    for (const Node& n : nodes) out.push_back(n.name());
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : "|") + x;
    return s;
}

// What a node said at one moment, copied out so that two moments can be compared. It holds no
// interface pointer, because two walks needn't give the same pointers for the same element.
struct Seen {
    std::string name;
    long role, state;
    bool operator==(const Seen&) const = default;
};
// Walks the tree afresh, so a node added, removed or moved changes the result as well as a new
// name, role or state. Values and positions are not part of it.
std::vector<Seen> snapshot(const Node& root) {
    std::vector<Node> all;
    walk(root, all);
    std::vector<Seen> out;
    for (const Node& n : all) out.push_back({n.name(), n.role(), n.state()});
    return out;
}

// The program's system caret, in screen coordinates, as screen readers and magnifiers find it.
struct Caret {
    // Null when the program's thread has no caret; the checks compare it with the main window and
    // so fail then.
    HWND hwnd = nullptr;
    RECT rect{};
    std::string text() const {
        return std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" + std::to_string(rect.right) + "," +
               std::to_string(rect.bottom) + (hwnd ? "" : " no caret window");
    }
};
// Asks about the thread that owns the window, since the caret belongs to that thread and not to
// this client.
Caret system_caret(HWND main) {
    GUITHREADINFO info{};
    // The call fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    Caret c;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndCaret) return c;
    c.hwnd = info.hwndCaret;
    c.rect = info.rcCaret;
    // The caret's rectangle comes relative to its own window; it is mapped to the screen, as two
    // points, so that it can be compared with accLocation's numbers.
    MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&c.rect), 2);
    return c;
}

// Hears every event of the program's process, from all its threads. Out of context, the callback
// runs in this process on the thread that set the hook, and only while that thread handles
// messages: hence the waits by pump() instead of Sleep. It has to be set before the action whose
// events are awaited.
HWINEVENTHOOK hook_program(HWND main) {
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    return SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, on_win_event, pid, 0, WINEVENT_OUTOFCONTEXT);
}

// The steps build on each other: typing needs the focus in Edit1, Tab moves it on from there, and
// the menu steps start once Esc has ended the menu mode. A missing window, root or main control
// ends the run at once with 1.
int run_main() {
    const std::vector<ExpectedNode> table = read_node_table();
    // An empty or cut-off table would let the loop over its rows pass with little or nothing
    // tested.
    check("the table of expected nodes reads", table.size() > 10, std::to_string(table.size()) + " rows");
    HWND main = find_window(L"Vesk V 1.0");
    check("the main window is there", main != nullptr);
    if (!main) return 1;
    HWINEVENTHOOK hook = hook_program(main);
    check("a WinEvent hook on the program is set", hook != nullptr);

    IAccessible* root_acc = nullptr;
    const HRESULT h = AccessibleObjectFromWindow(main, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&root_acc));
    check("the main window's client object is the program's", SUCCEEDED(h) && root_acc, std::to_string(h));
    if (!root_acc) return 1;
    const Node root{root_acc};
    check("it is named by the caption", root.name() == "Vesk V 1.0", root.name());
    long count = 0;
    root.acc->get_accChildCount(&count);
    check("it has children", count > 0, std::to_string(count));

    // Walked once; bar, edit1, search and the others point into this vector, so nothing may be
    // added to it afterwards.
    std::vector<Node> nodes;
    walk(root, nodes);
    for (const ExpectedNode& e : table) {
        const long role = msaa_role(e.role);
        const std::string what = e.role + " \"" + e.name + "\"";
        const Node* n = role < 0 ? nullptr : find_node(nodes, role, e.name);
        if (!n) {
            check(what, false, role < 0 ? "a role this client does not know" : "not in the tree");
            continue;
        }
        // Read once per row, so that all its states are judged from the same moment.
        const long s = n->state();
        bool ok = true;
        std::string bad;
        // A required state must give exactly 1 and a forbidden one exactly 0, so the -1 of an
        // unknown state fails in both lists.
        for (const std::string& st : e.must)
            if (has_state(st, s) != 1) ok = false, bad += " not " + st;
        for (const std::string& st : e.must_not)
            if (has_state(st, s) != 0) ok = false, bad += " " + st;
        // A menu is an item with a pop-up; a plain item has none.
        if (e.role == "menu" && !(s & STATE_SYSTEM_HASPOPUP)) ok = false, bad += " no pop-up";
        if (e.role == "menu item" && (s & STATE_SYSTEM_HASPOPUP)) ok = false, bad += " a pop-up";
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%lx", s);
        check(what + " has its states", ok, bad + " state " + hex);
    }

    const Node* bar = nullptr;
    for (const Node& n : nodes)
        if (n.role() == ROLE_SYSTEM_MENUBAR) bar = &n;
    // Without a menu bar the list stays empty and the checks below fail on their text instead of
    // reading through null.
    std::vector<Node> menus = bar ? bar->children() : std::vector<Node>{};
    check("the menu bar holds the four menus in order", joined(names(menus)) == "Файл|Опции|UpDate|Помощь",
          joined(names(menus)));
    std::string items;
    for (const Node& m : menus) items += "[" + joined(names(m.children())) + "]";
    check("the menus hold their items",
          items == "[Открыть|Сохранить|Сохранить как...|Выход][Настройка обновления|Настройка програмы]"
                   "[Обновить|Быстрое обновление][Справка|Сайт програмы|About]",
          items);
    // The bar's automatic access keys are Latin letters: UpDate has U, Файл none.
    if (menus.size() == 4)
        check("the menus' shortcuts are their access keys", menus[0].shortcut().empty() && menus[2].shortcut() == "Alt+U",
              menus[0].shortcut() + "|" + menus[2].shortcut());

    const Node* edit1 = find_node(nodes, ROLE_SYSTEM_TEXT, "Введите число после буквы Е.");
    const Node* other = find_node(nodes, ROLE_SYSTEM_TEXT, "Другое");
    const Node* gauge = find_node(nodes, ROLE_SYSTEM_PROGRESSBAR, "Бездействие");
    const Node* search = find_node(nodes, ROLE_SYSTEM_PUSHBUTTON, "Поиск");
    if (!edit1 || !other || !gauge || !search) {
        check("Edit1, Другое, the gauge and Поиск are found", false);
        return 1;
    }
    // The group names itself once, as a grouping holding its fields; they carry no
    // description of their own that would repeat it on every move.
    check("the data fields repeat no group caption", other->description().empty(), other->description());
    check("the gauge's value is 0%", gauge->value() == "0%", gauge->value());
    // Screen coordinates, so the expected numbers also depend on where the window stands. The hit
    // test and the caret checks reuse these four values.
    long x = 0, y = 0, w = 0, hgt = 0;
    edit1->acc->accLocation(&x, &y, &w, &hgt, self());
    check("Edit1's location is on the screen where it is drawn", x == 24 && y == 134 && w == 33 && hgt == 21,
          std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(hgt));
    VARIANT at;
    VariantInit(&at);
    // The point is 5 pixels in from the corner, (29, 139) for the expected location. The root is
    // asked, so it has to find the child itself and return it as an object; a bare child id would
    // leave hit empty.
    root.acc->accHitTest(x + 5, y + 5, &at);
    std::string hit;
    if (at.vt == VT_DISPATCH && at.pdispVal) {
        IAccessible* a = nullptr;
        if (SUCCEEDED(at.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&a)))) {
            // The name is copied out before the reference is given back.
            hit = Node{a}.name();
            a->Release();
        }
    }
    VariantClear(&at);
    check("a hit test inside Edit1 finds Edit1", hit == "Введите число после буквы Е.", hit);
    check("Edit1 is focused to start with", (edit1->state() & STATE_SYSTEM_FOCUSED) != 0);
    VARIANT focus;
    VariantInit(&focus);
    root.acc->get_accFocus(&focus);
    check("the window's focus is Edit1", focus.vt == VT_DISPATCH, std::to_string(focus.vt));
    VariantClear(&focus);

    // The system caret (never shown) lies where Edit1 draws its caret.
    const Caret empty = system_caret(main);
    // With x = 24 and w = 33 the caret's left edge must lie in 24 to 31 and its right edge at 57
    // at most; top and bottom must stay within the box's height.
    check("the system caret is in Edit1, at its left", empty.hwnd == main && empty.rect.left >= x &&
                                                           empty.rect.right <= x + w && empty.rect.left < x + 8 &&
                                                           empty.rect.top >= y && empty.rect.bottom <= y + hgt,
          empty.text());

    // Typing: the box keeps four characters; each change is a value change.
    for (WORD vk : {'1', '2', '3', '4', '5', '6'}) key(vk);
    // Six digits are sent and the last two must be dropped. The check then reads the value again,
    // after all the keys have gone out.
    pump(5000, [&] { return edit1->value() == "1234"; });
    check("the typed text reads back as the value, four characters at most", edit1->value() == "1234",
          edit1->value());
    // Four digits must move the caret by more than 12 pixels, over 3 for each, on the same line
    // and still inside the box.
    const Caret typed = system_caret(main);
    check("the system caret moved on with the text", typed.hwnd == main && typed.rect.left > empty.rect.left + 12 &&
                                                         typed.rect.right <= x + w && typed.rect.top == empty.rect.top,
          typed.text());
    // The event travels apart from the value, so it gets a wait of its own even though the new
    // value has already been read.
    pump(2000, [] { return heard(EVENT_OBJECT_VALUECHANGE, "Введите число после буквы Е."); });
    check("the value changes are heard", heard(EVENT_OBJECT_VALUECHANGE, "Введите число после буквы Е."),
          heard_list());

    key(VK_TAB);
    pump(5000, [] { return heard(EVENT_OBJECT_FOCUS, "Поиск"); });
    check("Tab moves the focus to Поиск and the focus event comes", heard(EVENT_OBJECT_FOCUS, "Поиск"),
          heard_list());
    check("Поиск is focused", (search->state() & STATE_SYSTEM_FOCUSED) != 0);

    key(VK_F10);
    pump(5000, [] { return heard(EVENT_SYSTEM_MENUSTART, ""); });
    check("F10 starts the menu mode (EVENT_SYSTEM_MENUSTART)", heard(EVENT_SYSTEM_MENUSTART, ""), heard_list());
    key(VK_ESCAPE);
    pump(5000, [] { return heard(EVENT_SYSTEM_MENUEND, ""); });
    check("Esc ends it (EVENT_SYSTEM_MENUEND)", heard(EVENT_SYSTEM_MENUEND, ""), heard_list());

    check("Поиск's default action is Press", search->default_action() == "Press", search->default_action());
    // Taken once the focus rests on Поиск, so the focus bits are the same in both snapshots unless
    // the action moves it.
    const std::vector<Seen> before = snapshot(root);
    check("Поиск's default action is performed", search->acc->accDoDefaultAction(self()) == S_OK);
    // There is no condition to wait for when nothing should happen, so this gives a change a fixed
    // time to show.
    pump(300);
    check("performing it changes nothing else", snapshot(root) == before);

    if (menus.size() == 4) {
        const Node& file = menus[0];
        // The F10 and Esc step has already left a menu end in the list; without clearing it, the
        // wait for the menu end below would be met at once by the old event.
        g_heard.clear();
        check("Файл's default action is Open", file.default_action() == "Open", file.default_action());
        file.acc->accDoDefaultAction(self());
        // Whether the action worked is judged by the menu's expanded bit, not by the call's
        // result.
        pump(5000, [&] { return (file.state() & STATE_SYSTEM_EXPANDED) != 0; });
        check("Файл opens through its default action", (file.state() & STATE_SYSTEM_EXPANDED) != 0);
        pump(2000, [] { return heard(EVENT_SYSTEM_MENUPOPUPSTART, "Файл"); });
        check("its pop-up start is heard", heard(EVENT_SYSTEM_MENUPOPUPSTART, "Файл"), heard_list());
        const std::vector<Node> its = file.children();
        // Starts as false for an empty list, so a menu without items fails.
        bool showing = !its.empty();
        for (const Node& i : its) showing = showing && !(i.state() & STATE_SYSTEM_INVISIBLE);
        check("its items show", showing);
        // Index 1 is Сохранить by the item order checked earlier; the size guards the index.
        if (its.size() == 4) {
            check("Сохранить's default action is Press", its[1].default_action() == "Press");
            its[1].acc->accDoDefaultAction(self());
            pump(5000, [&] { return !(file.state() & STATE_SYSTEM_EXPANDED); });
            check("choosing Сохранить through it closes the menu", !(file.state() & STATE_SYSTEM_EXPANDED));
            // Waits for the menu's end alone; the pop-up's end must have come by then.
            pump(2000, [] { return heard(EVENT_SYSTEM_MENUEND, ""); });
            check("the pop-up end and the menu end are heard",
                  heard(EVENT_SYSTEM_MENUPOPUPEND, "Файл") && heard(EVENT_SYSTEM_MENUEND, ""), heard_list());
        }
    }
    UnhookWinEvent(hook);
    return g_failed ? 1 : 0;
}

// Needs the program started with its fault at the clicked point. Unlike the main mode it reads no
// table from standard input.
int run_box() {
    HWND main = find_window(L"Vesk V 1.0");
    check("the main window is there", main != nullptr);
    if (!main) return 1;
    HWINEVENTHOOK hook = hook_program(main);
    // The first request publishes the tree: events flow from then on.
    IAccessible* root = nullptr;
    AccessibleObjectFromWindow(main, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&root));
    check("the main window's client object is the program's", root != nullptr);
    // The click carries no position of its own and lands where the cursor is, so the cursor is set
    // first and the program gets 100 ms to take in the move.
    SetCursorPos(105, 395);
    pump(100);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    pump(5000, [] { return heard(EVENT_SYSTEM_DIALOGSTART, ""); });
    check("the error box is heard as a dialog start", heard(EVENT_SYSTEM_DIALOGSTART, ""), heard_list());
    // Has no wait of its own: the show must have come by the time the dialog start was heard or
    // its wait ran out.
    check("and as its client object shown", heard(EVENT_OBJECT_SHOW, ""), heard_list());
    std::string role_name;
    for (const Heard& h : g_heard)
        if (h.event == EVENT_SYSTEM_DIALOGSTART) role_name = h.name;
    // The box is found as the foreground window, not by a title. Should it still be the main
    // window, acc stays null and the next check fails, instead of the main window's object passing
    // for the box's.
    HWND box = GetForegroundWindow();
    IAccessible* acc = nullptr;
    if (box && box != main)
        AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&acc));
    check("the box's client object is the program's", acc != nullptr);
    if (acc) {
        const Node n{acc};
        check("it is a dialog", n.role() == ROLE_SYSTEM_DIALOG, std::to_string(n.role()));
        check("its description is its message", !n.description().empty(), n.description());
        std::printf("     the box: \"%s\", \"%s\"\n", n.name().c_str(), n.description().c_str());
    }
    key(VK_RETURN);
    // The main window in front again is the sign that the box has gone.
    pump(5000, [&] { return GetForegroundWindow() == main; });
    check("Return closes it", GetForegroundWindow() == main);
    pump(3000, [] { return heard(EVENT_SYSTEM_DIALOGEND, ""); });
    check("its client object hides and the dialog ends",
          heard(EVENT_OBJECT_HIDE, "") && heard(EVENT_SYSTEM_DIALOGEND, ""), heard_list());
    UnhookWinEvent(hook);
    return g_failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Done before either mode runs, because the accessible objects are COM objects; the
    // single-threaded apartment goes with a thread that handles its messages in pump().
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string mode = argc > 1 ? argv[1] : "";
    // Stays 2 for a missing or unknown mode, apart from 1 for a failed check and 0 for a full
    // pass.
    int code = 2;
    if (mode == "main") code = run_main();
    else if (mode == "box") code = run_box();
    else std::fprintf(stderr, "usage: vesk-msaa-client main|box\n");
    // The objects' references go with the process: the program holds no client's.
    std::fflush(stdout);
    // Ends the process here without returning from main, so stdout is flushed beforehand.
    ExitProcess(static_cast<UINT>(code));
}
