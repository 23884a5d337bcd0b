#include "ZEDI/Markers/LineRasterization.h"

#include <cstdlib>
#include <utility>

namespace {

void ReverseRaster(KitArray<KitPointInt>& points)
{
    for (uint32_t i = 0, j = points.Count(); i + 1 < j; ++i, --j) {
        std::swap(points[i], points[j - 1]);
    }
}

// Walks the major axis from start to end inclusive; the minor axis steps when
// the decision value is positive.
bool WalkBresenham(KitPointInt start, KitPointInt end, KitArray<KitPointInt>& points)
{
    const int32_t dx = end.x - start.x;
    const int32_t dy = end.y - start.y;
    const int32_t stepY = dy < 0 ? -1 : 1;
    const int32_t absDy = std::abs(dy);
    KitPointInt p = start;
    if (dx >= absDy) {
        int32_t decision = 2 * absDy - dx;
        for (int32_t i = 0; i <= dx; ++i) {
            if (!points.Append(p)) {
                return false;
            }
            if (decision > 0) {
                p.y += stepY;
                decision += 2 * absDy - 2 * dx;
            } else {
                decision += 2 * absDy;
            }
            ++p.x;
        }
        return true;
    }
    int32_t decision = 2 * dx - absDy;
    for (int32_t i = 0; i <= absDy; ++i) {
        if (!points.Append(p)) {
            return false;
        }
        if (decision > 0) {
            ++p.x;
            decision += 2 * dx - 2 * absDy;
        } else {
            decision += 2 * dx;
        }
        p.y += stepY;
    }
    return true;
}

bool Inside(KitPointInt p, int32_t width, int32_t height)
{
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

}  // namespace

bool RasterizeLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, KitArray<KitPointInt>& points)
{
    points.Clear();
    const KitPointInt first{x0, y0};
    const KitPointInt second{x1, y1};
    if (x0 == x1) {
        const int32_t low = y0 < y1 ? y0 : y1;
        const int32_t high = y0 < y1 ? y1 : y0;
        for (int32_t y = low; y <= high; ++y) {
            if (!points.Append(KitPointInt{x0, y})) {
                return false;
            }
        }
    } else {
        const bool forward = x0 < x1;
        if (!WalkBresenham(forward ? first : second, forward ? second : first, points)) {
            return false;
        }
    }
    if (points[0].x != x0 || points[0].y != y0) {
        ReverseRaster(points);
    }
    return true;
}

void FindEdgeCrossings(KitPointInt origin, const KitArray<KitPointInt>& path, int32_t halfWindow, float position,
                       const uint8_t* pixels, int32_t width, int32_t height, KitArray<KitPointFloat>& crossings)
{
    const int64_t window = 2 * int64_t(halfWindow);
    if (halfWindow < 1 || !(position >= 0.0f) || position >= float(window - 1)) {
        return;
    }
    const auto at = [&](int64_t j) { return KitPointInt{path[uint32_t(j)].x + origin.x, path[uint32_t(j)].y + origin.y}; };
    const auto pixel = [&](KitPointInt p) { return pixels[int64_t(p.y) * width + p.x]; };
    const int64_t count = path.Count();
    int64_t i = 0;
    while (i < count - (window - 1)) {
        if (!Inside(at(i), width, height) || !Inside(at(i + window - 1), width, height)) {
            ++i;
            continue;
        }
        int64_t failed = -1;
        for (int64_t m = 0; m < halfWindow; ++m) {
            if (pixel(at(i + halfWindow - 1 - m)) <= 200 || pixel(at(i + window - 1 - m)) > 4) {
                failed = m;
                break;
            }
        }
        if (failed >= 0) {
            i += halfWindow - failed;
            continue;
        }
        const int64_t whole = int64_t(position);
        const float fraction = position - float(whole);
        const int64_t s = i + whole;
        const KitPointInt base = at(s);
        crossings.Append(KitPointFloat{float(base.x) + float(path[uint32_t(s + 1)].x - path[uint32_t(s)].x) * fraction,
                                       float(base.y) + float(path[uint32_t(s + 1)].y - path[uint32_t(s)].y) * fraction});
        ++i;
    }
}
