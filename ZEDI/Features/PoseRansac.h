#pragma once
// Random-sample pose fitting from ranked 3D-2D correspondences, over any
// spatial correspondence accessor.
//
// The correspondences are ranked by match weight and samples of three are
// drawn, as consecutive triples of a shuffled order, from the best-ranked k
// only; each sample's poses (up to four) are scored on a window of the
// following correspondences; the best sample is refined over all
// correspondences after 10 non-improving samples; an accepted refinement
// recomputes the required iteration count.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/PoseHypotheses.h"
#include "ZEDI/Features/PoseRefiner.h"
#include "ZEDI/Features/RansacSupport.h"

#include <algorithm>
#include <utility>

template <SpatialAccessor Points>
class PoseRansac
{
public:
    PoseRansac() = default;
    PoseRansac(const PoseRansac&) = delete;
    PoseRansac& operator=(const PoseRansac&) = delete;

    float distanceThreshold = 0.02f; // normalised image units
    float confidence = 0.995f;
    float initialOutlierRatio = 0.7f;
    uint32_t minIterations = 20;
    uint32_t maxIterations = 0; // 0 = no cap
    uint32_t minInliers = 16;   // support needed for success, and fewest correspondences worth a run
    uint32_t windowSize = 40;
    float minAngleCosine = 0.9961947f; // the cosine of 5 degrees

    IndexList& Indices() { return indices_; }
    const IndexList& RefinedInliers() const { return *refinedInliers_; }
    RansacRandom& Random() { return schedule_.Random(); }
    uint32_t Iterations() const { return schedule_.Iterations(); }

    // Ranks the n correspondences by weight (best first, ties by index) and
    // runs Estimate. False, poseOut untouched, when n < minInliers or n
    // does not fit the ranking keys (2^20 or more).
    bool RankAndEstimate(const Points& points, uint32_t n, uint32_t k, KitPose34f* poseOut)
        requires RankedSpatialAccessor<Points>;

    // True when the best refined model has at least minInliers supporting
    // correspondences (RefinedInliers()); poseOut is always written, with
    // the identity when no refinement was accepted. Samples come from the
    // first k entries of Indices() (3 <= k <= n).
    bool Estimate(const Points& points, KitPose34f* poseOut, uint32_t k);

    // Refines pose from the start set and grows its consensus among the
    // candidates while it keeps growing; the pose refined over the final
    // consensus is kept when that consensus holds its size. *result gets the
    // consensus of the returned pose; returns that pose's RMS error over it.
    float Refine(const Points& points, const IndexList& start, KitPose34f* pose, IndexList*& result);

private:
    bool Consensus(const Points& points, const KitPose34f& pose, IndexList* out) const;

    IndexList indices_;
    IndexList lists_[6];
    IndexList* sampleBest_ = &lists_[0];
    IndexList* best_ = &lists_[1];
    IndexList* refineOutput_ = &lists_[2];
    IndexList* refinedInliers_ = &lists_[3];
    IndexList* current_ = &lists_[4];
    IndexList* scratch_ = &lists_[5];
    RansacSchedule schedule_;
    float squaredThreshold_ = 0.0f;
    PoseRefiner refiner_;
};

template <SpatialAccessor Points>
bool PoseRansac<Points>::RankAndEstimate(const Points& points, uint32_t n, uint32_t k, KitPose34f* poseOut)
    requires RankedSpatialAccessor<Points>
{
    if (n < minInliers || n >= (1u << 20))
        return false;
    indices_.Clear();
    for (uint32_t i = 0; i < n; ++i)
    {
        // Weights outside 0..4095 would spill into the index bits.
        const uint32_t weight = static_cast<uint32_t>(std::clamp<int32_t>(points.Weight(i), 0, 4095));
        if (!indices_.Append(((4095u - weight) << 20) | i))
            return false;
    }
    std::sort(indices_.begin(), indices_.end());
    for (uint32_t& key : indices_)
        key &= (1u << 20) - 1;
    return Estimate(points, poseOut, k);
}

template <SpatialAccessor Points>
bool PoseRansac<Points>::Consensus(const Points& points, const KitPose34f& pose, IndexList* out) const
{
    out->Clear();
    const uint32_t n = indices_.Count();
    const uint32_t* indices = indices_.begin();
    uint32_t k = 0;
    // Four correspondences at a time in vector lanes, with the same
    // operations as SquaredReprojectionErrorPrecise (lanes round as the
    // scalar operations do), then the rest one by one.
    using Four = SpatialFour::Lanes;
    using Bits = int32_t __attribute__((vector_size(16)));
    const float* r = pose.r;
    for (; k + 4 <= n; k += 4)
    {
        const auto [X, Y, Z, u, v] = GatherSpatialFour(points, [&](uint32_t j) { return indices[k + j]; });
        const Four xc = r[0] * X + r[1] * Y + r[2] * Z + pose.t[0];
        const Four yc = r[3] * X + r[4] * Y + r[5] * Z + pose.t[1];
        const Four zc = r[6] * X + r[7] * Y + r[8] * Z + pose.t[2];
        const Four du = u - xc / zc, dv = v - yc / zc;
        const Four error = du * du + dv * dv;
        // fabs(zc) < 1e-7 as its complement, so that a not-a-number depth
        // counts as in front, as it does there.
        const Bits inside = (error < squaredThreshold_) & ~((zc < 1e-7f) & (zc > -1e-7f));
        for (uint32_t j = 0; j < 4; ++j)
        {
            if (inside[j] != 0 && !out->Append(indices[k + j]))
                return false;
        }
    }
    for (; k < n; ++k)
    {
        float error;
        if (SquaredReprojectionErrorPrecise(points.Spatial(indices[k]), pose, &error) && error < squaredThreshold_ &&
            !out->Append(indices[k]))
            return false;
    }
    return true;
}

