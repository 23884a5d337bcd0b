#include "ZEDI/Markers/MarkerFollower.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/FiducialDetector.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerTargets.h"
#include "ZEDI/Markers/LineRasterization.h"

#include <algorithm>
#include <cmath>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MarkerFollower, Feature)
KIT_DEFINE_TYPE(MarkerFollowerRect, MarkerFollower)

namespace {

constexpr uint32_t kMinEdgePoints = 5;
constexpr int32_t kMaxDraws = 100;
constexpr float kInlierBand = 1.5f;
constexpr float kRefitBand = 2.0f;
constexpr float kSupportFraction = 0.4f;

struct Line {
    float a, b, c;
};

float Distance(const Line& line, const KitPointFloat& p)
{
    return std::fabs(line.a * p.x + line.b * p.y + line.c);
}

float ResidualSum(const Line& line, const KitArray<KitPointFloat>& points)
{
    float sum = 0;
    for (const KitPointFloat& p : points) {
        sum += Distance(line, p);
    }
    return sum;
}

int32_t TruncateHalfUp(float v)
{
    return int32_t(v + 0.5f);
}

// The least-squares line of the points, chosen between the two orthogonal
// candidates through their mean by the smaller sum of absolute residuals.
Line RefitLine(const KitArray<KitPointFloat>& points)
{
    float mx = 0;
    float my = 0;
    for (const KitPointFloat& p : points) {
        mx += p.x;
        my += p.y;
    }
    mx /= float(points.Count());
    my /= float(points.Count());
    float sxy = 0;
    float sd = 0;
    for (const KitPointFloat& p : points) {
        const float dx = (p.x - mx) / 8;
        const float dy = (p.y - my) / 8;
        sxy += dx * dy;
        sd += dx * dx - dy * dy;
    }
    Line first{0, 1, -my};
    Line second{1, 0, -mx};
    if (!(std::fabs(sxy) < 0.001f) && !(std::fabs(sd / sxy) > 10000)) {
        const float r = sd / sxy;
        const float t = (-r - std::sqrt(r * r + 4)) / 2;
        const float a = 1 / std::sqrt(t * t + 1);
        const float b = t * a;
        first = Line{a, b, -(a * mx + b * my)};
        second = Line{-b, a, b * mx - a * my};
    }
    return ResidualSum(second, points) <= ResidualSum(first, points) ? second : first;
}

bool InsideWindow(const PointF& p, float width, float height)
{
    return p.x >= -0.5f * width && p.x <= 1.5f * width && p.y >= -0.5f * height && p.y <= 1.5f * height;
}

}  // namespace

MarkerFollowerRect* MarkerFollowerRect::Create()
{
    return new MarkerFollowerRect();
}

bool MarkerFollowerRect::Init()
{
    initialised_ = true;
    return true;
}

bool MarkerFollowerRect::MatchFiducialToMarker(const Fiducial& fiducial, const Marker& marker,
                                               int32_t& rotation) const
{
    if (fiducial.pointCount <= 3) {
        return false;
    }
    const int64_t limit = int64_t(maxCornerDistance_) * maxCornerDistance_;
    const auto squared = [&](int32_t fiducialCorner, int32_t markerCorner) {
        const KitPointInt& c = fiducial.Corner(fiducialCorner);
        const Point2F& m = marker.data->corners[markerCorner];
        const int64_t dx = c.x - int32_t(m.x);
        const int64_t dy = c.y - int32_t(m.y);
        return dx * dx + dy * dy;
    };
    int32_t r = 0;
    for (int32_t i = 1; i < 4; ++i) {
        if (squared(i, 0) < squared(r, 0)) {
            r = i;
        }
    }
    if (squared(r, 0) > limit) {
        return false;
    }
    for (int32_t k = 1; k < 4; ++k) {
        if (!(squared((r + k) & 3, k) < limit)) {
            return false;
        }
    }
    rotation = r;
    return true;
}

bool MarkerFollowerRect::AdoptFiducialCorners(const Fiducial& fiducial, Marker& marker, int32_t rotation,
                                              const KitImage& image, Camera& camera)
{
    KitPointInt corners[4];
    fiducial.CornerPoints(corners, rotation);
    GreyConverter& converter = *owner_->GetGreyConverter();
    PointF refined[4];
    RefineCornersForThresholder(*owner_, corners, refined, image, converter, thresholdValue_);
    for (int32_t k = 0; k < 4; ++k) {
        const PointF undistorted = camera.UndistortPoint(refined[k]);
        marker.data->corners[k] = Point2F{undistorted.x, undistorted.y};
    }
    marker.fiducialArea = fiducial.area;
    marker.flags = (marker.flags & ~(Marker::kDetected | Marker::kPoseWritten)) | Marker::kFloatCornersCurrent |
                   Marker::kPoseValid;
    return true;
}

