#include "ZEDI/Markers/MarkerDetector.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerTargets.h"

#include <algorithm>

namespace ZEDI::Kit {

namespace {

bool SameCorners(const KitPointInt a[4], const KitPointInt b[4])
{
    for (int32_t k = 0; k < 4; ++k) {
        if (a[k].x != b[k].x || a[k].y != b[k].y) {
            return false;
        }
    }
    return true;
}

}  // namespace

void UnreadOutlines::Begin()
{
    entries_.clear();
    active_ = true;
}

void UnreadOutlines::End()
{
    entries_.clear();
    active_ = false;
}

bool UnreadOutlines::Contains(const KitPointInt corners[4], int32_t threshold, bool configuredOnly) const
{
    for (const Entry& entry : entries_) {
        if (entry.threshold == threshold && entry.configuredOnly == configuredOnly &&
            SameCorners(entry.corners, corners)) {
            return true;
        }
    }
    return false;
}

void UnreadOutlines::Add(const KitPointInt corners[4], int32_t threshold, bool configuredOnly)
{
    if (!active_) {
        return;
    }
    Entry entry{};
    std::copy(corners, corners + 4, entry.corners);
    entry.threshold = threshold;
    entry.configuredOnly = configuredOnly;
    entries_.push_back(entry);
}

KIT_DEFINE_TYPE(MarkerDetector, Feature)

bool MarkerDetector::Init()
{
    initialised_ = true;
    return true;
}

void MarkerDetector::EndFrame(MarkerDirectory& /*markers*/)
{
    unread_.End();
}

GreyConverter* MarkerDetector::Converter() const
{
    return owner_ != nullptr ? owner_->GetGreyConverter() : nullptr;
}

CameraX* MarkerDetector::RequireCameraX(Camera& camera, const char* message) const
{
    if (camera.IsKindOf(CameraX::GetClassType())) {
        return static_cast<CameraX*>(&camera);
    }
    if (owner_ != nullptr) {
        owner_->Log(1, "%s", message);
    }
    return nullptr;
}

void IdMarkerDetector::SetAutoLearn(bool enabled, float size)
{
    autoLearn_ = enabled;
    learnSize_ = size;
}

void IdMarkerDetector::ReportDecoded(const char* kind, int32_t id, int32_t index, const PatternImage& pattern,
                                     const Fiducial& fiducial)
{
    LogFound(kind, id, index);
    ReportPosition(pattern, fiducial);
}

void IdMarkerDetector::LogFound(const char* kind, int32_t id, int32_t index) const
{
    if (owner_ != nullptr && owner_->GetLogLevel() > 2) {
        owner_->Log(3, "MarkerTracker: Found %s marker with id %d (fiducial #%d)", kind, id, index);
    }
}

void IdMarkerDetector::ReportPosition(const PatternImage& pattern, const Fiducial& fiducial)
{
    if (owner_ != nullptr) {
        owner_->ReportMarkerPosition(pattern, FixedToFloat(16, fiducial.centreX), FixedToFloat(16, fiducial.centreY));
    }
}

void FinishMarkerUpdate(Marker& marker, const Fiducial& fiducial, int32_t orientation, float confidence,
                        MarkerDirectory& markers)
{
    FinishMarkerUpdate(marker, fiducial.area, orientation, confidence, markers);
}

void FinishMarkerUpdate(Marker& marker, int32_t fiducialArea, int32_t orientation, float confidence,
                        MarkerDirectory& markers)
{
    marker.fiducialArea = fiducialArea;
    marker.orientation = orientation;
    marker.confidence = confidence;
    marker.flags |= Marker::kDetected;
    markers.AddFoundMarker(&marker);
}

bool IsStrictlyConvex(const PointF corners[4])
{
    for (int32_t j : {3, 0, 1, 2}) {
        const PointF& a = corners[(j + 3) & 3];
        const PointF& b = corners[j];
        const PointF& c = corners[(j + 1) & 3];
        const float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - b.x, fy = c.y - b.y;
        if (!(ex * fy - ey * fx > 0)) {
            return false;
        }
    }
    return true;
}

bool IsStrictlyConvexFixed(const PointQ16 corners[4])
{
    for (int32_t j : {3, 0, 1, 2}) {
        const PointQ16& a = corners[(j + 3) & 3];
        const PointQ16& b = corners[j];
        const PointQ16& c = corners[(j + 1) & 3];
        const int64_t ex = (b.x - a.x) >> 4, ey = (b.y - a.y) >> 4, fx = (c.x - b.x) >> 4, fy = (c.y - b.y) >> 4;
        if (((ex * fy) >> 16) - ((ey * fx) >> 16) <= 0) {
            return false;
        }
    }
    return true;
}

}  // namespace ZEDI::Kit
