#pragma once

// What one remote host may cost the accepting side of the handshake. Wrong
// password proofs are counted per host over a window, and a host that gives
// too many within one is turned away for a window, so that nobody can try
// passwords as fast as they can send them. Handshakes under way take no
// seat; they are capped per host, and in all, where a newcomer pushes out an
// unfinished one of the host that holds the most, so that hosts that never
// finish a handshake cannot keep an honest client from getting in unless
// they are more hosts than the cap in all.
// Hosts rather than addresses with ports: another port costs a peer nothing.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace NetKit
{
class HandshakeLimits
{
public:
    static constexpr int kFailedProofs = 10;
    static constexpr uint64_t kWindowMs = 60000;
    // A few players behind one router may well join at once.
    static constexpr int kHandshakesPerHost = 4;
    // Unfinished handshakes in all, refusals still going out included: each costs an ENet slot.
    static constexpr int kUnfinishedHandshakes = 16;

    explicit HandshakeLimits(int failedProofs = kFailedProofs, uint64_t windowMs = kWindowMs,
                             int handshakesPerHost = kHandshakesPerHost,
                             int unfinishedHandshakes = kUnfinishedHandshakes);

    // A wrong proof from host (the binary address) at nowMs, the kit clock;
    // true when it turned the host away just now.
    bool CountFailedProof(uint32_t host, uint64_t nowMs);
    bool IsTurnedAway(uint32_t host, uint64_t nowMs) const;
    int HandshakesPerHost() const { return m_HandshakesPerHost; }
    int UnfinishedHandshakes() const { return m_UnfinishedHandshakes; }
    uint64_t WindowMs() const { return m_WindowMs; }
    int FailedProofs() const { return m_FailedProofs; }
    // Hosts with a count: those that failed within about the last two windows.
    size_t TrackedHosts() const { return m_Hosts.size(); }

private:
    struct Count
    {
        // Of the failures, or of the turning away once the host is turned away.
        uint64_t windowStart = 0;
        int failures = 0;
        bool turnedAway = false;
    };

    bool Expired(const Count& count, uint64_t nowMs) const;

    int m_FailedProofs;
    uint64_t m_WindowMs;
    int m_HandshakesPerHost;
    int m_UnfinishedHandshakes;
    std::unordered_map<uint32_t, Count> m_Hosts;
    uint64_t m_LastSweepMs = 0;
};
} // namespace NetKit
