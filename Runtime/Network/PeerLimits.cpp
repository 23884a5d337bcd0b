#include "Runtime/Network/PeerLimits.h"

PeerLimits::Budget& PeerLimits::BudgetOf(const NetKit::SystemAddress& sender, uint64_t nowMs)
{
    // A budget silent for a whole fault window counts nothing any more; without
    // the sweep every closed connection, and a peer hopping ports, would leave
    // one behind for good.
    if (nowMs - m_LastSweepMs >= kFaultWindowMs)
    {
        std::erase_if(m_Budgets,
                      [nowMs](const auto& entry) { return nowMs - entry.second.lastHeardMs >= kFaultWindowMs; });
        m_LastSweepMs = nowMs;
    }
    Budget& budget = m_Budgets[Key(sender)];
    budget.lastHeardMs = nowMs;
    return budget;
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
    const Report report = budget.faults <= kReportedFaults       ? Report::kInFull
                          : budget.faults == kReportedFaults + 1 ? Report::kLast
                                                                 : Report::kNone;
    return {report, budget.faults == kFaultsBeforeClosing};
}
