#pragma once
// Wall-clock readings, the library's start time and a uniform random integer.

#include <cstdint>

// Seconds since 1970, microsecond resolution.
double KitTimeNow();
// Milliseconds since 1970 (the name is the library's own).
uint64_t KitTimeSeconds();
// Local offset from UTC in seconds.
int64_t KitTimeZoneOffset();
// Seconds since 1970 at the library's static initialisation.
double KitStartTime();
// a + (b - a) * r / 2^31 truncated toward zero, r from rand(); in [a, b) for b > a.
int32_t KitRandomInt(int32_t low, int32_t high);
// The same formula for a given r in [0, 2^31).
int32_t KitRandomIntFrom(int32_t low, int32_t high, int32_t randomValue);
