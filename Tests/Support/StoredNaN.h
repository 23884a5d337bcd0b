#pragma once

// Stored data that is not a number or out of range, as a file could hold it: the object is
// written with a marker value in the field, the marker's bytes are made
// the bad value (each time it is there), and the object reads the bytes back with its own transfer.

#include <algorithm>
#include <cstring>
#include <limits>

#include "Tests/Fuzz/StoredObjectFuzz.h"

inline constexpr float kStoredNaNMarker = 12345.5f;

// The object written with a marker in a field, the marker's bytes replaced by the
// value's (each time they are there), and read back; false when the bytes hold no marker.
template<class T, class V>
bool ReadBackWithMarkerAs(T& object, V marker, V value)
{
    dynamic_array<uint8_t> bytes = WriteStoredObject(object);
    uint8_t from[sizeof(V)], to[sizeof(V)];
    std::memcpy(from, &marker, sizeof(V));
    std::memcpy(to, &value, sizeof(V));
    auto at = std::search(bytes.begin(), bytes.end(), from, from + sizeof(V));
    if (at == bytes.end())
        return false;
    for (; at != bytes.end(); at = std::search(at + sizeof(V), bytes.end(), from, from + sizeof(V)))
        std::copy(to, to + sizeof(V), at);
    ReadStoredObject(bytes.data(), bytes.size(), object);
    return true;
}

template<class T>
bool ReadBackWithMarkerAsNaN(T& object)
{
    return ReadBackWithMarkerAs(object, kStoredNaNMarker, std::numeric_limits<float>::quiet_NaN());
}
