/* The floor for the Windows start-up: the least a Win32 program does to put up a
 * frameless window of the main window's size (289 x 421 at the top-left corner)
 * painted from a pixel buffer on WM_PAINT, then sleep in GetMessageW until it is
 * closed. Built with the Windows build; run by scripts/windows-startup.sh. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

enum { kWidth = 289, kHeight = 421 };
static unsigned int g_pixels[kWidth * kHeight];

static LRESULT CALLBACK procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        BITMAPINFO info = {0};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, g_pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    (void)previous;
    (void)command_line;
    (void)show;
    for (int i = 0; i < kWidth * kHeight; ++i) g_pixels[i] = 0x00D4D0C8;
    WNDCLASSW cls = {0};
    cls.lpfnWndProc = procedure;
    cls.hInstance = instance;
    cls.lpszClassName = L"Floor";
    RegisterClassW(&cls);
    HWND hwnd = CreateWindowExW(0, L"Floor", L"floor", WS_POPUP | WS_SYSMENU, 0, 0, kWidth, kHeight, NULL, NULL,
                                instance, NULL);
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
