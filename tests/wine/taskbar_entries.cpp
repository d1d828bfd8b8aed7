// Prints, one a line in UTF-8, the titles of the windows a task bar gives a
// button: visible top-level windows that have no owner and are not tool windows
// (or that ask for a button with WS_EX_APPWINDOW). The task bar's own windows
// (its process's) are left out. Exit code 0.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK list_window(HWND hwnd, LPARAM skip_process) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    const bool owned = GetWindow(hwnd, GW_OWNER) != nullptr;
    if (!(ex & WS_EX_APPWINDOW) && (owned || (ex & WS_EX_TOOLWINDOW))) return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == static_cast<DWORD>(skip_process)) return TRUE;
    wchar_t title[512];
    const int n = GetWindowTextW(hwnd, title, 512);
    char utf8[2048];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, title, n, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%.*s\n", bytes > 0 ? bytes : 0, utf8);
    return TRUE;
}

}  // namespace

int main() {
    DWORD shell = 0;
    if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) GetWindowThreadProcessId(tray, &shell);
    if (HWND desktop = GetDesktopWindow(); shell == 0 && desktop) GetWindowThreadProcessId(desktop, &shell);
    EnumWindows(list_window, static_cast<LPARAM>(shell));
    std::fflush(stdout);
    return 0;
}
