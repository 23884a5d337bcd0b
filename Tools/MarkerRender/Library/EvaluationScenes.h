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

// Families of pictures, each harsher than the plain views in one way:
// the surroundings of the sheet (bright, mid grey or dark up to its edge),
// the contrast of ink on paper (from 30 on 220 down to 90 on 160), the
// sensor's noise (sigma 2 to 8), the focus (blur sigma 0.4 to 1.6), the
// light falling off across the marker, JPEG compression and a slight motion
// smear.
enum class PictureFamily { Plain, Surround, Contrast, Noise, Blur, Lighting, Jpeg, Motion };
inline constexpr PictureFamily kPictureFamilies[] = {
    PictureFamily::Plain,    PictureFamily::Surround, PictureFamily::Contrast, PictureFamily::Noise,
    PictureFamily::Blur,     PictureFamily::Lighting, PictureFamily::Jpeg,     PictureFamily::Motion};
const char* PictureFamilyName(PictureFamily family);

struct EvaluationView {
    RenderedMarker marker;
    PictureFamily family = PictureFamily::Plain;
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
    // The light, the surroundings, the lens and the encoding (PictureFamily):
    // ink and paper as printed greys, the grey outside the sheet (below 0 for
    // paper white with dark blobs), the share of the light lost across the
    // sheet towards lightAngle, a straight smear of motionLength pixels
    // towards motionAngle (radians), and the JPEG quality the picture is
    // stored at (0 for none).
    float ink = 30;
    float paper = 220;
    float surround = -1;
    float lightFalloff = 0;
    float lightAngle = 0;
    float motionLength = 0;
    float motionAngle = 0;
    int32_t jpegQuality = 0;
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

// The views of MakeBucketViews, their pictures made harsher as the family's are.
std::vector<EvaluationView> MakeFamilyBucketViews(const PinholeCamera& camera, PictureFamily family, float side,
                                                  float tilt, int32_t count, uint32_t seed);

// count views of every family given, bucket and seed.
std::vector<EvaluationView> MakeFamilyViews(const PinholeCamera& camera, const std::vector<PictureFamily>& families,
                                            int32_t count, const std::vector<uint32_t>& seeds);

// The view with the marker shown in place of the view's (its twin, or the
// view's own); without a marker when shown is null.
std::vector<uint8_t> RenderEvaluationView(const PinholeCamera& camera, const EvaluationView& view,
                                          const RenderedMarker* shown);
