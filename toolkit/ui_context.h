// What every live window shares: the backend, the font engine, the colour scheme,
// the map from native windows to the objects that handle their events, and the
// few application facts the toolkit's rules need (the main window, a quit request).
#pragma once

#include <functional>
#include <unordered_map>

#include "gfx/color.h"
#include "gfx/font.h"
#include "platform/backend.h"
#include "toolkit/ui_language.h"

namespace vesk {

class TForm;
class MenuTracker;
class AccessListener;

// Anything that owns a native window: a form, a pop-up menu, a drop-down list.
class NativeTarget {
public:
    virtual ~NativeTarget() = default;
    virtual void handle_native(const Event& e) = 0;
    // Repaint what is dirty and present it; called when the event queue is empty.
    virtual void flush() = 0;
    // The loop is about to sleep: work that waits for a quiet moment.
    virtual void before_wait() {}
};

struct UiContext {
    UiContext(Backend& b, FontEngine& f)
        : backend(b), fonts(f), colors(desktop_scheme(b)), language(language_of_locale(b.messages_locale())) {}

    // The backend's scheme, or the classic one where the window system has none.
    static SystemColors desktop_scheme(const Backend& b) {
        const std::optional<DesktopColors> desktop = b.desktop_colors();
        return desktop ? SystemColors::of_desktop(*desktop) : SystemColors::classic();
    }
    void refresh_colors() { colors = desktop_scheme(backend); }

    Backend& backend;
    FontEngine& fonts;
    SystemColors colors;
    UiLanguage language;  // of the toolkit's own wording, from the backend's locale
    std::unordered_map<WindowId, NativeTarget*> targets;

    TForm* main_form = nullptr;    // the first window built
    TForm* active_form = nullptr;  // the window that has the focus, if any
    bool quit_requested = false;   // a close request reached the main window
    MenuTracker* menu_tracker = nullptr;  // the open menu chain, if any: one at a time
    AccessListener* access_listener = nullptr;  // a screen-reader adapter, while one is loaded
    // Called when a window receives the focus (the screen keeps its list in that order).
    std::function<void(TForm&)> form_activated;
    // Called when a window is about to appear on screen, before the backend maps it
    // (the application shows its task-bar entry with the first window).
    std::function<void(TForm&)> form_showing;

    void register_target(WindowId id, NativeTarget* t) { targets[id] = t; }
    void unregister_target(WindowId id) { targets.erase(id); }
    NativeTarget* target(WindowId id) const {
        auto it = targets.find(id);
        return it == targets.end() ? nullptr : it->second;
    }
};

}  // namespace vesk
