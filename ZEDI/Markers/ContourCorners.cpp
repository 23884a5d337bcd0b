#include "ZEDI/Markers/ContourCorners.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/PointExtremes.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kMaxSideBulge = 5;  // pixels an outline may stray from a straight side

const int32_t* Coordinates(const Contour& contour)
{
    static_assert(sizeof(KitPointInt) == 2 * sizeof(int32_t));
    return &contour.points[0].x;
}

// Takes the cross products (towards - origin) x (p - origin) of points
// [begin, end) into found.
void TakeCrossExtremes(const Contour& contour, const KitPointInt& origin, const KitPointInt& towards, int32_t begin,
                       int32_t end, PointExtremes& found)
{
    TakeLinearExtremes(Coordinates(contour), begin, end, origin.x, origin.y, origin.y - towards.y, towards.x - origin.x,
                       found);
}

KitPointInt ContourCentroid(const Contour& contour)
{
    const uint32_t n = contour.count;
    const uint32_t step = n > 100 ? 4 : n > 50 ? 2 : 1;
    int64_t sx = 0;
    int64_t sy = 0;
    int64_t used = 0;
    for (uint32_t i = 0; i < n; i += step) {
        sx += contour.points[i].x;
        sy += contour.points[i].y;
        ++used;
    }
    return KitPointInt{int32_t(sx / used), int32_t(sy / used)};
}

struct Deviation {
    int32_t index;
    int64_t value;
};

Deviation MaxDeviation(const Contour& contour, int32_t i, int32_t j)
{
    // Both start at 0, so only a strictly larger deviation replaces them.
    PointExtremes found{{0, 0}, {0, 0}};
    // The points after i up to j, wrapping past the outline's end.
    const int32_t n = int32_t(contour.count);
    const int32_t first = i + 1 == n ? 0 : i + 1;
    if (first <= j) {
        TakeCrossExtremes(contour, contour.points[i], contour.points[j], first, j, found);
    } else {
        TakeCrossExtremes(contour, contour.points[i], contour.points[j], first, n, found);
        TakeCrossExtremes(contour, contour.points[i], contour.points[j], 0, j, found);
    }
    const Deviation positive{found.largest.at, found.largest.value};
    const Deviation negative{found.smallest.at, found.smallest.value};
    return positive.value > -negative.value ? positive : negative;
}

struct CornerList {
    int32_t indices[5];
    int32_t count = 0;
};

bool SplitSide(const Contour& contour, int32_t i, int32_t j, CornerList& list)
{
    const KitPointInt& a = contour.points[i];
    const KitPointInt& b = contour.points[j];
    const uint32_t squared = uint32_t(int64_t(b.x - a.x) * (b.x - a.x) + int64_t(b.y - a.y) * (b.y - a.y));
    const int64_t length = IntegerSqrt(squared);
    const Deviation deviation = MaxDeviation(contour, i, j);
    if (deviation.value < -kMaxSideBulge * length) {
        return false;
    }
    if (deviation.value <= kMaxSideBulge * length) {
        return true;
    }
    list.indices[list.count++] = deviation.index;
    if (list.count > 4) {
        return false;
    }
    return SplitSide(contour, i, deviation.index, list) && SplitSide(contour, deviation.index, j, list);
}

// 16.16 helpers of method 2.
int32_t MulQ16(int32_t a, int32_t b)
{
    return int32_t((int64_t(a) * b) >> 16);
}

struct PointQ16 {
    int32_t x;
    int32_t y;
};

PointQ16 MeanOfRange(const Contour& contour, int32_t first, int32_t end)
{
    const int32_t n = int32_t(contour.count);
    int64_t sx = 0;
    int64_t sy = 0;
    int32_t used = 0;
    for (int32_t k = first; k != end; k = (k + 1) % n) {
        sx += contour.points[k].x;
        sy += contour.points[k].y;
        ++used;
    }
    if (used == 0) {
        return PointQ16{0, 0};
    }
    // Wide sums: the 32-bit form holds only outlines of sums below 32768.
    return PointQ16{int32_t((sx << 16) / used), int32_t((sy << 16) / used)};
}

int32_t Projection(const KitPointInt& p, PointQ16 origin, PointQ16 unit)
{
    return MulQ16(p.x * 65536 - origin.x, unit.x) + MulQ16(p.y * 65536 - origin.y, unit.y);
}

struct EndCorners {
    int32_t first = -1;
    int32_t second = -1;
};

// Walks the outline both ways from s while the projection on v stays
// non-negative (each walk bounded to the outline's length) and keeps the two
// points that lie farthest out on either side of the axis.
EndCorners FindEndCorners(const Contour& contour, PointQ16 p, PointQ16 v, int32_t s)
{
    const int32_t n = int32_t(contour.count);
    int64_t bestFirst = 0;
    int64_t bestSecond = 0;
    EndCorners found;
    const auto visit = [&](int32_t k) {
        const KitPointInt& q = contour.points[k];
        const int32_t t = Projection(q, p, v);
        if (t < 0) {
            return false;
        }
        const int64_t w = 2 * (int64_t(MulQ16(v.x, q.y * 65536 - p.y)) - MulQ16(v.y, q.x * 65536 - p.x));
        if (w < 0) {
            if (t - w > bestFirst) {
                bestFirst = t - w;
                found.first = k;
            }
        } else if (t + w > bestSecond) {
            bestSecond = t + w;
            found.second = k;
        }
        return true;
    };
    int32_t k = s;
    for (int32_t steps = 0; steps < n && visit(k); ++steps) {
        k = (k + n - 1) % n;
    }
    k = (s + 1) % n;
    for (int32_t steps = 0; steps < n && visit(k); ++steps) {
        k = (k + 1) % n;
    }
    return found;
}

}  // namespace

