#include "Classes/EAGLView.h"

#include "Classes/EAGLViewTouches.h"

namespace
{
std::vector<ViewTouchState> ToStates(const std::vector<Touch>& touches)
{
    std::vector<ViewTouchState> states;
    states.reserve(touches.size());
    for (const Touch& touch : touches)
        states.push_back({touch.identity, static_cast<int>(touch.phase), touch.tapCount, touch.timestamp,
                          touch.location.x, touch.location.y, touch.previousLocation.x, touch.previousLocation.y});
    return states;
}

void Forward(const TouchEvent& event)
{
    ForwardViewTouches(ToStates(event.changedTouches), ToStates(event.allTouches));
}
}

EAGLView::EAGLView(Rect frame) : View(frame)
{
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
}

void EAGLView::touchesBegan(const TouchEvent& event)
{
    Forward(event);
}

void EAGLView::touchesMoved(const TouchEvent& event)
{
    Forward(event);
}

void EAGLView::touchesEnded(const TouchEvent& event)
{
    Forward(event);
}

void EAGLView::touchesCancelled(const TouchEvent& event)
{
    Forward(event);
}
