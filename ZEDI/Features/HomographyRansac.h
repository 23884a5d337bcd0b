#pragma once
// Random-sample homography fitting with a preemptive scoring window and
// least-squares refinement, over any planar correspondence accessor.
//
// Samples are consecutive quadruples of a freshly shuffled order; each
// hypothesis is scored on the next min(n - 4, 40) correspondences only; the
// best hypothesis is refined over all candidates after 10 hypotheses in a row
// failed to improve it; every accepted refinement recomputes the required
// iteration count from its inlier ratio.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/HomographyLeastSquares.h"
#include "ZEDI/Features/RansacSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

template <PlanarAccessor Points>
class HomographyRansac
{
public:
    float confidence = 0.995f;
    float initialOutlierRatio = 0.7f;
    uint32_t minIterations = 20;
    uint32_t maxIterations = 1000; // 0 = no cap
    bool checkOrientation = true;
    bool mirrored = false; // the image points have the opposite handedness to the plane points
    bool checkTilt = false;
    float minTiltCosine = 1.0f;
    float distanceThreshold = 1.0f; // in the units of the image points

    // Candidate correspondence indices, filled by the caller.
    IndexList& Indices() { return indices_; }
    // The correspondences of the accepted model after a successful Estimate.
    const IndexList& RefinedInliers() const { return *refinedInliers_; }
    RansacRandom& Random() { return schedule_.Random(); }
    uint32_t Iterations() const { return schedule_.Iterations(); }
    uint32_t RequiredIterations() const { return schedule_.RequiredIterations(); }

    // True when a refined model was accepted: its homography (row-major,
    // column-vector form, H[8] = 1) goes to homographyOut, untouched
    // otherwise. The first poolSize entries of Indices() are sampled
    // (4 <= poolSize <= n); fewer than 5 candidates are refused.
    bool Estimate(const Points& points, float homographyOut[9], uint32_t poolSize);

private:
    // Scores the hypothesis on the window; returns the inlier count in current_.
    float ScoreWindow(const Points& points, const float h[9], uint32_t begin, uint32_t size);
    bool Hypothesis(const Points& points, const uint32_t sample[4], float h[9]) const;

    IndexList indices_;
    IndexList lists_[4];
    IndexList* current_ = &lists_[0];
    IndexList* best_ = &lists_[1];
    IndexList* refineOutput_ = &lists_[2];
    IndexList* refinedInliers_ = &lists_[3];
    RansacSchedule schedule_;
};

template <PlanarAccessor Points>
bool HomographyRansac<Points>::Hypothesis(const Points& points, const uint32_t sample[4], float h[9]) const
{
    PlanarPair p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = points.Planar(sample[i]);
    float m[9];
    if (!SquareToQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, m))
        return false;
    const float adj[9] = {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                          m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                          m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    const float det = m[0] * adj[0] + m[1] * adj[3] + m[2] * adj[6];
    if (det == 0.0f || adj[8] == 0.0f)
        return false;
    float a[9];
    for (int i = 0; i < 9; ++i)
        a[i] = adj[i] / adj[8];
    float n[9];
    if (!SquareToQuad(p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y, n))
        return false;
    // Row-vector form: plane point -> unit square (a) -> image (n).
    float product[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[3 * i + j] = a[3 * i] * n[j] + a[3 * i + 1] * n[3 + j] + a[3 * i + 2] * n[6 + j];
    if (product[8] == 0.0f)
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            h[3 * i + j] = product[3 * j + i] / product[8];
    return true;
}

template <PlanarAccessor Points>
float HomographyRansac<Points>::ScoreWindow(const Points& points, const float h[9], uint32_t begin, uint32_t size)
{
    current_->Clear();
    const float limit = distanceThreshold * distanceThreshold;
    float sum = 0.0f;
    for (uint32_t k = begin; k < begin + size; ++k)
    {
        const uint32_t index = schedule_.Order()[k];
        float error;
        if (HomographyTransferError(h, points.Planar(index), &error) && error < limit)
        {
            current_->Append(index);
            sum += error;
        }
    }
    return sum;
}

template <PlanarAccessor Points>
bool HomographyRansac<Points>::Estimate(const Points& points, float homographyOut[9], uint32_t poolSize)
{
    const uint32_t n = indices_.Count();
    if (n <= 4 || poolSize < 4 || poolSize > n)
        return false;
    const uint32_t m = poolSize;
    const uint32_t window = std::min(n - 4, 40u);
    const uint32_t extra = m + window > n ? m + window - n : 0;

    schedule_.Start(confidence, initialOutlierRatio, 4, minIterations, maxIterations);
    best_->Clear();
    refinedInliers_->Clear();

    const float limit = distanceThreshold * distanceThreshold;
    float bestSum = 1000000.0f;
    uint32_t lastRefinedCount = 8;
    float lastRefinedSum = 1000000.0f;
    uint32_t stale = 0;
    bool found = false;
    float result[9];
    while (schedule_.Running())
    {
        if (!schedule_.Reshuffle(indices_, extra, m))
            return false;
        const IndexList& order = schedule_.Order();
        for (uint32_t s = 0; s + 3 < m && schedule_.Running(); s += 4)
        {
            schedule_.CountSample();
            const uint32_t sample[4] = {order[s], order[s + 1], order[s + 2], order[s + 3]};
            if (checkOrientation &&
                (!TriangleOrientationAgrees(points.Planar(sample[0]), points.Planar(sample[1]),
                                            points.Planar(sample[2]), mirrored) ||
                 !TriangleOrientationAgrees(points.Planar(sample[0]), points.Planar(sample[1]),
                                            points.Planar(sample[3]), mirrored)))
                continue;
            float h[9];
            if (!Hypothesis(points, sample, h))
                continue;
            const float det = h[0] * (h[4] * h[8] - h[5] * h[7]) - h[1] * (h[3] * h[8] - h[5] * h[6]) +
                              h[2] * (h[3] * h[7] - h[4] * h[6]);
            if (mirrored ? !(det <= -0.01f) : !(det >= 0.01f))
                continue;
            if (checkTilt)
            {
                const float cx = h[3] * h[7] - h[6] * h[4];
                const float cy = h[6] * h[1] - h[0] * h[7];
                const float cz = h[0] * h[4] - h[3] * h[1];
                const float z = cz / std::sqrt(cx * cx + cy * cy + cz * cz);
                if ((mirrored ? -z : z) < minTiltCosine)
                    continue;
            }
            const float sum = ScoreWindow(points, h, s + 4, window);
            const uint32_t count = current_->Count();
            if (count > best_->Count() || (count == best_->Count() && sum < bestSum))
            {
                std::swap(current_, best_);
                bestSum = sum;
                stale = 0;
                continue;
            }
            if (++stale < 10)
                continue;
            const uint32_t bestCount = best_->Count();
            if (bestCount > lastRefinedCount || (bestCount == lastRefinedCount && lastRefinedSum > bestSum))
            {
                float refined[9];
                if (RefineHomography(points, indices_, *best_, limit, refined, refineOutput_, current_) &&
                    (refineOutput_->Count() > refinedInliers_->Count() ||
                     (refineOutput_->Count() == refinedInliers_->Count() && lastRefinedCount < bestCount)))
                {
                    std::swap(refineOutput_, refinedInliers_);
                    std::copy(refined, refined + 9, result);
                    found = true;
                    schedule_.Update(refinedInliers_->Count(), n);
                }
                lastRefinedCount = bestCount;
                lastRefinedSum = bestSum;
                stale = 0;
            }
        }
    }
    if (found)
        std::copy(result, result + 9, homographyOut);
    return found;
}
