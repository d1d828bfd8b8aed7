// The native pop-up window behind a drop-down list or a menu level, with its back
// buffer: a WindowSurface, so that a pop-up reaches the screen by the same path as a
// form. It belongs to one owner window for its whole life: it is created the first
// time it is placed, moved and resized after that, and made anew when another owner
// places it. Its events go to the target given at construction.
#pragma once

#include "toolkit/ui_context.h"
#include "toolkit/window_surface.h"

namespace vesk {

class PopupWindow {
public:
    PopupWindow(UiContext& ui, NativeTarget& target) : m_ui(ui), m_target(target), m_surface(ui.backend) {}
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    // The window, for `owner`, at `rect` in screen coordinates (not shown by this),
    // its buffer of rect's size, all of it dirty.
    void place(WindowId owner, Rect rect, Rgb background);
    WindowId id() const { return m_surface.id(); }  // 0 until first placed
    WindowSurface& surface() { return m_surface; }

private:
    void destroy();

    UiContext& m_ui;
    NativeTarget& m_target;
    WindowSurface m_surface;
    WindowId m_owner = 0;
};

}  // namespace vesk
