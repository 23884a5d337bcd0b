#pragma once
// The clock against which usage-event times are measured.

#include <cstdint>

// Clock start = 0, so the next event starts a new time base; returns 1.
int KitAnalyticsResetClock();
// Seconds since 1970 at the current time base; 0 after a reset.
double KitAnalyticsClockStart();
void KitAnalyticsSetClockStart(double seconds);
// (now - clock start) in tenths of seconds; 0xFFFF when negative or above 65535.
uint16_t KitAnalyticsElapsedTenths();
// The same as a double, unclamped.
double KitAnalyticsElapsedTenthsExact();
