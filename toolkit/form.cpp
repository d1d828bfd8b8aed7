// TForm: settings, sizes, building, the native window's life (show, hide, close),
// placement, painting and the registry of handlers and components. Activation lives
// in form_focus.cpp, event routing in form_input.cpp, auto-size and scroll bars in
// form_layout.cpp.
#include "toolkit/form.h"

#include <algorithm>
#include <utility>

#include "toolkit/menu/form_menu.h"

namespace vesk {

namespace {

constexpr int kCascade = 24;  // where a framed window placed by default goes, from the monitor's corner

bool is_sizeable(BorderStyle s) { return s == BorderStyle::bsSizeable || s == BorderStyle::bsSizeToolWin; }

WindowKind kind_of(BorderStyle s) {
    if (s == BorderStyle::bsNone) return WindowKind::Frameless;
    return s == BorderStyle::bsDialog ? WindowKind::Dialog : WindowKind::Sizeable;
}

Rect primary_monitor(const Backend& b) {
    std::vector<Rect> m = b.monitors();
    if (!m.empty()) return m.front();
    return {0, 0, b.screen_size().width, b.screen_size().height};
}

// The monitor holding the rectangle's centre, else the one it overlaps most, else the primary.
Rect monitor_of(const Backend& b, Rect r) {
    std::vector<Rect> ms = b.monitors();
    if (ms.empty()) return primary_monitor(b);
    const Point centre{r.x + r.width / 2, r.y + r.height / 2};
    for (const Rect& m : ms)
        if (m.contains(centre)) return m;
    const Rect* best = &ms.front();
    long long best_area = -1;
    for (const Rect& m : ms) {
        Rect i = m.intersected(r);
        long long area = static_cast<long long>(i.width) * i.height;
        if (area > best_area) {
            best_area = area;
            best = &m;
        }
    }
    return *best;
}

Rect centred_in(Rect area, Size s) {
    return {area.x + (area.width - s.width) / 2, area.y + (area.height - s.height) / 2, s.width, s.height};
}

std::vector<IconImage> icon_images(const std::vector<Image>& images) {
    std::vector<IconImage> out;
    for (const Image& i : images) {
        const std::span<const std::uint32_t> pixels = i.pixels();
        out.push_back({i.width, i.height, {pixels.begin(), pixels.end()}});
    }
    return out;
}

}  // namespace

TForm::TForm(UiContext& ui) : m_ui(&ui), m_surface(ui.backend), m_pointer(ui.backend) {
    become_window(*this);
    set_color(Color::system(SysColor::Window));
    set_parent_font(false);
    set_parent_show_hint(false);
    set_bounds({0, 0, 320, 240});
    TControl::set_visible(false);
}

// Controls and components go while the window is still whole, so that nothing they
// do on the way refers to a window that is half gone.
TForm::~TForm() {
    m_focus.forget_controls();
    m_pointer.forget_controls();
    if (m_ui->active_form == this) m_ui->active_form = nullptr;
    if (m_ui->main_form == this) m_ui->main_form = nullptr;
    destroy_native();
    destroy_children();
    m_menu = nullptr;
    m_bindings.destroy_components();
}

// Settings.

void TForm::set_border_style(BorderStyle s) {
    m_border_style = s;
    m_auto_scroll = is_sizeable(s);
    update_scroll_bars();
}

void TForm::set_window_state(WindowState s) {
    if (s == m_window_state) return;
    const WindowState old = m_window_state;
    m_window_state = s;
    if (!has_native() || !is_visible()) return;
    Backend& b = m_ui->backend;
    const WindowId id = m_surface.id();
    switch (s) {
    case WindowState::wsMinimized: b.minimize_window(id); break;
    case WindowState::wsMaximized: b.set_maximized(id, true); break;
    case WindowState::wsNormal:
        if (old == WindowState::wsMaximized) b.set_maximized(id, false);
        b.show_window(id, true);
        activate(FocusReason::Activation);
        break;
    }
    // Painted once the window is mapped: pixels put into an unmapped window are lost,
    // and the first frame would otherwise wait for the Expose.
    flush();
}

void TForm::set_auto_size(bool on) {
    m_auto_size = on;
    if (on && has_native()) fit_to_controls();
    update_scroll_bars();
}

void TForm::set_auto_scroll(bool on) {
    m_auto_scroll = on;
    update_scroll_bars();
}

// The client size stays; the outer height takes the bar in or gives it back.
void TForm::set_menu(TMainMenu* m) {
    if (m == m_menu) return;
    const Size client = client_size();
    m_menu = m;
    if (!m_building) {
        const FrameExtents f = frame();
        set_height(client.height + f.top + f.bottom + menu_bar_height());
    }
    m_surface.invalidate_all();
}

void TForm::set_active_control(TWinControl* c) {
    m_focus.set_active_control(c);
    if (!m_building && c && is_active() && c->can_focus()) focus_control(c, FocusReason::Other);
}

void TForm::caption_changed() {
    if (has_native()) m_ui->backend.set_window_title(m_surface.id(), caption());
}

// Sizes.

FrameExtents TForm::frame() const { return m_ui->backend.frame_extents(kind_of(m_border_style)); }

int TForm::menu_bar_height() const { return m_menu ? form_menu::height(*m_menu, *this) : 0; }

Size TForm::outer_size() const { return bounds().size(); }

Size TForm::surface_size() const {
    const FrameExtents f = frame();
    return {std::max(0, bounds().width - f.left - f.right), std::max(0, bounds().height - f.top - f.bottom)};
}

Size TForm::client_size() const {
    const Size s = surface_size();
    return {s.width, std::max(0, s.height - menu_bar_height())};
}

void TForm::set_outer_width(int w) { set_width(w); }

void TForm::set_outer_height(int h) { set_height(h); }

void TForm::set_client_width(int w) {
    if (m_building) {
        m_recorded_client_width = w;
        return;
    }
    if (m_auto_size && has_native()) {
        fit_to_controls();
        return;
    }
    const FrameExtents f = frame();
    set_width(w + f.left + f.right);
}

void TForm::set_client_height(int h) {
    if (m_building) {
        m_recorded_client_height = h;
        return;
    }
    if (m_auto_size && has_native()) {
        fit_to_controls();
        return;
    }
    const FrameExtents f = frame();
    set_height(h + f.top + f.bottom + menu_bar_height());
}

Point TForm::client_origin() const {
    const Point scroll = m_scroll_bars.position();
    return {-scroll.x, menu_bar_height() - scroll.y};
}

Rect TForm::client_rect() const {
    if (m_scroll_bars.horizontal() || m_scroll_bars.vertical()) return m_scroll_bars.view();
    const Size c = client_size();
    return {0, menu_bar_height(), c.width, c.height};
}

Rect TForm::surface_screen_rect() const {
    const FrameExtents f = frame();
    const Size s = surface_size();
    return {bounds().x + f.left, bounds().y + f.top, s.width, s.height};
}

bool TForm::fixed_size() const { return m_auto_size || !is_sizeable(m_border_style); }

// Building.

void TForm::end_build() {
    m_building = false;
    if (auto w = std::exchange(m_recorded_client_width, std::nullopt)) set_client_width(*w);
    if (auto h = std::exchange(m_recorded_client_height, std::nullopt)) set_client_height(*h);
}

// Showing and hiding.

void TForm::set_visible(bool v) {
    if (m_building) {
        m_wants_visible = v;
        return;
    }
    if (v)
        show();
    else
        hide();
}

void TForm::show() {
    if (m_building) {
        m_wants_visible = true;
        return;
    }
    if (has_native() && is_visible()) return;
    if (!has_native())
        create_native();
    else
        keep_on_active_monitor();
    TControl::set_visible(true);
    m_surface.invalidate_all();
    if (m_ui->form_showing) m_ui->form_showing(*this);
    Backend& b = m_ui->backend;
    const WindowId id = m_surface.id();
    switch (m_window_state) {
    case WindowState::wsMinimized:
        b.show_window(id, false);
        b.minimize_window(id);
        break;
    case WindowState::wsMaximized:
        b.set_maximized(id, true);
        b.show_window(id, true);
        activate(FocusReason::Activation);
        break;
    case WindowState::wsNormal:
        b.show_window(id, true);
        activate(FocusReason::Activation);
        break;
    }
    // Painted once the window is mapped: pixels put into an unmapped window are lost,
    // and the first frame would otherwise wait for the Expose.
    flush();
}

void TForm::hide() {
    if (m_building) {
        m_wants_visible = false;
        return;
    }
    if (!is_visible()) return;
    end_capture(true);
    deactivate();
    TControl::set_visible(false);
    if (has_native()) m_ui->backend.hide_window(m_surface.id());
}

void TForm::create_native() {
    if (m_auto_size) fit_to_controls();
    set_bounds(placement_rect());
    keep_on_active_monitor();
    m_shown_once = true;
    WindowSpec request;
    request.kind = kind_of(m_border_style);
    request.title = caption();
    request.rect = surface_screen_rect();
    request.fixed_size = fixed_size();
    request.main = m_ui->main_form == this;
    const WindowId id = m_surface.create(request);
    m_ui->register_target(id, this);
    if (!m_icon.empty()) {
        std::vector<IconImage> images = icon_images(m_icon);
        m_ui->backend.set_window_icon(id, images);
    }
    apply_surface_size();
    update_scroll_bars();
}

void TForm::destroy_native() {
    if (!has_native()) return;
    end_capture(false);
    deactivate();
    TControl::set_visible(false);
    m_ui->unregister_target(m_surface.id());
    m_surface.destroy();
}

void TForm::apply_surface_size() { m_surface.resize(surface_size(), m_ui->colors.resolve_fill(color(), SysColor::BtnFace)); }

// Placement, on the first showing only: afterwards a window keeps its place.
Rect TForm::placement_rect() {
    const Rect b = bounds();
    if (m_shown_once) return b;
    const Backend& be = m_ui->backend;
    const Rect primary = primary_monitor(be);
    switch (m_position) {
    case Position::poDesigned:
    case Position::poDefaultSizeOnly:
        return b;
    case Position::poDefault:
    case Position::poDefaultPosOnly:
        // A frameless window placed by default goes to the primary monitor's corner;
        // a framed one is cascaded from it.
        if (m_border_style == BorderStyle::bsNone) return {primary.x, primary.y, b.width, b.height};
        return {primary.x + kCascade, primary.y + kCascade, b.width, b.height};
    case Position::poScreenCenter:
        return centred_in(primary, b.size());
    case Position::poDesktopCenter:
        return centred_in({0, 0, be.screen_size().width, be.screen_size().height}, b.size());
    case Position::poMainFormCenter:
    case Position::poOwnerFormCenter: {
        const TForm* main = m_ui->main_form;
        if (main && main != this && main->has_native()) return centred_in(main->bounds(), b.size());
        return centred_in(primary, b.size());
    }
    }
    return b;
}

// DefaultMonitor: a window that becomes visible goes to the monitor of the window it
// follows (the active one, the main one, or the primary monitor) at the same offset
// from the monitor's corner, kept inside the monitor's right and bottom edges.
void TForm::keep_on_active_monitor() {
    const Backend& b = m_ui->backend;
    Rect target;
    switch (m_default_monitor) {
    case DefaultMonitor::dmDesktop:
        return;
    case DefaultMonitor::dmPrimary:
        target = primary_monitor(b);
        break;
    case DefaultMonitor::dmMainForm:
    case DefaultMonitor::dmActiveForm: {
        const TForm* other = m_default_monitor == DefaultMonitor::dmMainForm ? m_ui->main_form : m_ui->active_form;
        if (!other || other == this || !other->has_native() || !other->is_visible()) return;
        target = monitor_of(b, other->bounds());
        break;
    }
    }
    const Rect r = bounds();
    const Rect current = monitor_of(b, r);
    if (current == target) return;
    Rect moved = r.translated(target.top_left() - current.top_left());
    moved.x = std::max(target.x, std::min(moved.x, target.right() - moved.width));
    moved.y = std::max(target.y, std::min(moved.y, target.bottom() - moved.height));
    set_bounds(moved);
}

// Close request: the window may close (nothing objects) with the action "hide";
// the main window asks the program to end instead and stays as it is.
void TForm::close() {
    if (m_ui->main_form == this) {
        m_ui->quit_requested = true;
        return;
    }
    hide();
}

// Painting.

void TForm::invalidate_surface(Rect r) { m_surface.invalidate(r); }

void TForm::paint_surface(Canvas& canvas) const {
    const int bar = menu_bar_height();
    if (m_menu && bar > 0) {
        CanvasScope scope(canvas, {0, 0}, {0, 0, surface_size().width, bar});
        form_menu::paint(*m_menu, *this, canvas);
    }
    paint(canvas);
}

void TForm::paint(Canvas& canvas) const {
    const Size c = client_size();
    const Rect area{0, menu_bar_height(), c.width, c.height};
    CanvasScope scope(canvas, {0, 0}, area);
    canvas.fill_rect(area, m_ui->colors.resolve_fill(color(), SysColor::BtnFace));
    paint_children(canvas);
    m_scroll_bars.paint(canvas, m_ui->colors);
}

void TForm::flush() {
    if (!is_visible()) return;
    m_surface.repaint([this](Canvas& canvas) { paint_surface(canvas); });
}

// Controls and components by name.

namespace {

TComponent* find_control(const TWinControl& parent, std::string_view name) {
    for (const auto& c : parent.children()) {
        if (c->name() == name) return c.get();
        if (c->is_windowed())
            if (TComponent* found = find_control(static_cast<const TWinControl&>(*c), name)) return found;
    }
    return nullptr;
}

}  // namespace

TComponent* TForm::find_component(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (TComponent* c = find_control(*this, name)) return c;
    return m_bindings.find_component(name);
}

// To a screen reader.

// A frame the user can drag to a new size, unless the window sizes itself.
AccessFacts TForm::access_facts() const {
    std::uint32_t s = 0;
    if (is_active()) s |= kStateActive;
    if (is_modal()) s |= kStateModal;
    if ((border_style() == BorderStyle::bsSizeable || border_style() == BorderStyle::bsSizeToolWin) && !auto_size())
        s |= kStateResizable;
    return {is_modal() || border_style() == BorderStyle::bsDialog ? AccessRole::Dialog : AccessRole::Window, s};
}

}  // namespace vesk
