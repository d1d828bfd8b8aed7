/*
 * Keeps one native pop-up window created on demand, with its event target registered for as long
 * as the window exists.
 */
#include "toolkit/popup_window.h"

namespace vesk {

PopupWindow::~PopupWindow() { destroy(); }

void PopupWindow::destroy() {
    if (!m_id) return;
    m_ui.unregister_target(m_id);
    m_ui.backend.destroy_window(m_id);
    m_id = 0;
}

void PopupWindow::place(WindowId owner, Rect rect) {
    // Another owner zeroes m_id here, so the code falls through to creation.
    if (m_id && m_owner != owner) destroy();
    if (m_id) {
        m_ui.backend.set_window_rect(m_id, rect, true);
        return;
    }
    WindowSpec request;
    request.kind = WindowKind::Popup;
    request.rect = rect;
    request.fixed_size = true;
    request.owner = owner;
    m_id = m_ui.backend.create_window(request);
    m_owner = owner;
    m_ui.register_target(m_id, &m_target);
}

}  // namespace vesk
