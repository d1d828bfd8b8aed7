#include "toolkit/speed_button.h"

#include "gfx/edges.h"
#include "toolkit/accessible.h"
#include "toolkit/button.h"
#include "toolkit/label.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

namespace {

// A speed button held or staying down: the dark shadow outside at the top and
// left, white outside at the bottom and right, then the shadow and light tones.
constexpr Ring kSpeedButtonDownEdge[] = {{SysColor::DkShadow3D, SysColor::BtnHighlight},
                                         {SysColor::BtnShadow, SysColor::Light3D}};

}  // namespace

TSpeedButton::TSpeedButton() { apply_kind_defaults(*this, kKind); }

bool TSpeedButton::set_num_glyphs(int n) {
    if (n < 1 || n > 4) return false;
    m_num_glyphs = n;
    invalidate();
    return true;
}

void TSpeedButton::set_group_index(int v) {
    m_group_index = v;
    // A button without a group cannot stay down.
    if (v == 0) set_down(false);
}

void TSpeedButton::set_down(bool on) {
    if (m_group_index == 0) on = false;
    if (on == m_down) return;
    m_down = on;
    invalidate();
    access_notify_state(*this, kStateChecked, on);
    if (!on || !parent()) return;
    // Only siblings with the same group index are raised, so several groups can share a parent.
    // They are changed directly, which is enough, as raising a button affects no other.
    for (const auto& sibling : parent()->children()) {
        auto* other = dynamic_cast<TSpeedButton*>(sibling.get());
        if (other && other != this && other->m_group_index == m_group_index && other->m_down) {
            other->m_down = false;
            other->invalidate();
            access_notify_state(*other, kStateChecked, false);
        }
    }
}

void TSpeedButton::click() {
    if (m_on_click) m_on_click(*this);
}

void TSpeedButton::press() {
    if (m_group_index != 0) set_down(!m_down || !m_allow_all_up);
    click();
}

bool TSpeedButton::handle(const Event& e) {
    // Only the mouse presses a speed button; it never holds the focus, so no key reaches it.
    if (e.is_key()) return false;
    const Rect area{0, 0, bounds().width, bounds().height};
    if (e.type == EventType::MouseMove || e.type == EventType::MouseLeave) {
        const bool hot = e.type == EventType::MouseMove && area.contains(e.pos);
        if (hot != m_hot) {
            m_hot = hot;
            if (m_flat) invalidate();
        }
    }
    const PressTracker::Result r = m_press.on_event(e, area);
    if (r != PressTracker::Result::Ignored) invalidate();
    if (r == PressTracker::Result::Clicked) press();
    return e.is_mouse() || r != PressTracker::Result::Ignored;
}

void TSpeedButton::paint(Canvas& canvas) const {
    UiContext* ui = this->ui();
    if (!ui) return;
    const SystemColors& colors = ui->colors;
    const Rect area{0, 0, bounds().width, bounds().height};
    const bool pressed = m_press.drawn_pressed();
    const bool sunk = pressed || m_down;
    const Rgb face = colors.resolve_fill(color(), SysColor::BtnFace);

    // A flat button shows an edge only while down or under the pointer, and its face
    // only when not transparent.
    Rect inside = area;
    if (!m_flat) {
        inside = draw_edge(canvas, area, sunk ? std::span<const Ring>(kSpeedButtonDownEdge) : std::span<const Ring>(kRaisedEdge),
                           colors);
    } else {
        if (!m_transparent) canvas.fill_rect(area, face);
        if (sunk)
            draw_edge(canvas, area, kThinSunkenEdge, colors);
        else if (m_hot && is_enabled())
            draw_edge(canvas, area, kThinRaisedEdge, colors);
        inside = inner_rect_of(area, kThinSunkenEdge);
    }
    // A button staying down shows the dithered face, unless the mouse holds it.
    if (m_down && !pressed)
        fill_dither(canvas, inside, face, colors[SysColor::BtnHighlight]);
    else if (!m_flat)
        canvas.fill_rect(inside, face);

    FontEngine& fonts = ui->fonts;
    const Image glyph = m_glyph ? glyph_image(m_glyph->image(), m_num_glyphs,
                                               !is_enabled() ? GlyphState::Disabled
                                               : pressed     ? GlyphState::Clicked
                                               : m_down      ? GlyphState::Down
                                                             : GlyphState::Up)
                                : Image{};
    const AccessKeyText text = parse_access_key(caption());
    const Size text_size = text.text.empty() ? Size{} : Size{line_width(fonts, font(), text.text),
                                                              fonts.metrics(font()).cell_height};
    const GlyphPlacement at = place_glyph_and_caption(area, {glyph.width, glyph.height}, text_size, m_layout,
                                                      m_margin, m_spacing);
    const Point shift = sunk ? Point{1, 1} : Point{0, 0};
    if (!glyph.is_empty())
        draw_glyph(canvas, at.glyph + shift, glyph, !is_enabled() && m_num_glyphs < 2, colors);
    if (!text.text.empty()) {
        CaptionLook look{colors.resolve_text(font().color, SysColor::BtnText), is_enabled(), text.key_begin, text.key_end};
        draw_caption_line(canvas, fonts, at.caption + shift, font(), text.text, look, colors);
    }
}

// To a screen reader.

// One of a group stays down when pressed: a toggle button, checked while down.
AccessFacts TSpeedButton::access_facts() const {
    return {group_index() != 0 ? AccessRole::ToggleButton : AccessRole::PushButton,
            down() ? std::uint32_t{kStateChecked | kStatePressed} : 0};
}
std::vector<std::string> TSpeedButton::access_actions() const { return {"click"}; }
void TSpeedButton::do_access_action(int /*index*/) { press(); }

}  // namespace vesk
