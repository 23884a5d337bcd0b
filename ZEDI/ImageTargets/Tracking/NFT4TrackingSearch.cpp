// The tracker's frame-to-frame search of target features: each feature's
// template is warped from the target's texture as the predicted pose shows
// it and searched in a small window around its predicted position.

#include "ZEDI/Features/AffinePatchSampling.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/VirtualButton.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/KitBitMask.h"

#include <cmath>
#include <cstring>

namespace {

// Side of the square marked around a found point, in camera pixels.
constexpr int32_t kMarkSide = 20;
constexpr int32_t kButtonSearchRadius = 5;

} // namespace

bool NFT4TrackingEngine::ProjectPoint(const KitPose34f& pose, const float point[3], float pixel[2]) const
{
    float camera[3];
    for (int row = 0; row < 3; ++row) {
        camera[row] = pose.r[3 * row] * point[0] + pose.r[3 * row + 1] * point[1] + pose.r[3 * row + 2] * point[2] +
                      pose.t[row];
    }
    if (!(camera[2] > 0.0f)) {
        return false;
    }
    pixel[0] = camera_.fx * camera[0] / camera[2] + camera_.cx;
    pixel[1] = camera_.fy * camera[1] / camera[2] + camera_.cy;
    return true;
}

void NFT4TrackingEngine::Distort(float position[2]) const
{
    const float* k = camera_.distortion;
    const float xn = (position[0] - camera_.cx) / camera_.fx;
    const float yn = (position[1] - camera_.cy) / camera_.fy;
    const float r2 = xn * xn + yn * yn;
    float xd;
    float yd;
    if (camera_.valid != 0 && camera_.kind != 0) {
        const float radial = 1.0f + k[0] * r2 + k[1] * r2 * r2 + k[4] * r2 * r2 * r2;
        xd = radial * xn + 2.0f * k[2] * xn * yn + k[3] * (r2 + 2.0f * xn * xn);
        yd = radial * yn + k[2] * (r2 + 2.0f * yn * yn) + 2.0f * k[3] * xn * yn;
    } else if (camera_.kind != 0) {
        const float radial = 1.0f + k[0] * r2 + k[1] * r2 * r2;
        xd = radial * xn;
        yd = radial * yn;
    } else {
        return;
    }
    position[0] = camera_.fx * xd + camera_.cx;
    position[1] = camera_.fy * yd + camera_.cy;
}

int32_t NFT4TrackingEngine::ProjectTargetFeature(const KitPose34f& pose, const KeypointRecord& feature, int32_t level,
                                                 float position[2], float affine[4]) const
{
    float camera[3];
    for (int row = 0; row < 3; ++row) {
        camera[row] = pose.r[3 * row] * feature.position[0] + pose.r[3 * row + 1] * feature.position[1] +
                      pose.r[3 * row + 2] * feature.position[2] + pose.t[row];
    }
    float pixel[2];
    if (!ProjectPoint(pose, feature.position, pixel) || pixel[0] < imageMin_[0] || pixel[0] > imageMax_[0] ||
        pixel[1] < imageMin_[1] || pixel[1] > imageMax_[1]) {
        return kSearchOutsideImage;
    }
    const float length = std::sqrt(camera[0] * camera[0] + camera[1] * camera[1] + camera[2] * camera[2]);
    float facing = 0.0f;
    for (int row = 0; row < 3; ++row) {
        const float normal = pose.r[3 * row] * feature.normal[0] + pose.r[3 * row + 1] * feature.normal[1] +
                             pose.r[3 * row + 2] * feature.normal[2];
        facing -= camera[row] / length * normal;
    }
    if (!(facing >= minViewingCosine)) {
        return kSearchFacingAway;
    }
    float handed[2] = {pixel[0], pixel[1]};
    if (undistort) {
        Distort(handed);
    }
    const float scale = float(1 << level);
    float along[2][3];
    for (int k = 0; k < 3; ++k) {
        along[0][k] = feature.position[k] + feature.xStep[k];
        along[1][k] = feature.position[k] + feature.yStep[k];
    }
    float q1[2];
    float q2[2];
    if (!ProjectPoint(pose, along[0], q1) || !ProjectPoint(pose, along[1], q2)) {
        return kSearchFacingAway;
    }
    affine[0] = (q1[0] - pixel[0]) / scale;
    affine[1] = (q2[0] - pixel[0]) / scale;
    affine[2] = (q1[1] - pixel[1]) / scale;
    affine[3] = (q2[1] - pixel[1]) / scale;
    position[0] = handed[0] / scale;
    position[1] = handed[1] / scale;
    return 1;
}

