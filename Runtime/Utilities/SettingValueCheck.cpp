#include "Runtime/Utilities/SettingValueCheck.h"

#include <algorithm>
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

bool InRange(float value, const SettingRange& range)
{
    return std::isfinite(value) && (range.aboveMinimum ? value > range.minimum : value >= range.minimum) &&
           value <= range.maximum;
}

// "a number above 0 and at most 179", as the messages say it.
std::string Meaning(const SettingRange& range)
{
    const bool low = std::isfinite(range.minimum);
    const bool high = std::isfinite(range.maximum);
    if (!low && !high)
        return "a finite number";
    std::string text = "a number";
    if (low)
        text += range.aboveMinimum ? " above " + Shown(range.minimum)
                                   : (high ? " from " : " not below ") + Shown(range.minimum);
    if (high)
        text += low ? (range.aboveMinimum ? " and at most " : " to ") + Shown(range.maximum)
                    : " at most " + Shown(range.maximum);
    return text;
}

bool IsChoice(int value, const ChoiceMember& member)
{
    if (member.values.empty())
        return value >= member.first && value <= member.last;
    return std::find(member.values.begin(), member.values.end(), value) != member.values.end();
}

// "0 to 2", or "0, 1, 2, 4, 8" for an enum with gaps.
std::string Choices(const ChoiceMember& member)
{
    if (member.values.empty())
        return FormatString("%d to %d", member.first, member.last);
    std::string text;
    for (int value : member.values)
        text += (text.empty() ? "" : ", ") + std::to_string(value);
    return text;
}
} // namespace

bool AcceptSetting(float value, const SettingMember& member, const char* className, int instanceID)
{
    if (!AcceptSettingValue(value, true, className, member.script, instanceID))
        return false;
    if (InRange(value, member.range))
        return true;
    ErrorStringObject(FormatString("%s.%s must be %s, not %s; it keeps its value.", className, member.script,
                                   Meaning(member.range).c_str(), Shown(value).c_str()),
                      instanceID);
    return false;
}

bool TakeSettingClamped(float& value, const SettingMember& member, const char* className, int instanceID)
{
    if (!AcceptSettingValue(value, true, className, member.script, instanceID))
        return false;
    if (InRange(value, member.range))
        return true;
    const float clamped = std::clamp(value, member.range.minimum, member.range.maximum);
    WarningStringObject(FormatString("%s.%s must be %s, not %s; it is taken as %s.", className, member.script,
                                     Meaning(member.range).c_str(), Shown(value).c_str(), Shown(clamped).c_str()),
                        instanceID);
    value = clamped;
    return true;
}

void CheckStoredSetting(float& value, const SettingMember& member, const char* className, const std::string& objectName,
                        int instanceID)
{
    if (InRange(value, member.range))
        return;
    ErrorStringObject(FormatString("%s '%s' holds a stored %s of %s, which is not %s; it takes %s.", className,
                                   objectName.c_str(), member.stored, Shown(value).c_str(),
                                   Meaning(member.range).c_str(), Shown(member.fallback).c_str()),
                      instanceID);
    value = member.fallback;
}

void CheckStoredSettingPoints(float* values, size_t count, int axes, const SettingMember& member, const char* className,
                              const std::string& objectName, int instanceID)
{
    size_t refused = 0, first = 0;
    float firstValue = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        if (InRange(values[i], member.range))
            continue;
        if (refused++ == 0)
        {
            first = i;
            firstValue = values[i];
        }
        values[i] = member.fallback;
    }
    if (refused == 0)
        return;
    const std::string more =
        refused > 1 ? FormatString(", as do %zu more of its stored numbers there", refused - 1) : std::string();
    ErrorStringObject(FormatString("%s '%s' holds a stored %s[%zu].%c of %s, which is not %s; it takes %s%s.",
                                   className, objectName.c_str(), member.stored, first / axes, "xyzw"[first % axes],
                                   Shown(firstValue).c_str(), Meaning(member.range).c_str(),
                                   Shown(member.fallback).c_str(), more.c_str()),
                      instanceID);
}

bool AcceptSettingPoint(const float* values, int axes, const SettingMember& member, const char* className,
                        int instanceID)
{
    if (std::all_of(values, values + axes, [&member](float value) { return InRange(value, member.range); }))
        return true;
    std::string shown;
    for (int i = 0; i < axes; ++i)
        shown += (i > 0 ? ", " : "") + Shown(values[i]);
    ErrorStringObject(FormatString("%s.%s must be %s on every axis, not (%s); it keeps its value.", className,
                                   member.script, Meaning(member.range).c_str(), shown.c_str()),
                      instanceID);
    return false;
}

bool AcceptSettingChoice(int value, int first, int last, const char* className, const char* property, int instanceID)
{
    return AcceptChoice(value, ChoiceMember{nullptr, property, first, last, first}, className, instanceID);
}

bool AcceptChoice(int value, const ChoiceMember& member, const char* className, int instanceID)
{
    if (IsChoice(value, member))
        return true;
    ErrorStringObject(FormatString("%s.%s must be one of %s, not %d; it keeps its value.", className, member.script,
                                   Choices(member).c_str(), value),
                      instanceID);
    return false;
}

void CheckStoredChoice(int& value, const ChoiceMember& member, const char* className, const std::string& objectName,
                       int instanceID)
{
    if (IsChoice(value, member))
        return;
    const int taken = member.storedClamps ? std::clamp(value, member.first, member.last) : member.fallback;
    ErrorStringObject(FormatString("%s '%s' holds a stored %s of %d, which is not one of %s; it takes %d.", className,
                                   objectName.c_str(), member.stored, value, Choices(member).c_str(), taken),
                      instanceID);
    value = taken;
}

void CheckStoredFinite(float& value, const SettingMember& member, const char* className, const std::string& objectName,
                       int instanceID)
{
    CheckStoredSetting(value, SettingMember{member.stored, member.script, {}, member.fallback}, className, objectName,
                       instanceID);
}

void CheckStoredColor(ColorRGBAf& color, const char* field, const ColorRGBAf& fallback, const char* className,
                      const std::string& objectName, int instanceID)
{
    if (std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(color.a))
        return;
    ErrorStringObject(FormatString("%s '%s' holds a stored %s of (%s, %s, %s, %s), which are not finite numbers; it "
                                   "takes (%g, %g, %g, %g).",
                                   className, objectName.c_str(), field, Shown(color.r).c_str(), Shown(color.g).c_str(),
                                   Shown(color.b).c_str(), Shown(color.a).c_str(), fallback.r, fallback.g, fallback.b,
                                   fallback.a),
                      instanceID);
    color = fallback;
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
