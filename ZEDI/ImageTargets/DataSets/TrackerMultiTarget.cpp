#include "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Features/VisibilityClipping.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTargetHandle.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"
#include "ZEDI/Kernels/LineFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tinyxml.h>

namespace {

constexpr float kRadiansPerDegree = 0.017453294f;
constexpr float kNearDistance = 0.000001f;
constexpr float kFarDistance = 20.0f;
constexpr float kMinimumLineDistance = 10.0f;
constexpr float kMinimumArea = 1000.0f;

KitVec3f Transform(const KitPose34f& pose, const KitVec3f& p)
{
    const float* r = pose.r;
    return {r[0] * p.x + r[1] * p.y + r[2] * p.z + pose.t[0], r[3] * p.x + r[4] * p.y + r[5] * p.z + pose.t[1],
            r[6] * p.x + r[7] * p.y + r[8] * p.z + pose.t[2]};
}

// Where the camera stands in the part's frame: the inverse of the part's
// pose in the camera.
KitPose34f CameraPlacement(const KitPose34f& pose)
{
    KitPose34f placement;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            placement.r[3 * row + column] = pose.r[3 * column + row];
        }
    }
    for (int row = 0; row < 3; ++row) {
        const float* r = placement.r + 3 * row;
        placement.t[row] = -(r[0] * pose.t[0] + r[1] * pose.t[1] + r[2] * pose.t[2]);
    }
    return placement;
}

// A clipped corner can come twice; a zero-length edge would fail the
// convexity test of a good outline.
void DropRepeatedVertices(std::vector<KitVec2f>* vertices)
{
    const auto same = [](const KitVec2f& a, const KitVec2f& b) { return a.x == b.x && a.y == b.y; };
    vertices->erase(std::unique(vertices->begin(), vertices->end(), same), vertices->end());
    while (vertices->size() > 1 && same(vertices->front(), vertices->back())) {
        vertices->pop_back();
    }
}

// Every turn, the closing ones included, strictly to the same side as a
// target seen from the front.
bool IsConvexFacingCamera(const std::vector<KitVec2f>& v)
{
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const KitVec2f& a = v[i];
        const KitVec2f& b = v[(i + 1) % n];
        const KitVec2f& c = v[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (!(cross > 0.0f)) {
            return false;
        }
    }
    return true;
}

float MeanLineDistance(const std::vector<KitVec2f>& v)
{
    std::vector<ZEDI::Kit::PointF> points;
    for (const KitVec2f& p : v) {
        points.push_back({p.x, p.y});
    }
    const ZEDI::Kit::LineF line = ZEDI::Kit::FitLine(points.data(), int32_t(points.size()));
    float sum = 0.0f;
    for (const KitVec2f& p : v) {
        sum += std::fabs(line.a * p.x + line.b * p.y + line.c);
    }
    return sum / float(v.size());
}

