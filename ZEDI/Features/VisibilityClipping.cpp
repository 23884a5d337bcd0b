#include "ZEDI/Features/VisibilityClipping.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

KitVec3f Rotate(const float r[9], const KitVec3f& v)
{
    return {r[0] * v.x + r[1] * v.y + r[2] * v.z, r[3] * v.x + r[4] * v.y + r[5] * v.z,
            r[6] * v.x + r[7] * v.y + r[8] * v.z};
}

float Dot(const KitVec3f& a, const KitVec3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

KitVec3f Normalised(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

KitVec3f Lerp(const KitVec3f& from, const KitVec3f& to, float s)
{
    return {from.x + s * (to.x - from.x), from.y + s * (to.y - from.y), from.z + s * (to.z - from.z)};
}

} // namespace

void BuildViewFrustumPlanes(ViewFrustum* out, const KitCameraModel& camera, const KitPose34f& cameraPose,
                            float nearDistance, float farDistance)
{
    const float w = camera.imageWidth;
    const float h = camera.imageHeight;
    const KitVec3f normals[6] = {
        {0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, -1.0f},
        Normalised(camera.fx, 0.0f, camera.cx),
        Normalised(-camera.fx, 0.0f, w - camera.cx),
        Normalised(0.0f, -camera.fy, h - camera.cy),
        Normalised(0.0f, camera.fy, camera.cy),
    };
    const KitVec3f centre = {cameraPose.t[0], cameraPose.t[1], cameraPose.t[2]};
    for (int i = 0; i < 6; ++i) {
        KitPlanef& plane = out->planes[i];
        plane.n = Rotate(cameraPose.r, normals[i]);
        KitVec3f through = centre;
        if (i < 2) {
            const KitVec3f along = Rotate(cameraPose.r, {0.0f, 0.0f, i == 0 ? nearDistance : farDistance});
            through = {centre.x + along.x, centre.y + along.y, centre.z + along.z};
        }
        plane.d = Dot(plane.n, through);
    }
}

ClipState ClipSegmentToPlane(const KitPlanef& plane, const KitVec3f& a, const KitVec3f& b, KitVec3f* outA,
                             KitVec3f* outB)
{
    const auto reject = [&] {
        *outA = a;
        *outB = b;
        return kClipRejected;
    };
    ClipState state = kClipInside;
    const float dA = plane.Distance(a);
    float dB = plane.Distance(b);
    KitVec3f movedA = a;
    if (dA < 0.0f) {
        state = kClipMoved;
        if (dA == dB) {
            return reject();
        }
        movedA = Lerp(a, b, dA / (dA - dB));
    }
    dB = plane.Distance(b);
    if (dB >= 0.0f) {
        *outA = movedA;
        *outB = b;
        return state;
    }
    state = state == kClipMoved ? kClipRejected : kClipMoved;
    const float dMovedA = plane.Distance(movedA);
    if (dB == dMovedA) {
        return reject();
    }
    *outA = movedA;
    *outB = Lerp(b, movedA, dB / (dB - dMovedA));
    return state;
}

void ClipPolylineToNearPlane(const ViewFrustum& frustum, const std::vector<KitVec3f>& in, std::vector<KitVec3f>* out)
{
    out->clear();
    if (in.size() == 1) {
        const bool inside = std::all_of(std::begin(frustum.planes), std::end(frustum.planes),
                                        [&](const KitPlanef& plane) { return plane.Distance(in[0]) >= 0.0f; });
        if (inside) {
            out->push_back(in[0]);
        }
        return;
    }
    const size_t pairs = in.size() >= 3 ? in.size() : (in.size() == 2 ? 1 : 0);
    for (size_t k = 0; k < pairs; ++k) {
        const KitVec3f& a = in[k];
        const KitVec3f& b = in[(k + 1) % in.size()];
        KitVec3f clippedA;
        KitVec3f clippedB;
        const ClipState state = ClipSegmentToPlane(frustum.planes[0], a, b, &clippedA, &clippedB);
        if (state == kClipInside) {
            out->push_back(a);
        } else if (state == kClipMoved) {
            out->push_back(clippedA);
            out->push_back(clippedB);
        }
    }
}

namespace {

// One Sutherland-Hodgman pass against the line coordinate == edge of one
// axis; inside decides on strict comparisons.
template <typename Inside>
void ClipPass(const std::vector<KitVec2f>& in, std::vector<KitVec2f>* out, bool vertical, float edge, Inside inside)
{
    out->clear();
    const auto crossing = [&](const KitVec2f& prev, const KitVec2f& cur) {
        if (vertical) {
            return KitVec2f{edge, prev.y + (edge - prev.x) * (cur.y - prev.y) / (cur.x - prev.x)};
        }
        return KitVec2f{prev.x + (edge - prev.y) * (cur.x - prev.x) / (cur.y - prev.y), edge};
    };
    KitVec2f prev = in.back();
    for (const KitVec2f& cur : in) {
        const bool curIn = inside(cur);
        const bool prevIn = inside(prev);
        if (curIn != prevIn) {
            out->push_back(crossing(prev, cur));
        }
        if (curIn) {
            out->push_back(cur);
        }
        prev = cur;
    }
}

} // namespace

bool ClipPolygonToRect(Polygon2f* out, const Polygon2f& in, KitVec2f minimum, KitVec2f maximum)
{
    out->vertices.clear();
    const auto& v = in.vertices;
    if (v.empty()) {
        return false;
    }
    const auto all = [&](auto test) { return std::all_of(v.begin(), v.end(), test); };
    if (all([&](const KitVec2f& p) { return p.x <= minimum.x; }) ||
        all([&](const KitVec2f& p) { return p.x >= maximum.x; }) ||
        all([&](const KitVec2f& p) { return p.y <= minimum.y; }) ||
        all([&](const KitVec2f& p) { return p.y >= maximum.y; })) {
        return false;
    }
    std::vector<KitVec2f> current = v;
    std::vector<KitVec2f> next;
    ClipPass(current, &next, true, maximum.x, [&](const KitVec2f& p) { return p.x < maximum.x; });
    std::swap(current, next);
    if (!current.empty()) {
        ClipPass(current, &next, true, minimum.x, [&](const KitVec2f& p) { return p.x > minimum.x; });
        std::swap(current, next);
    }
    if (!current.empty()) {
        ClipPass(current, &next, false, minimum.y, [&](const KitVec2f& p) { return p.y > minimum.y; });
        std::swap(current, next);
    }
    if (current.empty()) {
        return false;
    }
    ClipPass(current, &next, false, maximum.y, [&](const KitVec2f& p) { return p.y < maximum.y; });
    out->vertices = std::move(next);
    out->tag = in.tag;
    return !out->vertices.empty();
}
