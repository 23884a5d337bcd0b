#pragma once

// Hands the GL view's touches to the touch processing. The processing knows
// a finger by the address of its touch record, so each finger keeps one
// record from Began until it ends or is cancelled. Kept apart from the view
// because the view layer and the input layer each name their touch phases.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ViewTouchState
{
    int32_t identity = 0;
    int phase = 0; // 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
    int tapCount = 0;
    double timestamp = 0.0;
    float x = 0.0f, y = 0.0f;
    float previousX = 0.0f, previousY = 0.0f;
};

void ForwardViewTouches(const std::vector<ViewTouchState>& changedTouches, const std::vector<ViewTouchState>& allTouches);
// How many fingers have a record; for tests.
size_t GetTrackedViewTouchCount();
