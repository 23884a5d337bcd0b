#pragma once
// What the detection verifier keeps between calls: the rotation estimator
// with its camera (scaled to the small matching images), sample points,
// pairs, rotation refiner and the alignment's working images.

#include "ZEDI/Features/SmallImageRotationEstimator.h"

struct VerificationRecord
{
    ZEDI::Kit::SmallImageRotationEstimator estimator;
};
