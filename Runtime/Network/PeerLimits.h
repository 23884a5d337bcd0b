#pragma once

// What one connection may make this peer do: remote calls per second, and
// malformed or refused messages per minute. Past a limit its messages are
// dropped and, once, the caller is told to close the connection, so that one
// peer cannot drive unbounded work, while a peer that errs now and then is
// only reported. What peers make this peer log is limited per host (address)
// across all its connections and ports, so that neither connecting again nor
// sending from other ports fills the log.

#include "Platform/NetKit/SystemAddress.h"

#include <cstdint>
#include <unordered_map>

class PeerLimits
{
public:
    static constexpr int kCallsPerSecond = 2000;
    // Faults of a minute reported in full; the next one is reported with a note that no more will be.
    static constexpr int kReportedFaults = 10;
    static constexpr int kFaultsBeforeClosing = 100;
    static constexpr uint64_t kFaultWindowMs = 60000;

    enum class Verdict
    {
        kAllowed,
        kRefused,
        // Refused, and the limit was passed just now: close the connection.
        kClose,
    };

    // A call arriving at nowMs (the kit clock).
    Verdict TakeCall(const NetKit::SystemAddress& sender, uint64_t nowMs);

    enum class Report
    {
        kInFull,
        kLast,
        kNone,
    };
    struct Fault
    {
        Report report;
        bool close;
    };
    // A fault at nowMs (the kit clock), reported within the host's budget.
    Fault TakeFault(const NetKit::SystemAddress& sender, uint64_t nowMs);
    // A line the sender's host makes this peer log at nowMs, fault or not.
    Report TakeReport(const NetKit::SystemAddress& sender, uint64_t nowMs);

    // A connection being closed for whatever reason: what it still sends is refused and goes unreported.
    void MarkClosing(const NetKit::SystemAddress& peer, uint64_t nowMs);
    // A new connection at a known address starts afresh; what is left of a closed one does not.
    void Forget(const NetKit::SystemAddress& peer) { m_Budgets.erase(Key(peer)); }
    void Clear()
    {
        m_Budgets.clear();
        m_HostReports.clear();
    }
    // Peers with a budget: those heard from within about the last two fault windows.
    size_t TrackedPeers() const { return m_Budgets.size(); }
    size_t TrackedHosts() const { return m_HostReports.size(); }

private:
    struct Budget
    {
        uint64_t windowStart = 0;
        int callsInWindow = 0;
        uint64_t faultWindowStart = 0;
        int faults = 0;
        uint64_t lastHeardMs = 0;
    };

    struct HostReports
    {
        uint64_t windowStart = 0;
        int reports = 0;
        uint64_t lastHeardMs = 0;
    };

    Budget& BudgetOf(const NetKit::SystemAddress& sender, uint64_t nowMs);
    void Sweep(uint64_t nowMs);

    static uint64_t Key(const NetKit::SystemAddress& peer) { return uint64_t(peer.binaryAddress) << 16 | peer.port; }

    std::unordered_map<uint64_t, Budget> m_Budgets;
    std::unordered_map<uint32_t, HostReports> m_HostReports;
    uint64_t m_LastSweepMs = 0;
};
