#include "toolkit/gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "toolkit/accessible.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"
#include "base/small_math.h"

namespace vesk {

TGauge::TGauge() { apply_kind_defaults(*this, kKind); }

// The value is stored as given, even outside the range; percent_done() does the clamping. An
// unchanged value returns early, so it causes neither a repaint nor a ValueChanged notification.
void TGauge::set_progress(int v) {
    if (v == m_progress) return;
    m_progress = v;
    invalidate();
    access_notify(*this, AccessEventKind::ValueChanged);
}

void TGauge::set_border_style(BorderStyle s) {
    m_border_style = s;
    invalidate();
}

// An empty or reversed range, such as the initial 0 .. 0, gives 0 and keeps the division below
// from dividing by zero. The arithmetic is in long long because max - min, or 100 times the share,
// can overflow an int. Division truncates: 2 of 0 .. 3 gives 200 / 3 = 66.
int TGauge::percent_done() const {
    if (m_max <= m_min) return 0;
    const long long done = std::clamp<long long>(m_progress, m_min, m_max) - m_min;
    return static_cast<int>(100 * done / (static_cast<long long>(m_max) - m_min));
}

namespace {

// A pie: the done share as a sector from twelve o'clock, clockwise, on the
// background ellipse, outlined.
void paint_pie(Canvas& canvas, Rect r, int percent, Rgb fore, Rgb back, Rgb outline) {
    const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
    const double rx = r.width / 2.0, ry = r.height / 2.0;
    const double sweep = 2 * std::numbers::pi * percent / 100.0;
    auto within = [&](int x, int y) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = r.top(); y < r.bottom(); ++y) {
        for (int x = r.left(); x < r.right(); ++x) {
            if (!within(x, y)) continue;
            const bool edge = !within(x - 1, y) || !within(x + 1, y) || !within(x, y - 1) || !within(x, y + 1);
            double angle = arc_tangent(x + 0.5 - cx, cy - (y + 0.5));  // 0 at twelve o'clock, growing clockwise
            if (angle < 0) angle += 2 * std::numbers::pi;
            canvas.set_pixel(x, y, edge ? outline : (angle < sweep ? fore : back));
        }
    }
}

// A needle: a half dial on the background, the needle in the fore colour from the
// bottom centre, lying left at 0 per cent and right at 100.
void paint_needle(Canvas& canvas, Rect r, int percent, Rgb fore) {
    const Point base{r.x + r.width / 2, r.bottom() - 1};
    const double angle = std::numbers::pi * (1.0 - percent / 100.0);
    const double len_x = (r.width - 1) / 2.0, len_y = r.height - 1;
    double sine = 0, cosine = 0;
    sin_cos(angle, sine, cosine);
    const Point tip{base.x + static_cast<int>(round_to_long(cosine * len_x)),
                    base.y - static_cast<int>(round_to_long(sine * len_y))};
    canvas.draw_line(base, tip, fore);
}

}  // namespace

void TGauge::paint(Canvas& canvas) const {
    UiContext* ui = this->ui();
    if (!ui) return;
    const SystemColors& colors = ui->colors;
    // The outline is black in every scheme but a high-contrast one, where it is
    // the scheme's frame colour, as the fixed colours give way to the scheme's.
    const Rgb outline = colors.high_contrast() ? colors[SysColor::WindowFrame] : kBlack;
    Rect inside{0, 0, bounds().width, bounds().height};
    if (m_border_style == BorderStyle::bsSingle) {
        canvas.frame_rect(inside, outline);
        inside = inside.shrunk(1);
    }
    if (inside.is_empty()) return;
    const Rgb fore = colors.resolve_fill(m_fore_color, SysColor::Highlight), back = colors.resolve_fill(m_back_color);
    const int percent = percent_done();

    canvas.fill_rect(inside, back);
    switch (m_kind) {
    case GaugeKind::gkText:
        break;
    case GaugeKind::gkHorizontalBar:
        canvas.fill_rect({inside.x, inside.y, inside.width * percent / 100, inside.height}, fore);
        break;
    case GaugeKind::gkVerticalBar: {
        const int h = inside.height * percent / 100;
        canvas.fill_rect({inside.x, inside.bottom() - h, inside.width, h}, fore);
        break;
    }
    case GaugeKind::gkPie:
        paint_pie(canvas, inside, percent, fore, back, outline);
        break;
    case GaugeKind::gkNeedle:
        paint_needle(canvas, inside, percent, fore);
        break;
    }

    if (!m_show_text) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    const int w = ui->fonts.text_width(font(), text);
    const int h = ui->fonts.metrics(font()).cell_height;
    CanvasScope clip(canvas, {0, 0}, inside);
    ui->fonts.draw_text_inverted(canvas, {inside.x + (inside.width - w) / 2, inside.y + (inside.height - h) / 2}, font(),
                                 text);
}

// To a screen reader.

AccessFacts TGauge::access_facts() const { return {AccessRole::ProgressBar, 0, true}; }

}  // namespace vesk
