#include "Runtime/Bindings/WindZoneBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Terrain/WindZone.h"

int WindZone_Get_Mode(MonoObject* self)
{
    return ReadSelf<WindZone>(self, [](const WindZone& zone) { return zone.GetMode(); });
}

void WindZone_Set_Mode(MonoObject* self, int mode)
{
    CallOnSelf(self, &WindZone::SetMode, mode);
}

float WindZone_Get_Radius(MonoObject* self)
{
    return ReadSelf<WindZone>(self, [](const WindZone& zone) { return zone.GetRadius(); });
}

void WindZone_Set_Radius(MonoObject* self, float value)
{
    CallOnSelf(self, &WindZone::SetRadius, value);
}

float WindZone_Get_WindMain(MonoObject* self)
{
    return ReadSelf<WindZone>(self, [](const WindZone& zone) { return zone.GetWindMain(); });
}

void WindZone_Set_WindMain(MonoObject* self, float value)
{
    CallOnSelf(self, &WindZone::SetWindMain, value);
}

float WindZone_Get_WindTurbulence(MonoObject* self)
{
    return ReadSelf<WindZone>(self, [](const WindZone& zone) { return zone.GetWindTurbulence(); });
}

void WindZone_Set_WindTurbulence(MonoObject* self, float value)
{
    CallOnSelf(self, &WindZone::SetWindTurbulence, value);
}

float WindZone_Get_WindPulseMagnitude(MonoObject* self)
{
    return ReadSelf<WindZone>(self, [](const WindZone& zone) { return zone.GetWindPulseMagnitude(); });
}

void WindZone_Set_WindPulseMagnitude(MonoObject* self, float value)
{
    CallOnSelf(self, &WindZone::SetWindPulseMagnitude, value);
}

float WindZone_Get_WindPulseFrequency(MonoObject* self)
{
    return ReadSelf<WindZone>(self, [](const WindZone& zone) { return zone.GetWindPulseFrequency(); });
}

void WindZone_Set_WindPulseFrequency(MonoObject* self, float value)
{
    CallOnSelf(self, &WindZone::SetWindPulseFrequency, value);
}
