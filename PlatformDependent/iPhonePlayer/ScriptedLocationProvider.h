#pragma once

// A location provider fed by a location file (the player's --location): a
// device whose location services are on and which has a compass. Each fix,
// heading and error reaches the service at its time after the provider was
// made, on the main run loop, while the matching updates run; what arrives
// while they are stopped is lost, as on a device.

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UI/InputScript.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"

class ScriptedLocationProvider : public LocationProvider
{
public:
    // The interface orientation the headings are turned into, asked at each heading.
    ScriptedLocationProvider(const std::vector<ScriptedEvent>& events, std::function<int()> interfaceOrientation);

    bool LocationServicesEnabled() override { return true; }
    bool HeadingAvailable() override { return true; }
    void StartUpdatingLocation(float desiredAccuracy, float distanceFilter) override;
    void StopUpdatingLocation() override;
    void StartUpdatingHeading() override;
    void StopUpdatingHeading() override;

private:
    // Shared with the pending timers, which may outlive a provider replaced by tests.
    struct Updates
    {
        bool location = false;
        bool heading = false;
        std::function<int()> interfaceOrientation;
    };
    static void Deliver(const Updates& updates, const ScriptedEvent& event);

    std::shared_ptr<Updates> m_Updates;
};
