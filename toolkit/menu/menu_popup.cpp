/*
 * Measures, paints, places and shows one pop-up level of an open menu. layout_popup turns entries
 * into column rectangles, and paint_popup draws from those same rectangles, so both must agree on
 * fonts and offsets. MenuPopup keeps the entries, layout, position and highlight of the level it
 * shows. Mouse events and a lost capture go on to the tracker, which calls back to open, close or
 * highlight. Changes of highlight just invalidate the surface, and flush does the drawing.
 */
#include "toolkit/menu/menu_popup.h"

#include <algorithm>

#include "gfx/edges.h"
#include "toolkit/menu/menu_look.h"
#include "toolkit/menu/menu_tracker.h"

namespace vesk {

namespace {

// The check mark and the radio bullet of a checked item, 7 x 7, centred in the
// check-mark column.
constexpr const char* kCheckMark[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
// Each row needs at least seven characters, since draw_glyph reads columns 0 to 6 without looking
// for the string's end.
constexpr const char* kRadioBullet[] = {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."};

// The array reference fixes the row count at seven at compile time. Cells other than '#' are
// skipped, so the menu colour or the highlight shows through.
void draw_glyph(Canvas& canvas, Point p, const char* const (&rows)[7], Rgb c) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == '#') canvas.set_pixel(p.x + x, p.y + y, c);
}

// Both layout and painting take their font from here. If one of them skipped it, a bold default
// item would be drawn wider than the space measured for it.
FontSpec entry_font(const MenuEntry& e, const FontSpec& menu_font) {
    FontSpec f = menu_font;
    if (e.item && e.item->is_default()) f.style |= static_cast<std::uint8_t>(FontStyle::Bold);
    return f;
}

}  // namespace

// Each pass of the outer loop takes one column, entries start to end - 1, and sizes it by its
// widest caption and widest shortcut. An empty level leaves just the frame, 6 x 6.
PopupLayout layout_popup(const std::vector<MenuEntry>& level, FontEngine& fonts, const FontSpec& menu_font) {
    PopupLayout out;
    out.font = menu_font;
    const int item_height = popup_item_height(fonts, menu_font);
    out.rects.resize(level.size());
    out.columns.resize(level.size());
    int x = kPopupBorder;
    int tallest = 0;
    std::size_t start = 0;
    int column = 0;
    while (start < level.size()) {
        // Starting at start + 1 puts at least one entry in each column, so the loop ends. It also
        // means a break on the very first entry has no effect.
        std::size_t end = start + 1;
        while (end < level.size() && level[end].column_break == MenuBreak::mbNone) ++end;
        if (start > 0) {
            // If the column before ends at x = 121, the etched line takes pixels 122 and 123 and
            // the next column starts at 125, leaving one free pixel on either side of the line.
            if (level[start].column_break == MenuBreak::mbBarBreak) out.dividers.push_back(x + kPopupColumnGap / 2 - 1);
            x += kPopupColumnGap;
        }
        int text = 0, shortcut = 0;
        for (std::size_t i = start; i < end; ++i) {
            const FontSpec font = entry_font(level[i], menu_font);
            text = std::max(text, fonts.text_width(font, level[i].text));
            shortcut = std::max(shortcut, fonts.text_width(font, level[i].shortcut));
        }
        // With a widest caption of 40 and a widest shortcut of 30 this gives 17 + 40 + 14 + 30 +
        // 17 = 118. The gap of 14 is dropped when no entry of the column has a shortcut.
        const int width = kPopupTextLeft + text + (shortcut > 0 ? kPopupShortcutGap + shortcut : 0) + kPopupTextRight;
        int y = kPopupBorder;
        for (std::size_t i = start; i < end; ++i) {
            const int h = level[i].line ? kPopupLineHeight : item_height;
            out.rects[i] = {x, y, width, h};
            out.columns[i] = column;
            y += h;
        }
        // Columns may differ in height, and the tallest decides the pop-up's. Two 17-pixel items
        // and a separator make 42, so the whole is 3 + 42 + 3 = 48 high.
        tallest = std::max(tallest, y - kPopupBorder);
        x += width;
        start = end;
        ++column;
    }
    out.size = {x + kPopupBorder, kPopupBorder + tallest + kPopupBorder};
    return out;
}

// Expects the layout made from this same level, because rects are read by entry index.
void paint_popup(Canvas& canvas, const std::vector<MenuEntry>& level, const PopupLayout& layout, int highlighted,
                 FontEngine& fonts, const SystemColors& colors) {
    const Rect all{0, 0, layout.size.width, layout.size.height};
    canvas.fill_rect(all, colors[SysColor::Menu]);
    draw_edge(canvas, all, kRaisedFrameEdge, colors);
    for (const int x : layout.dividers) {
        canvas.draw_vline(x, kPopupBorder - 1, all.bottom() - kPopupBorder, colors[SysColor::BtnShadow]);
        canvas.draw_vline(x + 1, kPopupBorder - 1, all.bottom() - kPopupBorder, colors[SysColor::BtnHighlight]);
    }
    for (std::size_t i = 0; i < level.size(); ++i) {
        const MenuEntry& e = level[i];
        const Rect r = layout.rects[i];
        if (e.line) {
            // In a separator 8 high the two lines fall on rows 3 and 4, with three free rows above
            // and below.
            const int y = r.y + r.height / 2 - 1;
            canvas.draw_hline(r.x + 1, r.right() - 2, y, colors[SysColor::BtnShadow]);
            canvas.draw_hline(r.x + 1, r.right() - 2, y + 1, colors[SysColor::BtnHighlight]);
            continue;
        }
        const bool lit = static_cast<int>(i) == highlighted;
        if (lit) canvas.fill_rect(r, colors[SysColor::Highlight]);
        const FontSpec font = entry_font(e, layout.font);
        // The cell height is that of the entry's own font, so a bold caption is centred by its own
        // size although the row height came from the plain menu font.
        const Point text{r.x + kPopupTextLeft, r.y + (r.height - fonts.metrics(font).cell_height) / 2};
        const Point shortcut{r.right() - kPopupTextRight - fonts.text_width(font, e.shortcut), text.y};
        Rgb ink = lit ? colors[SysColor::HighlightText] : colors[SysColor::MenuText];
        if (!e.enabled && lit) ink = colors[SysColor::GrayText];
        // Embossing is kept for disabled entries that are not highlighted. A highlighted one gets
        // plain grey text instead. The ink chosen here also colours the check mark and the arrow
        // below.
        if (e.enabled || lit) {
            draw_menu_caption(canvas, fonts, text, font, e.text, e.access.position, ink);
            if (!e.shortcut.empty()) fonts.draw_text(canvas, shortcut, font, e.shortcut, ink);
        } else {
            draw_menu_caption_disabled(canvas, fonts, text, font, e.text, e.access.position, colors);
            if (!e.shortcut.empty()) draw_menu_caption_disabled(canvas, fonts, shortcut, font, e.shortcut, -1, colors);
            ink = colors[SysColor::BtnShadow];
        }
        const Point mark{r.x + (kPopupTextLeft - 7) / 2 + 1, r.y + (r.height - 7) / 2};
        if (e.item && e.item->checked()) draw_glyph(canvas, mark, e.item->radio_item() ? kRadioBullet : kCheckMark, ink);
        if (e.has_submenu) {
            // The sub-menu arrow: a solid triangle 4 pixels wide and 7 high, pointing right.
            const int ax = r.right() - kPopupTextRight + 5, ay = r.y + (r.height - 7) / 2;
            // Each column loses one pixel at both ends: 7, 5, 3, then 1 pixel high.
            for (int col = 0; col < 4; ++col) canvas.draw_vline(ax + col, ay + col, ay + 6 - col, ink);
        }
    }
}

// With an area of 800 x 600 at the origin, a 100 x 200 pop-up at (750, 500) would reach (850,
// 700), so both coordinates come from `instead`, say (650, 300). The two axes are decided
// separately. In the final clamp the outer max wins, so a pop-up larger than the area keeps its
// left or top edge visible.
Rect place_popup(Size size, Point at, Point instead, Rect area) {
    Rect r{at.x, at.y, size.width, size.height};
    if (r.right() > area.right()) r.x = instead.x;
    if (r.bottom() > area.bottom()) r.y = instead.y;
    r.x = std::max(area.x, std::min(r.x, area.right() - r.width));
    r.y = std::max(area.y, std::min(r.y, area.bottom() - r.height));
    return r;
}

// ---- MenuPopup ----

MenuPopup::MenuPopup(UiContext& ui, MenuTracker& tracker) : m_ui(ui), m_tracker(tracker), m_window(ui, *this) {}

MenuPopup::~MenuPopup() = default;

// Position and layout must be stored before screen_rect reads them, and m_open must be set before
// flush, which does nothing for a closed pop-up. The object can be opened again with another
// level.
void MenuPopup::open(WindowId owner, TMenuItem* parent, std::vector<MenuEntry> level, PopupLayout layout,
                     Point where) {
    m_parent = parent;
    m_level = std::move(level);
    m_layout = std::move(layout);
    m_where = where;
    m_highlighted = -1;
    const Rect rect = screen_rect();
    m_window.place(owner, rect, m_ui.colors[SysColor::Menu]);
    m_open = true;
    m_ui.backend.show_window(m_window.id(), false);
    flush();
}

// Leaves parent, entries and layout in place: the tracker still asks for parent() after closing a
// level.
void MenuPopup::close() {
    if (!m_open) return;
    m_open = false;
    m_highlighted = -1;
    if (m_window.id()) m_ui.backend.hide_window(m_window.id());
}

// The closed check matters because the old rectangles outlive close. The frame and the gaps
// between columns belong to no entry and give -1.
int MenuPopup::entry_at(Point screen) const {
    if (!m_open) return -1;
    for (std::size_t i = 0; i < m_level.size(); ++i)
        if (entry_screen_rect(static_cast<int>(i)).contains(screen)) return static_cast<int>(i);
    return -1;
}

// Returning early when nothing changed keeps pointer moves within one row from repainting the
// whole pop-up.
void MenuPopup::set_highlighted(int i) {
    if (i == m_highlighted) return;
    m_highlighted = i;
    m_window.surface().invalidate_all();
}

// Events that arrive after the pop-up was closed are dropped, so they cannot act on the entries it
// still holds.
void MenuPopup::handle_native(const Event& e) {
    if (!m_open) return;
    // Keys never arrive here: the window the menu belongs to receives them and
    // gives them to the tracker.
    if (e.is_mouse()) {
        m_tracker.mouse(e);
    } else if (e.type == EventType::Expose) {
        m_window.surface().invalidate_all();
    } else if (e.type == EventType::ColorsChanged) {
        m_ui.refresh_colors();
        m_window.surface().invalidate_all();
    } else if (e.type == EventType::CaptureLost) {
        m_tracker.close();
    }
}

void MenuPopup::flush() {
    if (!m_open) return;
    m_window.surface().repaint([this](Canvas& canvas) {
        paint_popup(canvas, m_level, m_layout, m_highlighted, m_ui.fonts, m_ui.colors);
    });
}

}  // namespace vesk
