// Milliseconds on the monotonic clock: what every deadline of the program's own
// waits (the bus, the input method's server and its trial opening) is measured in,
// unmoved by changes of the wall clock.
#pragma once

#include <time.h>

namespace vesk {

inline long monotonic_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

}  // namespace vesk
