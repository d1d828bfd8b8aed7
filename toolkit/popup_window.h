// The native pop-up window behind a drop-down list or a menu level. It belongs to one
// owner window for its whole life: it is created the first time it is placed, moved
// and resized after that, and made anew when another owner places it. Its events go
// to the target given at construction.
#pragma once

#include "toolkit/ui_context.h"

namespace vesk {

class PopupWindow {
public:
    PopupWindow(UiContext& ui, NativeTarget& target) : m_ui(ui), m_target(target) {}
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    // The window, for `owner`, at `rect` in screen coordinates (not shown by this).
    void place(WindowId owner, Rect rect);
    WindowId id() const { return m_id; }  // 0 until first placed

private:
    void destroy();

    UiContext& m_ui;
    NativeTarget& m_target;
    WindowId m_id = 0;
    WindowId m_owner = 0;
};

}  // namespace vesk
