#pragma once

// Native bodies of the internal calls of the managed WindZone class: each
// reads or stores one field of the zone as it is, without clamping.

#include <mono/metadata/object.h>

int WindZone_Get_Mode(MonoObject* self);
void WindZone_Set_Mode(MonoObject* self, int mode);
float WindZone_Get_Radius(MonoObject* self);
void WindZone_Set_Radius(MonoObject* self, float value);
float WindZone_Get_WindMain(MonoObject* self);
void WindZone_Set_WindMain(MonoObject* self, float value);
float WindZone_Get_WindTurbulence(MonoObject* self);
void WindZone_Set_WindTurbulence(MonoObject* self, float value);
float WindZone_Get_WindPulseMagnitude(MonoObject* self);
void WindZone_Set_WindPulseMagnitude(MonoObject* self, float value);
float WindZone_Get_WindPulseFrequency(MonoObject* self);
void WindZone_Set_WindPulseFrequency(MonoObject* self, float value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_WINDZONE_CALLS(X) \
    X("ZorvoEngine.WindZone::get_mode", WindZone_Get_Mode) \
    X("ZorvoEngine.WindZone::set_mode", WindZone_Set_Mode) \
    X("ZorvoEngine.WindZone::get_radius", WindZone_Get_Radius) \
    X("ZorvoEngine.WindZone::set_radius", WindZone_Set_Radius) \
    X("ZorvoEngine.WindZone::get_windMain", WindZone_Get_WindMain) \
    X("ZorvoEngine.WindZone::set_windMain", WindZone_Set_WindMain) \
    X("ZorvoEngine.WindZone::get_windTurbulence", WindZone_Get_WindTurbulence) \
    X("ZorvoEngine.WindZone::set_windTurbulence", WindZone_Set_WindTurbulence) \
    X("ZorvoEngine.WindZone::get_windPulseMagnitude", WindZone_Get_WindPulseMagnitude) \
    X("ZorvoEngine.WindZone::set_windPulseMagnitude", WindZone_Set_WindPulseMagnitude) \
    X("ZorvoEngine.WindZone::get_windPulseFrequency", WindZone_Get_WindPulseFrequency) \
    X("ZorvoEngine.WindZone::set_windPulseFrequency", WindZone_Set_WindPulseFrequency)