bool MarkerFollowerRect::SetMarkerCorners(const PointF corners[4], Marker& marker, Camera& camera)
{
    int64_t doubled = 0;
    for (int32_t k = 0; k < 4; ++k) {
        const PointF& p = corners[k];
        const PointF& q = corners[(k + 1) & 3];
        doubled += int32_t(p.x * q.y) - int32_t(q.x * p.y);
        const PointF undistorted = camera.UndistortPoint(p);
        marker.data->corners[k] = Point2F{undistorted.x, undistorted.y};
    }
    marker.fiducialArea = int32_t(doubled / 2);
    marker.flags = (marker.flags & ~(Marker::kDetected | Marker::kPoseWritten)) | Marker::kFloatCornersCurrent |
                   Marker::kPoseValid;
    return true;
}

void MarkerFollowerRect::RemoveMatchingFiducials(FiducialDetector& fiducials, const Marker& marker)
{
    FiducialList& list = fiducials.GetFiducials();
    uint32_t i = 0;
    while (i < list.Count()) {
        int32_t rotation = 0;
        if (MatchFiducialToMarker(*list[i], marker, rotation)) {
            fiducials.RemoveFiducial(list[i]);
        } else {
            ++i;
        }
    }
}

bool MarkerFollowerRect::Follow(FiducialDetector& fiducials, const KitImage& image, Camera& camera,
                                MarkerDirectory& markers)
{
    FiducialList& list = fiducials.GetFiducials();
    for (uint32_t m = 0; m < markers.GetPreviousSingleMarkerCount(); ++m) {
        Marker* marker = markers.GetPreviousSingleMarker(m);
        if (marker == nullptr || marker->target == nullptr) {
            continue;
        }
        marker->followed = false;
        if (!marker->IsKindOf(MarkerRectangle::GetClassType())) {
            continue;
        }
        // The first matching fiducial is adopted; later ones showing the same
        // marker are removed without reporting the marker a second time.
        for (uint32_t i = 0; i < list.Count(); ++i) {
            int32_t rotation = 0;
            if (MatchFiducialToMarker(*list[i], *marker, rotation) &&
                AdoptFiducialCorners(*list[i], *marker, rotation, image, camera)) {
                fiducials.RemoveFiducial(list[i]);
                marker->followed = true;
                markers.AddFoundMarker(marker);
                RemoveMatchingFiducials(fiducials, *marker);
                break;
            }
        }
    }
    return true;
}

