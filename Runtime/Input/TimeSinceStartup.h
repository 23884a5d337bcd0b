#pragma once

// The process clock every time value of the engine is taken from: seconds
// since its first call, on the monotonic clock.

using StartupClockSource = double (*)();

double GetTimeSinceStartup();

// A replacement clock (tests read a clock they drive);
// null restores the monotonic clock and forgets its first reading.
void SetStartupClockSource(StartupClockSource source);
