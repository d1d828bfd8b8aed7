// The Windows backend against the window system (built and run with the Windows
// build only, under Wine on the test command's X server): the windows' kinds and
// owner, keys, characters, close and the session's end to events, presenting, the
// clipboard, and wake.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/win32.h"
#include "platform/win32/win32_backend.h"
#include "tests/platform/backend_contract.h"

namespace vesk {
namespace {

// Runs the Windows backend against real windows and compares what the system reports with what was
// asked for. SetUp opens a fresh backend per test, native() finds the window behind a title, and
// drain() polls until the queue is empty and returns the events in order. Posted messages turn
// into events while the backend polls, so checks on events follow a drain, while sent messages
// reach the window procedure at once. The final test hands the same backend to a driver that runs
// the table shared between backends.
class Win32BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_backend = open_win32_backend(error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use m_backend
        // without checking it again.
        ASSERT_TRUE(m_backend) << error;
        // The tests find the application window by this title through native(L"Probe"); change
        // both together, or the lookups give null.
        m_backend->set_application_title("Probe");
        m_backend->show_application(false);
    }
    // This thread's native window with a title (tests run in parallel on one desktop).
    static HWND native(const wchar_t* title) {
        // A Win32 callback has to be a lambda without captures, so the wanted title goes in and
        // the handle comes out through this struct, passed as the LPARAM.
        struct Search {
            const wchar_t* title;
            HWND found;
        } search{title, nullptr};
        // Lists the top-level windows of the calling thread, owned ones included, so native() has
        // to run on the thread that created the windows.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                // The copy is cut to 63 characters and a terminator, so a longer title would never
                // compare equal.
                wchar_t text[64];
                GetWindowTextW(hwnd, text, 64);
                // TRUE goes on to the next window and FALSE stops the search: the first match
                // wins, and with no match found stays null.
                if (std::wstring(text) != s.title) return TRUE;
                s.found = hwnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // Also called for its side effect alone: a bare drain() runs the pending messages, paints
    // among them, and throws the events away.
    std::vector<Event> drain() {
        std::vector<Event> out;
        Event e;
        while (m_backend->poll_event(e)) out.push_back(e);
        return out;
    }
    std::unique_ptr<Backend> m_backend;
};

TEST_F(Win32BackendTest, EveryWindowIsOwnedByTheApplicationWindowWithItsKindsStyle) {
    const WindowId main = m_backend->create_window({WindowKind::Frameless, "Main", {0, 0, 120, 80}, true, 0});
    const WindowId framed = m_backend->create_window({WindowKind::Sizeable, "Framed", {200, 200, 300, 160}, false, 0});
    // The last field is the owner's id. Main is given here, while the 0 of the two windows above
    // leaves them to the application window.
    const WindowId popup = m_backend->create_window({WindowKind::Popup, "Popup", {10, 30, 50, 40}, false, main});
    ASSERT_NE(main, 0u);
    ASSERT_NE(framed, 0u);
    ASSERT_NE(popup, 0u);
    HWND app = native(L"Probe");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr) << "the application window holds the task-bar button";
    // All bits of style_set and ex_set must be present and all bits of style_clear absent; bits
    // named in neither are not checked.
    struct Case {
        const wchar_t* title;
        HWND owner;
        LONG_PTR style_set, style_clear, ex_set;
    } cases[] = {
        {L"Main", app, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0},
        {L"Framed", app, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, WS_POPUP, 0},
        {L"Popup", native(L"Main"), WS_POPUP, WS_CAPTION, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.title)));
        HWND hwnd = native(c.title);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER), c.owner);
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE), ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        // Compared with the whole mask, because WS_CAPTION is two bits (WS_BORDER and WS_DLGFRAME)
        // and a test for nonzero would pass with one of them.
        EXPECT_EQ(style & c.style_set, c.style_set);
        EXPECT_EQ(style & c.style_clear, 0);
        EXPECT_EQ(ex & c.ex_set, c.ex_set);
    }
    // The surface is the client area, placed where asked; the frame lies outside it.
    RECT client;
    // A client rectangle starts at 0,0, so right and bottom are its width and height; the place on
    // the screen has to come from ClientToScreen.
    GetClientRect(native(L"Framed"), &client);
    POINT origin{0, 0};
    ClientToScreen(native(L"Framed"), &origin);
    EXPECT_EQ(Rect(origin.x, origin.y, client.right, client.bottom), (Rect{200, 200, 300, 160}));
    const FrameExtents frame = m_backend->frame_extents(WindowKind::Sizeable);
    // The caption is part of the top extent, so a framed kind has more above than below; a
    // frameless kind has zero on all sides.
    EXPECT_GT(frame.top, frame.bottom);
    EXPECT_EQ(m_backend->frame_extents(WindowKind::Frameless), FrameExtents{});
}

