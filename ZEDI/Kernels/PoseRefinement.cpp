#include "ZEDI/Kernels/PoseRefinement.h"

#include "ZEDI/Kernels/CholeskySolve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ZEDI::Kit
{

namespace
{

struct Correspondence
{
    const float* world;
    const float* image;
};

Correspondence At(const CorrespondenceSet& set, uint32_t k)
{
    const size_t index = set.indices[k];
    return Correspondence{set.points3d + index * set.stride3d, set.points2d + index * set.stride2d};
}

struct Projection
{
    float u, v, inverseDepth, ex, ey;
};

Projection Project(const float* pose, const Correspondence& c)
{
    const float* X = c.world;
    const float d = 1.0f / (pose[8] * X[0] + pose[9] * X[1] + pose[10] * X[2] + pose[11]);
    const float u = (pose[0] * X[0] + pose[1] * X[1] + pose[2] * X[2] + pose[3]) * d;
    const float v = (pose[4] * X[0] + pose[5] * X[1] + pose[6] * X[2] + pose[7]) * d;
    return Projection{u, v, d, c.image[0] - u, c.image[1] - v};
}

} // namespace

void ComposePose(const float* a, const float* b, float* out)
{
    float r[12];
    for (int32_t i = 0; i < 3; ++i)
    {
        for (int32_t j = 0; j < 3; ++j)
            r[4 * i + j] = a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j];
        r[4 * i + 3] = a[4 * i] * b[3] + a[4 * i + 1] * b[7] + a[4 * i + 2] * b[11] + a[4 * i + 3];
    }
    std::memcpy(out, r, sizeof(r));
}

int32_t SelectPoseInliers(const CorrespondenceSet* set, const float* pose, float threshold, uint16_t* inliers,
                          int32_t* inlierCount)
{
    int32_t count = 0;
    for (uint32_t k = 0; k < set->count; ++k)
    {
        const Projection p = Project(pose, At(*set, k));
        if (threshold > p.ex * p.ex + p.ey * p.ey)
            inliers[count++] = set->indices[k];
    }
    *inlierCount = count;
    return count == static_cast<int32_t>(set->count) ? 0 : -1;
}

float ComputeReprojection(const CorrespondenceSet* set, const float* pose, float* projections, float* residuals,
                          float* inverseDepths, float* squaredErrors)
{
    const uint32_t n = set->count;
    if (n == 0)
        return 0.0f;
    float total = 0.0f;
    for (uint32_t k = 0; k < n; ++k)
    {
        const Projection p = Project(pose, At(*set, k));
        projections[k] = p.u;
        projections[n + k] = p.v;
        residuals[k] = p.ex;
        residuals[n + k] = p.ey;
        inverseDepths[k] = p.inverseDepth;
        squaredErrors[k] = p.ex * p.ex + p.ey * p.ey;
        total += squaredErrors[k];
    }
    return std::sqrt(total / static_cast<float>(n));
}

