#pragma once
// Robust refinement of a camera pose against normalised image observations:
// iteratively reweighted Gauss-Newton with Tukey weights on a median-based
// scale, over any spatial correspondence accessor (planar data reads as
// points with Z = 0).

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/Features/PoseHypotheses.h"

#include <cmath>
#include <cstring>

class PoseRefiner
{
public:
    PoseRefiner() { pose.SetIdentity(); }

    KitPose34f pose;
    float initialRms = 0.0f;
    float rms = 0.0f;

    // Residuals of the pose for the listed observations, in list order;
    // returns their RMS error.
    template <SpatialAccessor Points>
    float ResidualsIndexed(const KitPose34f& at, const Points& points, const KitArray<uint32_t>& list)
    {
        return Residuals(at, points, list.Count(), [&](uint32_t k) { return list[k]; });
    }
    template <SpatialAccessor Points>
    float ResidualsPoints(const KitPose34f& at, const Points& points, uint32_t count)
    {
        return Residuals(at, points, count, [](uint32_t k) { return k; });
    }

    // Up to 10 robust steps from initial, stopping from the 5th on when the
    // pose barely moves; false, with nothing changed, for fewer than 6
    // observations. Afterwards pose, initialRms and rms describe the result.
    template <SpatialAccessor Points>
    bool RefineIndexed(const KitPose34f& initial, const Points& points, const KitArray<uint32_t>& list)
    {
        if (list.Count() <= 5)
            return false;
        return Refine(initial, [&] { return ResidualsIndexed(pose, points, list); });
    }
    template <SpatialAccessor Points>
    bool RefinePoints(const KitPose34f& initial, const Points& points, uint32_t count)
    {
        if (count <= 5)
            return false;
        return Refine(initial, [&] { return ResidualsPoints(pose, points, count); });
    }

    // One robust step from the residuals last computed, which must describe
    // `at`; false, with `at` untouched, when the step is rejected (singular
    // system, zero scale, or a result that is not a number).
    bool Step(KitPose34f* at);

private:
    template <SpatialAccessor Points, typename IndexOf>
    float Residuals(const KitPose34f& at, const Points& points, uint32_t n, IndexOf indexOf);
    template <typename ComputeResiduals>
    bool Refine(const KitPose34f& initial, ComputeResiduals residuals);
    bool Resize(uint32_t n);
    static float Movement(const KitPose34f& before, const KitPose34f& after);

    // Laid out as the robust step kernel reads them: u of every observation,
    // then v; likewise for the residuals.
    KitArray<float> projections_;
    KitArray<float> differences_;
    KitArray<float> inverseDepths_;
    KitArray<float> squaredErrors_;
    uint32_t observations_ = 0;
};

template <SpatialAccessor Points, typename IndexOf>
float PoseRefiner::Residuals(const KitPose34f& at, const Points& points, uint32_t n, IndexOf indexOf)
{
    if (!Resize(n))
        return NAN;
    // A copy the stores below cannot alias, so the pose stays in registers.
    const KitPose34f pose = at;
    const float* r = pose.r;
    float* projections = projections_.begin();
    float* differences = differences_.begin();
    float* inverseDepths = inverseDepths_.begin();
    float* squaredErrors = squaredErrors_.begin();
    // The same expressions for four observations at a time and then for the
    // rest one by one (vector lanes round as the scalar operations do), the
    // errors summed in order as they are formed: the sum's chain of additions
    // runs alongside the next observations' projections.
    const auto project = [&](const auto& X, const auto& Y, const auto& Z, const auto& pu, const auto& pv,
                             auto& u, auto& v, auto& du, auto& dv, auto& iz, auto& squared) {
        const auto xc = r[0] * X + r[1] * Y + r[2] * Z + pose.t[0];
        const auto yc = r[3] * X + r[4] * Y + r[5] * Z + pose.t[1];
        const auto zc = r[6] * X + r[7] * Y + r[8] * Z + pose.t[2];
        iz = 1.0f / zc;
        u = xc * iz;
        v = yc * iz;
        du = pu - u;
        dv = pv - v;
        squared = du * du + dv * dv;
    };
    using Four = SpatialFour::Lanes;
    float sum = 0.0f;
    uint32_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const auto [X, Y, Z, pu, pv] = GatherSpatialFour(points, [&](uint32_t j) { return indexOf(k + j); });
        Four u, v, du, dv, iz, squared;
        project(X, Y, Z, pu, pv, u, v, du, dv, iz, squared);
        std::memcpy(projections + k, &u, sizeof(u));
        std::memcpy(projections + n + k, &v, sizeof(v));
        std::memcpy(differences + k, &du, sizeof(du));
        std::memcpy(differences + n + k, &dv, sizeof(dv));
        std::memcpy(inverseDepths + k, &iz, sizeof(iz));
        std::memcpy(squaredErrors + k, &squared, sizeof(squared));
        sum = sum + squared[0] + squared[1] + squared[2] + squared[3];
    }
    for (; k < n; ++k)
    {
        const SpatialPair p = points.Spatial(indexOf(k));
        project(p.X, p.Y, p.Z, p.u, p.v, projections[k], projections[n + k], differences[k], differences[n + k],
                inverseDepths[k], squaredErrors[k]);
        sum += squaredErrors[k];
    }
    return std::sqrt(sum / static_cast<float>(static_cast<int32_t>(n)));
}

