#include "toolkit/popup_window.h"

namespace vesk {

PopupWindow::~PopupWindow() { destroy(); }

void PopupWindow::destroy() {
    if (!m_surface.exists()) return;
    m_ui.unregister_target(m_surface.id());
    m_surface.destroy();
}

void PopupWindow::place(WindowId owner, Rect rect, Rgb background) {
    if (m_surface.exists() && m_owner != owner) destroy();
    if (m_surface.exists()) {
        m_ui.backend.set_window_rect(m_surface.id(), rect, true);
    } else {
        WindowSpec request;
        request.kind = WindowKind::Popup;
        request.rect = rect;
        request.fixed_size = true;
        request.owner = owner;
        m_ui.register_target(m_surface.create(request), &m_target);
        m_owner = owner;
    }
    m_surface.resize(rect.size(), background);
}

}  // namespace vesk