bool ContourSizeInRange(const Contour& contour, int32_t min, int32_t max)
{
    if (contour.count == 0) {
        return false;
    }
    const PointBounds box = BoundsOfPoints(Coordinates(contour), int32_t(contour.count));
    const int32_t width = box.maxX - box.minX + 1;
    const int32_t height = box.maxY - box.minY + 1;
    return width >= min && width <= max && height >= min && height <= max;
}

void ReverseContour(Contour& contour)
{
    std::reverse(contour.points, contour.points + contour.count);
}

int32_t FarthestPoint(const Contour& contour)
{
    const KitPointInt& origin = contour.points[0];
    PointBest found{0, 0};
    TakeFarthest(Coordinates(contour), 1, int32_t(contour.count), origin.x, origin.y, found);
    return found.at;
}

bool FindQuadCorners(Contour& contour)
{
    if (contour.count <= 3) {
        return false;
    }
    const KitPointInt centre = ContourCentroid(contour);
    const int32_t a = FarthestPoint(contour);
    const KitPointInt anchor = contour.points[a];
    // Both sides start from 0 at point 0, so only a strictly larger product replaces them.
    PointExtremes sides{{0, 0}, {0, 0}};
    TakeCrossExtremes(contour, anchor, centre, 0, int32_t(contour.count), sides);
    const int32_t b = sides.largest.at;
    const int32_t d = sides.smallest.at;
    CornerList list;
    list.indices[0] = a;
    list.indices[1] = b;
    list.indices[2] = d;
    list.count = 3;
    if (!SplitSide(contour, a, b, list) || !SplitSide(contour, b, d, list) || !SplitSide(contour, d, a, list) ||
        list.count != 4) {
        return false;
    }
    std::sort(list.indices, list.indices + 4, std::greater<int32_t>());
    for (int32_t k = 0; k < 3; ++k) {
        if (list.indices[k] == list.indices[k + 1]) {
            return false;
        }
    }
    std::copy(list.indices, list.indices + 4, contour.corners);
    return true;
}

bool ContourExtentAbove(const Contour& contour, int32_t limit)
{
    if (contour.count == 0) {
        return false;
    }
    const PointBounds box = BoundsOfPoints(Coordinates(contour), int32_t(contour.count));
    return box.maxX - box.minX > limit || box.maxY - box.minY > limit;
}

bool FindQuadCornersByAxis(Contour& contour, bool keepTraceOrder)
{
    const int32_t n = int32_t(contour.count);
    if (n <= 7) {
        return false;
    }
    const int32_t a = FarthestPoint(contour);
    const int32_t e = (a + n / 4) % n;
    const int32_t f = (a + 3 * n / 4) % n;
    const PointQ16 m1 = MeanOfRange(contour, e, f);
    const PointQ16 m2 = MeanOfRange(contour, f, e);
    PointQ16 axis{m2.x - m1.x, m2.y - m1.y};
    while (std::max(std::abs(axis.x), std::abs(axis.y)) > (1 << 20)) {
        axis.x >>= 4;
        axis.y >>= 4;
    }
    const int32_t inverseLength = FixedInvSqrt(MulQ16(axis.x, axis.x) + MulQ16(axis.y, axis.y));
    const PointQ16 unit{MulQ16(axis.x, inverseLength), MulQ16(axis.y, inverseLength)};
    const PointQ16 middle{(m1.x + m2.x) >> 1, (m1.y + m2.y) >> 1};
    int32_t far = -1;
    int32_t near = -1;
    int32_t largest = 0;
    int32_t smallest = 0;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t t = Projection(contour.points[k], middle, unit);
        if (t > largest) {
            largest = t;
            far = k;
        }
        if (t < smallest) {
            smallest = t;
            near = k;
        }
    }
    if (far < 0 || near < 0) {
        return false;
    }
    // Three quarters of the axis, from each end of the mean points' segment.
    const PointQ16 half{int32_t((int64_t(m2.x - m1.x) * 6) >> 3), int32_t((int64_t(m2.y - m1.y) * 6) >> 3)};
    const EndCorners first = FindEndCorners(contour, PointQ16{middle.x + half.x, middle.y + half.y}, unit, far);
    const EndCorners second =
        FindEndCorners(contour, PointQ16{middle.x - half.x, middle.y - half.y}, PointQ16{-unit.x, -unit.y}, near);
    if (first.first < 0 || first.second < 0 || second.first < 0 || second.second < 0) {
        return false;
    }
    int32_t corners[4] = {first.first, first.second, second.first, second.second};
    if (keepTraceOrder) {
        std::sort(corners, corners + 4, std::greater<int32_t>());
    } else {
        std::sort(corners, corners + 4);
    }
    std::copy(corners, corners + 4, contour.corners);
    return true;
}

}  // namespace ZEDI::Kit
