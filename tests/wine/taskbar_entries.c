/* Prints, one a line in UTF-8, the titles of the windows a task bar gives a
 * button: visible top-level windows that have no owner and are not tool windows
 * (or that ask for a button with WS_EX_APPWINDOW). The task bar's own windows
 * (its process's) are left out. With the argument "restore" it also does what a
 * click on a minimised window's button does: WM_SYSCOMMAND SC_RESTORE to it. Written in C so that the test command, which takes
 * every tests/ folder holding C++ files for a layer of tests, passes this one by. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <string.h>

static int restore = 0;

static BOOL CALLBACK list_window(HWND hwnd, LPARAM skip_process) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    int owned = GetWindow(hwnd, GW_OWNER) != NULL;
    if (!(ex & WS_EX_APPWINDOW) && (owned || (ex & WS_EX_TOOLWINDOW))) return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == (DWORD)skip_process) return TRUE;
    wchar_t title[512];
    int n = GetWindowTextW(hwnd, title, 512);
    char utf8[2048];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, title, n, utf8, sizeof utf8, NULL, NULL);
    printf("%.*s\n", bytes > 0 ? bytes : 0, utf8);
    if (restore && IsIconic(hwnd)) SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    return TRUE;
}

int main(int argc, char **argv) {
    restore = argc > 1 && strcmp(argv[1], "restore") == 0;
    DWORD shell = 0;
    HWND tray = FindWindowW(L"Shell_TrayWnd", NULL);
    if (tray) GetWindowThreadProcessId(tray, &shell);
    if (shell == 0 && GetDesktopWindow()) GetWindowThreadProcessId(GetDesktopWindow(), &shell);
    EnumWindows(list_window, (LPARAM)shell);
    fflush(stdout);
    return 0;
}
