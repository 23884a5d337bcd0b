#include "Platform/UI/TouchDispatcher.h"

#include "Platform/UI/RunLoop.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

double GetInputTimestamp()
{
    static const RunLoop::Clock::time_point start = RunLoop::Clock::now();
    return std::chrono::duration<double>(RunLoop::Clock::now() - start).count();
}

namespace
{
View& TouchedView(View& root)
{
    const std::vector<View*>& subviews = root.GetSubviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    {
        if ((*it)->IsUserInteractionEnabled() && !(*it)->IsHidden())
            return **it;
    }
    return root;
}
} // namespace

TouchDispatcher::Result TouchDispatcher::Deliver(Touch touch)
{
    touch.timestamp = GetInputTimestamp();
    const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    // A finger the view did not take stays unseen until it lifts.
    if (m_UnseenTouches.contains(touch.identity))
    {
        if (ends)
            m_UnseenTouches.erase(touch.identity);
        return Result::NotTaken;
    }
    const auto down = m_TouchesDown.find(touch.identity);
    // A finger that was not down can only begin; a finger down cannot begin again.
    if ((down == m_TouchesDown.end()) != (touch.phase == TouchPhase::Began))
        return Result::OutOfSequence;
    Window* window = Window::GetKeyWindow();
    if (!window)
        return Result::NotTaken;
    ViewController* controller = window->GetRootViewController();
    View& view = TouchedView(controller && controller->GetView() ? *controller->GetView() : *window);
    // Without multiple touch a view sees only the first finger down.
    if (touch.phase == TouchPhase::Began && !view.IsMultipleTouchEnabled() && !m_TouchesDown.empty())
    {
        m_UnseenTouches.insert(touch.identity);
        return Result::NotTaken;
    }
    touch.previousLocation = down == m_TouchesDown.end() ? touch.location : down->second.location;

    TouchEvent touchEvent;
    touchEvent.timestamp = touch.timestamp;
    touchEvent.changedTouches.push_back(touch);
    m_TouchesDown[touch.identity] = touch;
    for (const auto& [identity, finger] : m_TouchesDown)
        touchEvent.allTouches.push_back(finger);
    if (ends)
        m_TouchesDown.erase(touch.identity);

    switch (touch.phase)
    {
    case TouchPhase::Began: view.touchesBegan(touchEvent); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: view.touchesMoved(touchEvent); break;
    case TouchPhase::Ended: view.touchesEnded(touchEvent); break;
    case TouchPhase::Cancelled: view.touchesCancelled(touchEvent); break;
    }
    return Result::Delivered;
}
