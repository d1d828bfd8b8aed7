// The session-bus client's decoder on arbitrary bytes, as another process may send
// them: a message is taken whole, waited for, or refused, never read outside the
// buffer; its body is read by its signature as the accessibility watch reads it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/accessibility_watch.h"
#include "platform/session_bus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        vesk::BusMessage m;
        const long used = vesk::decode_message(rest, m);
        if (used < 0 || used == 0) break;
        if (static_cast<std::size_t>(used) > rest.size()) std::abort();
        rest.remove_prefix(static_cast<std::size_t>(used));
        vesk::BusReader r(m.body, 0, m.big_endian);
        for (char c : m.signature) {
            if (c == 's') (void)r.string();
            else if (c == 'b') (void)r.boolean();
            else if (c == 'v') (void)r.skip_variant();
            else (void)r.uint32();
        }
        (void)vesk::is_enabled_in_properties_changed(m.body, m.big_endian);
    }
    (void)vesk::is_enabled_in_properties_changed(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