int32_t NFT4TrackingEngine::SearchFeature(const TrackerImageTarget& target, const KeypointRecord& feature,
                                          float position[2], const KitPose34f& pose, int32_t level, int32_t radius,
                                          bool plainMatchesPlain)
{
    float predicted[2];
    float a[4];
    const int32_t projected = ProjectTargetFeature(pose, feature, level, predicted, a);
    if (projected < 0) {
        return projected;
    }
    const float determinant = a[0] * a[3] - a[1] * a[2];
    if (determinant == 0.0f || target.levelScales.empty()) {
        return kSearchDegeneratePatch;
    }
    const float magnification = std::sqrt(std::fabs(determinant));
    size_t chosen = 0;
    for (size_t i = 1; i < target.levelScales.size(); ++i) {
        if (std::fabs(target.levelScales[i] - magnification) < std::fabs(target.levelScales[chosen] - magnification)) {
            chosen = i;
        }
    }
    const float scale = target.levelScales[chosen];
    // The inverse affine maps image steps to steps along the two patch
    // axes; the second axis points up the texture, against its rows.
    const float inverse[4] = {a[3] / determinant, -a[1] / determinant, -a[2] / determinant, a[0] / determinant};
    const float columnStep[2] = {scale * inverse[0], -scale * inverse[2]};
    const float rowStep[2] = {scale * inverse[1], -scale * inverse[3]};
    // Texture pixel centres on a level halved by 2 x 2 averaging.
    const float centre[2] = {(feature.pixelX + 0.5f) * scale - 0.5f, (feature.pixelY + 0.5f) * scale - 0.5f};
    AffinePatch8x8 patch;
    if (!SampleAffinePatch8x8(target.pyramid[chosen], ZEDI::Kit::FloatToFixed(16, centre[0]), ZEDI::Kit::FloatToFixed(16, centre[1]),
                              ZEDI::Kit::FloatToFixed(16, columnStep[0]), ZEDI::Kit::FloatToFixed(16, rowStep[0]),
                              ZEDI::Kit::FloatToFixed(16, columnStep[1]), ZEDI::Kit::FloatToFixed(16, rowStep[1]), &patch)) {
        return kSearchOutsideImage;
    }
    int32_t larger = 0;
    while (larger < frame_.levelCount && float(frame_.levels[larger].width) > camera_.imageWidth &&
           float(frame_.levels[larger].height) > camera_.imageHeight) {
        ++larger;
    }
    // A level the frame lacks is not searched at the wrong scale.
    if (larger + level >= frame_.levelCount) {
        return kSearchOutsideImage;
    }
    const KitImage8& image = frame_.levels[larger + level];
    ZEDI::Kit::PatchTemplate templ;
    std::memcpy(templ.pixels, patch.samples, sizeof(templ.pixels));
    templ.Reset();
    float found[2];
    const uint16_t x = uint16_t(int32_t(predicted[0]));
    const uint16_t y = uint16_t(int32_t(predicted[1]));
    const int32_t score =
        plainMatchesPlain && ZEDI::Kit::IsPlainTemplate(&templ)
            ? ZEDI::Kit::MatchPlainPatch(&searchWorkspace_, image.data, image.width, image.height, x, y, radius,
                                         &found[0], &found[1])
            : ZEDI::Kit::TrackPatch(&searchWorkspace_, &templ, image.data, image.width, image.height, x, y, radius,
                                    &found[0], &found[1], refineMatches);
    if (score == ZEDI::Kit::kTrackPatchRefused) {
        return kSearchOutsideImage;
    }
    if (score < 0) {
        return score;
    }
    const float step = float(1 << level);
    const float offset = level > 0 ? step * 0.5f - 0.5f : 0.0f;
    position[0] = found[0] * step + offset;
    position[1] = found[1] * step + offset;
    return score;
}

