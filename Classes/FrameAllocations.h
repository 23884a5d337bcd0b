#pragma once

#include <cstdint>

// The main thread's heap allocations, counted by a counter the tests preload
// into the player (it exports ZorvoMainThreadAllocations); absent otherwise.
class FrameAllocations
{
public:
    struct Counts
    {
        uint64_t all = 0;
        uint64_t allBytes = 0;
        // Those the player's own code made, not the libraries it calls.
        uint64_t own = 0;
        uint64_t ownBytes = 0;
    };

    // Whether a counter was preloaded.
    static bool CounterPresent();

    // The allocations since the last call (the first call: since the start).
    Counts TakeSinceLast();

private:
    Counts m_Total;
};