bool MarkerFollowerRect::FollowAlongEdges(Marker& marker, int32_t imageWidth, int32_t imageHeight,
                                          const KitImage& thresholded, PointF corners[4])
{
    const float width = float(imageWidth);
    const float height = float(imageHeight);
    PointF c[4];
    for (int32_t k = 0; k < 4; ++k) {
        c[k] = PointF{marker.data->corners[k].x, marker.data->corners[k].y};
        if (!InsideWindow(c[k], width, height)) {
            return false;
        }
    }
    KitArray<KitPointInt> raster[4];
    KitArray<KitPointInt> probe[4];
    KitArray<KitPointFloat> edgePoints[4];
    for (int32_t k = 0; k < 4; ++k) {
        const PointF& from = c[(k + 3) & 3];
        const PointF& to = c[k];
        const PointF v{-(to.y - from.y), to.x - from.x};
        if (!RasterizeLine(TruncateHalfUp(from.x), TruncateHalfUp(from.y), TruncateHalfUp(to.x), TruncateHalfUp(to.y),
                           raster[k]) ||
            !RasterizeLine(0, 0, TruncateHalfUp(0.8f * v.x), TruncateHalfUp(0.8f * v.y), probe[k])) {
            return false;
        }
    }
    const float halfBorder = borderRatio_ / 2;
    const auto runLength = [halfBorder](uint32_t across) {
        int32_t w = int32_t(halfBorder * float(across));
        if (w % 2 == 0) {
            --w;
        }
        return std::max(w, 2);
    };
    const int32_t runs[4] = {runLength(std::min(raster[1].Count(), raster[3].Count())),
                             runLength(std::min(raster[0].Count(), raster[2].Count())),
                             runLength(std::min(raster[1].Count(), raster[3].Count())),
                             runLength(std::min(raster[0].Count(), raster[2].Count()))};
    const int32_t binaryWidth = thresholded.Width();
    const int32_t binaryHeight = thresholded.Height();
    Line lines[4];
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t w = runs[k];
        const float n = float(raster[k].Count());
        const float step = std::max(n / 15, 1.0f);
        const float margin = n / 40;
        int32_t samples = 0;
        const KitPointInt middle = probe[k][probe[k].Count() / 2];
        for (float position = margin; position < n - margin; position += step) {
            ++samples;
            const KitPointInt p = raster[k][uint32_t(position)];
            const KitPointInt end{p.x + middle.x, p.y + middle.y};
            if (end.x >= 4 * w && end.x < binaryWidth - 2 * w && end.y >= 2 * w && end.y < binaryHeight - 2 * w) {
                FindEdgeCrossings(KitPointInt{p.x - middle.x, p.y - middle.y}, probe[k], w, float(w) - 0.75f,
                                  thresholded.Data(), binaryWidth, binaryHeight, edgePoints[k]);
            }
        }
        // Line consensus over the edge points of this side.
        const KitArray<KitPointFloat>& points = edgePoints[k];
        const uint32_t count = points.Count();
        if (count < kMinEdgePoints) {
            return false;
        }
        const uint32_t quarter = count / 4;
        uint32_t bestCount = 0;
        float bestSum = 1e7f;
        Line best{0, 0, 0};
        for (int32_t draw = 0; draw < kMaxDraws && bestCount < count; ++draw) {
            const uint32_t a = random_() % 4;
            uint32_t b = random_() % 3;
            if (b == a) {
                b = (b + 1) % 4;
            }
            const uint32_t i1 = quarter * a + random_() % quarter;
            const uint32_t i2 = quarter * b + random_() % quarter;
            const KitPointFloat& p1 = points[i1];
            const KitPointFloat& p2 = points[i2];
            if (i1 == i2 || (p1.x == p2.x && p1.y == p2.y)) {
                continue;
            }
            const float length = std::hypot(p1.x - p2.x, p1.y - p2.y);
            const float nx = (p1.y - p2.y) / length;
            const float ny = (p2.x - p1.x) / length;
            const Line line{nx, ny, -(nx * p1.x + ny * p1.y)};
            uint32_t inliers = 0;
            float sum = 0;
            for (const KitPointFloat& p : points) {
                const float d = Distance(line, p);
                if (d < kInlierBand) {
                    ++inliers;
                    sum += d;
                }
            }
            if (inliers > bestCount || (inliers == bestCount && sum < bestSum)) {
                bestCount = inliers;
                bestSum = sum;
                best = line;
            }
        }
        // Each side needs the support of a share of its own samples.
        if (float(bestCount) < std::floor(float(samples) * kSupportFraction / step)) {
            return false;
        }
        KitArray<KitPointFloat> close;
        for (const KitPointFloat& p : points) {
            if (Distance(best, p) < kRefitBand) {
                close.Append(p);
            }
        }
        lines[k] = close.Count() < kMinEdgePoints ? best : RefitLine(close);
    }
    for (int32_t k = 0; k < 4; ++k) {
        const Line& l1 = lines[k];
        const Line& l2 = lines[(k + 1) & 3];
        const float det = l1.a * l2.b - l2.a * l1.b;
        if (det == 0) {
            return false;
        }
        corners[k] = PointF{(-l1.c * l2.b + l2.c * l1.b) / det, (-l1.a * l2.c + l2.a * l1.c) / det};
        if (!InsideWindow(corners[k], width, height)) {
            return false;
        }
    }
    return true;
}

bool MarkerFollowerRect::Update(FiducialDetector& fiducials, const KitImage& image, Camera& camera,
                                MarkerDirectory& markers, const KitImage& thresholded)
{
    for (uint32_t m = 0; m < markers.GetPreviousSingleMarkerCount(); ++m) {
        Marker* marker = markers.GetPreviousSingleMarker(m);
        if (marker == nullptr || marker->target == nullptr || marker->followed ||
            !marker->IsKindOf(MarkerRectangle::GetClassType())) {
            continue;
        }
        PointF corners[4];
        if (!FollowAlongEdges(*marker, image.Width(), image.Height(), thresholded, corners)) {
            continue;
        }
        // The lines through the thresholded picture stand off the outline by
        // up to a pixel; the grey picture puts the corners back on it.
        RefineCornersNearLocalThreshold(corners, image, *owner_->GetGreyConverter());
        SetMarkerCorners(corners, *marker, camera);
        markers.AddFoundMarker(marker);
        marker->followed = true;
        RemoveMatchingFiducials(fiducials, *marker);
    }
    return true;
}

}  // namespace ZEDI::Kit
