#pragma once

// The one check of a physics number, whether a script gives it or stored data
// holds it: it must be finite and within the range its field takes. A number
// that fails is reported naming the object and the field, a script member by
// its own name and a stored field by its stored one.

#include <initializer_list>
#include <limits>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Object;

struct PhysicsRange
{
    float minimum = -std::numeric_limits<float>::infinity();
    float maximum = std::numeric_limits<float>::infinity();
    // The minimum itself is refused too.
    bool aboveMinimum = false;
    // A finite number outside is brought inside, as the setter does, instead of refused.
    bool clamps = false;
    // Positive infinity is a value of the field: a limit that is never reached.
    bool endless = false;
    // The first line of the refusal of a number below the minimum; a text of its own is built without one.
    const char* refusal = nullptr;
};

inline constexpr PhysicsRange kAnyFinite{};
inline constexpr PhysicsRange kNotNegative{0.0f};
// A largest speed: infinity puts no limit.
inline constexpr PhysicsRange kSpeedLimit{0.0f, std::numeric_limits<float>::infinity(), false, false, true};
inline constexpr PhysicsRange kAnyOrEndless{-std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity(), false, false, true};

// False when refused; a number brought inside is changed in place and true.
bool CheckPhysicsValue(float& value, const PhysicsRange& range, const Object& object, const char* field);
bool CheckPhysicsValue(const Vector3f& value, const Object& object, const char* field);
// Every axis finite and within the range (which does not clamp a vector).
bool CheckPhysicsValue(const Vector3f& value, const PhysicsRange& range, const Object& object, const char* field);
bool CheckPhysicsValue(const Quaternionf& value, const Object& object, const char* field);
// One of an enum's count values, 0 to count - 1.
bool CheckPhysicsChoice(int value, int count, const Object& object, const char* field);
// A stored enum value outside 0 to count - 1 is said and takes the fallback.
void CheckStoredPhysicsChoice(int& value, int count, int fallback, const Object& object, const char* field);
// A set of flags without the bits that are none of the defined ones, which are said when there are any.
int CheckPhysicsFlags(int value, int defined, const Object& object, const char* field);
// The refusal of something of the object that no single number is to blame for, in the same form.
void ReportPhysicsRefusal(const char* text, const Object& object, const char* what);

// A stored number the check refuses takes the fallback: the value a new object
// holds, where the setter would have left it.
struct StoredNumber
{
    float& value;
    const char* field;
    PhysicsRange range;
    float fallback;
};
struct StoredVector
{
    Vector3f& value;
    const char* field;
    Vector3f fallback;
    PhysicsRange range = kAnyFinite;
};
// The fields of a stored record are named after the record's field.
void CheckStoredNumbers(const Object& object, std::initializer_list<StoredNumber> numbers,
                        std::initializer_list<StoredVector> vectors = {}, const char* record = nullptr);
