#include "Runtime/Dynamics/PhysicsValueCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The first line says what is wrong, the second whose number it is.
void Report(const std::string& text, const Object& object, const char* field)
{
    const std::string message =
        text + "\n" + Object::GetClassName(object) + " \"" + object.GetName() + "\", " + field;
    ErrorStringObject(message.c_str(), object.GetInstanceID());
}

std::string Number(float value)
{
    return FormatString("%g", value);
}

std::string OutsideText(float value, const PhysicsRange& range)
{
    if (range.refusal != nullptr && value <= range.maximum)
        return range.refusal;
    std::string text = "Invalid parameter because " + Number(value) + " is ";
    if (value > range.maximum)
        text += "above " + Number(range.maximum);
    else
        text += (range.aboveMinimum ? "not above " : "below ") + Number(range.minimum);
    if (!range.clamps)
        return text + ".";
    return text + "; it was taken as " + Number(std::clamp(value, range.minimum, range.maximum)) + ".";
}
} // namespace

void ReportPhysicsRefusal(const char* text, const Object& object, const char* what)
{
    Report(text, object, what);
}

bool CheckPhysicsValue(float& value, const PhysicsRange& range, const Object& object, const char* field)
{
    if (range.endless && value == std::numeric_limits<float>::infinity())
        return true;
    if (!std::isfinite(value))
    {
        Report("Invalid parameter because it was infinity or nan.", object, field);
        return false;
    }
    const bool below = range.aboveMinimum ? value <= range.minimum : value < range.minimum;
    if (!below && value <= range.maximum)
        return true;
    Report(OutsideText(value, range), object, field);
    if (!range.clamps)
        return false;
    value = std::clamp(value, range.minimum, range.maximum);
    return true;
}

bool CheckPhysicsValue(const Vector3f& value, const Object& object, const char* field)
{
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z))
        return true;
    Report("Invalid parameter because it was infinity or nan.", object, field);
    return false;
}

bool CheckPhysicsValue(const Vector3f& value, const PhysicsRange& range, const Object& object, const char* field)
{
    if (!CheckPhysicsValue(value, object, field))
        return false;
    for (int axis = 0; axis < 3; ++axis)
    {
        const bool below = range.aboveMinimum ? value[axis] <= range.minimum : value[axis] < range.minimum;
        if (below || value[axis] > range.maximum)
        {
            Report(OutsideText(value[axis], PhysicsRange{range.minimum, range.maximum, range.aboveMinimum}), object,
                   field);
            return false;
        }
    }
    return true;
}

bool CheckPhysicsValue(const Quaternionf& value, const Object& object, const char* field)
{
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w))
        return true;
    Report("Invalid parameter because it was infinity or nan.", object, field);
    return false;
}

bool CheckPhysicsChoice(int value, int count, const Object& object, const char* field)
{
    if (value >= 0 && value < count)
        return true;
    Report(FormatString("Invalid parameter because %d is not one of 0 to %d.", value, count - 1), object, field);
    return false;
}

void CheckStoredPhysicsChoice(int& value, int count, int fallback, const Object& object, const char* field)
{
    if (!CheckPhysicsChoice(value, count, object, field))
        value = fallback;
}

int CheckPhysicsFlags(int value, int defined, const Object& object, const char* field)
{
    if ((value & ~defined) != 0)
        Report(FormatString("Invalid parameter because %d holds bits 0x%x that are no flags of it; they are dropped.",
                            value, static_cast<unsigned>(value & ~defined)),
               object, field);
    return value & defined;
}

void CheckStoredNumbers(const Object& object, std::initializer_list<StoredNumber> numbers,
                        std::initializer_list<StoredVector> vectors, const char* record)
{
    const auto name = [record](const char* field) {
        return record != nullptr ? std::string(record) + "." + field : std::string(field);
    };
    for (const StoredNumber& number : numbers)
        if (!CheckPhysicsValue(number.value, number.range, object, name(number.field).c_str()))
            number.value = number.fallback;
    for (const StoredVector& vector : vectors)
        if (!CheckPhysicsValue(vector.value, vector.range, object, name(vector.field).c_str()))
            vector.value = vector.fallback;
}