int32_t RobustPoseStep(const float* projections, const float* residuals, const float* inverseDepths,
                       const float* squaredErrors, int32_t n, float* delta)
{
    // The scale factor 1 + 5 / (2n - 6) needs n > 3, and the median needs a point.
    if (n < 4)
        return 1;
    // Only the median of a sorted copy is read: selecting it gives the same
    // value in linear time, in scratch that each thread keeps and only grows.
    // The errors are selected as integer keys that order as the numbers do,
    // every not-a-number last (the two zeros apart, which changes no value
    // below).
    thread_local std::vector<uint32_t> sorted;
    sorted.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
    {
        const uint32_t bits = std::bit_cast<uint32_t>(squaredErrors[k]);
        sorted[static_cast<size_t>(k)] =
            std::isnan(squaredErrors[k]) ? 0xFFFFFFFFu : (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    }
    const auto middle = sorted.begin() + (n >> 1);
    std::nth_element(sorted.begin(), middle, sorted.end());
    const uint32_t key = *middle;
    const float median = key == 0xFFFFFFFFu ? std::numeric_limits<float>::quiet_NaN()
                         : (key & 0x80000000u) != 0 ? std::bit_cast<float>(key & 0x7FFFFFFFu)
                                                    : std::bit_cast<float>(~key);
    const float factor = 1.4826f * (1.0f + 5.0f / static_cast<float>(2 * n - 6));
    const float sigma = factor * static_cast<float>(std::sqrt(static_cast<double>(median)));
    const float c = 4.6851f * sigma;
    const float c2 = c * c;
    const float inverseC2 = 1.0f / c2;

    float h[36] = {};
    float g[6] = {};
    for (int32_t k = 0; k < n; ++k)
    {
        const float e = squaredErrors[k];
        if (!(e <= c2))
            continue;
        const float s = 1.0f - e * inverseC2;
        const float w = s * s;
        if (w == 0.0f)
            continue;
        const float u = projections[k];
        const float v = projections[n + k];
        const float d = inverseDepths[k];
        const float jacobian[12] = {-u * v, 1.0f + u * u, -v, d, 0.0f, -u * d,
                                    -(1.0f + v * v), u * v, u, 0.0f, d, -v * d};
        const float residual[2] = {residuals[k], residuals[n + k]};
        AccumulatePoseNormalEquations(jacobian, residual, w, h, g);
    }
    float step[6];
    if (!CholeskySolve(h, g, 6, step))
        return 1;

    const double w1 = step[0], w2 = step[1], w3 = step[2];
    const double theta = std::sqrt(w1 * w1 + w2 * w2 + w3 * w3);
    double q0 = 1.0, q1 = w1, q2 = w2, q3 = w3;
    if (theta > 0.0)
    {
        const double s = std::sin(theta / 2.0) / theta;
        q0 = std::cos(theta / 2.0);
        q1 = s * w1;
        q2 = s * w2;
        q3 = s * w3;
    }
    const double rot[9] = {1 - 2 * (q2 * q2 + q3 * q3), 2 * (q1 * q2 - q0 * q3),     2 * (q1 * q3 + q0 * q2),
                           2 * (q1 * q2 + q0 * q3),     1 - 2 * (q1 * q1 + q3 * q3), 2 * (q2 * q3 - q0 * q1),
                           2 * (q1 * q3 - q0 * q2),     2 * (q2 * q3 + q0 * q1),     1 - 2 * (q1 * q1 + q2 * q2)};
    double t[3] = {step[3], step[4], step[5]};
    if (theta > 0.0)
    {
        const double a = (1.0 - std::cos(theta)) / (theta * theta);
        const double b = (theta - std::sin(theta)) / (theta * theta * theta);
        const double wt[3] = {w2 * t[2] - w3 * t[1], w3 * t[0] - w1 * t[2], w1 * t[1] - w2 * t[0]};
        const double wwt[3] = {w2 * wt[2] - w3 * wt[1], w3 * wt[0] - w1 * wt[2], w1 * wt[1] - w2 * wt[0]};
        for (int32_t i = 0; i < 3; ++i)
            t[i] += a * wt[i] + b * wwt[i];
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        for (int32_t j = 0; j < 3; ++j)
            delta[4 * i + j] = static_cast<float>(rot[3 * i + j]);
        delta[4 * i + 3] = static_cast<float>(t[i]);
    }
    return 0;
}

int32_t ApplyRobustPoseStep(const float* projections, const float* residuals, const float* inverseDepths,
                            const float* squaredErrors, int32_t n, float* pose)
{
    float delta[12];
    if (RobustPoseStep(projections, residuals, inverseDepths, squaredErrors, n, delta) != 0)
        return 1;
    ComposePose(delta, pose, pose);
    return 0;
}

float RefinePoseRobust(const CorrespondenceSet* set, int32_t minIterations, int32_t maxIterations, int32_t,
                       const float* poseIn, float* poseOut)
{
    const uint32_t n = set->count;
    if (n < 6)
        return -1.0f;
    const int16_t minSteps = static_cast<int16_t>(minIterations);
    const int16_t maxSteps = static_cast<int16_t>(maxIterations);
    std::vector<float> projections(2 * n), residuals(2 * n), inverseDepths(n), squaredErrors(n);
    std::memcpy(poseOut, poseIn, 12 * sizeof(float));
    float best[12];
    std::memcpy(best, poseIn, sizeof(best));
    float bestError = ComputeReprojection(set, poseIn, projections.data(), residuals.data(), inverseDepths.data(),
                                          squaredErrors.data());
    float previous = bestError;
    for (int32_t i = 1; i <= maxSteps; ++i)
    {
        float delta[12];
        if (RobustPoseStep(projections.data(), residuals.data(), inverseDepths.data(), squaredErrors.data(),
                           static_cast<int32_t>(n), delta) != 0)
            break;
        ComposePose(delta, poseOut, poseOut);
        const float e = ComputeReprojection(set, poseOut, projections.data(), residuals.data(), inverseDepths.data(),
                                            squaredErrors.data());
        if (e < bestError)
        {
            std::memcpy(best, poseOut, sizeof(best));
            bestError = e;
        }
        if (i >= minSteps && 1.0f - e / previous <= 0.05f)
            break;
        previous = e;
    }
    std::memcpy(poseOut, best, sizeof(best));
    return bestError;
}

} // namespace ZEDI::Kit
