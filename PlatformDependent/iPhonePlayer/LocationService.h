#pragma once

// The device's position and compass heading for scripts: one process-wide
// record of the location and heading states, fed by the location provider's
// callbacks. Status values: 0 stopped, 1 initializing, 2 running, 3 failed.

#include <memory>

enum
{
    kLocationServiceStopped = 0,
    kLocationServiceInitializing = 1,
    kLocationServiceRunning = 2,
    kLocationServiceFailed = 3,
};

// Passed by value to scripts as LocationInfo: keep the field order.
struct LocationRecord
{
    double timestamp = 0.0; // seconds since 1970-01-01 UTC
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
};

struct HeadingRecord
{
    float magneticHeading = 0.0f; // degrees
    float trueHeading = 0.0f;     // degrees
    float rawX = 0.0f;
    float rawY = 0.0f;
    float rawZ = 0.0f;
    double timestamp = 0.0; // seconds since 1970-01-01 UTC
};

// The platform's location manager. It answers its switches and, once
// started, reports through the LocationServiceDid... callbacks below.
class LocationProvider
{
public:
    virtual ~LocationProvider() = default;
    virtual bool LocationServicesEnabled() = 0;
    virtual bool HeadingAvailable() = 0;
    virtual void StartUpdatingLocation(float desiredAccuracy, float distanceFilter) = 0;
    virtual void StopUpdatingLocation() = 0;
    virtual void StartUpdatingHeading() = 0;
    virtual void StopUpdatingHeading() = 0;
};

// This host has no location or heading hardware: services are off, there is
// no heading, and starting location updates fails at once, as a device with
// location services switched off reports.
class HostLocationProvider : public LocationProvider
{
public:
    bool LocationServicesEnabled() override;
    bool HeadingAvailable() override;
    void StartUpdatingLocation(float desiredAccuracy, float distanceFilter) override;
    void StopUpdatingLocation() override;
    void StartUpdatingHeading() override;
    void StopUpdatingHeading() override;
};

void SetLocationServiceDesiredAccuracy(float metres);
void SetLocationServiceDistanceFilter(float metres);
void StartLocationServiceUpdates();
void StopLocationServiceUpdates();
int GetLocationServiceStatus();
bool IsLocationServiceEnabledByUser();
LocationRecord GetLastLocation();

void SetCompassEnabled(bool enabled);
bool IsCompassEnabled();
HeadingRecord GetLastHeading();

// Provider callbacks, on the main thread.
void LocationServiceDidUpdateLocation(const LocationRecord& location);
void LocationServiceDidFail();
// The raw heading is turned into the interface orientation (2, 3, 4 rotate it).
void LocationServiceDidUpdateHeading(const HeadingRecord& heading, int interfaceOrientation);

// The player's start-up puts a provider in place of the host's before any use.
void InstallLocationProvider(std::unique_ptr<LocationProvider> provider);

// Back to the state at start-up with the given provider in place of the
// host's (created on first use otherwise). For tests.
void ResetLocationServiceForTests(std::unique_ptr<LocationProvider> provider);
