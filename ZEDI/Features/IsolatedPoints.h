#pragma once
// Keeps the points that have no other point of the list nearby, so that a
// homography supported by clusters of nearly coincident points is not
// accepted on their count.

#include <cstddef>
#include <cstdint>
#include <vector>

struct KitVec2i
{
    int32_t x, y;
};

// Points with no other point within the squared distance (inclusive), in
// input order; both members of a close pair are dropped. Quadratic in the
// number of points.
void KeepIsolatedPoints(const std::vector<KitVec2i>& in, std::vector<KitVec2i>* out, int32_t maxSquaredDistance);
