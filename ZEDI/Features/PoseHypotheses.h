#pragma once
// Minimal pose solutions from three correspondences and the tests that the
// random-sample pose fitter runs on samples and hypotheses.

#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/KitRotation.h"

#include <cmath>
#include <cstdint>

struct ThreePointPoses
{
    int32_t count = 0;
    KitPose34f poses[4];
};

// Appends every pose that maps the three target points onto their image
// points with all three in front of the camera; false when none was
// appended. Nearly collinear image points (doubled triangle area squared
// below 1e-10) and collinear target points give none.
bool PoseFromThreePoints(const SpatialPair sample[3], ThreePointPoses* out);

// True when every interior angle's cosine lies within [-cosLimit, cosLimit];
// a limit of exactly 1 accepts anything, sides shorter than 0.001 nothing.
bool TriangleAnglesAcceptable(const float p0[2], const float p1[2], const float p2[2], float cosLimit);

// The camera coordinates of a target point: returns the depth, writes x, y.
inline float CameraDepth(const SpatialPair& p, const KitPose34f& pose, float* xc, float* yc)
{
    const float* r = pose.r;
    *xc = r[0] * p.X + r[1] * p.Y + r[2] * p.Z + pose.t[0];
    *yc = r[3] * p.X + r[4] * p.Y + r[5] * p.Z + pose.t[1];
    return r[6] * p.X + r[7] * p.Y + r[8] * p.Z + pose.t[2];
}

// Squared reprojection error in normalised units; false when the point lies
// closer than 0.001 (the Precise form: 1e-7) to the camera plane. Inline:
// the fitters call them for every scored and every consensus point.
inline bool SquaredReprojectionError(const SpatialPair& point, const KitPose34f& pose, float* error)
{
    float xc, yc;
    const float zc = CameraDepth(point, pose, &xc, &yc);
    if (std::fabs(zc) < 0.001f)
        return false;
    const float iz = 1.0f / zc;
    const float du = point.u - xc * iz, dv = point.v - yc * iz;
    *error = du * du + dv * dv;
    return true;
}

inline bool SquaredReprojectionErrorPrecise(const SpatialPair& point, const KitPose34f& pose, float* error)
{
    float xc, yc;
    const float zc = CameraDepth(point, pose, &xc, &yc);
    if (std::fabs(zc) < 1e-7f)
        return false;
    const float du = point.u - xc / zc, dv = point.v - yc / zc;
    *error = du * du + dv * dv;
    return true;
}

// Lists in support the window's correspondences that the pose reprojects
// with a squared error below squaredThreshold (SquaredReprojectionError), in
// window order, and adds their errors to *sum in that order; false, with the
// scoring cut short, once fewer than needed of them can still be within it,
// or once no more than needed can and the sum has reached sumToBeat: the
// errors are not negative, so the sum only grows, and such a support ties
// at best with a count of needed and a sum of sumToBeat.
template <SpatialAccessor Points>
bool WindowSupport(const Points& points, const uint32_t* window, uint32_t count, const KitPose34f& pose,
                   float squaredThreshold, uint32_t needed, float sumToBeat, IndexList* support, float* sum)
{
    support->Clear();
    // Summed here, not through the pointer, which the list's stores could
    // alias: the chain of additions then waits on no store.
    float total = *sum;
    uint32_t reachable = count;
    const auto open = [&] { return reachable > needed || (reachable == needed && total < sumToBeat); };
    uint32_t w = 0;
    // Four correspondences at a time in vector lanes, with the operations of
    // SquaredReprojectionError (lanes round as the scalar operations do), the
    // errors summed in window order; the reach is tested after each four,
    // which ends no scoring that would have gone on and lets none go on that
    // would have ended, since the reach only falls and the sum only grows.
    using Four = SpatialFour::Lanes;
    using Bits = int32_t __attribute__((vector_size(16)));
    const float* r = pose.r;
    for (; w + 4 <= count && open(); w += 4)
    {
        const auto [X, Y, Z, u, v] = GatherSpatialFour(points, [&](uint32_t j) { return window[w + j]; });
        const Four xc = r[0] * X + r[1] * Y + r[2] * Z + pose.t[0];
        const Four yc = r[3] * X + r[4] * Y + r[5] * Z + pose.t[1];
        const Four zc = r[6] * X + r[7] * Y + r[8] * Z + pose.t[2];
        const Four iz = 1.0f / zc;
        const Four du = u - xc * iz, dv = v - yc * iz;
        const Four error = du * du + dv * dv;
        // fabs(zc) < 0.001 as its complement, so that a not-a-number depth
        // counts as in front, as it does there.
        const Bits inside = (error < squaredThreshold) & ~((zc < 0.001f) & (zc > -0.001f));
        for (uint32_t j = 0; j < 4; ++j)
        {
            if (inside[j] != 0)
            {
                support->Append(window[w + j]);
                total += error[j];
            }
            else
                --reachable;
        }
    }
    for (; w < count && open(); ++w)
    {
        float error;
        if (SquaredReprojectionError(points.Spatial(window[w]), pose, &error) && error < squaredThreshold)
        {
            support->Append(window[w]);
            total += error;
        }
        else
            --reachable;
    }
    *sum = total;
    return open();
}

// The camera pose of a plane-to-image homography: the rotation from its
// first two columns (re-orthonormalised), the translation from the third
// over the mean column length.
void PoseFromHomography(const float homography[9], KitPose34f* pose);
