#include "Platform/NetKit/HandshakeLimits.h"

namespace NetKit
{
HandshakeLimits::HandshakeLimits(int failedProofs, uint64_t windowMs, int handshakesPerHost,
                                 int unfinishedHandshakes)
    : m_FailedProofs(failedProofs), m_WindowMs(windowMs), m_HandshakesPerHost(handshakesPerHost),
      m_UnfinishedHandshakes(unfinishedHandshakes)
{
}

bool HandshakeLimits::Expired(const Count& count, uint64_t nowMs) const
{
    return nowMs - count.windowStart >= m_WindowMs;
}

bool HandshakeLimits::CountFailedProof(uint32_t host, uint64_t nowMs)
{
    // Without the sweep every host that ever gave a wrong proof would keep its count for good.
    if (nowMs - m_LastSweepMs >= m_WindowMs)
    {
        std::erase_if(m_Hosts, [&](const auto& entry) { return Expired(entry.second, nowMs); });
        m_LastSweepMs = nowMs;
    }
    Count& count = m_Hosts[host];
    if (count.turnedAway && !Expired(count, nowMs))
        return false;
    if (count.failures == 0 || Expired(count, nowMs))
        count = Count{nowMs, 0, false};
    if (++count.failures < m_FailedProofs)
        return false;
    count.turnedAway = true;
    count.windowStart = nowMs;
    return true;
}

bool HandshakeLimits::IsTurnedAway(uint32_t host, uint64_t nowMs) const
{
    const auto found = m_Hosts.find(host);
    return found != m_Hosts.end() && found->second.turnedAway && !Expired(found->second, nowMs);
}
} // namespace NetKit
