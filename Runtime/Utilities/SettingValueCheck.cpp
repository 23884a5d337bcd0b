#include "Runtime/Utilities/SettingValueCheck.h"

#include <cmath>
#include <string>

#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/LogAssert.h"

bool AcceptSettingValue(float value, bool finiteOnly, const char* className, const char* property, int instanceID)
{
    if (finiteOnly ? std::isfinite(value) : !std::isnan(value))
        return true;
    // NaN prints without the sign bit scripts cannot see.
    const std::string shown = std::isnan(value) ? std::string("NaN") : FormatString("%g", value);
    ErrorStringObject(FormatString("%s.%s must be %s, not %s; it keeps its value.", className, property,
                                   finiteOnly ? "a finite number" : "a number", shown.c_str()),
                      instanceID);
    return false;
}

bool AcceptSettingColor(const ColorRGBAf& color, const char* className, const char* property, int instanceID)
{
    if (std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(color.a))
        return true;
    ErrorStringObject(FormatString("%s.%s must be finite numbers, not (%g, %g, %g, %g); it keeps its value.", className,
                                   property, color.r, color.g, color.b, color.a),
                      instanceID);
    return false;
}
