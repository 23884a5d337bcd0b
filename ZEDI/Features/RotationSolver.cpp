#include "ZEDI/Features/RotationSolver.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kMaxSteps = 5;
constexpr float kMinimumGain = 0.05f;

struct Vec3
{
    float x, y, z;
};

Vec3 Rotate(const float* r, float x, float y, float z)
{
    return {r[0] * x + r[1] * y + r[2] * z, r[3] * x + r[4] * y + r[5] * z, r[6] * x + r[7] * y + r[8] * z};
}

// RMS of the reprojection errors; infinite when a point falls behind the camera.
float ReprojectionError(const float* rotation, const RotationPointPair* pairs, int32_t count)
{
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const Vec3 q = Rotate(rotation, pairs[i].fromX, pairs[i].fromY, 1.0f);
        if (q.z <= 0.0f)
            return std::numeric_limits<float>::infinity();
        const float ex = q.x / q.z - pairs[i].toX;
        const float ey = q.y / q.z - pairs[i].toY;
        sum += ex * ex + ey * ey;
    }
    return std::sqrt(sum / float(count));
}

// Solves the symmetric 3x3 system by its adjugate; false when singular.
bool SolveSymmetric3(const float (&m)[3][3], const float (&b)[3], float (&x)[3])
{
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[1][2];
    const float c01 = m[0][2] * m[1][2] - m[0][1] * m[2][2];
    const float c02 = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    const float c11 = m[0][0] * m[2][2] - m[0][2] * m[0][2];
    const float c12 = m[0][1] * m[0][2] - m[0][0] * m[1][2];
    const float c22 = m[0][0] * m[1][1] - m[0][1] * m[0][1];
    const float determinant = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    const float scale = std::fabs(m[0][0]) + std::fabs(m[1][1]) + std::fabs(m[2][2]);
    if (!(std::fabs(determinant) > 1e-12f * scale * scale * scale))
        return false;
    x[0] = (c00 * b[0] + c01 * b[1] + c02 * b[2]) / determinant;
    x[1] = (c01 * b[0] + c11 * b[1] + c12 * b[2]) / determinant;
    x[2] = (c02 * b[0] + c12 * b[1] + c22 * b[2]) / determinant;
    return true;
}

// rotation = exp([w]x) * rotation (Rodrigues).
void ApplyIncrement(const float (&w)[3], const float* rotation, float* out)
{
    const float angle = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    float e[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (angle > 0.0f)
    {
        const float kx = w[0] / angle, ky = w[1] / angle, kz = w[2] / angle;
        const float s = std::sin(angle), c = std::cos(angle), v = 1.0f - c;
        const float increment[9] = {c + kx * kx * v,      kx * ky * v - kz * s, kx * kz * v + ky * s,
                                    ky * kx * v + kz * s, c + ky * ky * v,      ky * kz * v - kx * s,
                                    kz * kx * v - ky * s, kz * ky * v + kx * s, c + kz * kz * v};
        std::memcpy(e, increment, sizeof(e));
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[3 * i + j] = e[3 * i] * rotation[j] + e[3 * i + 1] * rotation[3 + j] + e[3 * i + 2] * rotation[6 + j];
}

// One Gauss-Newton step with a left-multiplied increment; false when the
// normal equations cannot be solved.
bool GaussNewtonStep(const float* rotation, const RotationPointPair* pairs, int32_t count, float* next)
{
    float normal[3][3] = {};
    float gradient[3] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        const Vec3 q = Rotate(rotation, pairs[i].fromX, pairs[i].fromY, 1.0f);
        const float iz = 1.0f / q.z;
        const float px = q.x * iz, py = q.y * iz;
        const float residual[2] = {px - pairs[i].toX, py - pairs[i].toY};
        // d(projection)/dq times dq/dw = -[q]x.
        const float dProj[2][3] = {{iz, 0.0f, -px * iz}, {0.0f, iz, -py * iz}};
        const float skew[3][3] = {{0.0f, q.z, -q.y}, {-q.z, 0.0f, q.x}, {q.y, -q.x, 0.0f}};
        for (int r = 0; r < 2; ++r)
        {
            float jacobian[3];
            for (int k = 0; k < 3; ++k)
                jacobian[k] = dProj[r][0] * skew[0][k] + dProj[r][1] * skew[1][k] + dProj[r][2] * skew[2][k];
            for (int a = 0; a < 3; ++a)
            {
                gradient[a] -= jacobian[a] * residual[r];
                for (int b = 0; b < 3; ++b)
                    normal[a][b] += jacobian[a] * jacobian[b];
            }
        }
    }
    float increment[3];
    if (!SolveSymmetric3(normal, gradient, increment))
        return false;
    ApplyIncrement(increment, rotation, next);
    return true;
}

} // namespace

int32_t RotationFromPointsRefine(RotationSolverState* state, const float* initialRotation,
                                 const RotationPointPair* pairs, int32_t pairCount)
{
    if (pairCount < 2)
        return 0;
    std::memcpy(state->rotation, initialRotation, sizeof(state->rotation));
    float error = ReprojectionError(state->rotation, pairs, pairCount);
    for (int32_t step = 0; step < kMaxSteps && error > 0.0f; ++step)
    {
        float next[9];
        if (!GaussNewtonStep(state->rotation, pairs, pairCount, next))
            break;
        const float nextError = ReprojectionError(next, pairs, pairCount);
        if (!(nextError < error))
            break;
        std::memcpy(state->rotation, next, sizeof(next));
        const bool smallGain = error - nextError <= kMinimumGain * error;
        error = nextError;
        if (smallGain)
            break;
    }
    state->residual = error;
    return 1;
}