// A message box: a fixed dialog frame whose caption has Close only and no icon;
// the window system's maximise, minimise and size requests change nothing.
TEST_F(Win32BackendTest, TheDialogKindIsAFixedFrameWithCloseOnlyThatNoMaximiseChanges) {
    const WindowId box = m_backend->create_window({WindowKind::Dialog, "Box", {300, 200, 180, 90}, true, 0});
    ASSERT_NE(box, 0u);
    // 16 x 16 = 256 pixels. A real icon is set first, since the checks for no icon below would
    // prove little if none had been offered.
    const std::vector<IconImage> icon{{16, 16, std::vector<std::uint32_t>(256, 0xFF0000FFu)}};
    m_backend->set_window_icon(box, icon);
    m_backend->show_window(box, true);
    drain();
    HWND hwnd = native(L"Box");
    ASSERT_NE(hwnd, nullptr);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE), ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    // Tested against zero for the three bits together, so a single one of them present is enough
    // to fail.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(ex & WS_EX_DLGMODALFRAME, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0) << "no icon in the caption";
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    // The class is asked as well, because Windows falls back to the class icon when the window has
    // none of its own.
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCLP_HICON), 0);
    // FALSE returns the window's own copy of the menu; TRUE would reset it to the default and lose
    // the state to be checked.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(menu, nullptr);
    // GetMenuState gives -1 for an item that does not exist, so these commands must be removed
    // from the menu and not just greyed.
    for (UINT cmd : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE})
        EXPECT_EQ(GetMenuState(menu, cmd, MF_BYCOMMAND), static_cast<UINT>(-1)) << cmd;
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    const FrameExtents frame = m_backend->frame_extents(WindowKind::Dialog);
    EXPECT_GT(frame.top, frame.bottom);
    EXPECT_GT(frame.left, 0);

    RECT before;
    // The outer rectangle in screen coordinates, so a move shows up as well as a change of size.
    GetWindowRect(hwnd, &before);
    // Sent straight to the window procedure, past the menu: taking the items out of the menu does
    // not by itself stop the commands, so the window has to refuse them too.
    for (WPARAM cmd : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE}) {
        SendMessageW(hwnd, WM_SYSCOMMAND, cmd, 0);
        drain();
        RECT now;
        GetWindowRect(hwnd, &now);
        EXPECT_TRUE(EqualRect(&before, &now)) << cmd << ": (" << now.left << "," << now.top << ") " << now.right;
        EXPECT_FALSE(IsZoomed(hwnd));
        EXPECT_FALSE(IsIconic(hwnd));
        EXPECT_TRUE(IsWindowVisible(hwnd));
    }
    // Minimising an owned window could also be passed on to its owner, so the application window
    // is checked after the loop.
    EXPECT_FALSE(IsIconic(native(L"Probe"))) << "the program is not minimised";
}

TEST_F(Win32BackendTest, KeysCharactersCloseAndTheSessionsEndBecomeEvents) {
    // The window is never shown: the messages are posted to its handle, so neither visibility nor
    // the focus matters here.
    const WindowId main = m_backend->create_window({WindowKind::Frameless, "Keys", {0, 0, 120, 80}, true, 0});
    HWND hwnd = native(L"Keys");
    ASSERT_NE(hwnd, nullptr);
    // The lParam of 1 is the repeat count of a single press.
    PostMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 1);  // no character: TranslateMessage adds none
    PostMessageW(hwnd, WM_CHAR, 0x0416, 1);            // Ж
    PostMessageW(hwnd, WM_CHAR, 0xD83D, 1);            // a surrogate pair: one character
    PostMessageW(hwnd, WM_CHAR, 0xDE00, 1);
    PostMessageW(hwnd, WM_CHAR, VK_BACK, 1);           // a control: a key, not text
    // Bit 30 says that the key was already down before this message, which is how Windows marks
    // auto-repeat.
    PostMessageW(hwnd, WM_KEYDOWN, VK_F10, 1 | (1L << 30));  // a repeat
    // Windows treats F10 as a system key, so its release comes as WM_SYSKEYUP and must still end
    // as a plain KeyUp.
    PostMessageW(hwnd, WM_SYSKEYUP, VK_F10, 1);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    PostMessageW(hwnd, WM_ENDSESSION, FALSE, 0);  // the log-off was cancelled: nothing
    PostMessageW(hwnd, WM_ENDSESSION, TRUE, 0);   // the session ends
    // Close in the task-bar button's window menu: the main window's close request.
    PostMessageW(native(L"Probe"), WM_SYSCOMMAND, SC_CLOSE, 0);
    std::vector<Event> events = drain();
    // Eleven messages make eight events: the surrogate pair joins into one, and the Backspace
    // character and the cancelled log-off give none. Posted messages keep their order, so the
    // checks below go by index.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_EQ(events[0].key, Key::Left);
    EXPECT_EQ(events[1].type, EventType::TextInput);
    // U+0416 in UTF-8 is the two bytes D0 96.
    EXPECT_EQ(events[1].text, "\xD0\x96");
    // The pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, four bytes in UTF-8.
    // Converting each half by itself could not give this.
    EXPECT_EQ(events[2].text, "\xF0\x9F\x98\x80");
    EXPECT_EQ(events[3].type, EventType::KeyDown);
    EXPECT_EQ(events[3].key, Key::F10);
    EXPECT_TRUE(events[3].is_repeat);
    EXPECT_EQ(events[4].type, EventType::KeyUp);
    EXPECT_EQ(events[5].type, EventType::CloseRequest);
    EXPECT_EQ(events[6].type, EventType::Terminate);
    EXPECT_EQ(events[7].type, EventType::CloseRequest);
    // Holds for the last event too, although its message went to the application window: the id
    // reported is the main window's.
    for (const Event& e : events) EXPECT_EQ(e.window, main);
    EXPECT_NE(native(L"Keys"), nullptr) << "a close request only asks";
}

