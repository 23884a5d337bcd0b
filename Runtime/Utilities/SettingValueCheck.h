#pragma once

// A script's number for a component's setting: NaN (and, where only finite
// values will do, an infinity) is refused with an error naming the class,
// the setting and the value, and the setting keeps its value.

#include <cstddef>
#include <limits>
#include <span>
#include <string>

struct ColorRGBAf;

// What a number member can mean.
struct SettingRange
{
    float minimum = -std::numeric_limits<float>::infinity();
    float maximum = std::numeric_limits<float>::infinity();
    // The minimum itself is refused too.
    bool aboveMinimum = false;
};

// One number member of a class, one row of the class's table: its stored and
// script names, what it can mean, and what a refused stored value becomes. The
// setter and the check of stored data both go through the row.
struct SettingMember
{
    const char* stored;
    const char* script;
    SettingRange range;
    float fallback;
};

// One enum member of a class, one row of its table: its stored and script
// names and its values, first to last, or only those listed where the enum
// has gaps. A stored value outside becomes the fallback, or the nearest end
// where the load clamps.
struct ChoiceMember
{
    const char* stored;
    const char* script;
    int first;
    int last;
    int fallback;
    bool storedClamps = false;
    std::span<const int> values = {};
};

// The script path: the value finite and in range, else refused by className.script and false.
bool AcceptSetting(float value, const SettingMember& member, const char* className, int instanceID);
// The script path of a member whose load clamps: a value that is not finite is refused (false); one outside
// the range is brought into it with a warning naming className.script, as the load would.
bool TakeSettingClamped(float& value, const SettingMember& member, const char* className, int instanceID);
// The stored path: a value the row refuses is said, naming the object, and becomes the fallback.
void CheckStoredSetting(float& value, const SettingMember& member, const char* className, const std::string& objectName,
                        int instanceID);
// Stored points of `axes` numbers each (3 for positions), `count` numbers in all: every number the row refuses
// becomes the fallback, said once by the first one's index and axis with how many more there were.
void CheckStoredSettingPoints(float* values, size_t count, int axes, const SettingMember& member, const char* className,
                              const std::string& objectName, int instanceID);
// The script path of a point: every axis finite and in range, else refused by className.script and false.
bool AcceptSettingPoint(const float* values, int axes, const SettingMember& member, const char* className,
                        int instanceID);
// An enum's value, one of first to last; else refused by className.property and false.
bool AcceptSettingChoice(int value, int first, int last, const char* className, const char* property, int instanceID);
// The script path of an enum member: one of its values, else refused by className.script and false.
bool AcceptChoice(int value, const ChoiceMember& member, const char* className, int instanceID);
// The stored path of an enum member: a value outside is said, naming the object, and replaced.
void CheckStoredChoice(int& value, const ChoiceMember& member, const char* className, const std::string& objectName,
                       int instanceID);
// Before a load's clamps: a stored value that is not finite, which a clamp would take to an end of its range
// without a word, is said the same way and becomes the fallback.
void CheckStoredFinite(float& value, const SettingMember& member, const char* className, const std::string& objectName,
                       int instanceID);
// A stored colour with a channel that is not finite becomes the fallback, said the same way.
void CheckStoredColor(ColorRGBAf& color, const char* field, const ColorRGBAf& fallback, const char* className,
                      const std::string& objectName, int instanceID);

// className.property as scripts write it, e.g. "Light" and "intensity".
bool AcceptSettingValue(float value, bool finiteOnly, const char* className, const char* property, int instanceID);
// A call's numbers (a matrix, a rectangle): every one finite, else an error
// that the call, named as scripts write it ("GL.MultMatrix"), is ignored.
bool AcceptFiniteArguments(const float* values, int count, const char* call);
// A colour setting: every channel finite.
bool AcceptSettingColor(const ColorRGBAf& color, const char* className, const char* property, int instanceID);
