#pragma once

// Every number member of a class given NaN, both infinities and a finite value
// outside what it means, once as stored data and once through its setter (the
// body a script's internal call reaches). Each must be refused with a message
// naming the member and end with a usable value: stored data with one that is
// not the bad one, a setter with the value it had (or, for a finite number, one
// brought into range).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/StoredNaN.h"

// Within every range walked, so the setters take it, and found nowhere else in the bytes written.
inline constexpr float kMemberWalkMarker = 0.7654321f;

template<class T>
struct MemberRow
{
    // The stored field's name (null for a member not stored) and the script member's, as the messages give them.
    const char* stored;
    const char* script;
    // The member set through the setter and read back.
    void (*set)(T& object, float value);
    float (*get)(const T& object);
    // A finite value the member cannot mean, NaN for none.
    float outside = std::numeric_limits<float>::quiet_NaN();
    // Positive infinity is a value of the member (a limit never reached).
    bool endless = false;
    // Set before the stored walk, so within what the setter keeps as given.
    float marker = kMemberWalkMarker;
    // The setter clamps what it is given into range, so only NaN is refused there.
    bool setterClamps = false;
    // A load clamps a finite stored value into range, so only one that is not finite is refused there.
    bool storedClamps = false;
};

template<class T>
struct MemberWalk
{
    // A new object of the class, with usable values.
    std::function<T&()> make;
    // What a player load does after reading the object.
    std::function<void(T&)> load;
    // Whether one of the messages names the object's member, by the name given.
    std::function<bool(const T&, const std::string& member, const std::vector<RecordedLog>& logs)> names;
};

inline bool SameMemberValue(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The messages of a setting row's checks: "Camera.fieldOfView must ..." and "Camera 'Main' holds a stored field of view of ...".
inline bool NamesSetting(const std::string& className, const std::string& objectName, const std::string& member,
                         const std::vector<RecordedLog>& logs)
{
    for (const RecordedLog& log : logs)
        if (log.message.find(className + "." + member + " must ") != std::string::npos ||
            log.message.find(className + " '" + objectName + "' holds a stored " + member + " of ") != std::string::npos)
            return true;
    return false;
}

// A walk over setting rows: each object loaded as a player load does, its refusals found by NamesSetting.
template<class T>
MemberWalk<T> SettingWalk(const char* className, std::function<T&()> make)
{
    return MemberWalk<T>{std::move(make),
                         [](T& object) {
                             object.CheckConsistency();
                             object.AfterLoad(0);
                         },
                         [className](const T& object, const std::string& member, const std::vector<RecordedLog>& logs) {
                             return NamesSetting(className, object.GetName(), member, logs);
                         }};
}

template<class T>
void WalkStored(const LogRecorder& log, const MemberWalk<T>& walk, const MemberRow<T>& row, float value)
{
    T& stored = walk.make();
    row.set(stored, row.marker);
    ASSERT_TRUE(SameMemberValue(row.get(stored), row.marker)) << "the setter refused the marker";
    const size_t before = log.Logs().size();
    ASSERT_TRUE(ReadBackWithMarkerAs(stored, row.marker, value));
    walk.load(stored);
    const std::vector<RecordedLog> after = log.Logs();
    EXPECT_FALSE(SameMemberValue(row.get(stored), value)) << "stored " << row.stored << " taken as it is";
    EXPECT_TRUE(walk.names(stored, row.stored, {after.begin() + before, after.end()}))
        << "stored " << row.stored << " taken without a word";
}

template<class T>
void WalkMembers(const LogRecorder& log, const MemberWalk<T>& walk, std::initializer_list<MemberRow<T>> rows)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const MemberRow<T>& row : rows)
    {
        std::vector<float> bad = {std::numeric_limits<float>::quiet_NaN(), -inf};
        if (!row.endless)
            bad.push_back(inf);
        if (!std::isnan(row.outside))
            bad.push_back(row.outside);
        for (float value : bad)
        {
            SCOPED_TRACE(std::string(row.script) + " = " + std::to_string(value));
            if (row.stored != nullptr && !(row.storedClamps && std::isfinite(value)))
                WalkStored(log, walk, row, value);
            if (row.setterClamps && !std::isnan(value))
                continue;
            T& set = walk.make();
            const float kept = row.get(set);
            const size_t beforeSet = log.Logs().size();
            row.set(set, value);
            const std::vector<RecordedLog> afterSet = log.Logs();
            // A finite number outside may be refused or brought into range, so long as it is said.
            if (std::isfinite(value))
                EXPECT_FALSE(SameMemberValue(row.get(set), value)) << row.script << " is " << row.get(set);
            else
                EXPECT_TRUE(SameMemberValue(row.get(set), kept)) << row.script << " is " << row.get(set);
            EXPECT_TRUE(walk.names(set, row.script, {afterSet.begin() + beforeSet, afterSet.end()}))
                << row.script << " set without a word";
        }
    }
}

// An enum member (or a flag set), set and read as an int.
template<class T>
struct ChoiceRow
{
    const char* stored;
    const char* script;
    void (*set)(T& object, int value);
    int (*get)(const T& object);
    // Two of its values; the stored bytes that differ between them are the member's.
    int one;
    int other;
    // Values it cannot mean, each below 256 so that it fits the stored field's first byte.
    std::vector<int> outside = {77};
};

// The object written with the member at row.one, the member's first byte made the value, and read back;
// false when writing row.other in its place changes no byte.
template<class T>
bool ReadBackWithChoiceAs(T& object, const ChoiceRow<T>& row, int value)
{
    row.set(object, row.other);
    const dynamic_array<uint8_t> other = WriteStoredObject(object);
    row.set(object, row.one);
    dynamic_array<uint8_t> bytes = WriteStoredObject(object);
    if (other.size() != bytes.size())
        return false;
    const auto at = std::mismatch(bytes.begin(), bytes.end(), other.begin()).first;
    if (at == bytes.end())
        return false;
    *at = static_cast<uint8_t>(value);
    ReadStoredObject(bytes.data(), bytes.size(), object);
    return true;
}

// Every enum row given each value outside it, as stored data and through its setter: refused by name
// both ways, stored data ending on a value of the member, the setter's object keeping what it had.
template<class T>
void WalkChoices(const LogRecorder& log, const MemberWalk<T>& walk, std::initializer_list<ChoiceRow<T>> rows)
{
    for (const ChoiceRow<T>& row : rows)
        for (int value : row.outside)
        {
            SCOPED_TRACE(std::string(row.script) + " = " + std::to_string(value));
            if (row.stored != nullptr)
            {
                T& stored = walk.make();
                const size_t before = log.Logs().size();
                ASSERT_TRUE(ReadBackWithChoiceAs(stored, row, value)) << row.stored << " is not in the stored bytes";
                walk.load(stored);
                const std::vector<RecordedLog> after = log.Logs();
                EXPECT_NE(row.get(stored), value) << "stored " << row.stored << " taken as it is";
                EXPECT_TRUE(walk.names(stored, row.stored, {after.begin() + before, after.end()}))
                    << "stored " << row.stored << " taken without a word";
            }
            T& set = walk.make();
            row.set(set, row.other);
            const size_t beforeSet = log.Logs().size();
            row.set(set, value);
            const std::vector<RecordedLog> afterSet = log.Logs();
            EXPECT_EQ(row.get(set), row.other) << row.script;
            EXPECT_TRUE(walk.names(set, row.script, {afterSet.begin() + beforeSet, afterSet.end()}))
                << row.script << " set without a word";
        }
}
