#pragma once

// The 16 index strips that triangulate a 17 x 17 patch, one per edge mask:
// a set bit keeps that side at full resolution, a clear bit stitches it to
// a neighbour one level coarser. Bit 0 the x = 0 side, bit 1 x = 16, bit 2
// z = 16, bit 3 z = 0. Built on first use and shared by every patch.

#include <cstdint>
#include <vector>

struct PatchIndexStrip
{
    uint32_t count = 0;
    const uint16_t* indices = nullptr;
};

// Only the low 4 bits of the mask count.
PatchIndexStrip GetPatchIndexStrip(int edgeMask);
// The triangle list the strip of a mask is made from, three indices a triangle.
void BuildPatchTriangles(int edgeMask, std::vector<uint32_t>& triangles);
