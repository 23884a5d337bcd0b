#pragma once

// A rectangle in whole pixels, as the device viewport takes it.
struct RectInt
{
    int x, y, width, height;

    bool operator==(const RectInt&) const = default;
};
