#pragma once
// Minimal pose solutions from three correspondences and the tests that the
// random-sample pose fitter runs on samples and hypotheses.

#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/KitRotation.h"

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

// Squared reprojection error in normalised units; false when the point lies
// closer than 0.001 (the Precise form: 1e-7) to the camera plane.
bool SquaredReprojectionError(const SpatialPair& point, const KitPose34f& pose, float* error);
bool SquaredReprojectionErrorPrecise(const SpatialPair& point, const KitPose34f& pose, float* error);

// The camera pose of a plane-to-image homography: the rotation from its
// first two columns (re-orthonormalised), the translation from the third
// over the mean column length.
void PoseFromHomography(const float homography[9], KitPose34f* pose);
