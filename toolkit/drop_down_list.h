// DropDownList: a combo box's list while it is dropped down, shown in a native
// pop-up window of its own under the box (above it when the screen ends first), so
// that it may reach outside the window the box lies on. It draws the rows in a
// one-pixel frame with the highlighted row in the highlight colours, and a scroll
// bar when there are more items than rows. It decides nothing: every pointer event
// it hears goes to its owner with its screen position, and the owner (which also
// hears the events that land on its own window) decides what they mean.
#pragma once

#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "toolkit/popup_window.h"
#include "toolkit/scroll_bars.h"
#include "toolkit/ui_context.h"

namespace vesk {

class DropDownList : public NativeTarget {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // A pointer event that reached the list's window; screen_pos says where.
        virtual void drop_down_mouse(const Event& e) = 0;
        // The window system ended the pointer grab.
        virtual void drop_down_grab_lost() = 0;
        // The highlight moved (while open) from `was` to `now`, either -1 for none.
        virtual void drop_down_highlighted(int /*was*/, int /*now*/) {}
    };

    struct Content {
        const std::vector<std::string>* items = nullptr;  // the owner's, alive while open
        FontSpec font;
        int item_height = 13;
        int rows = 8;  // rows shown at most
    };

    static constexpr int kFrame = 1;  // the one-pixel frame in the window-frame colour

    DropDownList(UiContext& ui, Owner& owner);
    ~DropDownList() override;
    DropDownList(const DropDownList&) = delete;
    DropDownList& operator=(const DropDownList&) = delete;

    // The list's size for `width` and the content: as many rows as there are items,
    // at most content.rows and at least one, within the frame.
    static Size size_for(int width, const Content& content);
    // Where it goes for a box at `box` (screen coordinates) on a monitor `area`:
    // under the box, or above it when there is no room below.
    static Rect place(Rect box, Size size, Rect area);

    // Shows the list at `rect` (screen coordinates) with `highlighted` (or -1) in
    // view and grabs the pointer for it.
    void open(WindowId owner_window, Rect rect, const Content& content, int highlighted, std::uint32_t time);
    void close();  // hides the window and lets the pointer go
    bool is_open() const { return m_open; }

    Rect screen_rect() const { return m_rect; }
    // The rows' area inside the frame, less the scroll bar, in the list's coordinates.
    Rect item_area() const;
    // The item under a screen position, -1 if none; clamped says whether a position
    // above or below the rows counts as the first or last row shown.
    int item_at(Point screen, bool clamped = false) const;
    bool is_on_scroll_bar(Point screen) const;
    bool is_scrolling() const { return m_scroll_bar.is_tracking(); }
    // A pointer event for the scroll bar (screen positions); true if it used it.
    bool scroll_bar_mouse(const Event& e);
    void scroll_rows(int rows);  // wheel: positive scrolls towards the end

    int highlighted() const { return m_highlighted; }
    void set_highlighted(int i);  // and scrolls it into view
    int top_index() const { return m_scroll / m_content.item_height; }
    int item_count() const { return m_content.items ? static_cast<int>(m_content.items->size()) : 0; }
    WindowId native_id() const { return m_window.id(); }

    void handle_native(const Event& e) override;
    void flush() override;

private:
    void set_scroll(int pixels);
    void paint(Canvas& canvas) const;

    UiContext& m_ui;
    Owner& m_owner;
    bool m_open = false;
    Rect m_rect{};
    Content m_content;
    int m_highlighted = -1;
    int m_scroll = 0;  // pixels, whole rows
    ScrollBars m_scroll_bar;
    PopupWindow m_window;
};

}  // namespace vesk
