// Start and shutdown, the loop and the window procedure of the Win32 backend.
// The loop sleeps in MsgWaitForMultipleObjectsEx until a message arrives; the
// program sets no timer, so it never wakes while idle. wake() posts a thread
// message that ends the wait.
#include "platform/win32/win32_backend.h"

#include <cstdio>

#include "platform/locale.h"
#include "platform/native_backend.h"
#include "platform/win32/msaa_object.h"
#include "platform/win32/startup_show.h"
#include "platform/win32/win32_backend_impl.h"

namespace vesk {

std::unique_ptr<Backend> open_native_backend(std::string& error) { return open_win32_backend(error); }

std::unique_ptr<Backend> open_win32_backend(std::string& error) {
    auto backend = std::make_unique<win32::Win32Backend>();
    if (!backend->start(error)) return nullptr;
    return backend;
}

}  // namespace vesk

namespace vesk::win32 {

namespace {

constexpr wchar_t kApplicationClass[] = L"VeskApplication";
constexpr wchar_t kWindowClass[] = L"VeskWindow";
constexpr wchar_t kPopupClass[] = L"VeskPopup";
constexpr wchar_t kDialogClass[] = L"VeskDialog";
constexpr UINT kWakeMessage = WM_APP + 1;
// Posted to the application window: give the activation to our window that had it.
constexpr UINT kHandBackMessage = WM_APP + 2;

Win32Backend* g_backend = nullptr;  // the one backend of the process, for the window procedure

LRESULT CALLBACK window_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (g_backend) return g_backend->on_message(hwnd, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int read_logical_dpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

Win32Backend::Win32Backend() = default;

Win32Backend::~Win32Backend() {
    m_access.reset();  // its objects disconnected, COM ended, before the windows go
    for (auto& w : m_windows) {
        if (w->hwnd) DestroyWindow(w->hwnd);
        if (w->big_icon) DestroyIcon(w->big_icon);
        if (w->small_icon) DestroyIcon(w->small_icon);
    }
    m_windows.clear();
    if (m_app) DestroyWindow(m_app);
    if (m_app_big_icon) DestroyIcon(m_app_big_icon);
    if (m_app_small_icon) DestroyIcon(m_app_small_icon);
    // The classes go with the backend, so that another one can start in this process.
    for (const wchar_t* name : {kApplicationClass, kWindowClass, kPopupClass, kDialogClass}) UnregisterClassW(name, m_instance);
    if (g_backend == this) g_backend = nullptr;
}

bool Win32Backend::start(std::string& error) {
    if (g_backend) {
        error = "a second Win32 backend in one process";
        return false;
    }
    g_backend = this;
    m_instance = GetModuleHandleW(nullptr);
    m_thread = GetCurrentThreadId();
    m_startup_show = read_startup_show();
    m_dpi = read_logical_dpi();
    // The desktop's language: the user's UI language, as the X11 build takes the locale.
    m_messages_locale = locale_of_ui_language(GetUserDefaultUILanguage());

    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = window_procedure;
    cls.hInstance = m_instance;
    cls.hCursor = nullptr;  // set on WM_SETCURSOR
    cls.hIcon = LoadIconW(m_instance, MAKEINTRESOURCEW(1));
    cls.lpszClassName = kApplicationClass;
    if (!RegisterClassExW(&cls)) {
        error = "cannot register the application window's class";
        return false;
    }
    cls.style = CS_DBLCLKS;
    cls.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&cls)) {
        error = "cannot register the window class";
        return false;
    }
    // Menus and lists: the system keeps what they cover and puts it back when they close.
    cls.style = CS_DBLCLKS | CS_SAVEBITS;
    cls.lpszClassName = kPopupClass;
    if (!RegisterClassExW(&cls)) {
        error = "cannot register the popup class";
        return false;
    }
    // Message boxes: no class icon, which the caption would show.
    cls.style = CS_DBLCLKS;
    cls.hIcon = nullptr;
    cls.lpszClassName = kDialogClass;
    if (!RegisterClassExW(&cls)) {
        error = "cannot register the dialog class";
        return false;
    }

