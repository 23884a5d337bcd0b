#include "PlatformDependent/iPhonePlayer/ScriptedLocationProvider.h"

#include <chrono>

#include "Platform/UI/RunLoop.h"

namespace
{
double SecondsSince1970()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
} // namespace

ScriptedLocationProvider::ScriptedLocationProvider(const std::vector<ScriptedEvent>& events,
                                                   std::function<int()> interfaceOrientation)
    : m_Updates(std::make_shared<Updates>())
{
    m_Updates->interfaceOrientation = std::move(interfaceOrientation);
    for (const ScriptedEvent& event : events)
    {
        const std::weak_ptr<Updates> updates = m_Updates;
        RunLoop::Main().PerformAfterDelay(event.time, [updates, event] {
            if (const std::shared_ptr<Updates> current = updates.lock())
                Deliver(*current, event);
        });
    }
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
