/*
 * Finds the screen-reader module near the program's own executable, loads it and asks its entry
 * point for a listener. AtspiModule keeps that listener together with the module's closing
 * function, and close() hands the one to the other.
 */
#include "platform/atspi_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

#include "platform/atspi_module.h"

namespace vesk {

std::vector<std::string> atspi_module_paths() {
    std::vector<std::string> out;
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return out;
    std::string dir(exe, static_cast<std::size_t>(n));
    // Keeps the slash: "/usr/bin/vesk" becomes "/usr/bin/", to which both names below are
    // appended.
    dir.erase(dir.rfind('/') + 1);
    out.push_back(dir + "vesk-atspi.so");
    out.push_back(dir + "../lib/vesk/modules/vesk-atspi.so");
    return out;
}

std::unique_ptr<AtspiModule> AtspiModule::open(AccessTree& tree, Backend& backend, AccessBusState* bus,
                                               std::string& error) {
    void* handle = nullptr;
    for (const std::string& path : atspi_module_paths()) {
        // A path that cannot be read is passed over, but a readable module that fails to load ends
        // the search with the loader's reason.
        if (::access(path.c_str(), R_OK) != 0) continue;
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = why ? why : "cannot open " + path;
            return nullptr;
        }
        break;
    }
    if (!handle) {
        error = "the screen-reader module is not installed";
        return nullptr;
    }
    auto open_fn = reinterpret_cast<VeskAtspiOpen>(::dlsym(handle, VESK_ATSPI_OPEN_SYMBOL));
    auto close_fn = reinterpret_cast<VeskAtspiClose>(::dlsym(handle, VESK_ATSPI_CLOSE_SYMBOL));
    if (!open_fn || !close_fn) {
        error = "the screen-reader module has no entry point";
        return nullptr;
    }
    char message[256] = "";
    AccessListener* listener = open_fn(&tree, &backend, bus, message, sizeof message);
    if (!listener) {
        error = message;
        return nullptr;
    }
    return std::unique_ptr<AtspiModule>(new AtspiModule(listener, close_fn));
}

void AtspiModule::close() {
    // Clearing the listener afterwards makes a second call do nothing.
    if (m_listener && m_close) m_close(m_listener);
    m_listener = nullptr;
}

}  // namespace vesk
