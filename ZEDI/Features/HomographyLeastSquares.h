#pragma once
// Linear least-squares homography (H[8] fixed to 1) and the refinement that
// grows an inlier set by refitting while the set keeps growing.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FittingCorrespondences.h"

#include <cmath>
#include <utility>

// The 8x8 normal equations of the direct linear method, upper triangle only.
class HomographyNormalEquations
{
public:
    void Add(const PlanarPair& p);
    // False when the system is not positive definite (fewer than four points
    // in general position, or not finite values); h is then untouched.
    bool Solve(float h[9]) const;

private:
    float normal_[64] = {};
    float rightHandSide_[8] = {};
};

// Squared transfer error of p under h; false when the projection's
// denominator is below 0.0001 in magnitude (the point then counts nowhere).
inline bool HomographyTransferError(const float h[9], const PlanarPair& p, float* error)
{
    const float w = h[6] * p.x + h[7] * p.y + h[8];
    if (std::fabs(w) < 0.0001f)
        return false;
    const float dx = p.X - (h[0] * p.x + h[1] * p.y + h[2]) / w;
    const float dy = p.Y - (h[3] * p.x + h[4] * p.y + h[5]) / w;
    *error = dx * dx + dy * dy;
    return true;
}

// Whether the triangle (a, b, c) turns the same way in both point sets (the
// opposite way when mirrored); a zero or not-a-number area counts as not
// positive. A homography keeps the turn of every triangle it maps.
inline bool TriangleOrientationAgrees(const PlanarPair& a, const PlanarPair& b, const PlanarPair& c, bool mirrored)
{
    const float first = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const float second = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    return ((first > 0.0f) != (second > 0.0f)) == mirrored;
}

// Fits the start set, collects the inliers (error strictly below
// thresholdSquared) among the candidates and refits while the set grows.
// On success homographyOut holds the last fit and *result the set it was
// fitted to. False, with neither written, when the start set itself cannot
// be fitted: a failed later pass keeps the previous model. *scratch is work
// space; the two pointers may be exchanged.
template <PlanarAccessor Points>
bool RefineHomography(const Points& points, const KitArray<uint32_t>& candidates, const KitArray<uint32_t>& start,
                      float thresholdSquared, float homographyOut[9], KitArray<uint32_t>*& result,
                      KitArray<uint32_t>*& scratch)
{
    KitArray<uint32_t>* fitted = scratch;
    KitArray<uint32_t>* grown = result;
    fitted->Clear();
    for (const uint32_t index : start)
        fitted->Append(index);
    bool solved = false;
    float h[9];
    for (;;)
    {
        HomographyNormalEquations equations;
        for (const uint32_t index : *fitted)
            equations.Add(points.Planar(index));
        if (!equations.Solve(h))
            break;
        solved = true;
        grown->Clear();
        for (const uint32_t index : candidates)
        {
            float error;
            if (HomographyTransferError(h, points.Planar(index), &error) && error < thresholdSquared)
                grown->Append(index);
        }
        if (grown->Count() <= fitted->Count())
            break;
        std::swap(fitted, grown);
    }
    if (!solved)
        return false;
    // A pass that cannot factorise leaves the previous model, whose inliers
    // are the set of that pass, so both cases end with (h, fitted).
    for (int i = 0; i < 9; ++i)
        homographyOut[i] = h[i];
    result = fitted;
    scratch = grown;
    return true;
}