template <SpatialAccessor Points>
float PoseRansac<Points>::Refine(const Points& points, const IndexList& start, KitPose34f* pose, IndexList*& result)
{
    IndexList* fitted = result;
    fitted->Clear();
    for (const uint32_t index : start)
        fitted->Append(index);
    for (;;)
    {
        KitPose34f candidate = *pose;
        const bool refined = refiner_.RefineIndexed(*pose, points, *fitted);
        if (refined)
            candidate = refiner_.pose;
        if (!Consensus(points, candidate, scratch_) || scratch_->Count() < fitted->Count())
            break;
        // A support that holds its size ends the growth, but the pose refined
        // over the whole support is kept rather than the one before it.
        const bool grew = scratch_->Count() > fitted->Count();
        *pose = candidate;
        std::swap(fitted, scratch_);
        if (!grew)
        {
            // The same support as refined over: the refiner's error is that
            // of this pose over it already.
            if (refined && std::equal(fitted->begin(), fitted->end(), scratch_->begin()))
            {
                result = fitted;
                return refiner_.rms;
            }
            break;
        }
    }
    result = fitted;
    return refiner_.ResidualsIndexed(*pose, points, *fitted);
}

template <SpatialAccessor Points>
bool PoseRansac<Points>::Estimate(const Points& points, KitPose34f* poseOut, uint32_t k)
{
    const uint32_t n = indices_.Count();
    KitPose34f refinedPose;
    refinedPose.SetIdentity();
    best_->Clear();
    refinedInliers_->Clear();
    schedule_.Start(confidence, initialOutlierRatio, 3, minIterations, maxIterations);
    if (k < 3 || k > n)
    {
        *poseOut = refinedPose;
        return false;
    }
    const uint32_t window = std::min(n - 3, windowSize);
    const uint32_t extra = k + window > n ? k + window - n : 0;
    squaredThreshold_ = distanceThreshold * distanceThreshold;

    KitPose34f bestPose;
    bestPose.SetIdentity();
    float bestSum = 1000000.0f;
    float bestRefinedScore = 0.0f;
    uint32_t lastRefinedCount = 5;
    float lastRefinedSum = 1000000.0f;
    uint32_t stale = 0;
    auto bestChanged = [&] {
        return best_->Count() > lastRefinedCount || (best_->Count() == lastRefinedCount && lastRefinedSum > bestSum);
    };
    // Refines the best sample; keeps the result when its support is larger,
    // or equal with a residual at least 0.1 % smaller.
    auto refineBest = [&] {
        KitPose34f work = bestPose;
        const float score = Refine(points, *best_, &work, refineOutput_);
        if (refineOutput_->Count() > refinedInliers_->Count() ||
            (refineOutput_->Count() == refinedInliers_->Count() && score < 0.999f * bestRefinedScore))
        {
            std::swap(refineOutput_, refinedInliers_);
            refinedPose = work;
            bestRefinedScore = score;
            schedule_.Update(refinedInliers_->Count(), n);
        }
        lastRefinedCount = best_->Count();
        lastRefinedSum = bestSum;
        stale = 0;
    };

    while (schedule_.Running())
    {
        if (!schedule_.Reshuffle(indices_, extra, k))
            break; // out of memory
        const IndexList& order = schedule_.Order();
        for (uint32_t s = 0; s + 2 < k && schedule_.Running(); s += 3)
        {
            schedule_.CountSample();
            const SpatialPair sample[3] = {points.Spatial(order[s]), points.Spatial(order[s + 1]),
                                           points.Spatial(order[s + 2])};
            const float p0[2] = {sample[0].u, sample[0].v};
            const float p1[2] = {sample[1].u, sample[1].v};
            const float p2[2] = {sample[2].u, sample[2].v};
            if (!TriangleAnglesAcceptable(p0, p1, p2, minAngleCosine))
                continue;
            ThreePointPoses solutions;
            if (!PoseFromThreePoints(sample, &solutions))
                continue;

            sampleBest_->Clear();
            float sampleSum = 1000000.0f;
            KitPose34f samplePose = solutions.poses[0];
            for (int32_t p = 0; p < solutions.count; ++p)
            {
                // A pose whose support can no longer beat the leader of the
                // sample's best and the overall best decides nothing: beating
                // that leader is what it takes to change either, so its
                // scoring stops there.
                const bool sampleLeads = sampleBest_->Count() > best_->Count() ||
                                         (sampleBest_->Count() == best_->Count() && sampleSum < bestSum);
                float sum = 0.0f;
                if (!WindowSupport(points, order.begin() + s + 3, window, solutions.poses[p], squaredThreshold_,
                                   std::max(sampleBest_->Count(), best_->Count()), sampleLeads ? sampleSum : bestSum,
                                   current_, &sum))
                    continue;
                if (current_->Count() > sampleBest_->Count() ||
                    (current_->Count() == sampleBest_->Count() && sum < sampleSum))
                {
                    std::swap(current_, sampleBest_);
                    samplePose = solutions.poses[p];
                    sampleSum = sum;
                }
            }
            if (sampleBest_->Count() > best_->Count() ||
                (sampleBest_->Count() == best_->Count() && sampleSum < bestSum))
            {
                std::swap(sampleBest_, best_);
                bestPose = samplePose;
                bestSum = sampleSum;
                stale = 0;
                continue;
            }
            if (++stale >= 10 && bestChanged())
                refineBest();
        }
    }
    // A best sample found after the last refinement still gets its chance,
    // under the same acceptance rule as inside the loop.
    if (bestChanged())
        refineBest();
    *poseOut = refinedPose;
    return refinedInliers_->Count() >= minInliers;
}