TEST_F(Win32BackendTest, PresentedPixelsReachTheScreenAndTheClipboardAndWakeWork) {
    const WindowId main = m_backend->create_window({WindowKind::Frameless, "Pixels", {0, 0, 40, 30}, true, 0});
    m_backend->show_window(main, true);
    std::vector<std::uint32_t> frame(40 * 30, 0x00D4D0C8);
    // Pixels lie row by row as 0x00RRGGBB, so index 5 * 40 + 7 is the pixel at x 7, y 5. Its three
    // channels differ, which would show red and blue swapped.
    frame[5 * 40 + 7] = 0x000A246A;
    m_backend->present(main, {frame.data(), 40, 30, 40}, {0, 0, 40, 30});
    drain();  // WM_PAINT
    HDC dc = GetDC(native(L"Pixels"));
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(0x0A, 0x24, 0x6A));
    EXPECT_EQ(GetPixel(dc, 8, 5), RGB(0xD4, 0xD0, 0xC8));
    // A damaged part lands on its own rows: a sub-rectangle away from the origin
    // (GDI would count a top-down DIB's source rows from the bottom there).
    for (int y = 20; y < 26; ++y)
        for (int x = 10; x < 30; ++x) frame[y * 40 + x] = 0x00FFFFFF;
    // The rectangle is x, y, width, height: columns 10 to 29 and rows 20 to 25, just the pixels
    // turned white above. The pointer still names the whole frame.
    m_backend->present(main, {frame.data(), 40, 30, 40}, {10, 20, 20, 6});
    drain();
    EXPECT_EQ(GetPixel(dc, 12, 22), RGB(0xFF, 0xFF, 0xFF));
    // Counted from the bottom of 30 rows, the same part would be rows 4 to 9, which is why row 5
    // is probed as well as row 22.
    EXPECT_EQ(GetPixel(dc, 12, 5), RGB(0xD4, 0xD0, 0xC8)) << "the rows counted from the bottom stay";
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(0x0A, 0x24, 0x6A));
    ReleaseDC(native(L"Pixels"), dc);

    m_backend->set_clipboard_text("Привет\r\nвторая");
    EXPECT_EQ(m_backend->clipboard_text(), std::optional<std::string>("Привет\r\nвторая"));

    // The wake may come before the wait starts or during it, and both must end the wait; a wake
    // lost in the first case would hang the test.
    std::thread waker([&] { m_backend->wake(); });
    m_backend->wait_for_event();  // returns: the wake message arrived
    // Destroying a thread that was not joined ends the program.
    waker.join();
    Event e;
    EXPECT_FALSE(m_backend->poll_event(e)) << "a wake is no event";
}

