#pragma once
// A target point paired with the image point the tracker's feature search
// found for it, and the accessor through which the fitters read such pairs.

#include "ZEDI/Features/FittingCorrespondences.h"

#include <cstdint>

struct TrackCorrespondence
{
    // In target units; Z is 0 on an image target's plane.
    float X, Y, Z;
    // Pixels as found; normalised and undistorted in the pose estimate's copy.
    float u, v;
    int32_t feature;
    int32_t score;
};

struct TrackCorrespondences
{
    const TrackCorrespondence* data;
    uint32_t count;

    PlanarPair Planar(uint32_t i) const { return PlanarPair{data[i].X, data[i].Y, data[i].u, data[i].v}; }
    SpatialPair Spatial(uint32_t i) const
    {
        return SpatialPair{data[i].X, data[i].Y, data[i].Z, data[i].u, data[i].v};
    }
};
