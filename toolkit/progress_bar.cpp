#include "toolkit/progress_bar.h"

#include <algorithm>

#include "gfx/edges.h"
#include "toolkit/accessible.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

TProgressBar::TProgressBar() { apply_kind_defaults(*this, kKind); }

void TProgressBar::set_position(int v) {
    if (v == m_position) return;
    m_position = v;
    invalidate();
    access_notify(*this, AccessEventKind::ValueChanged);
}

Rect TProgressBar::bar_area() const {
    const Rect inner = inner_rect_of({0, 0, bounds().width, bounds().height}, kThinSunkenEdge);
    const Rect area = inner.shrunk(kMargin);
    // When no room is left both sizes become 0, so filled_length gives 0 too.
    return area.is_empty() ? Rect{area.x, area.y, 0, 0} : area;
}

int TProgressBar::filled_length() const {
    // Guards the division below, and std::clamp, whose lower bound must not exceed the upper.
    if (m_max <= m_min) return 0;
    const Rect area = bar_area();
    const long long length = m_orientation == ProgressBarOrientation::pbHorizontal ? area.width : area.height;
    const long long done = std::clamp(m_position, m_min, m_max) - static_cast<long long>(m_min);
    // Worked in long long so that a wide range does not overflow int. Length 146, range 0 to 100
    // and position 33 give 4818 / 100 = 48.
    return static_cast<int>(length * done / (static_cast<long long>(m_max) - m_min));
}

int TProgressBar::block_length() const {
    const Rect area = bar_area();
    const int thickness = m_orientation == ProgressBarOrientation::pbHorizontal ? area.height : area.width;
    // A thickness of 12 gives 8; a thickness of 1 would give 0 but for the max.
    return std::max(1, thickness * 2 / 3);
}

// A horizontal bar fills from the left, a vertical one from the bottom. Blocks are
// whole: the last one that starts inside the filled length is drawn to its full
// length, cut only by the bar's end.
void TProgressBar::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    const SystemColors& colors = context->colors;
    const Rect all{0, 0, bounds().width, bounds().height};
    const Rect inner = draw_edge(canvas, all, kThinSunkenEdge, colors);
    canvas.fill_rect(inner, colors.resolve_fill(color(), SysColor::BtnFace));

    const Rect area = bar_area();
    const int filled = filled_length();
    if (filled <= 0 || area.is_empty()) return;
    const Rgb bar = colors[SysColor::Highlight];
    const bool horizontal = m_orientation == ProgressBarOrientation::pbHorizontal;
    const int length = horizontal ? area.width : area.height;
    auto fill_span = [&](int from, int to) {  // along the bar, from its start
        to = std::min(to, length);
        if (to <= from) return;
        if (horizontal)
            canvas.fill_rect({area.x + from, area.y, to - from, area.height}, bar);
        else
            canvas.fill_rect({area.x, area.bottom() - to, area.width, to - from}, bar);
    };
    if (m_smooth) {
        fill_span(0, filled);
        return;
    }
    const int block = block_length();
    for (int start = 0; start < filled; start += block + kBlockGap) fill_span(start, start + block);
}

// To a screen reader.

AccessFacts TProgressBar::access_facts() const { return {AccessRole::ProgressBar, 0, true}; }

}  // namespace vesk
