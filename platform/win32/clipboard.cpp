// The clipboard as CF_UNICODETEXT. A paste takes at most kPasteLimit bytes of text,
// as on every platform: a longer text is refused whole (nothing is pasted), and the
// reading stops at the data's end even when its terminating zero is missing; the
// text's first line is chosen by the edit box that pastes it.
#include <cstring>

#include "platform/clipboard_text.h"
#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

namespace {

constexpr int kOpenAttempts = 10;  // another program may hold it for a moment

bool open_clipboard(HWND owner) {
    for (int i = 0; i < kOpenAttempts; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

void Win32Backend::set_clipboard_text(std::string utf8) {
    const std::wstring text = to_wide(utf8);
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
            // Every unit is at least one byte of UTF-8: past the limit in units, the
            // text is too long before it is converted.
            std::size_t n = 0;
            while (n < size && n <= kPasteLimit && p[n] != 0) ++n;
            if (n <= kPasteLimit) {
                std::string text = to_utf8({p, n});
                if (text.size() <= kPasteLimit) out = std::move(text);
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return out;
}

}  // namespace vesk::win32
