// The pose of a tracked target from one level's correspondences: the prior
// refined, or fitted anew by random sampling when the level's search went
// poorly, whichever explains the matches better.
//
// Where something covers part of the target, the search still finds a like
// spot on the cover anywhere in its window and scores it well. Once such
// matches are a good share of them they drag the robust fit, whose scale
// comes from the median residual, and swell the error the pose is judged
// by. The matches that stay within the threshold of where the prior puts
// them are the ones to trust then, as long as they are at least half.

#include "ZEDI/Features/PlanarPoseFlip.h"
#include "ZEDI/Features/PoseHypotheses.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <algorithm>

namespace {

constexpr uint32_t kMinCorrespondences = 8;
// Below this share of found matches, weighted by their mean score, the
// prior is not trusted.
constexpr float kPoorTracking = 0.2f;
constexpr uint32_t kMinSpatialFit = 15;
constexpr float kNoError = 1000000.0f;

} // namespace

float NFT4TrackingEngine::LevelThreshold(int32_t level) const
{
    return 2.0f / ((camera_.fx + camera_.fy) * 0.5f) * float(1 << level);
}

void NFT4TrackingEngine::Undistort(float* x, float* y) const
{
    const float* k = camera_.distortion;
    const float xd = *x;
    const float yd = *y;
    for (int32_t i = 0; i < camera_.kind; ++i) {
        const float r2 = *x * *x + *y * *y;
        if (camera_.valid != 0) {
            const float radial = 1.0f + k[0] * r2 + k[1] * r2 * r2 + k[4] * r2 * r2 * r2;
            const float dx = 2.0f * k[2] * *x * *y + k[3] * (r2 + 2.0f * *x * *x);
            const float dy = k[2] * (r2 + 2.0f * *y * *y) + 2.0f * k[3] * *x * *y;
            *x = (xd - dx) / radial;
            *y = (yd - dy) / radial;
        } else {
            const float radial = 1.0f + k[0] * r2 + k[1] * r2 * r2;
            *x = xd / radial;
            *y = yd / radial;
        }
    }
}

void NFT4TrackingEngine::NormaliseCorrespondences(const std::vector<TrackCorrespondence>& found)
{
    work_.resize(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        TrackCorrespondence& copy = work_[i];
        copy = found[i];
        copy.u = (found[i].u - camera_.cx) * camera_.inverseFx;
        copy.v = (found[i].v - camera_.cy) * camera_.inverseFy;
        if (undistort) {
            Undistort(&copy.u, &copy.v);
        }
    }
}

bool NFT4TrackingEngine::RefineNearPrediction(const KitPose34f& prior, const TrackCorrespondences& points,
                                              float threshold)
{
    nearPrediction_.Clear();
    for (uint32_t i = 0; i < points.count; ++i) {
        float error;
        if (SquaredReprojectionErrorPrecise(points.Spatial(i), prior, &error) && error < threshold * threshold &&
            !nearPrediction_.Append(i)) {
            return false;
        }
    }
    const uint32_t nearCount = nearPrediction_.Count();
    return nearCount < points.count && nearCount >= kMinCorrespondences && 2 * nearCount >= points.count &&
           refiner_.RefineIndexed(prior, points, nearPrediction_);
}

bool NFT4TrackingEngine::EstimatePose(const TargetTrackingState& state, const KitPose34f& prior,
                                      const std::vector<TrackCorrespondence>& found, float threshold,
                                      const LevelStatistics& stats, KitPose34f* poseOut, float* errorOut,
                                      bool mayReestimate, bool refineMirror)
{
    mayReestimate = mayReestimate && allowReestimation;
    const uint32_t n = uint32_t(found.size());
    if (n < kMinCorrespondences) {
        return false;
    }
    const TrackerImageTarget* plane = state.parts.size() == 1 ? state.parts[0].part : nullptr;
    const bool planar = !state.composite && plane != nullptr && plane->size[0] * plane->size[1] != 0.0f;
    NormaliseCorrespondences(found);
    const TrackCorrespondences points{work_.data(), n};

    const bool okA = RefineNearPrediction(prior, points, threshold) || refiner_.RefinePoints(prior, points, n);
    KitPose34f poseA = refiner_.pose;
    float errorA = refiner_.rms;
    KitPose34f poseB;
    float errorB = kNoError;
    bool candidate = false;
    bool strict = false;

    // 0 / 0 when every search failed in projection: not poor.
    const float quality = float(stats.found) / float(stats.found + stats.searchFailures) *
                          float(stats.averageScore) * 0.0078125f;
    const bool poor = mayReestimate && stats.attempts != 0 && quality < kPoorTracking;
    if (poor && planar) {
        homographyFitter_.mirrored = true;
        homographyFitter_.checkTilt = true;
        homographyFitter_.minTiltCosine = 0.0f;
        homographyFitter_.distanceThreshold = 0.4f * threshold;
        homographyFitter_.confidence = 0.995f;
        homographyFitter_.minIterations = 50;
        // The fit runs on a copy in units of the target's larger side, so
        // the later steps read target units.
        const float side = std::max(plane->size[0], plane->size[1]);
        scaledWork_.assign(work_.begin(), work_.end());
        for (TrackCorrespondence& point : scaledWork_) {
            point.X /= side;
            point.Y /= side;
            point.Z /= side;
        }
        const TrackCorrespondences scaledPoints{scaledWork_.data(), n};
        IndexList& indices = homographyFitter_.Indices();
        indices.Clear();
        for (uint32_t i = 0; i < n; ++i) {
            indices.Append(i);
        }
        float homography[9];
        if (homographyFitter_.Estimate(scaledPoints, homography, n)) {
            KitPose34f start;
            PoseFromHomography(homography, &start);
            if (refiner_.RefinePoints(start, scaledPoints, n)) {
                poseB = refiner_.pose;
                for (float& t : poseB.t) {
                    t *= side;
                }
                errorB = refiner_.rms;
                candidate = true;
            }
        }
    } else if (poor) {
        poseFitter_.distanceThreshold = threshold;
        poseFitter_.minIterations = 50;
        poseFitter_.minInliers = kMinSpatialFit;
        if (n < kMinSpatialFit) {
            strict = true;
        } else {
            IndexList& indices = poseFitter_.Indices();
            indices.Clear();
            for (uint32_t i = 0; i < n; ++i) {
                indices.Append(i);
            }
            KitPose34f fitted;
            if (poseFitter_.Estimate(points, &fitted, n)) {
                poseB = fitted;
                errorB = refiner_.ResidualsIndexed(fitted, points, poseFitter_.RefinedInliers());
                candidate = true;
            } else {
                strict = true;
            }
        }
    }

    if (refineMirror) {
        const bool fromB = candidate && errorB < errorA;
        if (fromB || okA) {
            KitPose34f& start = fromB ? poseB : poseA;
            float& startError = fromB ? errorB : errorA;
            KitPose34f flipped;
            if (PlanarPoseFlip(&flipped, start, points, n) && refiner_.RefinePoints(flipped, points, n) &&
                refiner_.rms < startError) {
                start = refiner_.pose;
                startError = refiner_.rms;
            }
        }
    }

    if (candidate && errorB < errorA) {
        *poseOut = poseB;
        *errorOut = errorB;
        reestimated_ = true;
        return errorB < threshold;
    }
    reestimated_ = false;
    if (!okA) {
        return false;
    }
    *poseOut = poseA;
    *errorOut = errorA;
    return errorA < (strict ? threshold * 0.5f : threshold);
}
