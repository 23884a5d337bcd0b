#include "ZEDI/Features/RotationRefiner.h"

#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/Kernels/CholeskySolve.h"

#include <algorithm>
#include <cmath>

float RotationRefiner::ComputeResiduals(const float at[9], const KitArray<RotationCorrespondence>& pairs)
{
    const uint32_t n = pairs.Count();
    // Both arrays grow to exactly n and keep their storage between calls.
    if (!residuals_.SetCount(n) || !squaredErrors_.SetCount(n))
        return NAN;
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const RotationCorrespondence& p = pairs[i];
        RotationResidual& r = residuals_[i];
        r.X = at[0] * p.sourceX + at[1] * p.sourceY + at[2];
        r.Y = at[3] * p.sourceX + at[4] * p.sourceY + at[5];
        r.W = at[6] * p.sourceX + at[7] * p.sourceY + at[8];
        r.x = r.X / r.W;
        r.y = r.Y / r.W;
        r.ex = p.targetX - r.x;
        r.ey = p.targetY - r.y;
        r.d2 = r.ex * r.ex + r.ey * r.ey;
        squaredErrors_[i] = r.d2;
        sum += r.d2;
    }
    return std::sqrt(sum / static_cast<float>(static_cast<int32_t>(pairs.Count())));
}

bool RotationRefiner::Step(float out[9])
{
    const uint32_t n = squaredErrors_.Count();
    if (n == 0)
        return false;
    float* middle = squaredErrors_.begin() + n / 2;
    std::nth_element(squaredErrors_.begin(), middle, squaredErrors_.end());
    const float count = static_cast<float>(n);
    const float sigma = 1.4826f * (1.0f + 5.0f / (2.0f * count - 6.0f)) * std::sqrt(*middle);
    const float c = 4.6851f * sigma;
    const float c2 = c * c;
    if (c2 < 0.0001f)
        return false;

    float normal[9] = {};
    float rightHandSide[3] = {};
    for (const RotationResidual& r : residuals_)
    {
        if (c2 < r.d2)
            continue;
        const float s = 1.0f - r.d2 / c2;
        const float w = s * s;
        const float jx[3] = {-r.x * r.y, 1.0f + r.x * r.x, -r.y};
        const float jy[3] = {-(1.0f + r.y * r.y), r.x * r.y, r.x};
        for (int i = 0; i < 3; ++i)
        {
            for (int j = i; j < 3; ++j)
                normal[3 * i + j] += w * (jx[i] * jx[j] + jy[i] * jy[j]);
            rightHandSide[i] += w * (jx[i] * r.ex + jy[i] * r.ey);
        }
    }
    float omega[3];
    if (!ZEDI::Kit::CholeskySolve(normal, rightHandSide, 3, omega))
        return false;

    const float theta = std::sqrt(omega[0] * omega[0] + omega[1] * omega[1] + omega[2] * omega[2]);
    float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (theta > 0.0f)
    {
        const float s = std::sin(theta / 2.0f) / theta;
        q[0] = omega[0] * s;
        q[1] = omega[1] * s;
        q[2] = omega[2] * s;
        q[3] = std::cos(theta / 2.0f);
    }
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (float& v : q)
        v /= length;
    float turn[9];
    QuaternionToRotationMatrix(q, turn);
    OrthonormalizeRotationRows(turn);

    float next[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            next[3 * i + j] =
                turn[3 * i] * transform[j] + turn[3 * i + 1] * transform[3 + j] + turn[3 * i + 2] * transform[6 + j];
    if (std::any_of(next, next + 9, [](float v) { return std::isnan(v); }))
        return false;
    std::copy(next, next + 9, out);
    return true;
}

bool RotationRefiner::Refine(const float start[9], const KitArray<RotationCorrespondence>& pairs)
{
    if (pairs.Count() <= 1)
        return false;
    std::copy(start, start + 9, transform);
    error = ComputeResiduals(transform, pairs);
    initialError = error;
    for (int step = 1; step <= 5; ++step)
    {
        if (!Step(transform))
            return true;
        const float previous = error;
        error = ComputeResiduals(transform, pairs);
        if ((step == 3 || step == 4) && 1.0f - error / previous <= 0.05f)
            return true;
    }
    return true;
}
