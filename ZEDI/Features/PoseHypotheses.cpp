#include "ZEDI/Features/PoseHypotheses.h"

#include "ZEDI/Kernels/ThreePointPose.h"

#include <cmath>

namespace
{

void Cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

bool PoseFromThreePoints(const SpatialPair sample[3], ThreePointPoses* out)
{
    float world[9];
    float image[6];
    for (int i = 0; i < 3; ++i)
    {
        world[3 * i] = sample[i].X;
        world[3 * i + 1] = sample[i].Y;
        world[3 * i + 2] = sample[i].Z;
        image[2 * i] = sample[i].u;
        image[2 * i + 1] = sample[i].v;
    }
    const uint16_t order[3] = {0, 1, 2};
    const ZEDI::Kit::CorrespondenceSet set{world, image, 3, 2, 0, order, 3};
    float poses[48];
    int32_t count = 0;
    ZEDI::Kit::SolvePoseThreePoints(&set, poses, &count);
    for (int32_t k = 0; k < count && out->count < 4; ++k)
    {
        KitPose34f& pose = out->poses[out->count++];
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
                pose.r[3 * i + j] = poses[12 * k + 4 * i + j];
            pose.t[i] = poses[12 * k + 4 * i + 3];
        }
        OrthonormalizeRotationRows(pose.r);
    }
    return count > 0;
}

bool TriangleAnglesAcceptable(const float p0[2], const float p1[2], const float p2[2], float cosLimit)
{
    if (cosLimit == 1.0f)
        return true;
    const float* corners[3] = {p0, p1, p2};
    float edges[3][2];
    for (int k = 0; k < 3; ++k)
    {
        const float dx = corners[(k + 1) % 3][0] - corners[k][0];
        const float dy = corners[(k + 1) % 3][1] - corners[k][1];
        const float length2 = dx * dx + dy * dy;
        if (length2 < 1e-6f)
            return false;
        const float length = std::sqrt(length2);
        edges[k][0] = dx / length;
        edges[k][1] = dy / length;
    }
    // Edge k runs from corner k to corner k + 1; minus the cosine of the
    // angle at corner k is the dot product of the edges meeting there.
    for (int k = 0; k < 3; ++k)
    {
        const float* in = edges[(k + 2) % 3];
        const float* outgoing = edges[k];
        const float d = in[0] * outgoing[0] + in[1] * outgoing[1];
        if (cosLimit < d || d < -cosLimit)
            return false;
    }
    return true;
}

void PoseFromHomography(const float h[9], KitPose34f* pose)
{
    const float c0[3] = {h[0], h[3], h[6]};
    const float c1[3] = {h[1], h[4], h[7]};
    const float c2[3] = {h[2], h[5], h[8]};
    const float l0 = std::sqrt(c0[0] * c0[0] + c0[1] * c0[1] + c0[2] * c0[2]);
    const float l1 = std::sqrt(c1[0] * c1[0] + c1[1] * c1[1] + c1[2] * c1[2]);
    const float r1[3] = {c0[0] / l0, c0[1] / l0, c0[2] / l0};
    const float r2[3] = {c1[0] / l1, c1[1] / l1, c1[2] / l1};
    float r3[3], r2Orthogonal[3];
    Cross(r1, r2, r3);
    Cross(r3, r1, r2Orthogonal);
    for (int i = 0; i < 3; ++i)
    {
        pose->r[3 * i] = r1[i];
        pose->r[3 * i + 1] = r2Orthogonal[i];
        pose->r[3 * i + 2] = r3[i];
    }
    OrthonormalizeRotationRows(pose->r);
    const float scale = 2.0f / (l0 + l1);
    for (int i = 0; i < 3; ++i)
        pose->t[i] = c2[i] * scale;
}
