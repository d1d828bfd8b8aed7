// A window's size against its controls: auto-size, which fits the client area to
// the visible controls and holds it there whatever the window system asks, and the
// automatic scroll bars, which show when the controls reach beyond the client area.
#include <algorithm>

#include "toolkit/form.h"

namespace vesk {

// The bounding box of the visible direct controls moves to the client area's
// top-left corner (every one of them by the same offset), and the client area
// takes the box's size; with no visible control it shrinks to nothing.
void TForm::fit_to_controls() {
    if (m_fitting) return;
    m_fitting = true;
    Rect box;
    for (const auto& c : children())
        if (c->is_visible()) box = box.united(c->bounds());
    if (!box.is_empty() && box.top_left() != Point{0, 0})
        for (const auto& c : children())
            if (c->is_visible()) c->set_bounds(c->bounds().translated(-box.x, -box.y));
    const Size client = box.is_empty() ? Size{} : box.size();
    const FrameExtents f = frame();
    // The width first: the menu bar's height may depend on it.
    set_width(client.width + f.left + f.right);
    set_height(client.height + f.top + f.bottom + menu_bar_height());
    m_fitting = false;
    update_scroll_bars();
}

void TForm::children_arranged() {
    if (m_fitting) return;
    if (m_auto_size && has_native())
        fit_to_controls();
    else
        update_scroll_bars();
}

// A size change that does not come from fitting is replaced by the fitted size while
// auto-size is on; the window system hears of every change it did not report itself.
void TForm::bounds_changed(Rect old_bounds) {
    if (!has_native()) return;
    if (m_auto_size && !m_fitting) {
        const Rect asked = bounds();
        fit_to_controls();
        if (bounds() != asked) return;  // the fitted bounds were applied in the nested call
    }
    if (old_bounds.size() != bounds().size()) {
        apply_surface_size();
        update_scroll_bars();
    }
    if (!m_in_configure) m_ui->backend.set_window_rect(m_surface.id(), surface_screen_rect(), fixed_size());
}

// The window system moved or resized the window: record it, and with auto-size put
// the fitted size back.
void TForm::on_configure(Rect surface) {
    if (!has_native()) return;
    const FrameExtents f = frame();
    m_in_configure = true;
    set_bounds({surface.x - f.left, surface.y - f.top, surface.width + f.left + f.right,
                surface.height + f.top + f.bottom});
    m_in_configure = false;
    const Rect now = surface_screen_rect();
    if (now != surface) m_ui->backend.set_window_rect(m_surface.id(), now, fixed_size());
}

void TForm::update_scroll_bars() {
    const Rect before_view = client_rect();
    const bool had_h = m_scroll_bars.horizontal(), had_v = m_scroll_bars.vertical();
    const Point before_pos = m_scroll_bars.position();
    if (!m_auto_scroll || m_auto_size) {
        m_scroll_bars.clear();
    } else {
        Size extent;
        for (const auto& c : children()) {
            if (!c->is_visible()) continue;
            extent.width = std::max(extent.width, c->bounds().right());
            extent.height = std::max(extent.height, c->bounds().bottom());
        }
        const Size cs = client_size();
        m_scroll_bars.layout({0, menu_bar_height(), cs.width, cs.height}, extent);
    }
    if (m_scroll_bars.position() != before_pos || had_h != m_scroll_bars.horizontal() || had_v != m_scroll_bars.vertical() ||
        client_rect() != before_view)
        m_surface.invalidate_all();
}

}  // namespace vesk
