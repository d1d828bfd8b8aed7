#include "toolkit/control.h"

#include <algorithm>

#include "toolkit/accessible.h"
#include "toolkit/form.h"

namespace vesk {

namespace {

TWinControl* as_windowed(TControl* c) { return c && c->is_windowed() ? static_cast<TWinControl*>(c) : nullptr; }

}  // namespace

TControl::~TControl() = default;

// Tree.

UiContext* TControl::ui() const { return m_form ? &m_form->context() : nullptr; }

bool TControl::lies_within(const TControl& ancestor) const {
    for (const TControl* c = this; c; c = c->m_parent)
        if (c == &ancestor) return true;
    return false;
}

void TControl::attach_to(TForm* window) {
    m_form = window;
    if (TWinControl* self = as_windowed(this))
        for (const auto& child : self->m_children) child->attach_to(window);
}

// Geometry.

void TControl::set_bounds(Rect r) {
    if (r == m_bounds) return;
    const Rect old = m_bounds;
    invalidate();  // where it was
    m_bounds = r;
    invalidate();  // where it is
    bounds_changed(old);
    if (m_parent) m_parent->children_arranged();
}

// A root's surface starts at its own top-left corner; every other control sits at
// its bounds inside its parent's client area.
Point TControl::surface_origin() const {
    if (!m_parent) return {0, 0};
    return m_parent->surface_origin() + m_parent->client_origin() + m_bounds.top_left();
}

Rect TControl::screen_relative_rect() const {
    if (!m_form) return {};
    const Rect surface = m_form->surface_screen_rect();
    if (this == static_cast<const TControl*>(m_form)) return surface;
    return surface_rect().translated(surface.top_left());
}

// Visibility and enabling. Hiding or disabling a control moves the focus on from
// it (and from anything inside it) and ends a capture it holds.

void TControl::set_visible(bool v) {
    if (v == m_visible) return;
    if (v) {
        m_visible = true;
        invalidate();
    } else {
        invalidate();
        m_visible = false;
        if (TForm* f = form(); f && f != this) f->focus_moves_from(*this);
    }
    access_notify_state(*this, kStateVisible, v);
    if (m_parent) m_parent->children_arranged();
}

void TControl::set_enabled(bool v) {
    if (v == m_enabled) return;
    m_enabled = v;
    invalidate();
    access_notify_state(*this, kStateEnabled, v);
    if (!v)
        if (TForm* f = form(); f && f != this) f->focus_moves_from(*this);
}

bool TControl::is_showing() const {
    for (const TControl* c = this; c; c = c->m_parent)
        if (!c->m_visible) return false;
    return true;
}

bool TControl::can_take_input() const {
    if (!is_showing()) return false;
    for (const TControl* c = this; c; c = c->m_parent)
        if (!c->m_enabled) return false;
    return true;
}

// Text, font, colour. A control whose Parent... flag is on takes the parent's value
// when it is attached, when the flag is turned on, and whenever the parent's value
// changes; each change goes on down to the children that follow in turn.

void TControl::set_caption(std::string text) {
    if (text == m_caption) return;
    m_caption = std::move(text);
    caption_changed();
    access_notify(*this, AccessEventKind::NameChanged);
}

void TControl::set_font(const FontSpec& f) {
    m_parent_font = false;
    if (f == m_font) return;
    m_font = f;
    font_changed();
    follow_parent();
}

void TControl::set_parent_font(bool on) {
    m_parent_font = on;
    if (on) follow_parent();
}

void TControl::set_color(Color c) {
    m_parent_color = false;
    if (c == m_color) return;
    m_color = c;
    invalidate();
    follow_parent();
}

void TControl::set_parent_color(bool on) {
    m_parent_color = on;
    if (on) follow_parent();
}

void TControl::set_bidi_mode(BiDiMode m) {
    m_parent_bidi_mode = false;
    if (m == m_bidi_mode) return;
    m_bidi_mode = m;
    invalidate();
    follow_parent();
}

void TControl::set_parent_bidi_mode(bool on) {
    m_parent_bidi_mode = on;
    if (on) follow_parent();
}

void TControl::set_show_hint(bool on) {
    m_parent_show_hint = false;
    m_show_hint = on;
    follow_parent();
}

void TControl::set_parent_show_hint(bool on) {
    m_parent_show_hint = on;
    if (on) follow_parent();
}

// Takes the parent's values where the flags say so, then lets the children follow.
void TControl::follow_parent() {
    if (const TWinControl* p = m_parent) {
        if (m_parent_font && !(m_font == p->m_font)) {
            m_font = p->m_font;
            font_changed();
        }
        if (m_parent_color && !(m_color == p->m_color)) {
            m_color = p->m_color;
            invalidate();
        }
        if (m_parent_bidi_mode && m_bidi_mode != p->m_bidi_mode) {
            m_bidi_mode = p->m_bidi_mode;
            invalidate();
        }
        if (m_parent_show_hint) m_show_hint = p->m_show_hint;
    }
    if (TWinControl* self = as_windowed(this))
        for (const auto& child : self->m_children) child->follow_parent();
}

// Tab order. While the window is being built a stored TabOrder is only recorded;
// the builder then sorts each parent's list once. Later a new value moves the
// control to that place in its parent's list and the list is numbered anew; a
// value outside the list is ignored.

void TControl::set_tab_order(int v) {
    TWinControl* p = m_parent;
    TForm* f = form();
    if (!p || !is_windowed() || (f && f->is_building())) {
        m_tab_order = v;
        return;
    }
    auto& list = p->m_tab_list;
    if (v < 0 || v >= static_cast<int>(list.size())) return;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    TWinControl* self = *it;
    list.erase(it);
    list.insert(list.begin() + v, self);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->m_tab_order = static_cast<int>(i);
}

// Painting and input.

void TControl::paint(Canvas& /*canvas*/) const {}

bool TControl::handle(const Event& /*e*/) { return false; }

bool TControl::dispatch(const Event& e) {
    if (e.is_input() && !can_take_input()) return false;
    return handle(e);
}

void TControl::invalidate() { invalidate({0, 0, m_bounds.width, m_bounds.height}); }

void TControl::invalidate(Rect r) {
    if (!m_form || !is_showing()) return;
    m_form->invalidate_surface(r.translated(surface_origin()));
}

bool TControl::has_focus() const {
    const TForm* f = form();
    return f && f->is_active() && f->focused_control() == this;
}

bool TControl::has_mouse_capture() const {
    const TForm* f = form();
    return f && f->capture() == this;
}

void TControl::set_mouse_capture(bool on) {
    TForm* f = form();
    if (!f) return;
    if (on)
        f->set_capture(this);
    else if (f->capture() == this)
        f->set_capture(nullptr);
}

// TWinControl.

TControl& TWinControl::add_child(std::unique_ptr<TControl> child) {
    TControl& c = *child;
    c.m_parent = this;
    c.attach_to(m_form);
    m_children.push_back(std::move(child));
    if (TWinControl* w = as_windowed(&c)) {
        m_tab_list.push_back(w);
        w->m_tab_order = static_cast<int>(m_tab_list.size()) - 1;
    }
    c.follow_parent();
    c.invalidate();
    children_arranged();
    return c;
}

void TWinControl::destroy_children() {
    m_tab_list.clear();
    auto doomed = std::move(m_children);
    m_children.clear();
    doomed.clear();
}

// Each control with a stored order inside the list takes that place (the first
// created wins a place two claim); the others fill the free places in creation order.
void TWinControl::sort_tab_list() {
    const std::size_t n = m_tab_list.size();
    std::vector<TWinControl*> places(n, nullptr);
    std::vector<TWinControl*> unplaced;
    for (const auto& child : m_children) {
        TWinControl* w = as_windowed(child.get());
        if (!w) continue;
        int v = w->m_tab_order;
        if (v >= 0 && static_cast<std::size_t>(v) < n && !places[v])
            places[v] = w;
        else
            unplaced.push_back(w);
    }
    std::size_t next = 0;
    for (auto& p : places)
        if (!p) p = unplaced[next++];
    m_tab_list = std::move(places);
    for (std::size_t i = 0; i < n; ++i) m_tab_list[i]->m_tab_order = static_cast<int>(i);
}

bool TWinControl::can_focus() const { return accepts_focus() && can_take_input(); }

bool TWinControl::set_focus(FocusReason reason) {
    TForm* f = form();
    if (!f || f == this || !can_focus()) return false;
    f->focus_control(this, reason);
    return f->focused_control() == this;
}

// Windowed children lie above non-windowed ones, and a later child above an earlier.
TControl* TWinControl::child_at(Point p) const {
    if (!client_rect().contains(p)) return nullptr;
    const Point q = p - client_origin();
    for (bool windowed : {true, false}) {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
            TControl* c = it->get();
            if (c->is_windowed() != windowed || !c->is_visible() || !c->bounds().contains(q)) continue;
            if (TWinControl* w = as_windowed(c))
                if (TControl* deeper = w->child_at(q - c->bounds().top_left())) return deeper;
            return c;
        }
    }
    return nullptr;
}

void TWinControl::paint_children(Canvas& canvas) const {
    const Rect client = client_rect();
    const Point origin = client_origin();
    for (bool windowed : {false, true}) {
        for (const auto& child : m_children) {
            const TControl& c = *child;
            if (c.is_windowed() != windowed || !c.is_visible()) continue;
            const Rect r = c.bounds().translated(origin).intersected(client);
            if (r.is_empty() || r.translated(canvas.origin()).intersected(canvas.clip()).is_empty()) continue;
            CanvasScope scope(canvas, c.bounds().top_left() + origin, r);
            c.paint(canvas);
            if (windowed) static_cast<const TWinControl&>(c).paint_children(canvas);
        }
    }
}

}  // namespace vesk
