#include "ZEDI/Markers/MarkerDetectorSimpleId.h"

#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerTargets.h"

#include <cstdio>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MarkerDetectorSimpleId, MarkerDetector)

MarkerDetectorSimpleId* MarkerDetectorSimpleId::Create()
{
    return new MarkerDetectorSimpleId();
}

bool MarkerDetectorSimpleId::DecodeFiducial(const KitImage& image, const PointF corners[4], PatternImage& pattern,
                                            float m[9], DecodedId& decoded, uint32_t index)
{
    pattern.Resize(6, 6);
    SampleGrid(image, corners, pattern, borderRatio_, m, *owner_->GetGreyConverter());
    if (owner_->GetDebugImages()) {
        char name[64];
        std::snprintf(name, sizeof name, "simpleid_patt_%u.pgm", index);
        pattern.WritePgm(name);
    }
    return DecodeSimpleId(pattern, decoded, threshold_);
}

bool MarkerDetectorSimpleId::Detect(FiducialList& fiducials, const KitImage& image, Camera& camera,
                                    MarkerDirectory& markers)
{
    GreyConverter* converter = Converter();
    if (converter == nullptr) {
        return false;
    }
    // With no marker of this kind to find, only the debug pictures and the
    // detail log would show the readings: refining every outline of a
    // cluttered frame for them cost a tenth of the frame.
    if (!autoLearn_ && !owner_->GetDebugImages() && owner_->GetLogLevel() <= 2 && markers.GetNumSimpleIdMarkers() == 0) {
        return true;
    }
    PatternImage pattern;
    for (uint32_t i = 0; i < fiducials.Count(); ++i) {
        const Fiducial& fiducial = *fiducials[i];
        KitPointInt corners[4];
        fiducial.CornerPoints(corners);
        PointF refined[4];
        RefineCornersForThresholder(*owner_, corners, refined, image, *converter, threshold_);
        if (!IsStrictlyConvex(refined)) {
            continue;
        }
        float m[9];
        DecodedId decoded{};
        if (!DecodeFiducial(image, refined, pattern, m, decoded, i) || decoded.confidence < minConfidence_) {
            continue;
        }
        ReportDecoded("simple-id", decoded.id, int32_t(i), pattern, fiducial);
        Marker* marker = markers.FindSimpleIdMarker(decoded.id);
        if (marker == nullptr && autoLearn_) {
            const float size[2] = {80, 80};
            marker = MarkerSimpleId::Create(decoded.id, size);
            marker->SetSquareSize(learnSize_);
            markers.CreateSingleMarkerTarget("auto-learned", marker);
        }
        if (marker == nullptr || marker->flags != 0) {
            continue;
        }
        marker->flags = Marker::kFloatCornersCurrent;
        for (int32_t k = 0; k < 4; ++k) {
            const PointF undistorted = camera.UndistortPoint(refined[k]);
            marker->data->corners[k] = Point2F{undistorted.x, undistorted.y};
        }
        std::copy(m, m + 9, marker->data->homography);
        FinishMarkerUpdate(*marker, fiducial, decoded.orientation, decoded.confidence, markers);
    }
    return true;
}

}  // namespace ZEDI::Kit
