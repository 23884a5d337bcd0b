#pragma once
// For fixtures whose tests run delayed calls: a clock the test sets and the
// context's delayed-call manager timed by a clock.

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"

class ManualClock : public DelayedCallTimeSource
{
public:
    double GetActiveTime() const override { return time; }
    int GetFrameCount() const override { return frame; }

    double time = 0.0;
    int frame = 0;
};

// Null when the object system cannot make one. The manager joins the
// fixture's objects, so the fixture's tear-down destroys it.
inline DelayedCallManager* InstallDelayedCallManager(const DelayedCallTimeSource& clock, std::vector<Object*>& objects)
{
    SetDelayedCallTimeSource(&clock);
    auto* manager = static_cast<DelayedCallManager*>(
        CreateObjectFromClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, CreateLocked));
    if (manager == nullptr)
        return nullptr;
    objects.push_back(manager);
    SetManagerInContext(ManagerContext::kDelayedCallManager, manager);
    return manager;
}
