#include "Runtime/Input/TimeManagerDelayedCallSource.h"

#include "Runtime/Input/TimeManager.h"

namespace
{
class TimeManagerDelayedCallSource : public DelayedCallTimeSource
{
public:
    double GetActiveTime() const override
    {
        const TimeManager* time = GetTimeManagerPtr();
        return time != nullptr ? time->GetCurTime() : 0.0;
    }

    int GetFrameCount() const override
    {
        const TimeManager* time = GetTimeManagerPtr();
        return time != nullptr ? time->GetFrameCount() : 0;
    }
};
} // namespace

const DelayedCallTimeSource& GetTimeManagerDelayedCallSource()
{
    static const TimeManagerDelayedCallSource source;
    return source;
}
