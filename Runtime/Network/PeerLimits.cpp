#include "Runtime/Network/PeerLimits.h"

void PeerLimits::Sweep(uint64_t nowMs)
{
    // A budget silent for a whole fault window counts nothing any more; without
    // the sweep every closed connection, and a peer hopping ports, would leave
    // one behind for good.
    if (nowMs - m_LastSweepMs < kFaultWindowMs)
        return;
    const auto silent = [nowMs](const auto& entry) { return nowMs - entry.second.lastHeardMs >= kFaultWindowMs; };
    std::erase_if(m_Budgets, silent);
    std::erase_if(m_HostReports, silent);
    m_LastSweepMs = nowMs;
}

PeerLimits::Budget& PeerLimits::BudgetOf(const NetKit::SystemAddress& sender, uint64_t nowMs)
{
    Sweep(nowMs);
    Budget& budget = m_Budgets[Key(sender)];
    budget.lastHeardMs = nowMs;
    return budget;
}

void PeerLimits::MarkClosing(const NetKit::SystemAddress& peer, uint64_t nowMs)
{
    Budget& budget = BudgetOf(peer, nowMs);
    budget.callsInWindow = kCallsPerSecond + 2;
    budget.faults = kFaultsBeforeClosing + 1;
}

PeerLimits::Verdict PeerLimits::TakeCall(const NetKit::SystemAddress& sender, uint64_t nowMs)
{
    Budget& budget = BudgetOf(sender, nowMs);
    if (nowMs - budget.windowStart >= 1000)
    {
        // A peer that passed the limit is being closed: a new second does not let it in again.
        if (budget.callsInWindow > kCallsPerSecond)
            return Verdict::kRefused;
        budget.windowStart = nowMs;
        budget.callsInWindow = 0;
    }
    ++budget.callsInWindow;
    if (budget.callsInWindow <= kCallsPerSecond)
        return Verdict::kAllowed;
    return budget.callsInWindow == kCallsPerSecond + 1 ? Verdict::kClose : Verdict::kRefused;
}

PeerLimits::Fault PeerLimits::TakeFault(const NetKit::SystemAddress& sender, uint64_t nowMs)
{
    Budget& budget = BudgetOf(sender, nowMs);
    // A peer that passed the limit is being closed: a new minute does not let it speak again.
    if (nowMs - budget.faultWindowStart >= kFaultWindowMs && budget.faults < kFaultsBeforeClosing)
    {
        budget.faultWindowStart = nowMs;
        budget.faults = 0;
    }
    if (budget.faults <= kFaultsBeforeClosing)
        ++budget.faults;
    // A connection being closed is not heard again, whatever its host's budget.
    const Report report = budget.faults <= kFaultsBeforeClosing ? TakeReport(sender, nowMs) : Report::kNone;
    return {report, budget.faults == kFaultsBeforeClosing};
}

PeerLimits::Report PeerLimits::TakeReport(const NetKit::SystemAddress& sender, uint64_t nowMs)
{
    Sweep(nowMs);
    HostReports& host = m_HostReports[sender.binaryAddress];
    host.lastHeardMs = nowMs;
    if (nowMs - host.windowStart >= kFaultWindowMs)
    {
        host.windowStart = nowMs;
        host.reports = 0;
    }
    // Counted up to one past the note, which is said once.
    if (host.reports <= kReportedFaults + 1)
        ++host.reports;
    return host.reports <= kReportedFaults       ? Report::kInFull
           : host.reports == kReportedFaults + 1 ? Report::kLast
                                                 : Report::kNone;
}
