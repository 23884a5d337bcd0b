#include "Runtime/Utilities/SettingValueCheck.h"

#include <cmath>
#include <string>

#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// NaN prints without the sign bit scripts cannot see.
std::string Shown(float value)
{
    return std::isnan(value) ? std::string("NaN") : FormatString("%g", value);
}
}

bool AcceptSettingValue(float value, bool finiteOnly, const char* className, const char* property, int instanceID)
{
    if (finiteOnly ? std::isfinite(value) : !std::isnan(value))
        return true;
    ErrorStringObject(FormatString("%s.%s must be %s, not %s; it keeps its value.", className, property,
                                   finiteOnly ? "a finite number" : "a number", Shown(value).c_str()),
                      instanceID);
    return false;
}

bool AcceptSettingNotNegative(float value, const char* className, const char* property, int instanceID)
{
    if (!AcceptSettingValue(value, true, className, property, instanceID))
        return false;
    if (value >= 0.0f)
        return true;
    ErrorStringObject(FormatString("%s.%s must not be negative, not %s; it keeps its value.", className, property,
                                   Shown(value).c_str()),
                      instanceID);
    return false;
}

bool AcceptFiniteArguments(const float* values, int count, const char* call)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
        {
            ErrorStringMsg("%s was given values that are not finite numbers; the call is ignored.", call);
            return false;
        }
    return true;
}

bool AcceptSettingColor(const ColorRGBAf& color, const char* className, const char* property, int instanceID)
{
    if (std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(color.a))
        return true;
    ErrorStringObject(FormatString("%s.%s must be finite numbers, not (%s, %s, %s, %s); it keeps its value.", className,
                                   property, Shown(color.r).c_str(), Shown(color.g).c_str(), Shown(color.b).c_str(),
                                   Shown(color.a).c_str()),
                      instanceID);
    return false;
}
