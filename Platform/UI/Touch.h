#pragma once

// One finger on the screen, in the coordinates of the view it touches
// (points, origin at the top left).

#include "Platform/UI/Geometry.h"

#include <cstdint>

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Cancelled,
};

struct Touch
{
    int32_t identity = 0; // stays the same from Began to Ended or Cancelled
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    double timestamp = 0.0; // seconds since the application started
    Point location;
    Point previousLocation;
};

// Acceleration in g along the device's axes.
struct Acceleration
{
    double x = 0.0, y = 0.0, z = 0.0;
    double timestamp = 0.0;
};