// The desktop's scheme is read with GetSysColor; a change of it (SetSysColors
// sends WM_SYSCOLORCHANGE; a high-contrast switch WM_SETTINGCHANGE) reaches every
// window as one ColorsChanged event each, and the scheme then has the new values.
TEST_F(Win32BackendTest, TheDesktopsColoursAndTheirChangesReachEveryWindow) {
    const WindowId main = m_backend->create_window({WindowKind::Frameless, "Colours", {0, 0, 40, 30}, true, 0});
    const WindowId popup = m_backend->create_window({WindowKind::Popup, "List", {0, 30, 40, 30}, false, main});
    drain();
    const int roles[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_HOTLIGHT};
    // Read before anything is changed: these values are both what the scheme must show first and
    // what is put back at the end.
    const COLORREF before[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HOTLIGHT)};
    std::optional<DesktopColors> scheme = m_backend->desktop_colors();
    ASSERT_TRUE(scheme);
    // A COLORREF keeps red in its low byte and the scheme keeps it in the high one: RGB(1, 2, 3)
    // is 0x030201 as a COLORREF and 0x010203 packed.
    auto packed = [](COLORREF c) { return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c); };
    EXPECT_EQ(scheme->rgb[std::size_t(SysColor::BtnFace)], packed(before[0]));
    EXPECT_EQ(scheme->rgb[std::size_t(SysColor::HotLight)], packed(before[2])) << "the system numbers it 26, not 25";

    const COLORREF changed[] = {RGB(1, 2, 3), RGB(250, 240, 200), RGB(9, 99, 199)};
    // Made before the change, so the destructor also runs when an ASSERT leaves the test early. It
    // keeps pointers only, so both arrays must be declared ahead of it.
    struct PutBack {  // the desktop's own colours again, for whatever runs next
        const int* roles;
        const COLORREF* values;
        ~PutBack() { SetSysColors(3, roles, values); }
    } put_back{roles, before};
    ASSERT_TRUE(SetSysColors(3, roles, changed));
    std::vector<Event> events = drain();
    scheme = m_backend->desktop_colors();
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->rgb[std::size_t(SysColor::BtnFace)], 0x010203u);
    EXPECT_EQ(scheme->rgb[std::size_t(SysColor::Window)], 0xFAF0C8u);
    EXPECT_EQ(scheme->rgb[std::size_t(SysColor::HotLight)], 0x0963C7u);
    std::vector<WindowId> told;
    for (const Event& e : events)
        if (e.type == EventType::ColorsChanged) told.push_back(e.window);
    // The exact list is compared, so a window told twice, a window left out or another order
    // fails.
    EXPECT_EQ(told, (std::vector<WindowId>{main, popup}));

    // Sent to the application window alone, yet both windows must be told, so the news has to be
    // spread from there.
    SendMessageW(native(L"Probe"), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    SendMessageW(native(L"Probe"), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);  // not the colours
    told.clear();
    for (const Event& e : drain())
        if (e.type == EventType::ColorsChanged) told.push_back(e.window);
    EXPECT_EQ(told, (std::vector<WindowId>{main, popup}));
}


// Minimising has to hide the window itself, not just report an event; restoring must bring back
// visibility, activation and the focus together.
TEST_F(Win32BackendTest, MinimisingHidesTheWindowsAndRestoringGivesThemBackWithTheFocus) {
    const WindowId main = m_backend->create_window({WindowKind::Frameless, "Restored", {0, 0, 60, 40}, true, 0});
    m_backend->show_window(main, true);
    drain();
    HWND hwnd = native(L"Restored");
    m_backend->minimize_application();
    std::vector<Event> events = drain();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    bool minimized = false;
    // Other events may come along with this one, so the loop only asks whether it is among them.
    for (const Event& e : events) minimized |= e.type == EventType::AppMinimized;
    EXPECT_TRUE(minimized);
    m_backend->restore_application();
    events = drain();
    bool restored = false;
    for (const Event& e : events) restored |= e.type == EventType::AppRestored;
    EXPECT_TRUE(restored);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    // The active window and the focus are kept per thread, so these checks look at this thread's
    // state and not at what other programs do.
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The backends' shared table: keys posted to the window with the focus, as the
// keyboard sends them.
class Win32Driver : public contract::Driver {
public:
    explicit Win32Driver(Backend& b) : m_backend(b) {}
    Backend& backend() override { return m_backend; }
    // The key's number is posted as the virtual-key code, so a Key typed through here must have
    // the same value as its VK_ constant.
    void type_key(Key k) override {
        HWND focus = GetFocus();
        // ASSERT returns from type_key only; the failure is recorded, but the calling case goes
        // on.
        ASSERT_NE(focus, nullptr) << "no window has the focus";
        // Posted and not sent, so the key waits in the queue and its event appears at the next
        // drain().
        PostMessageW(focus, WM_KEYDOWN, static_cast<WPARAM>(k), 1);
    }
    std::vector<Event> drain() override {
        std::vector<Event> out;
        Event e;
        while (m_backend.poll_event(e)) out.push_back(e);
        return out;
    }

private:
    // Borrowed from the fixture, which must outlive the driver.
    Backend& m_backend;
};

// The cases run one after another on one backend, so whatever a case leaves open is still there
// for the next.
TEST_F(Win32BackendTest, FollowsTheBackendsTable) {
    Win32Driver d(*m_backend);
    for (const contract::Case& c : contract::cases()) contract::run(d, c);
}

}  // namespace
}  // namespace vesk
#endif
