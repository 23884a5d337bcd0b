#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"

#include <cmath>

#include "Runtime/Utilities/LogAssert.h"

float FiniteStoredValue(float value, float fallback, const char* name)
{
    if (std::isfinite(value))
        return value;
    ErrorStringMsg("A particle system's stored %s is not a finite number; it is taken as %g.", name, fallback);
    return fallback;
}

bool IsFiniteScriptValue(float value, const char* name)
{
    if (std::isfinite(value))
        return true;
    ErrorStringMsg("A particle system takes only a finite number for %s; the call is ignored.", name);
    return false;
}
