// The screen-reader bridge of this platform: the AT-SPI adapter (a D-Bus session bus
// and a module loaded with dlopen) has no counterpart here, so the watch finds no bus
// to ask and the program goes on without publishing its accessible tree.
#include "platform/accessibility_watch.h"
#include "platform/atspi_loader.h"

namespace vesk {

std::unique_ptr<AccessibilityWatch> AccessibilityWatch::start(Backend&, std::function<void()>, std::string& error) {
    error = "no assistive-technology bus on this platform";
    return nullptr;
}

// Never made here (start gives none), but owned through a unique_ptr, as is the bus
// it would hold: their destructors and the bus's wait hooks exist and do nothing.
AccessibilityWatch::~AccessibilityWatch() = default;
void AccessibilityWatch::prepare(std::vector<WaitFd>&, int&) {}
void AccessibilityWatch::dispatch(std::vector<WaitFd>&) {}
SessionBus::~SessionBus() = default;
void SessionBus::prepare(std::vector<WaitFd>&, int&) {}
void SessionBus::dispatch(std::vector<WaitFd>&) {}

std::unique_ptr<AtspiModule> AtspiModule::open(AccessTree&, Backend&, std::string& error) {
    error = "no screen-reader module on this platform";
    return nullptr;
}

void AtspiModule::close() {}

std::vector<std::string> atspi_module_paths() { return {}; }

}  // namespace vesk
