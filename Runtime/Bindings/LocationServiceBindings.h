#pragma once

// Native bodies of the ZorvoEngine.LocationService and ZorvoEngine.Compass
// internal calls over the platform's location and heading service. The
// managed members are instance ones, but the service is process-wide: every
// body ignores the object it is called on.

#include <mono/metadata/object.h>

#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "Runtime/Math/Vector3.h"

void LocationService_Start(MonoObject* self, float desiredAccuracyInMeters, float updateDistanceInMeters);
void LocationService_Stop(MonoObject* self);
int LocationService_Get_Status(MonoObject* self);
MonoBoolean LocationService_Get_IsEnabledByUser(MonoObject* self);
// The last fix even when updates are not running, after a note on the console.
LocationRecord LocationService_Get_LastData(MonoObject* self);

MonoBoolean Compass_Get_Enabled(MonoObject* self);
void Compass_Set_Enabled(MonoObject* self, MonoBoolean enabled);
float Compass_Get_MagneticHeading(MonoObject* self);
float Compass_Get_TrueHeading(MonoObject* self);
Vector3f Compass_Get_RawVector(MonoObject* self);
double Compass_Get_Timestamp(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LOCATIONSERVICE_CALLS(X) \
    X("ZorvoEngine.LocationService::Start", LocationService_Start) \
    X("ZorvoEngine.LocationService::Stop", LocationService_Stop) \
    X("ZorvoEngine.LocationService::get_status", LocationService_Get_Status) \
    X("ZorvoEngine.LocationService::get_isEnabledByUser", LocationService_Get_IsEnabledByUser) \
    X("ZorvoEngine.LocationService::get_lastData", LocationService_Get_LastData) \
    X("ZorvoEngine.Compass::get_enabled", Compass_Get_Enabled) \
    X("ZorvoEngine.Compass::set_enabled", Compass_Set_Enabled) \
    X("ZorvoEngine.Compass::get_magneticHeading", Compass_Get_MagneticHeading) \
    X("ZorvoEngine.Compass::get_trueHeading", Compass_Get_TrueHeading) \
    X("ZorvoEngine.Compass::get_rawVector", Compass_Get_RawVector) \
    X("ZorvoEngine.Compass::get_timestamp", Compass_Get_Timestamp)