    // The application window: zero-size, centred, never drawn, visible once shown
    // so that it owns the task-bar button; every other window is owned by it.
    const int cx = GetSystemMetrics(SM_CXSCREEN) / 2, cy = GetSystemMetrics(SM_CYSCREEN) / 2;
    m_app = CreateWindowExW(0, kApplicationClass, L"",
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, cx, cy, 0, 0,
                            nullptr, nullptr, m_instance, nullptr);
    if (!m_app) {
        error = "cannot create the application window";
        return false;
    }
    // The first ShowWindow of a process takes the launcher's show state instead
    // of its own argument: spent here, on the hidden window, so that the program
    // applies the state it read itself.
    ShowWindow(m_app, SW_HIDE);
    // The task-bar button's window menu: Restore, Minimise and Close only.
    if (HMENU menu = GetSystemMenu(m_app, FALSE)) {
        DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
    }
    return true;
}

const wchar_t* window_class_for(WindowKind kind) {
    if (kind == WindowKind::Popup) return kPopupClass;
    return kind == WindowKind::Dialog ? kDialogClass : kWindowClass;
}

Event Win32Backend::make(EventType type, WindowId window) const {
    Event e;
    e.type = type;
    e.window = window;
    e.time = static_cast<std::uint32_t>(GetMessageTime());
    return e;
}

bool Win32Backend::poll_event(Event& out) {
    MSG msg;
    while (!m_core.has_events() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            push(make(EventType::Terminate, main_window()));
            break;
        }
        if (msg.hwnd == nullptr) continue;  // our wake message, or another thread message
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return m_core.pop(out);
}

void Win32Backend::wait_for_event() {
    if (m_core.has_events()) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Backend::wake() { PostThreadMessageW(m_thread, kWakeMessage, 0, 0); }

// The session ends once every program has answered WM_ENDSESSION, and the
// process with it: the program's shutdown runs here, before the answer, and
// the process ends with 0 rather than at the window system's hand. With no
// handler the loop hears a Terminate instead.
void Win32Backend::on_end_session(bool ending) {
    if (!ending) return;  // the log-off was cancelled
    if (!m_session_end) {
        push(make(EventType::Terminate, main_window()));
        return;
    }
    std::function<void()> shutdown = std::move(m_session_end);
    m_session_end = nullptr;  // a second WM_ENDSESSION, sent while it runs, finds none
    try {
        shutdown();
    } catch (...) {
        // Nothing may leave a window procedure; the session ends all the same.
    }
    std::fflush(nullptr);
    ExitProcess(0);
}

LRESULT Win32Backend::on_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (hwnd == m_app) return on_application_message(hwnd, msg, wp, lp);
    if (NativeWindow* w = find_hwnd(hwnd)) return on_window_message(*w, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Win32Backend::on_application_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:  // Close in the task-bar button's menu: the main window's close request
        push(make(EventType::CloseRequest, main_window()));
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        on_end_session(wp != 0);
        return 0;
    case WM_SIZE:
        if (wp == SIZE_MINIMIZED || wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED) {
            const bool minimized = wp == SIZE_MINIMIZED;
            m_core.app_state(minimized, main_window(), static_cast<std::uint32_t>(GetMessageTime()), [&] {
                if (!minimized) return show_all_after_restore();
                lose_grab();
                hide_all_for_minimize();
            });
        }
        return 0;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
        // The application window never keeps the activation or the focus: the
        // task bar activates it when its button restores or raises the program.
        // Our window that had them gets them back once the task bar's own steps
        // (activation, restore, foreground) are done, hence the posted message.
        if (msg == WM_SETFOCUS || LOWORD(wp) != WA_INACTIVE) PostMessageW(m_app, kHandBackMessage, 0, 0);
        return 0;
    case kHandBackMessage:
        hand_back_activation();
        return 0;
    // Sent to every top-level window: the application window hears it for all of ours.
    case WM_SYSCOLORCHANGE:
        on_colors_changed();
        return 0;
    case WM_SETTINGCHANGE:
        if (wp == SPI_SETHIGHCONTRAST) on_colors_changed();
        break;
    case AccessAdapter::kAccessActionMessage:
        run_access_actions();
        return 0;
    case AccessAdapter::kAccessCallMessage:  // sent by a screen-reader adapter's thread
        return AccessAdapter::run_call(lp);
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_MAXIMIZE) return 0;  // the button has no window to maximise
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Win32Backend::on_window_message(NativeWindow& w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:  // Alt+F4, the close button, Close in the window menu
        push(make(EventType::CloseRequest, w.id));
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        on_end_session(wp != 0);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // every pixel comes from the back buffer
    case WM_PAINT:
        on_paint(w);
        return 0;
    case WM_WINDOWPOSCHANGED:
        on_window_pos_changed(w);
        return 0;
    case WM_GETMINMAXINFO:
        on_min_max_info(w, *reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
    case WM_MOUSEACTIVATE:
        if (w.kind == WindowKind::Popup) return MA_NOACTIVATE;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            push(make(EventType::FocusOut, w.id));
        } else {
            m_active = w.id;
            Event e = make(EventType::FocusIn, w.id);
            e.focus_reason = FocusReason::Activation;
            push(std::move(e));
        }
        break;  // DefWindowProc gives the window the keyboard focus
    case WM_ACTIVATEAPP:
        if (!wp) lose_grab();
        break;
    case WM_SYSCOMMAND:
        switch (wp & 0xFFF0) {
        case SC_KEYMENU:
            // Alt and F10 belong to the program's own menu bar: no system menu loop.
            // Alt+Space (lp ' ') still opens a framed window's window menu.
            if (lp != ' ' || !has_frame(w.kind)) return 0;
            break;
        case SC_MAXIMIZE:
        case SC_SIZE:
            if (w.kind == WindowKind::Dialog) return 0;  // a message box keeps its size
            break;
        case SC_MINIMIZE:
            // Minimising any window minimises the program to its task-bar button;
            // a message box cannot be minimised.
            if (w.kind != WindowKind::Dialog) minimize_application();
            return 0;
        default:
            break;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        on_key(w, msg, wp, lp);
        // Alt+F4 goes on to the window system, which turns it into WM_CLOSE;
        // no other key reaches the system's menu handling.
        if (msg == WM_SYSKEYDOWN && wp == VK_F4) break;
        return 0;
    case WM_CHAR:
        on_char(w, wp);
        return 0;
    case WM_SYSCHAR:
        // Alt+Space opens a framed window's window menu; any other Alt+letter is a
        // key for the program, not a menu access for the system.
        if (wp == ' ' && has_frame(w.kind)) break;
        return 0;
    case WM_SYSDEADCHAR:
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        on_mouse(w, msg, wp, lp);
        return 0;
    case WM_MOUSEWHEEL:
        on_wheel(w, wp, lp);
        return 0;
    case WM_MOUSELEAVE:
        w.tracking_leave = false;
        push(make(EventType::MouseLeave, w.id));
        return 0;
    case WM_CAPTURECHANGED:
        on_capture_changed(reinterpret_cast<HWND>(lp));
        return 0;
    case WM_SETCURSOR:
        if (on_set_cursor(w, lp)) return TRUE;
        break;
    case WM_GETOBJECT:
        if (LRESULT r = 0; on_get_object(w, wp, lp, r)) return r;
        break;
    case WM_SHOWWINDOW:
    case WM_DESTROY:
        if (m_access && (msg == WM_DESTROY || !wp)) m_access->window_hidden(w.hwnd);
        break;
    default:
        break;
    }
    return DefWindowProcW(w.hwnd, msg, wp, lp);
}

}  // namespace vesk::win32
