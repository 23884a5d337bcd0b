#pragma once
// Single frame markers over the whole range a camera meets them at, for
// measuring detection against another detector on twin pictures: printed on
// a white sheet, seen from near to far (shorter side from 12 to 320 pixels),
// tilted up to 70 degrees and turned freely, out of focus, noisy, under a
// brightness gradient, with dark blobs around the sheet and, in some views,
// a shadow across part of it. Pictures of the same scenes without the marker
// serve to count reports where no marker is.

#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <cstdint>
#include <vector>

struct EvaluationView {
    RenderedMarker marker;
    // The shorter side of the projected outline, in pixels.
    float shorterSide = 0;
    // The side that was asked for (MakeBucketViews), 0 for views spread over all sides.
    float bucketSide = 0;
    float tilt = 0;
    float blur = 0;
    float noise = 0;
    float gradient = 0;
    // Darkening of the shadowed part (0 for none), and the shadow's edge: the
    // points with nx x + ny y > offset lie in it.
    float shadow = 0;
    float shadowEdge[3] = {0, 0, 0};
    int32_t blobCount = 0;
    uint32_t seed = 0;
};

// The views' identifiers run from 0 to 49, so that the ArUco dictionary of
// 50 markers has a twin for each.
constexpr int32_t kEvaluationIdCount = 50;
// Every identifier a frame marker can carry.
constexpr int32_t kFrameIdCount = 512;

// count views whose sides spread evenly over the logarithm of 12 to 320
// pixels and whose tilts spread evenly over 0 to 70 degrees.
std::vector<EvaluationView> MakeEvaluationViews(const PinholeCamera& camera, int32_t count, uint32_t seed);

// count views of one bucket: the shorter side side pixels, the tilt tilt
// degrees, the identifiers drawn from all 512 and the rest as above.
std::vector<EvaluationView> MakeBucketViews(const PinholeCamera& camera, float side, float tilt, int32_t count,
                                            uint32_t seed);

// The sides and tilts at which small markers are measured.
inline constexpr float kBucketSides[] = {12, 16, 20, 30};
inline constexpr float kBucketTilts[] = {0, 45, 60};

// count views of every bucket for every seed, seed by seed and bucket by bucket.
std::vector<EvaluationView> MakeSmallMarkerViews(const PinholeCamera& camera, int32_t count,
                                                 const std::vector<uint32_t>& seeds);

// The view with the marker shown in place of the view's (its twin, or the
// view's own); without a marker when shown is null.
std::vector<uint8_t> RenderEvaluationView(const PinholeCamera& camera, const EvaluationView& view,
                                          const RenderedMarker* shown);