void NFT4TrackingEngine::SearchLevel(TargetTrackingState* state, const KitPose34f& pose,
                                     std::vector<TrackCorrespondence>* found, int32_t level, int32_t radius,
                                     uint32_t maxCount, uint32_t maxAttempts)
{
    if (found->size() >= maxCount) {
        return;
    }
    found->reserve(maxCount);
    LevelStatistics& stats = state->levels[level];
    int32_t sum = stats.averageScore * int32_t(found->size());
    for (;;) {
        ++stats.attempts;
        if (maxAttempts != 0 && stats.attempts - stats.projectionFailures >= maxAttempts) {
            break;
        }
        TrackingPart* part = nullptr;
        uint16_t index = 0;
        if (!state->scheduler.Next(uint32_t(level), &part, &index)) {
            break;
        }
        const TrackerImageTarget* target = part->part;
        const KeypointRecord& feature = target->placedKeypoints[index];
        float position[2];
        const int32_t score = SearchFeature(*target, feature, position, pose, level, radius);
        if (score >= minMatchScore) {
            found->push_back({feature.position[0], feature.position[1], feature.position[2], position[0], position[1],
                              int32_t(index), score});
            state->scheduler.MarkMatched(int16_t(score));
            sum += score;
            if (found->size() >= maxCount) {
                break;
            }
            continue;
        }
        state->scheduler.MarkFailed();
        if (score < ZEDI::Kit::kTrackPatchRefused) {
            ++stats.projectionFailures;
        } else {
            ++stats.searchFailures;
        }
    }
    stats.found = uint32_t(found->size());
    stats.averageScore = stats.found != 0 ? sum / int32_t(stats.found) : 0;
}

void NFT4TrackingEngine::MarkTrackedPoints(const std::vector<TrackCorrespondence>& found, int32_t level,
                                           ZEDI::Kit::KitBitMask* mask) const
{
    const int32_t width = int32_t(camera_.imageWidth);
    const int32_t height = int32_t(camera_.imageHeight);
    const int32_t side = kMarkSide << level;
    for (const TrackCorrespondence& point : found) {
        if (mask->Width() == width && mask->Height() == height) {
            mask->SetRect(int32_t(point.u), int32_t(point.v), side, side);
        } else if (mask->Width() * 2 == width && mask->Height() * 2 == height) {
            mask->SetRect(int32_t(point.u) / 2, int32_t(point.v) / 2, side / 2, side / 2);
        } else if (mask->Width() == width * 2 && mask->Height() == height * 2) {
            mask->SetRect(int32_t(2.0f * point.u), int32_t(2.0f * point.v), side * 2, side * 2);
        }
    }
}

void NFT4TrackingEngine::UpdateVirtualButton(VirtualButton* button)
{
    if (!button->PrepareFrame(camera_, imageMin_, imageMax_) || button->imageTarget == nullptr) {
        return;
    }
    const TrackerImageTarget& target = *button->imageTarget;
    const KitPose34f pose = target.trackingState->currentPose;
    const int32_t limit = int32_t(float(minMatchScore) * 0.9f);
    uint32_t matching = 0;
    for (const KeypointRecord& sample : button->samples) {
        float position[2];
        const int32_t score = SearchFeature(target, sample, position, pose, 0, kButtonSearchRadius, true);
        if (score < ZEDI::Kit::kTrackPatchRefused) {
            button->ResetVote();
            return;
        }
        if (score >= limit) {
            ++matching;
        }
    }
    const float fraction = float(matching) / float(button->samples.size());
    button->AddFrameResult(fraction < button->threshold ? 1 : 0);
    button->evaluated = true;
}