template <typename ComputeResiduals>
bool PoseRefiner::Refine(const KitPose34f& initial, ComputeResiduals residuals)
{
    pose = initial;
    rms = residuals();
    initialRms = rms;
    for (int i = 1; i <= 10; ++i)
    {
        const KitPose34f previous = pose;
        if (!Step(&pose))
            break;
        rms = residuals();
        if (i >= 5 && Movement(previous, pose) < 0.0001f)
            break;
    }
    return true;
}

// The observations among the first `count` that the pose reprojects within
// `distance` (normalised units), listed in `close` in order.
template <SpatialAccessor Points>
void CloseObservations(const KitPose34f& at, const Points& points, uint32_t count, float distance,
                       KitArray<uint32_t>* close)
{
    close->Clear();
    const float* r = at.r;
    const float limit = distance * distance;
    for (uint32_t k = 0; k < count; ++k)
    {
        const SpatialPair p = points.Spatial(k);
        const float zc = r[6] * p.X + r[7] * p.Y + r[8] * p.Z + at.t[2];
        if (!(zc > 0.0f))
            continue;
        const float du = p.u - (r[0] * p.X + r[1] * p.Y + r[2] * p.Z + at.t[0]) / zc;
        const float dv = p.v - (r[3] * p.X + r[4] * p.Y + r[5] * p.Z + at.t[1]) / zc;
        if (du * du + dv * dv < limit)
            close->Append(k);
    }
}

// The final refit of a detected pose: on every candidate observation the
// pose reprojects within `distance`, when at least `minimum` are that close.
// The fitter's inliers reach out to its inlier distance, and the robust
// scale of a refinement on them still lets their wider errors pull the pose.
struct CloseRefit
{
    uint32_t candidates;
    float distance;
    uint32_t minimum;
    KitArray<uint32_t>* close;
};

// The detected pose of a target from its plane-to-image homography: the
// homography's pose refined on the inliers that support it (indices into
// the candidates), then on the candidates close to it, its translation
// scaled from units of the target's larger side to target units. rms gets
// the last refinement's RMS error in normalised units. With fewer than 6
// inliers the unrefined pose is kept (scaled likewise) and the result is
// false.
template <SpatialAccessor Points>
bool PoseFromHomographyRefined(PoseRefiner* refiner, const float homography[9], const Points& points,
                               const KitArray<uint32_t>& inliers, const CloseRefit& refit, float width,
                               float height, KitPose34f* pose, float* rms)
{
    KitPose34f initial;
    PoseFromHomography(homography, &initial);
    const bool refined = refiner->RefineIndexed(initial, points, inliers);
    *pose = refined ? refiner->pose : initial;
    *rms = refined ? refiner->rms : refiner->ResidualsIndexed(initial, points, inliers);
    if (refined)
    {
        CloseObservations(*pose, points, refit.candidates, refit.distance, refit.close);
        if (refit.close->Count() >= refit.minimum && refiner->RefineIndexed(*pose, points, *refit.close))
        {
            *pose = refiner->pose;
            *rms = refiner->rms;
        }
    }
    const float side = height > width ? height : width;
    for (float& t : pose->t)
        t *= side;
    return refined;
}
