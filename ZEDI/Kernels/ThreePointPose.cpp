#include "ZEDI/Kernels/ThreePointPose.h"

#include "ZEDI/Kernels/PolynomialRoots.h"

#include <cmath>

namespace ZEDI::Kit
{

namespace
{

struct Vec3
{
    double x, y, z;
};

Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalised(Vec3 a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// Orthonormal frame of a triangle: first axis along p2 - p1, third normal to
// the plane. The normal's direction does not depend on the length of the
// first side, so the two are normalised side by side rather than one after
// the other; the second axis, the cross product of two unit vectors at right
// angles, has unit length as it is. Always inline: called, it kept its
// chain from overlapping the caller's work around it.
inline __attribute__((always_inline)) void TriangleFrame(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 axes[3])
{
    const Vec3 side = p2 - p1;
    axes[0] = Normalised(side);
    axes[2] = Normalised(Cross(side, p3 - p1));
    axes[1] = Cross(axes[2], axes[0]);
}

} // namespace

int32_t SolveQuarticReal(float a, float b, float c, float d, float e, float* roots)
{
    double wide[4];
    const int32_t n = SolveQuartic(double(b) / a, double(c) / a, double(d) / a, double(e) / a, wide);
    for (int32_t i = 0; i < n; ++i)
        roots[i] = static_cast<float>(wide[i]);
    return n;
}

void SolvePoseThreePoints(const CorrespondenceSet* set, float* poses, int32_t* count)
{
    *count = 0;
    Vec3 world[3];
    Vec3 rays[3];
    float image[3][2];
    for (int32_t i = 0; i < 3; ++i)
    {
        const float* w = set->points3d + static_cast<size_t>(i) * set->stride3d;
        const float* m = set->points2d + static_cast<size_t>(i) * set->stride2d;
        world[i] = Vec3{w[0], w[1], w[2]};
        image[i][0] = m[0];
        image[i][1] = m[1];
        rays[i] = Normalised(Vec3{m[0], m[1], 1.0});
    }
    const float cross = (image[1][0] - image[0][0]) * (image[2][1] - image[0][1]) -
                        (image[1][1] - image[0][1]) * (image[2][0] - image[0][0]);
    if (cross * cross < 1e-10f)
        return;

    // Collinear world points have no triangle frame (and no unique pose).
    const Vec3 edge1 = world[1] - world[0], edge2 = world[2] - world[0];
    const Vec3 normal = Cross(edge1, edge2);
    if (!(Dot(normal, normal) > 1e-12 * Dot(edge1, edge1) * Dot(edge2, edge2)))
        return;
    Vec3 worldFrame[3];
    TriangleFrame(world[0], world[1], world[2], worldFrame);

    const double cosAlpha = Dot(rays[1], rays[2]);
    const double cosBeta = Dot(rays[0], rays[2]);
    const double cosGamma = Dot(rays[0], rays[1]);
    const double a2 = Dot(world[1] - world[2], world[1] - world[2]);
    const double b2 = Dot(world[0] - world[2], world[0] - world[2]);
    const double c2 = Dot(world[0] - world[1], world[0] - world[1]);
    const double p = (a2 - c2) / b2;
    const double q = (a2 + c2) / b2;
    const double ca2 = cosAlpha * cosAlpha, cb2 = cosBeta * cosBeta, cg2 = cosGamma * cosGamma;

    const double A4 = (p - 1) * (p - 1) - 4 * (c2 / b2) * ca2;
    const double A3 = 4 * (p * (1 - p) * cosBeta - (1 - q) * cosAlpha * cosGamma + 2 * (c2 / b2) * ca2 * cosBeta);
    const double A2 = 2 * (p * p - 1 + 2 * p * p * cb2 + 2 * ((b2 - c2) / b2) * ca2 -
                           4 * q * cosAlpha * cosBeta * cosGamma + 2 * ((b2 - a2) / b2) * cg2);
    const double A1 = 4 * (-p * (1 + p) * cosBeta + 2 * (a2 / b2) * cg2 * cosBeta - (1 - q) * cosAlpha * cosGamma);
    const double A0 = (1 + p) * (1 + p) - 4 * (a2 / b2) * cg2;
    if (A4 == 0.0)
        return;

    double roots[4];
    const int32_t rootCount = SolveQuartic(A3 / A4, A2 / A4, A1 / A4, A0 / A4, roots);
    // Each root's steps are a long chain of divisions and square roots that
    // does not depend on the other roots': the roots go through each stage
    // together, so that their chains overlap.
    // Two Newton steps polish the closed-form roots.
    for (int32_t step = 0; step < 2; ++step)
    {
        for (int32_t i = 0; i < rootCount; ++i)
        {
            const double v = roots[i];
            const double f = (((A4 * v + A3) * v + A2) * v + A1) * v + A0;
            const double df = ((4 * A4 * v + 3 * A3) * v + 2 * A2) * v + A1;
            if (df != 0.0)
                roots[i] = v - f / df;
        }
    }
    // Both distance ratios must be positive: a negative one puts a point behind the camera.
    double ratios[4][2];
    int32_t ahead = 0;
    for (int32_t i = 0; i < rootCount; ++i)
    {
        const double v = roots[i];
        const double u = ((p - 1) * v * v - 2 * p * v * cosBeta + 1 + p) / (2 * (cosGamma - v * cosAlpha));
        if (u > 0.0 && v > 0.0)
        {
            ratios[ahead][0] = u;
            ratios[ahead++][1] = v;
        }
    }
    for (int32_t i = 0; i < ahead; ++i)
    {
        const double u = ratios[i][0], v = ratios[i][1];
        const double s1 = std::sqrt(b2 / (1 + v * v - 2 * v * cosBeta));
        const Vec3 q1 = s1 * rays[0], q2 = (u * s1) * rays[1], q3 = (v * s1) * rays[2];
        Vec3 cameraFrame[3];
        TriangleFrame(q1, q2, q3, cameraFrame);
        // R maps world frame axis k onto camera frame axis k: R = C * W^T.
        double r[3][3];
        for (int32_t row = 0; row < 3; ++row)
        {
            for (int32_t col = 0; col < 3; ++col)
            {
                const double* wc[3] = {&worldFrame[0].x, &worldFrame[1].x, &worldFrame[2].x};
                const double* cc[3] = {&cameraFrame[0].x, &cameraFrame[1].x, &cameraFrame[2].x};
                r[row][col] = cc[0][row] * wc[0][col] + cc[1][row] * wc[1][col] + cc[2][row] * wc[2][col];
            }
        }
        float* pose = poses + 12 * *count;
        const Vec3 rp1{r[0][0] * world[0].x + r[0][1] * world[0].y + r[0][2] * world[0].z,
                       r[1][0] * world[0].x + r[1][1] * world[0].y + r[1][2] * world[0].z,
                       r[2][0] * world[0].x + r[2][1] * world[0].y + r[2][2] * world[0].z};
        const Vec3 t = q1 - rp1;
        const double tv[3] = {t.x, t.y, t.z};
        for (int32_t row = 0; row < 3; ++row)
        {
            for (int32_t col = 0; col < 3; ++col)
                pose[4 * row + col] = static_cast<float>(r[row][col]);
            pose[4 * row + 3] = static_cast<float>(tv[row]);
        }
        ++*count;
    }
}

} // namespace ZEDI::Kit
