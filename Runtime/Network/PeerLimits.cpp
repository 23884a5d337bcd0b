#include "Runtime/Network/PeerLimits.h"

PeerLimits::Verdict PeerLimits::TakeCall(const NetKit::SystemAddress& sender, uint64_t nowMs)
{
    Budget& budget = m_Budgets[Key(sender)];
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
    Budget& budget = m_Budgets[Key(sender)];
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
