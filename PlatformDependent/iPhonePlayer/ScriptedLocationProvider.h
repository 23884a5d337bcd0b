#pragma once

// A location provider fed by a location file (the player's --location): a
// device whose location services are on and which has a compass. Each fix,
// heading and error reaches the service at its time after the provider was
// made, on the main run loop, while the matching updates run; what arrives
// while they are stopped is lost, as on a device. On the frame clock the
// time counts the frames begun since (see FrameClock.h), and an entry
// arrives as the application's frame it falls due in begins.

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UI/FrameClock.h"
#include "Platform/UI/InputScript.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"

class ScriptedLocationProvider : public LocationProvider
{
public:
    // The interface orientation the headings are turned into, asked at each heading.
    ScriptedLocationProvider(const std::vector<ScriptedEvent>& events, std::function<int()> interfaceOrientation,
                             ScriptClock clock = ScriptClock::Wall);

    bool LocationServicesEnabled() override { return true; }
    bool HeadingAvailable() override { return true; }
    void StartUpdatingLocation(float desiredAccuracy, float distanceFilter) override;
    void StopUpdatingLocation() override;
    void StartUpdatingHeading() override;
    void StopUpdatingHeading() override;

private:
    // Shared with the pending timers and the frame observer, which may
    // outlive a provider replaced by tests or left to the end of the process.
    struct Updates
    {
        bool location = false;
        bool heading = false;
        std::function<int()> interfaceOrientation;
        // On the frame clock: the entries in time order, the next one due, and the frames begun.
        std::vector<ScriptedEvent> frameEvents;
        size_t nextFrameEvent = 0;
        FrameClockCount frames;
    };
    static void Deliver(const Updates& updates, const ScriptedEvent& event);
    static void BeginFrame(Updates& updates);

    std::shared_ptr<Updates> m_Updates;
};
