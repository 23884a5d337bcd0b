#include "ZEDI/Markers/MarkerDetectorTemplate.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerTargets.h"

#include <cstdio>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MarkerDetectorTemplate, MarkerDetector)

MarkerDetectorTemplate* MarkerDetectorTemplate::Create()
{
    return new MarkerDetectorTemplate();
}

bool MarkerDetectorTemplate::MatchFiducial(const KitImage& image, const PointQ16 corners[4], TemplateMatch& match,
                                           int32_t homography[9], MarkerDirectory& markers, uint32_t fiducialIndex)
{
    const int32_t count = markers.GetNumTemplateMarkers();
    if (count == 0 || Converter() == nullptr) {
        return false;
    }
    if (!patternSizeKnown_) {
        const PatternImage& first = markers.GetTemplateMarker(0)->pattern;
        patternWidth_ = int32_t(first.Width());
        patternHeight_ = int32_t(first.Height());
        patternSizeKnown_ = true;
    }
    work_.Resize(uint32_t(oversampling_ * patternWidth_), uint32_t(oversampling_ * patternHeight_));
    SampleGridFixed(image, corners, work_, FloatToFixed(16, borderRatio_), homography, *owner_->GetGreyConverter());
    if (oversampling_ != 1) {
        work_.Downsample(uint32_t(patternWidth_), uint32_t(patternHeight_));
    }
    const bool debug = owner_->GetDebugImages();
    if (debug) {
        char name[64];
        std::snprintf(name, sizeof name, "template_patt_%u.pgm", fiducialIndex);
        work_.WritePgm(name);
    }
    float best = 0;
    int32_t bestIndex = 0;
    int32_t bestOrientation = -1;
    for (int32_t k = 0; k < count; ++k) {
        PatternImage& pattern = markers.GetTemplateMarker(k)->pattern;
        if (debug) {
            pattern.WritePgm("pattern_db.pgm");
        }
        for (int32_t r = 0; r < 4; ++r) {
            const float score = (work_.Correlate(pattern, r) + 1) * 0.5f;
            if (best <= score) {
                best = score;
                bestIndex = k;
                bestOrientation = r;
            }
        }
    }
    if (!(best > minConfidence_)) {
        return false;
    }
    match = TemplateMatch{bestIndex, bestOrientation, best};
    return true;
}

bool MarkerDetectorTemplate::Detect(FiducialList& fiducials, const KitImage& image, Camera& camera,
                                    MarkerDirectory& markers)
{
    GreyConverter* converter = Converter();
    if (RequireCameraX(camera, "MarkerDetectorFrameSimpleIdFixed: requires camera of type CameraX") == nullptr ||
        converter == nullptr) {
        return false;
    }
    // No pattern to match: refining every outline would find nothing.
    if (markers.GetNumTemplateMarkers() == 0) {
        return true;
    }
    for (uint32_t i = 0; i < fiducials.Count(); ++i) {
        const Fiducial& fiducial = *fiducials[i];
        KitPointInt corners[4];
        fiducial.CornerPoints(corners);
        PointQ16 refined[4];
        RefineCornersFixed(corners, refined, image, *converter, threshold_);
        TemplateMatch match{};
        int32_t homography[9];
        if (!IsStrictlyConvexFixed(refined) || !MatchFiducial(image, refined, match, homography, markers, i) ||
            !(match.score > minConfidence_)) {
            continue;
        }
        if (owner_->GetLogLevel() > 2) {
            owner_->Log(3, "MarkerTracker: Found template marker with id %d (fiducial #%u)", match.index, i);
        }
        Marker* marker = markers.GetTemplateMarker(match.index);
        if (marker == nullptr) {
            return false;
        }
        if (marker->flags != 0) {
            continue;
        }
        marker->flags = Marker::kFixedCornersCurrent;
        for (int32_t k = 0; k < 4; ++k) {
            const PointF undistorted =
                camera.UndistortPoint(PointF{FixedToFloat(16, refined[k].x), FixedToFloat(16, refined[k].y)});
            marker->data->cornersFixed[2 * k] = FloatToFixed(16, undistorted.x);
            marker->data->cornersFixed[2 * k + 1] = FloatToFixed(16, undistorted.y);
        }
        std::copy(homography, homography + 9, marker->data->homographyFixed);
        FinishMarkerUpdate(*marker, fiducial, match.orientation, match.score, markers);
    }
    return true;
}

}  // namespace ZEDI::Kit
