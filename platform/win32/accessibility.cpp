// WM_GETOBJECT: a screen reader asks a window for its accessible object. The first
// such message runs the program's request (which opens the accessible tree and
// calls open_access); until then nothing of COM or of the adapters exists.
// And the system caret, which screen readers and magnifiers follow: created for the
// window whose text box draws a caret and moved with it, but never shown (the box
// draws its own, which does not blink).
#include "platform/win32/msaa_object.h"
#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

constexpr LONG kUiaRootObjectId = -25;  // UI Automation's request (UiaRootObjectId)

AccessListener* Win32Backend::open_access(AccessTree& tree) {
    if (!m_access) m_access = std::make_unique<AccessAdapter>([this](WindowId id) { return hwnd_of(id); }, m_app);
    if (!m_access->open(tree)) {
        m_access.reset();
        return nullptr;
    }
    return m_access.get();
}

HWND Win32Backend::hwnd_of(WindowId id) const {
    const NativeWindow* w = find(id);
    return w ? w->hwnd : nullptr;
}

bool Win32Backend::on_get_object(NativeWindow& w, WPARAM wp, LPARAM lp, LRESULT& out) {
    const LONG object_id = static_cast<LONG>(static_cast<DWORD>(lp));
    if (object_id != OBJID_CLIENT && object_id != kUiaRootObjectId) return false;
    if (!m_access && m_access_request) {
        std::function<void()> request = std::move(m_access_request);
        m_access_request = nullptr;
        request();
    }
    return m_access && m_access->answer_get_object(w.hwnd, w.id, wp, lp, out);
}

void Win32Backend::set_text_caret(WindowId id, Rect caret) {
    NativeWindow* w = caret.is_empty() ? nullptr : find(id);
    if (!w || !w->hwnd) {
        if (m_caret_window != 0 && id == m_caret_window) {
            DestroyCaret();
            m_caret_window = 0;
        }
        return;
    }
    const Size size{caret.width, caret.height};
    if (m_caret_window != id || m_caret_size != size) {
        if (m_caret_window != 0) DestroyCaret();
        if (!CreateCaret(w->hwnd, nullptr, size.width, size.height)) return;
        m_caret_window = id;
        m_caret_size = size;
    }
    SetCaretPos(caret.x, caret.y);
}

void Win32Backend::run_access_actions() {
    if (m_access) m_access->run_actions();
}

}  // namespace vesk::win32
