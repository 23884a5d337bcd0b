#include "PlatformDependent/iPhonePlayer/LocationService.h"

#include <cmath>
#include <utility>

namespace
{
// The platform's one-kilometre accuracy class.
constexpr float kAccuracyKilometre = 1000.0f;
constexpr float kInitialDistanceFilter = 500.0f;

struct LocationServiceState
{
    std::unique_ptr<LocationProvider> provider;
    int status = kLocationServiceStopped;
    int headingStatus = kLocationServiceStopped;
    float desiredAccuracy = kAccuracyKilometre;
    float distanceFilter = kInitialDistanceFilter;
    LocationRecord lastLocation;
    HeadingRecord lastHeading;
};

LocationServiceState s_State;

LocationProvider& Provider()
{
    if (!s_State.provider)
        s_State.provider = std::make_unique<HostLocationProvider>();
    return *s_State.provider;
}

float OrientationOffset(int interfaceOrientation)
{
    switch (interfaceOrientation)
    {
        case 2: return -180.0f; // portrait upside down
        case 3: return -270.0f; // landscape left
        case 4: return -90.0f;  // landscape right
        default: return 0.0f;
    }
}
} // namespace

bool HostLocationProvider::LocationServicesEnabled()
{
    return false;
}

bool HostLocationProvider::HeadingAvailable()
{
    return false;
}

void HostLocationProvider::StartUpdatingLocation(float, float)
{
    LocationServiceDidFail();
}

void HostLocationProvider::StopUpdatingLocation()
{
}

void HostLocationProvider::StartUpdatingHeading()
{
}

void HostLocationProvider::StopUpdatingHeading()
{
}

void SetLocationServiceDesiredAccuracy(float metres)
{
    s_State.desiredAccuracy = metres;
}

void SetLocationServiceDistanceFilter(float metres)
{
    s_State.distanceFilter = metres;
}

void StartLocationServiceUpdates()
{
    if (s_State.status == kLocationServiceRunning)
        return;
    // Set before starting: a provider may report a fix or a failure from inside the call.
    s_State.status = kLocationServiceInitializing;
    Provider().StartUpdatingLocation(s_State.desiredAccuracy, s_State.distanceFilter);
}

void StopLocationServiceUpdates()
{
    if (s_State.status != kLocationServiceRunning)
        return;
    Provider().StopUpdatingLocation();
    s_State.status = kLocationServiceStopped;
}

int GetLocationServiceStatus()
{
    return s_State.status;
}

bool IsLocationServiceEnabledByUser()
{
    return Provider().LocationServicesEnabled();
}

LocationRecord GetLastLocation()
{
    return s_State.lastLocation;
}

void SetCompassEnabled(bool enabled)
{
    if (enabled)
    {
        if (s_State.headingStatus == kLocationServiceRunning || !Provider().HeadingAvailable())
            return;
        s_State.headingStatus = kLocationServiceInitializing;
        Provider().StartUpdatingHeading();
    }
    else if (s_State.headingStatus == kLocationServiceRunning)
    {
        Provider().StopUpdatingHeading();
        s_State.headingStatus = kLocationServiceStopped;
    }
}

bool IsCompassEnabled()
{
    return s_State.headingStatus == kLocationServiceRunning;
}

HeadingRecord GetLastHeading()
{
    return s_State.lastHeading;
}

void LocationServiceDidUpdateLocation(const LocationRecord& location)
{
    s_State.status = kLocationServiceRunning;
    s_State.lastLocation = location;
}

void LocationServiceDidFail()
{
    s_State.status = kLocationServiceFailed;
    s_State.headingStatus = kLocationServiceFailed;
}

void LocationServiceDidUpdateHeading(const HeadingRecord& heading, int interfaceOrientation)
{
    const float offset = OrientationOffset(interfaceOrientation);
    s_State.headingStatus = kLocationServiceRunning;
    s_State.lastHeading = heading;
    s_State.lastHeading.magneticHeading = std::fmod(heading.magneticHeading + 360.0f + offset, 360.0f);
    s_State.lastHeading.trueHeading = std::fmod(heading.trueHeading + 360.0f + offset, 360.0f);
}

void InstallLocationProvider(std::unique_ptr<LocationProvider> provider)
{
    s_State.provider = std::move(provider);
}

void ResetLocationServiceForTests(std::unique_ptr<LocationProvider> provider)
{
    s_State = LocationServiceState();
    s_State.provider = std::move(provider);
}
