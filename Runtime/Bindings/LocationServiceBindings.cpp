#include "Runtime/Bindings/LocationServiceBindings.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

void LocationService_Start(MonoObject*, float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    // The platform fails a start it cannot take without saying why.
    const float distances[] = {desiredAccuracyInMeters, updateDistanceInMeters};
    if (!AcceptFiniteArguments(distances, 2, "LocationService.Start"))
        return;
    SetLocationServiceDesiredAccuracy(desiredAccuracyInMeters);
    SetLocationServiceDistanceFilter(updateDistanceInMeters);
    StartLocationServiceUpdates();
}

void LocationService_Stop(MonoObject*)
{
    StopLocationServiceUpdates();
}

int LocationService_Get_Status(MonoObject*)
{
    return GetLocationServiceStatus();
}

MonoBoolean LocationService_Get_IsEnabledByUser(MonoObject*)
{
    return IsLocationServiceEnabledByUser();
}

LocationRecord LocationService_Get_LastData(MonoObject*)
{
    if (GetLocationServiceStatus() != kLocationServiceRunning)
        PrintConsole("Location service updates are not enabled. Check Handheld.locationServiceStatus before querying "
                     "last location.\n");
    return GetLastLocation();
}

MonoBoolean Compass_Get_Enabled(MonoObject*)
{
    return IsCompassEnabled();
}

void Compass_Set_Enabled(MonoObject*, MonoBoolean enabled)
{
    SetCompassEnabled(enabled != 0);
}

float Compass_Get_MagneticHeading(MonoObject*)
{
    return GetLastHeading().magneticHeading;
}

float Compass_Get_TrueHeading(MonoObject*)
{
    return GetLastHeading().trueHeading;
}

Vector3f Compass_Get_RawVector(MonoObject*)
{
    const HeadingRecord heading = GetLastHeading();
    return Vector3f(heading.rawX, heading.rawY, heading.rawZ);
}

double Compass_Get_Timestamp(MonoObject*)
{
    return GetLastHeading().timestamp;
}
