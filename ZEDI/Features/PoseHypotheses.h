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

// The camera pose of a plane-to-image homography: the rotation from its
// first two columns (re-orthonormalised), the translation from the third
// over the mean column length.
void PoseFromHomography(const float homography[9], KitPose34f* pose);
