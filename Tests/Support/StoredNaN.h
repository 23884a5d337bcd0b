#pragma once

// Stored data that is not a number, as a file could hold it: the object is
// written with a marker value in the field, the marker's bytes are made
// not-a-number (each time it is there), and the object reads the bytes back with its own transfer.

#include <algorithm>
#include <cstring>
#include <limits>

#include "Tests/Fuzz/StoredObjectFuzz.h"

inline constexpr float kStoredNaNMarker = 12345.5f;

// False when the written bytes hold no marker.
template<class T>
bool ReadBackWithMarkerAsNaN(T& object)
{
    dynamic_array<uint8_t> bytes = WriteStoredObject(object);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint8_t marker[4], patched[4];
    std::memcpy(marker, &kStoredNaNMarker, 4);
    std::memcpy(patched, &nan, 4);
    auto at = std::search(bytes.begin(), bytes.end(), marker, marker + 4);
    if (at == bytes.end())
        return false;
    for (; at != bytes.end(); at = std::search(at + 4, bytes.end(), marker, marker + 4))
        std::copy(patched, patched + 4, at);
    ReadStoredObject(bytes.data(), bytes.size(), object);
    return true;
}
