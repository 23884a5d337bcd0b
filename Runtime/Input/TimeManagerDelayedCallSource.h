#pragma once

// The delayed calls' clock: the active time and frame count of the time
// manager in the manager context, or 0 while none is loaded, so it can be
// installed before the global managers and stays safe after they are gone.

#include "Runtime/GameCode/CallDelayed.h"

const DelayedCallTimeSource& GetTimeManagerDelayedCallSource();
