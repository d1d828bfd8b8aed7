#include "platform/posix/wait_sources.h"

#include <algorithm>

namespace vesk {

void WaitSources::add(WaitSource* s) {
    if (s && std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end()) m_sources.push_back(s);
}

void WaitSources::remove(WaitSource* s) { std::erase(m_sources, s); }

int WaitSources::poll(pollfd* own, int own_count, int own_timeout_ms) {
    if (m_sources.empty()) return ::poll(own, static_cast<nfds_t>(own_count), own_timeout_ms);
    m_fds.assign(own, own + own_count);
    int timeout = own_timeout_ms;
    // Each source's descriptors follow the backend's, in source order.
    std::vector<std::size_t> counts;
    const std::vector<WaitSource*> sources = m_sources;  // a dispatch may remove its source
    for (WaitSource* s : sources) {
        m_scratch.clear();
        int t = -1;
        s->prepare(m_scratch, t);
        if (t >= 0 && (timeout < 0 || t < timeout)) timeout = t;
        for (const WaitFd& f : m_scratch) m_fds.push_back({f.fd, f.events, 0});
        counts.push_back(m_scratch.size());
    }
    const int r = ::poll(m_fds.data(), static_cast<nfds_t>(m_fds.size()), timeout);
    std::copy(m_fds.begin(), m_fds.begin() + own_count, own);
    std::size_t at = static_cast<std::size_t>(own_count);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        m_scratch.clear();
        for (std::size_t k = 0; k < counts[i]; ++k, ++at)
            m_scratch.push_back({m_fds[at].fd, m_fds[at].events, r > 0 ? m_fds[at].revents : short{0}});
        if (std::find(m_sources.begin(), m_sources.end(), sources[i]) != m_sources.end()) sources[i]->dispatch(m_scratch);
    }
    return r;
}

}  // namespace vesk
