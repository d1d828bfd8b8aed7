// The screen-reader bridge of this platform. There is no assistive-technology bus:
// a screen reader asks a window for its accessible object with WM_GETOBJECT. The
// watch hands the program's request to the Win32 backend, which runs it on the first
// such message; the "module" is then the backend's MSAA and UI Automation adapter
// (platform/win32/msaa_object.cpp), set as the window set's listener.
#include "platform/accessibility_watch.h"
#include "platform/atspi_loader.h"
#include "platform/win32/access_host.h"

namespace vesk {

AccessibilityWatch::AccessibilityWatch(Backend* backend, std::unique_ptr<SessionBus> bus, std::function<void()> on_enabled)
    : m_backend(backend), m_bus(std::move(bus)), m_on_enabled(std::move(on_enabled)) {}

std::unique_ptr<AccessibilityWatch> AccessibilityWatch::start(Backend& backend, std::function<void()> on_enabled,
                                                              std::string& error) {
    auto* host = dynamic_cast<win32::AccessHost*>(&backend);
    if (!host) {
        error = "no window system that asks for the accessible tree";
        return nullptr;
    }
    auto watch = std::make_unique<AccessibilityWatch>(&backend, nullptr, std::move(on_enabled));
    AccessibilityWatch* self = watch.get();
    host->set_access_request([self] {
        self->m_enabled = true;
        if (self->m_on_enabled) self->m_on_enabled();
    });
    return watch;
}

AccessibilityWatch::~AccessibilityWatch() {
    if (auto* host = dynamic_cast<win32::AccessHost*>(m_backend)) host->set_access_request(nullptr);
}

// The watch holds no bus here: a screen reader asks through the window system, so
// the wait hooks have nothing to do. The bus type is owned through a unique_ptr, so
// its destructor and hooks exist and do nothing as well.
void AccessibilityWatch::prepare(std::vector<WaitFd>&, int&) {}
void AccessibilityWatch::dispatch(std::vector<WaitFd>&) {}
SessionBus::~SessionBus() = default;
void SessionBus::prepare(std::vector<WaitFd>&, int&) {}
void SessionBus::dispatch(std::vector<WaitFd>&) {}

std::unique_ptr<AtspiModule> AtspiModule::open(AccessTree& tree, Backend& backend, AccessBusState*, std::string& error) {
    auto* host = dynamic_cast<win32::AccessHost*>(&backend);
    AccessListener* listener = host ? host->open_access(tree) : nullptr;
    if (!listener) {
        error = "cannot publish the accessible tree (COM did not start)";
        return nullptr;
    }
    // Closing withdraws the tree: the adapter's objects answer as disconnected.
    return std::unique_ptr<AtspiModule>(new AtspiModule(listener, [](AccessListener* l) { l->tree_detached(); }));
}

void AtspiModule::close() {
    if (m_listener && m_close) m_close(m_listener);
    m_listener = nullptr;
}

std::vector<std::string> atspi_module_paths() { return {}; }

}  // namespace vesk
