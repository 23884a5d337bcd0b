#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"

#include <cmath>

#include "Runtime/Utilities/LogAssert.h"

float FiniteStoredValue(float value, float fallback, const char* owner, const char* name)
{
    if (std::isfinite(value))
        return value;
    ErrorStringMsg("A %s's stored %s is not a finite number; it is taken as %g.", owner, name, fallback);
    return fallback;
}

bool IsFiniteScriptValue(float value, const char* owner, const char* name)
{
    if (std::isfinite(value))
        return true;
    ErrorStringMsg("A %s takes only a finite number for %s; the call is ignored.", owner, name);
    return false;
}
