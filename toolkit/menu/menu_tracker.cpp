/*
 * Runs an open menu from the pointer grab to the chosen item, for both a bar and a popup menu.
 * While it is open m_form is set, the first m_depth pop-ups of m_popups are showing, and
 * m_bar_index is the selected caption. Keys and pointer events enter through key and mouse, which
 * change this state and then announce the current item once. Click handlers run in the middle of
 * some steps and may close the menu, so m_form is tested again after them.
 */
#include "toolkit/menu/menu_tracker.h"

#include <cstdlib>

#include "base/utf8.h"
#include "toolkit/access_keys.h"
#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/menu/menu_look.h"

namespace vesk {

namespace {

// The next selectable entry from `from` in `direction` (+1, -1), wrapping; from -1
// the first (or last) one. -1 if the level has none.
int step_through(const std::vector<MenuEntry>& level, int from, int direction) {
    // With 4 entries, +1 from 3 gives 4 % 4 = 0, and -1 from 0 gives (-1 + 4) % 4 = 3. The extra +
    // n is needed because % keeps the minus sign. Starting from -1 or n makes the first step land
    // on entry 0 or n - 1. The n steps end on `from` itself, so a lone selectable entry is found
    // again.
    const int n = static_cast<int>(level.size());
    if (n == 0) return -1;
    int i = from < 0 ? (direction > 0 ? -1 : n) : from;
    for (int count = 0; count < n; ++count) {
        i = ((i + direction) % n + n) % n;
        if (level[static_cast<std::size_t>(i)].is_selectable()) return i;
    }
    return -1;
}

int picked(const std::vector<MenuEntry>& level, MenuTracker::Pick pick) {
    switch (pick) {
    case MenuTracker::Pick::First: return step_through(level, -1, +1);
    case MenuTracker::Pick::Last: return step_through(level, -1, -1);
    case MenuTracker::Pick::None: break;
    }
    return -1;
}

// Adds the frame's left and top to the window's corner: a window at (100, 50) with a frame of 4
// and 23 has its surface at (104, 73).
Point surface_screen_origin(const TForm& form) {
    const FrameExtents f = form.frame();
    return form.bounds().top_left() + Point{f.left, f.top};
}

}  // namespace

// m_bar is null for a popup menu, and tests of it separate the two kinds from here on. The cast
// needs a fully constructed menu; inside TMenu's own constructor it would give null.
MenuTracker::MenuTracker(TMenu& menu) : m_menu(menu), m_bar(dynamic_cast<TMainMenu*>(&menu)) {}

// Passing false leaves out the menu-focus and popup notices, while the grab and the context's
// pointer to this tracker are still given up.
MenuTracker::~MenuTracker() { close_chain(false); }

// ---- opening and closing ----

bool MenuTracker::start(TForm& form, std::uint32_t time) {
    // Already tracking for this window: the grab and the bar entries stay as they are, so
    // select_bar can be called again on an open menu.
    if (m_form == &form) return true;
    UiContext& ui = form.context();
    // The context holds one open menu at a time. The other one is closed before the grab, since
    // its close releases the pointer.
    if (ui.menu_tracker && ui.menu_tracker != this) ui.menu_tracker->close();
    if (m_form) close();
    if (!form.has_native() || !form.is_visible()) return false;
    // One grab for the whole chain, on the owner's window: events over the pop-ups
    // still reach the pop-ups, everything else comes to the owner.
    if (!ui.backend.grab_pointer(form.native_id(), CursorShape::Arrow, time)) return false;
    m_form = &form;
    ui.menu_tracker = this;
    m_alt_down = false;
    m_swallow = MouseButton::None;
    access_notify_menu_mode(form, true);
    if (m_bar) {
        // The bar's entries and caption rectangles are taken once here and kept until the menu
        // closes. The rectangles are in screen coordinates, to be compared with an event's
        // screen_pos.
        m_bar_level = top_level(*m_bar);
        m_bar_rects = bar_item_rects(m_bar_level, ui.fonts, menu_font(ui), surface_screen_origin(form));
    }
    return true;
}

bool MenuTracker::select_bar(TForm& form, int index, bool drop_down, Pick pick, std::uint32_t time) {
    if (!m_bar || !start(form, time)) return false;
    if (index < 0 || index >= static_cast<int>(m_bar_level.size())) {
        // start has already taken the grab, so a bad index has to give it back.
        close();
        return false;
    }
    show_bar_item(index, drop_down, pick);
    announce();
    return true;
}

// The entries are built first, so a menu with nothing to show leaves an open one alone. close
// comes before start because start returns at once for the same window and would not begin afresh.
bool MenuTracker::open_at(TForm& form, Point screen_pos, std::uint32_t time) {
    if (m_bar) return false;
    std::vector<MenuEntry> level = top_level(m_menu);
    if (level.empty()) return false;
    close();
    if (!start(form, time)) return false;
    const auto* popup_menu = dynamic_cast<const TPopupMenu*>(&m_menu);
    const Size size = layout_popup(level, form.context().fonts, menu_font(form.context())).size;
    // For a pointer at x = 500 and a width of 120, paRight starts at 380 and paCenter at 440. The
    // fallback position puts the pop-up's bottom-right corner at the pointer.
    Point at = screen_pos;
    if (popup_menu && popup_menu->alignment() == PopupAlignment::paRight) at.x -= size.width;
    if (popup_menu && popup_menu->alignment() == PopupAlignment::paCenter) at.x -= size.width / 2;
    open_level(0, nullptr, std::move(level), at, {screen_pos.x - size.width, screen_pos.y - size.height}, Pick::None);
    access_notify_popup(form.context(), m_menu, true);
    announce();
    return true;
}

void MenuTracker::close() { close_chain(true); }

void MenuTracker::close_chain(bool announce_it) {
    if (!m_form) return;
    // Held as a reference because m_form is cleared before the last calls that need the window.
    TForm& form = *m_form;
    // The followed item is let go while it can still be read, then the menu closes.
    if (announce_it && m_announced) access_notify_menu_focus(form, m_announced, nullptr, false);
    if (!m_bar && announce_it) access_notify_popup(form.context(), m_menu, false);
    // Runs while m_form is still set, as close_from sends its notices through it, and so does the
    // bar's repaint on the next line.
    close_from(0);
    if (m_bar) m_bar->set_bar_look(form, {});
    m_bar_index = -1;
    // Cleared before the grab is released, so a close that arrives during the calls below returns
    // at the first test.
    m_form = nullptr;
    m_swallow = MouseButton::None;
    m_alt_down = false;
    UiContext& ui = form.context();
    if (ui.menu_tracker == this) ui.menu_tracker = nullptr;
    ui.backend.release_grab();
    access_notify_menu_mode(form, false);
    // The focus goes back to the window's control.
    if (m_announced && announce_it) access_notify_menu_focus(form, nullptr, nullptr);
    m_announced = nullptr;
}

// The deepest level with a highlight decides. A sub-menu opened by the pointer starts with none,
// so the item that opened it stays current; with no highlight in the pop-ups, the bar's caption
// is.
const TMenuItem* MenuTracker::current_item() const {
    if (!m_form) return nullptr;
    for (int d = m_depth - 1; d >= 0; --d) {
        const MenuPopup& p = *m_popups[static_cast<std::size_t>(d)];
        if (p.highlighted() >= 0) return p.level()[static_cast<std::size_t>(p.highlighted())].item;
    }
    if (m_bar && m_bar_index >= 0) return m_bar_level[static_cast<std::size_t>(m_bar_index)].item;
    return nullptr;
}

// Compares with the last item told, so a step that closes one level and opens another gives one
// notice, and a pointer move within an item gives none. After a close m_form is null and nothing
// is sent, as close_chain has told its own part.
void MenuTracker::announce() {
    if (!m_form) return;
    const TMenuItem* now = current_item();
    if (now == m_announced) return;
    const TMenuItem* was = m_announced;
    m_announced = now;
    access_notify_menu_focus(*m_form, was, now);
}

// Closes from the deepest level up to and including `depth`. The MenuPopup objects stay in
// m_popups for the next opening, so m_depth, not the vector's size, says how many are open.
void MenuTracker::close_from(int depth) {
    for (int d = m_depth - 1; d >= depth; --d) {
        MenuPopup& popup = *m_popups[static_cast<std::size_t>(d)];
        popup.close();
        if (m_form) access_notify_menu(m_form->context(), popup.parent(), false);
    }
    if (m_depth > depth) m_depth = depth;
    // The parent's highlight stays: it is the item whose level just closed.
}

// Needs m_bar and m_form. An index of -1 clears the bar's look.
void MenuTracker::set_bar_look(int index, BarHot look) {
    m_bar_index = index;
    const TMenuItem* hot = index >= 0 ? m_bar_level[static_cast<std::size_t>(index)].item : nullptr;
    m_bar->set_bar_look(*m_form, {hot, hot ? look : BarHot::None});
}

// Selects a caption and, with drop_down, opens its menu. A caption that is disabled or has no
// sub-items is only selected.
void MenuTracker::show_bar_item(int index, bool drop_down, Pick pick) {
    close_from(0);
    const MenuEntry& e = m_bar_level[static_cast<std::size_t>(index)];
    set_bar_look(index, drop_down ? BarHot::Sunken : BarHot::Raised);
    if (!drop_down || !e.has_submenu || !e.enabled) return;
    // An item's click runs as its menu opens, as for a shortcut of one of its items.
    e.item->click();
    // The handler may have closed the menu. The sub-items are read after it has run, so changes it
    // makes to them show in the drop-down.
    if (!m_form) return;
    const Rect caption = m_bar_rects[static_cast<std::size_t>(index)];
    std::vector<MenuEntry> level = level_under(*e.item);
    const Size size = layout_popup(level, m_form->context().fonts, menu_font(m_form->context())).size;
    // A caption at y = 500 and 19 high drops its menu at 519. If a 150-pixel menu does not fit
    // there, it goes above, at 350.
    open_level(0, e.item, std::move(level), {caption.x, caption.bottom()}, {caption.x, caption.y - size.height}, pick);
}

void MenuTracker::open_level(int depth, TMenuItem* parent, std::vector<MenuEntry> level, Point at, Point instead,
                             Pick pick) {
    UiContext& ui = m_form->context();
    // Whatever was open at this depth or below goes first, so a slot is never refilled while
    // showing.
    close_from(depth);
    while (static_cast<int>(m_popups.size()) <= depth) m_popups.push_back(std::make_unique<MenuPopup>(ui, *this));
    MenuPopup& popup = *m_popups[static_cast<std::size_t>(depth)];
    PopupLayout layout = layout_popup(level, ui.fonts, menu_font(ui));
    const Rect where = place_popup(layout.size, at, instead, monitor_at(at));
    // Worked out before the level is moved into the pop-up, and applied after open, which resets
    // the highlight to -1.
    const int first = picked(level, pick);
    popup.open(m_form->native_id(), parent, std::move(level), std::move(layout), where.top_left());
    popup.set_highlighted(first);
    m_depth = depth + 1;
    access_notify_menu(ui, parent, true);
}

// `level` is the depth of the pop-up that holds the entry; the sub-menu takes the next depth.
void MenuTracker::open_submenu(int level, int entry, Pick pick) {
    MenuPopup& from = *m_popups[static_cast<std::size_t>(level)];
    const MenuEntry& e = from.level()[static_cast<std::size_t>(entry)];
    // The sub-menu is already showing, as when the pointer moves along its item. It is kept, so
    // the click handler does not run again on each move; only levels below it close. A key press
    // still gives it a highlight if it has none.
    if (m_depth > level + 1 && m_popups[static_cast<std::size_t>(level) + 1]->parent() == e.item) {
        MenuPopup& open = *m_popups[static_cast<std::size_t>(level) + 1];
        close_from(level + 2);
        if (pick != Pick::None && open.highlighted() < 0) open.set_highlighted(picked(open.level(), pick));
        return;
    }
    e.item->click();
    if (!m_form) return;
    std::vector<MenuEntry> sub = level_under(*e.item);
    const Rect parent = from.screen_rect();
    const Rect row = from.entry_screen_rect(entry);
    const Size size = layout_popup(sub, m_form->context().fonts, menu_font(m_form->context())).size;
    // Moving up by the 3-pixel border puts the first sub-item level with the row that opened it,
    // and the frames overlap by 3 pixels. The fallback opens to the left, with the last sub-item
    // level with the row.
    open_level(level + 1, e.item, std::move(sub), {parent.right() - kPopupBorder, row.y - kPopupBorder},
               {parent.x - size.width + kPopupBorder, row.bottom() + kPopupBorder - size.height}, pick);
}

// Closing first releases the grab and clears the tracker's state, so the handler can open another
// menu. The item belongs to the menu and not to the pop-up, so the reference outlasts the close.
void MenuTracker::choose(TMenuItem& item) {
    close();
    item.click();
}

// A point outside every monitor falls back to the first one listed, and an empty list to the whole
// screen.
Rect MenuTracker::monitor_at(Point p) const {
    const Backend& b = m_form->context().backend;
    const std::vector<Rect> monitors = b.monitors();
    for (const Rect& m : monitors)
        if (m.contains(p)) return m;
    if (!monitors.empty()) return monitors.front();
    return {0, 0, b.screen_size().width, b.screen_size().height};
}

// ---- keys ----

bool MenuTracker::key(const Event& e) {
    const bool taken = handle_key(e);
    announce();
    return taken;
}

void MenuTracker::mouse(const Event& e) {
    handle_mouse(e);
    announce();
}

// Returns whether the menu used the key. While it is open nearly every key counts as used, even
// one that does nothing, so it does not reach the window's controls.
bool MenuTracker::handle_key(const Event& e) {
    if (!m_form) return false;
    // The pop-ups are already gone and just a button release is awaited. A key ends that wait and
    // is left to the window.
    if (m_swallow != MouseButton::None) {
        close();
        return false;
    }
    if (e.type == EventType::KeyUp) {
        // m_alt_down starts false, so releasing the Alt of the Alt+letter that opened the menu
        // does not close it. It takes a fresh press and release with no other key between.
        if (e.key == Key::Alt && m_alt_down) close();
        return true;
    }
    // A letter with no key code of its own (a Cyrillic one) is an access key by the
    // character it types; Latin letters and digits came as their keys.
    if (e.type == EventType::TextInput) {
        std::size_t at = 0;
        if (const char32_t c = next_code_point(e.text, at); c > 0x7F) access_key(upper_case(c), false);
        return true;
    }
    if (e.type != EventType::KeyDown) return true;
    if (e.key == Key::Alt) {
        m_alt_down = true;
        return true;
    }
    m_alt_down = false;
    // Closes the menu but reports the key as not taken, so it stays available to the window.
    if (e.key == Key::F4 && e.mods.alt && !e.mods.ctrl) {
        close();
        return false;
    }
    switch (e.key) {
    case Key::Escape: escape(); break;
    case Key::Up: move_vertically(-1); break;
    case Key::Down: move_vertically(+1); break;
    case Key::Home:
    case Key::End:
        // To the first or the last item that can be chosen, in the deepest open menu.
        if (m_depth > 0) {
            MenuPopup& p = deepest();
            const int to = picked(p.level(), e.key == Key::Home ? Pick::First : Pick::Last);
            if (to >= 0) p.set_highlighted(to);
        }
        break;
    case Key::Left: move_sideways(-1); break;
    case Key::Right: move_sideways(+1); break;
    case Key::Enter: enter(); break;
    case Key::F10:
        if (!e.mods.shift && !e.mods.ctrl) close();
        break;
    case Key::F1:
        // A help request on the highlighted item. No item has a help context and no
        // help file is named, so no help shows.
        break;
    default:
        // Letters and digits with Ctrl are used up without effect. Alt is passed on because it
        // turns the search to the bar.
        if (const char32_t c = access_char_of(e.key); c && !e.mods.ctrl) access_key(c, e.mods.alt);
        break;
    }
    return true;
}

// One step back per press: a sub-menu closes to its parent, a drop-down to its raised caption, and
// a popup menu's first level or a bare caption ends the menu.
void MenuTracker::escape() {
    if (m_depth > 1) {
        close_from(m_depth - 1);
        return;
    }
    if (m_depth == 1 && m_bar) {
        close_from(0);
        set_bar_look(m_bar_index, BarHot::Raised);
        return;
    }
    close();
}

// With just a caption selected, Down opens its menu on the first item and Up on the last. In an
// open level the highlight wraps past the ends.
void MenuTracker::move_vertically(int direction) {
    if (m_depth == 0) {
        if (m_bar_index >= 0) show_bar_item(m_bar_index, true, direction > 0 ? Pick::First : Pick::Last);
        return;
    }
    MenuPopup& p = deepest();
    const int next = step_through(p.level(), p.highlighted(), direction);
    if (next >= 0) p.set_highlighted(next);
}

// Tries in turn: into a sub-menu, to a neighbouring column, out of a sub-menu, and last along the
// bar. The first that applies ends the call, so the order decides what Left and Right mean.
void MenuTracker::move_sideways(int direction) {
    if (m_depth > 0) {
        MenuPopup& p = deepest();
        const int current = p.highlighted();
        const std::vector<MenuEntry>& level = p.level();
        // Into the sub-menu of the highlighted item.
        if (direction > 0 && current >= 0 && level[static_cast<std::size_t>(current)].has_submenu) {
            open_submenu(m_depth - 1, current, Pick::First);
            return;
        }
        // Between the columns of this level: the nearest selectable item in the next column.
        if (current >= 0) {
            const PopupLayout& layout = p.layout();
            const int column = layout.columns[static_cast<std::size_t>(current)] + direction;
            const int y = layout.rects[static_cast<std::size_t>(current)].y;
            int best = -1;
            for (std::size_t i = 0; i < level.size(); ++i) {
                if (layout.columns[i] != column || !level[i].is_selectable()) continue;
                // Nearest is measured between the top edges. The strict comparison gives a tie to
                // the earlier entry.
                if (best < 0 || std::abs(layout.rects[i].y - y) < std::abs(layout.rects[static_cast<std::size_t>(best)].y - y))
                    best = static_cast<int>(i);
            }
            if (best >= 0) {
                p.set_highlighted(best);
                return;
            }
        }
        // Out of a sub-menu.
        if (direction < 0 && m_depth > 1) {
            close_from(m_depth - 1);
            return;
        }
    }
    // A popup menu has no bar to move along, so the key does nothing more.
    if (!m_bar || m_bar_index < 0) return;
    const int n = static_cast<int>(m_bar_level.size());
    int next = m_bar_index;
    // Skips disabled captions and wraps. After n steps it is back at the start, so a bar with no
    // other enabled caption keeps its selection.
    for (int count = 0; count < n; ++count) {
        next = ((next + direction) % n + n) % n;
        if (m_bar_level[static_cast<std::size_t>(next)].enabled) break;
    }
    // An open drop-down is followed by the neighbour's, while a bare selection just moves.
    show_bar_item(next, m_depth > 0, Pick::First);
}

void MenuTracker::enter() {
    if (m_depth == 0) {
        if (m_bar_index < 0) return;
        const MenuEntry& e = m_bar_level[static_cast<std::size_t>(m_bar_index)];
        if (!e.enabled) return;
        if (e.has_submenu)
            show_bar_item(m_bar_index, true, Pick::First);
        else
            choose(*e.item);
        return;
    }
    MenuPopup& p = deepest();
    const int i = p.highlighted();
    if (i < 0) return;
    const MenuEntry& e = p.level()[static_cast<std::size_t>(i)];
    if (!e.is_selectable()) return;
    if (e.has_submenu)
        open_submenu(m_depth - 1, i, Pick::First);
    else
        choose(*e.item);
}

// With Alt, or while no pop-up is open, the key is looked up among the bar's captions; otherwise
// in the deepest level. A key that matches nothing changes nothing.
void MenuTracker::access_key(char32_t c, bool with_alt) {
    if (m_bar && (with_alt || m_depth == 0)) {
        const int i = find_access_key(m_bar_level, c);
        if (i < 0) return;
        if (m_bar_level[static_cast<std::size_t>(i)].has_submenu)
            show_bar_item(i, true, Pick::First);
        else
            choose(*m_bar_level[static_cast<std::size_t>(i)].item);
        return;
    }
    if (m_depth == 0) return;
    MenuPopup& p = deepest();
    // Searching starts after the highlighted entry, so among items sharing a key the next one is
    // found; with no highlight, -1 + 1 starts at entry 0.
    const int i = find_access_key(p.level(), c, p.highlighted() + 1);
    if (i < 0) return;
    const MenuEntry& e = p.level()[static_cast<std::size_t>(i)];
    p.set_highlighted(i);
    if (e.has_submenu)
        open_submenu(m_depth - 1, i, Pick::First);
    else
        choose(*e.item);
}

// ---- the pointer ----

// A popup menu that tracks the left button chooses with it only; otherwise the left
// and the right button both choose.
bool MenuTracker::chooses(MouseButton b) const {
    const auto* popup_menu = dynamic_cast<const TPopupMenu*>(&m_menu);
    if (popup_menu && popup_menu->track_button() == TrackButton::tbLeftButton) return b == MouseButton::Left;
    return b == MouseButton::Left || b == MouseButton::Right;
}

void MenuTracker::handle_mouse(const Event& e) {
    if (!m_form) return;
    // After a press that dismissed the menu, the grab is held until the same button comes up. That
    // keeps the release from reaching whatever lies under the pointer.
    if (m_swallow != MouseButton::None) {
        if (e.type == EventType::MouseUp && e.button == m_swallow) close();
        return;
    }
    if (e.type == EventType::MouseWheel) return;
    const Point p = e.screen_pos;

    // The deepest level under the pointer, and the item there.
    int level = -1, entry = -1;
    // Deepest first, because a sub-menu overlaps its parent's frame. Being over a pop-up's frame
    // sets `level` but leaves `entry` at -1.
    for (int d = m_depth - 1; d >= 0 && level < 0; --d) {
        const MenuPopup& popup = *m_popups[static_cast<std::size_t>(d)];
        if (popup.screen_rect().contains(p)) {
            level = d;
            entry = popup.entry_at(p);
        }
    }
    int caption = -1;
    // Captions are tested only when no pop-up is under the pointer, since a pop-up can cover the
    // bar.
    if (level < 0 && m_bar)
        for (std::size_t i = 0; i < m_bar_rects.size(); ++i)
            if (m_bar_rects[i].contains(p)) caption = static_cast<int>(i);

    switch (e.type) {
    case EventType::MouseMove:
        if (level >= 0) {
            MenuPopup& popup = *m_popups[static_cast<std::size_t>(level)];
            const bool selectable = entry >= 0 && popup.level()[static_cast<std::size_t>(entry)].is_selectable();
            // A separator, a disabled item or the frame clears this level's highlight and closes
            // the levels below it.
            popup.set_highlighted(selectable ? entry : -1);
            if (selectable && popup.level()[static_cast<std::size_t>(entry)].has_submenu)
                open_submenu(level, entry, Pick::None);
            else
                close_from(level + 1);
        } else if (caption >= 0) {
            // Moving along the bar switches menus only while one is dropped down; with a bare
            // keyboard selection the pointer changes nothing.
            if (m_depth > 0 && caption != m_bar_index) show_bar_item(caption, true, Pick::None);
        } else if (caption < 0 && m_depth > 0) {
            // Off every level: the deepest level's highlight goes; the items that lead
            // to it keep theirs.
            deepest().set_highlighted(-1);
        }
        break;
    case EventType::MouseDown:
        // A press on a separator, a disabled item or the frame leaves the menu open as it is.
        if (level >= 0) {
            MenuPopup& popup = *m_popups[static_cast<std::size_t>(level)];
            if (entry >= 0 && popup.level()[static_cast<std::size_t>(entry)].is_selectable()) {
                popup.set_highlighted(entry);
                if (popup.level()[static_cast<std::size_t>(entry)].has_submenu) open_submenu(level, entry, Pick::None);
            }
        } else if (caption >= 0) {
            if (caption == m_bar_index && m_depth > 0) {
                // A press on the open caption closes everything; its release goes nowhere.
                close_from(0);
                m_bar->set_bar_look(*m_form, {});
                // m_form stays set until that release, so it still comes here and completes the
                // close.
                m_swallow = e.button;
            } else if (m_bar_level[static_cast<std::size_t>(caption)].enabled) {
                show_bar_item(caption, true, Pick::None);
            }
        } else {
            // Outside every level and caption: close without choosing; the click is used up.
            close_from(0);
            if (m_bar) m_bar->set_bar_look(*m_form, {});
            m_swallow = e.button;
        }
        break;
    case EventType::MouseUp:
        if (!chooses(e.button)) break;
        // Items with a sub-menu ignore the release, and so does the caption whose menu just
        // dropped. Both ways of choosing work therefore: press, drag and release on an item, or
        // click the caption and then click the item.
        if (level >= 0 && entry >= 0) {
            const MenuEntry& chosen = m_popups[static_cast<std::size_t>(level)]->level()[static_cast<std::size_t>(entry)];
            if (chosen.is_selectable() && !chosen.has_submenu) choose(*chosen.item);
        } else if (caption >= 0 && caption == m_bar_index) {
            const MenuEntry& bar_item = m_bar_level[static_cast<std::size_t>(caption)];
            // A caption without a menu of its own is a command: chosen on its release.
            if (bar_item.enabled && !bar_item.has_submenu) choose(*bar_item.item);
        }
        break;
    default:
        break;
    }
}

}  // namespace vesk
