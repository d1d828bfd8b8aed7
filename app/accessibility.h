// Screen-reader access for the running program, at no cost while no assistive
// technology runs: after the first frame it asks the session bus (no D-Bus library)
// whether the accessibility bus has an owner and then whether it is enabled, and
// keeps listening; only when it is, it opens the adapter module (ATK, GLib, the
// bridge) and sets it as the window set's listener. Without a session bus it does
// nothing more for the whole run.
#pragma once

#include <memory>

#include "platform/accessibility_watch.h"
#include "platform/atspi_loader.h"
#include "toolkit/accessible.h"

namespace vesk {

class TApplication;

class AccessibilitySupport {
public:
    explicit AccessibilitySupport(TApplication& app);
    ~AccessibilitySupport();
    AccessibilitySupport(const AccessibilitySupport&) = delete;
    AccessibilitySupport& operator=(const AccessibilitySupport&) = delete;

    void start();  // after the first frame
    void stop();   // before the windows are destroyed
    bool loaded() const { return m_module != nullptr; }

private:
    void load();

    TApplication& m_app;
    ToolkitAccessTree m_tree;
    std::unique_ptr<AccessibilityWatch> m_watch;
    std::unique_ptr<AtspiModule> m_module;
    bool m_stopped = false;
};

}  // namespace vesk
