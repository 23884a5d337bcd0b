#pragma once
// The second pose of a flat target: the target turned rigidly about its
// centroid so that its normal is mirrored about the optical axis. Both poses
// explain a perspective view of a plane almost equally well.

#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/KitRotation.h"

// The flip about a given camera-space centroid; false, out untouched, when
// the normal lies along the optical axis (there is no other pose to turn to).
bool PlanarPoseFlipAbout(KitPose34f* out, const KitPose34f& in, const float centroid[3]);

// The centroid is that of the target points in camera space; false for an
// empty list as well.
template <SpatialAccessor Points>
bool PlanarPoseFlip(KitPose34f* out, const KitPose34f& in, const Points& points, uint32_t count)
{
    if (count == 0)
        return false;
    float sum[3] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        const SpatialPair p = points.Spatial(i);
        for (int row = 0; row < 3; ++row)
            sum[row] += in.r[3 * row] * p.X + in.r[3 * row + 1] * p.Y + in.r[3 * row + 2] * p.Z + in.t[row];
    }
    const float centroid[3] = {sum[0] / static_cast<float>(count), sum[1] / static_cast<float>(count),
                               sum[2] / static_cast<float>(count)};
    return PlanarPoseFlipAbout(out, in, centroid);
}
