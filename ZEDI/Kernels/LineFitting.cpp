#include "ZEDI/Kernels/LineFitting.h"

#include <cmath>

namespace ZEDI::Kit {

namespace {

// a x + b y + c over the points, summed as absolute residuals.
float ResidualSum(const PointF* points, int32_t count, float a, float b, float c)
{
    float sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        sum += std::fabs(a * points[i].x + b * points[i].y + c);
    }
    return sum;
}

}  // namespace

LineF FitLine(const PointF* points, int32_t count)
{
    if (count == 2) {
        const float a = points[0].y - points[1].y;
        const float b = points[1].x - points[0].x;
        const float length = std::sqrt(a * a + b * b);
        const LineF line{a / length, b / length, 0};
        return LineF{line.a, line.b, -(line.a * points[0].x + line.b * points[0].y)};
    }
    float mx = 0;
    float my = 0;
    for (int32_t i = 0; i < count; ++i) {
        mx += points[i].x;
        my += points[i].y;
    }
    mx /= float(count);
    my /= float(count);
    float sa = 0;
    float sb = 0;
    for (int32_t i = 0; i < count; ++i) {
        const float dx = (points[i].x - mx) * 0.125f;
        const float dy = (points[i].y - my) * 0.125f;
        sa += dx * dx - dy * dy;
        sb += dx * dy;
    }
    float a = 0;
    float b = 1;
    float k = 1;
    if (std::fabs(sb) >= 0.001f && std::fabs(sa / sb) <= 10000) {
        const float m = sa / sb;
        k = (-m - std::sqrt(m * m + 4)) / 2;
        a = 1 / std::sqrt(k * k + 1);
        k = k * a;
        b = -k;
    }
    const LineF first{a, k, -k * my - a * mx};
    const LineF second{b, a, -b * mx - a * my};
    return ResidualSum(points, count, first.a, first.b, first.c) < ResidualSum(points, count, second.a, second.b, second.c)
               ? first
               : second;
}

float CrossingDeterminant(const LineF& l1, const LineF& l2)
{
    return l1.a * l2.b - l1.b * l2.a;
}

PointF Crossing(const LineF& l1, const LineF& l2, float determinant)
{
    return PointF{(l1.b * l2.c - l2.b * l1.c) / determinant, (l2.a * l1.c - l1.a * l2.c) / determinant};
}

PointF OutwardNormal(PointF a, PointF b, PointF centre)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const PointF normal{-dy / length, dx / length};
    return normal.x * (a.x - centre.x) + normal.y * (a.y - centre.y) < 0 ? PointF{-normal.x, -normal.y} : normal;
}

}  // namespace ZEDI::Kit