float PolygonArea(const std::vector<KitVec2f>& v)
{
    float twice = 0.0f;
    for (size_t i = 0; i < v.size(); ++i) {
        const KitVec2f& a = v[i];
        const KitVec2f& b = v[(i + 1) % v.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(0.5f * twice);
}

// The projected area of the part's outline under the pose of the part in
// the camera, or 0 when the part is not usefully visible.
float VisibleArea(const KitCameraModel& camera, const KitPose34f& pose, float width, float height)
{
    const std::vector<KitVec3f> corners = {{width / 2, height / 2, 0.0f},
                                           {width / 2, -height / 2, 0.0f},
                                           {-width / 2, -height / 2, 0.0f},
                                           {-width / 2, height / 2, 0.0f}};
    ViewFrustum frustum;
    BuildViewFrustumPlanes(&frustum, camera, CameraPlacement(pose), kNearDistance, kFarDistance);
    std::vector<KitVec3f> inFront;
    ClipPolylineToNearPlane(frustum, corners, &inFront);
    if (inFront.size() < 3) {
        return 0.0f;
    }
    Polygon2f projected;
    for (const KitVec3f& corner : inFront) {
        const KitVec3f p = Transform(pose, corner);
        projected.vertices.push_back({camera.cx + camera.fx * p.x / p.z, camera.cy + camera.fy * p.y / p.z});
    }
    Polygon2f clipped;
    ClipPolygonToRect(&clipped, projected, {1.0f, 1.0f}, {camera.imageWidth - 1.0f, camera.imageHeight - 1.0f});
    DropRepeatedVertices(&clipped.vertices);
    if (clipped.vertices.size() <= 2 || !IsConvexFacingCamera(clipped.vertices) ||
        MeanLineDistance(clipped.vertices) < kMinimumLineDistance) {
        return 0.0f;
    }
    const float area = PolygonArea(clipped.vertices);
    return area >= kMinimumArea ? area : 0.0f;
}

bool ParseAxisAngles(KitQuatf* q, const char* list, float angleScale)
{
    const size_t length = std::strlen(list);
    if (length == 0) {
        return true;
    }
    KitQuatf result = {0, 0, 0, 1};
    for (size_t start = 0; start < length;) {
        float item[4];
        if (std::sscanf(list + start, "%f %f %f %f", &item[0], &item[1], &item[2], &item[3]) != 4) {
            return false;
        }
        KitQuatf rotation;
        if (!KitQuatf::FromAxisAngle(&rotation, {item[0], item[1], item[2]}, item[3] * angleScale)) {
            return false;
        }
        // The first item is applied first.
        KitQuatf::Multiply(&result, rotation, result);
        const char* separator = std::strchr(list + start, ';');
        if (separator == nullptr) {
            break;
        }
        start = size_t(separator - list) + 1;
    }
    *q = result;
    return true;
}

} // namespace

bool ParseRotationAttribute(KitQuatf* q, const char* text)
{
    if (std::strlen(text) <= 2) {
        return true;
    }
    const bool axisAngle = text[0] == 'a' || text[0] == 'A';
    if (axisAngle && (text[1] == 'd' || text[1] == 'D')) {
        return ParseAxisAngles(q, text + 3, kRadiansPerDegree);
    }
    if (axisAngle && (text[1] == 'r' || text[1] == 'R')) {
        return ParseAxisAngles(q, text + 3, 1.0f);
    }
    float v[4];
    if (std::sscanf(text, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) != 4) {
        return false;
    }
    const float norm = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    if (!(norm > 0.0f) || !std::isfinite(norm)) {
        return false;
    }
    *q = {v[0] / norm, v[1] / norm, v[2] / norm, v[3] / norm};
    return true;
}

TrackerMultiTarget::TrackerMultiTarget() : trackingState(std::make_unique<TargetTrackingState>())
{
    trackingState->composite = true;
}

TrackerMultiTarget::~TrackerMultiTarget()
{
    for (const std::unique_ptr<TrackerMultiTargetPart>& part : parts) {
        if (part->target->multiTarget == this) {
            part->target->LeaveMultiTarget();
        }
    }
}

bool TrackerMultiTarget::ReadConfig(const TiXmlElement* element, const TrackerTargetSet& targetSet)
{
    parts.clear();
    if (element == nullptr) {
        return false;
    }
    if (const char* text = element->Attribute("name")) {
        name = KitString(text);
    }
    KitLogger* logger = GetKitLogger();
    for (const TiXmlElement* part = element->FirstChildElement("Part"); part != nullptr;
         part = part->NextSiblingElement("Part")) {
        const char* partName = part->Attribute("name");
        const char* translationText = part->Attribute("translation");
        const char* rotationText = part->Attribute("rotation");
        if (partName == nullptr || translationText == nullptr || rotationText == nullptr) {
            logger->Error("Missing essential attribute in MultiTarget's 'Part' element");
            return false;
        }
        TrackerImageTarget* target = targetSet.FindImageTarget(partName);
        if (target == nullptr) {
            logger->ErrorFormat("MultiTarget '%s' refers to unknown ImageTarget '%s'", name.CStr(), partName);
            continue;
        }
        float translation[3] = {};
        std::sscanf(translationText, "%f %f %f", &translation[0], &translation[1], &translation[2]);
        KitQuatf q = {0, 0, 0, 1};
        if (!ParseRotationAttribute(&q, rotationText)) {
            logger->ErrorFormat("MultiTarget '%s': the rotation of part '%s' names no rotation", name.CStr(),
                                partName);
            return false;
        }
        const float quaternion[4] = {q.x, q.y, q.z, q.w};
        float rotation[9];
        QuaternionToRotationMatrix(quaternion, rotation);
        OrthonormalizeRotationRows(rotation);
        PlacePart(parts[AddPart(target)].get(), rotation, translation);
    }
    return true;
}

uint32_t TrackerMultiTarget::AddPart(TrackerImageTarget* target)
{
    auto part = std::make_unique<TrackerMultiTargetPart>();
    part->target = target;
    target->multiTarget = this;
    parts.push_back(std::move(part));
    return uint32_t(parts.size() - 1);
}

bool TrackerMultiTarget::SetPartPose(uint32_t index, const float pose[12])
{
    if (index >= parts.size()) {
        return false;
    }
    PlacePart(parts[index].get(), pose, pose + 9);
    return true;
}

void TrackerMultiTarget::PlacePart(TrackerMultiTargetPart* part, const float rotation[9], const float translation[3])
{
    std::memcpy(part->pose.r, rotation, sizeof(part->pose.r));
    std::memcpy(part->pose.t, translation, sizeof(part->pose.t));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            part->inverse.r[3 * row + column] = rotation[3 * column + row];
        }
    }
    for (int row = 0; row < 3; ++row) {
        const float* r = part->inverse.r + 3 * row;
        part->inverse.t[row] = -(r[0] * translation[0] + r[1] * translation[1] + r[2] * translation[2]);
    }
    float placement[12];
    std::memcpy(placement, part->pose.r, sizeof(part->pose.r));
    std::memcpy(placement + 9, part->pose.t, sizeof(part->pose.t));
    part->target->SetPartPose(placement);
}

