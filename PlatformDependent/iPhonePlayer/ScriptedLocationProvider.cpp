#include "PlatformDependent/iPhonePlayer/ScriptedLocationProvider.h"

#include <algorithm>
#include <chrono>

#include "Platform/UI/Application.h"
#include "Platform/UI/RunLoop.h"

namespace
{
double SecondsSince1970()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
} // namespace

ScriptedLocationProvider::ScriptedLocationProvider(const std::vector<ScriptedEvent>& events,
                                                   std::function<int()> interfaceOrientation, ScriptClock clock)
    : m_Updates(std::make_shared<Updates>())
{
    m_Updates->interfaceOrientation = std::move(interfaceOrientation);
    const std::weak_ptr<Updates> updates = m_Updates;
    if (clock == ScriptClock::Frames)
    {
        // In the order the wall clock's timers would deliver them.
        m_Updates->frameEvents = events;
        std::stable_sort(m_Updates->frameEvents.begin(), m_Updates->frameEvents.end(),
                         [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
        // Left for the next frame to remove once the provider is gone: the
        // application may be gone first at exit.
        Application::Shared().AddFrameObserver([updates] {
            const std::shared_ptr<Updates> current = updates.lock();
            if (current)
                BeginFrame(*current);
            return current != nullptr;
        });
        return;
    }
    for (const ScriptedEvent& event : events)
    {
        RunLoop::Main().PerformAfterDelay(event.time, [updates, event] {
            if (const std::shared_ptr<Updates> current = updates.lock())
                Deliver(*current, event);
        });
    }
}

void ScriptedLocationProvider::BeginFrame(Updates& updates)
{
    while (updates.nextFrameEvent < updates.frameEvents.size() &&
           updates.frames.IsDue(updates.frameEvents[updates.nextFrameEvent].time))
        Deliver(updates, updates.frameEvents[updates.nextFrameEvent++]);
    updates.frames.Advance();
}

void ScriptedLocationProvider::Deliver(const Updates& updates, const ScriptedEvent& event)
{
    const auto& r = event.reading;
    switch (event.type)
    {
    case ScriptedEventType::LocationFix:
        if (updates.location)
            LocationServiceDidUpdateLocation(LocationRecord{SecondsSince1970(), float(r[0]), float(r[1]), float(r[2]),
                                                            float(r[3]), float(r[4])});
        break;
    case ScriptedEventType::Heading:
        if (updates.heading)
            LocationServiceDidUpdateHeading(
                HeadingRecord{float(r[0]), float(r[1]), float(r[2]), float(r[3]), float(r[4]), SecondsSince1970()},
                updates.interfaceOrientation ? updates.interfaceOrientation() : 1);
        break;
    case ScriptedEventType::LocationError:
        if (updates.location || updates.heading)
            LocationServiceDidFail();
        break;
    default: break;
    }
}

void ScriptedLocationProvider::StartUpdatingLocation(float, float)
{
    m_Updates->location = true;
}

void ScriptedLocationProvider::StopUpdatingLocation()
{
    m_Updates->location = false;
}

void ScriptedLocationProvider::StartUpdatingHeading()
{
    m_Updates->heading = true;
}

void ScriptedLocationProvider::StopUpdatingHeading()
{
    m_Updates->heading = false;
}
