// The clipboard as CF_UNICODETEXT. Reading takes at most kMaxClipboardUnits
// UTF-16 units and stops at the data's end even when its terminating zero is
// missing; the text's first line is chosen by the edit box that pastes it.
#include <cstring>

#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

namespace {

constexpr std::size_t kMaxClipboardUnits = 1u << 20;  // 2 MB of text
constexpr int kOpenAttempts = 10;                     // another program may hold it for a moment

bool open_clipboard(HWND owner) {
    for (int i = 0; i < kOpenAttempts; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

void Win32Backend::set_clipboard_text(std::string utf8) {
    std::wstring text = to_wide(utf8);
    if (text.size() > kMaxClipboardUnits) text.resize(kMaxClipboardUnits);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory) return;
    if (void* p = GlobalLock(memory)) {
        std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
    }
    if (!open_clipboard(m_app)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);  // owned by the system once set
    CloseClipboard();
}

std::optional<std::string> Win32Backend::clipboard_text() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !open_clipboard(m_app)) return std::nullopt;
    std::optional<std::string> out;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const std::size_t size = GlobalSize(data) / sizeof(wchar_t);
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            std::size_t n = 0;
            const std::size_t limit = size < kMaxClipboardUnits ? size : kMaxClipboardUnits;
            while (n < limit && p[n] != 0) ++n;
            out = to_utf8({p, n});
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return out;
}

}  // namespace vesk::win32