const TrackerMultiTargetPart* TrackerMultiTarget::FindPart(const TrackerImageTarget* target) const
{
    for (const std::unique_ptr<TrackerMultiTargetPart>& part : parts) {
        if (part->target == target) {
            return part.get();
        }
    }
    return nullptr;
}

bool TrackerMultiTarget::RemovePart(uint32_t index)
{
    if (index >= parts.size()) {
        return false;
    }
    parts[index]->target->LeaveMultiTarget();
    parts.erase(parts.begin() + index);
    return true;
}

void TrackerMultiTarget::UpdateVisibleParts(const KitCameraModel& camera)
{
    std::vector<TrackingPart> previous = std::move(trackingState->parts);
    std::vector<TrackingPart>& visible = trackingState->parts;
    visible.clear();
    const auto keep = [&](TrackerImageTarget* target, float weight) {
        const auto same = std::find_if(previous.begin(), previous.end(),
                                       [&](const TrackingPart& entry) { return entry.part == target; });
        if (same != previous.end()) {
            visible.push_back(std::move(*same));
            same->part = nullptr;
            visible.back().weight = weight;
        } else {
            visible.push_back(TrackingPart{target, weight, {}});
        }
    };
    bool allSized = true;
    for (const std::unique_ptr<TrackerMultiTargetPart>& part : parts) {
        TrackerImageTarget* target = part->target;
        if (target->size[0] * target->size[1] == 0.0f) {
            keep(target, 1.0f);
            allSized = false;
            continue;
        }
        KitPose34f inCamera;
        KitPose34f::Compose(&inCamera, trackingState->lastAcceptedPose, part->pose);
        const float area = VisibleArea(camera, inCamera, target->size[0], target->size[1]);
        if (area > 0.0f) {
            keep(target, area);
        }
    }
    if (!allSized) {
        for (TrackingPart& entry : visible) {
            entry.weight = 1.0f;
        }
    }
}

void TrackerMultiTarget::AcceptPose(const float pose[12])
{
    std::memcpy(&trackingState->lastAcceptedPose, pose, sizeof(KitPose34f));
}
