#pragma once

#include "ZEDI/Kernels/KitImage.h"

#include <cstdint>
#include <vector>

// Columns [first, end) of one row that were sampled inside the image.
struct ColumnRange
{
    int32_t first;
    int32_t end;
};

// Working images of the small-image alignment, owned and released here.
struct SmallImageAlignWorkspace
{
    KitImage8 warped;
    KitImage16 gradientX;
    KitImage16 gradientY;
    std::vector<ColumnRange> rows;

    SmallImageAlignWorkspace() = default;
    SmallImageAlignWorkspace(const SmallImageAlignWorkspace&) = delete;
    SmallImageAlignWorkspace& operator=(const SmallImageAlignWorkspace&) = delete;
    ~SmallImageAlignWorkspace();
};

// Adds the Gauss-Newton terms of rows 1..H-2 of the warped image against the
// template, over the columns whose four neighbours were sampled: J J^T into
// the upper triangle of `normal` (3x3 row-major), J e into `rhs` and |e| into
// `errorSum`, for J = (gx, gy, g_theta) on a 0..1 intensity scale. Returns
// the number of pixels used.
int32_t SmallImageAlignAccumulate(const SmallImageAlignWorkspace& workspace, const KitImage8& templ, float* normal,
                                  float* rhs, float* errorSum);
