// Opens the screen-reader adapter module (vesk-atspi.so) with dlopen, found beside
// the executable or in ../lib/vesk/modules/ from it, and publishes a tree through it. The
// module stays mapped once opened (GLib's types cannot be unloaded); close()
// withdraws the tree and stops serving the wait.
#pragma once

#include <memory>
#include <string>

#include "platform/accessibility.h"
#include "platform/backend.h"

namespace vesk {

class AtspiModule {
public:
    static std::unique_ptr<AtspiModule> open(AccessTree& tree, Backend& backend, AccessBusState* bus,
                                             std::string& error);
    ~AtspiModule() { close(); }
    AtspiModule(const AtspiModule&) = delete;
    AtspiModule& operator=(const AtspiModule&) = delete;

    AccessListener* listener() const { return m_listener; }
    void close();

private:
    using CloseFn = void (*)(AccessListener*);
    AtspiModule(AccessListener* l, CloseFn c) : m_listener(l), m_close(c) {}
    AccessListener* m_listener;
    CloseFn m_close;
};

// Where the module is looked for, first to last.
std::vector<std::string> atspi_module_paths();

}  // namespace vesk
