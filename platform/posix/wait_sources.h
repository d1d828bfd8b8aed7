// The extra sources of a backend's wait (see WaitSource): the backend's own
// descriptors and every source's go into one poll(); with no source this is the
// backend's plain poll.
#pragma once

#include <poll.h>

#include <vector>

#include "platform/backend.h"

namespace vesk {

class WaitSources {
public:
    void add(WaitSource* s);
    void remove(WaitSource* s);
    // Polls `own` (the backend's descriptors) and the sources' together, for as long as
    // the backend (`own_timeout_ms`, -1 for no limit) and the sources allow, then lets
    // each source dispatch. Returns poll()'s result; `own` gets its revents.
    int poll(pollfd* own, int own_count, int own_timeout_ms = -1);

private:
    std::vector<WaitSource*> m_sources;
    std::vector<pollfd> m_fds;
    std::vector<WaitFd> m_scratch;
};

}  // namespace vesk
