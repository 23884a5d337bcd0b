#include "Classes/EAGLViewTouches.h"

#include <map>

#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

namespace
{
std::map<int32_t, PlatformTouch> s_Touches;

const PlatformTouch* Track(const ViewTouchState& state)
{
    PlatformTouch& touch = s_Touches[state.identity];
    touch.phase = state.phase;
    touch.tapCount = state.tapCount;
    touch.timestamp = state.timestamp;
    touch.location = Vector2f(state.x, state.y);
    touch.previousLocation = Vector2f(state.previousX, state.previousY);
    return &touch;
}

PlatformTouchSet TrackAll(const std::vector<ViewTouchState>& states)
{
    PlatformTouchSet set;
    set.reserve(states.size());
    for (const ViewTouchState& state : states)
        set.push_back(Track(state));
    return set;
}
}

void ForwardViewTouches(const std::vector<ViewTouchState>& changedTouches, const std::vector<ViewTouchState>& allTouches)
{
    const PlatformTouchSet all = TrackAll(allTouches);
    const PlatformTouchSet changed = TrackAll(changedTouches);
    ProcessTouches(changed, all);
    for (const ViewTouchState& state : changedTouches)
        if (state.phase == kTouchEnded || state.phase == kTouchCanceled)
            s_Touches.erase(state.identity);
}

size_t GetTrackedViewTouchCount()
{
    return s_Touches.size();
}
