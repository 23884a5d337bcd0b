#include "ZEDI/Features/PolynomialRoots.h"

#include <cmath>

namespace {

constexpr float kThird = 0.33333334f;

} // namespace

int32_t SolveDepressedCubic(float p, float q, float roots[3])
{
    const float k = p * kThird;
    const float D = 4.0f * k * k * k + q * q;
    if (D < 0.0f) {
        const float s = std::sqrt(-D) / 2.0f;
        const float theta = float(std::atan2(double(s), double(-q / 2.0f))) * kThird;
        const float r1 = 2.0f * std::sqrt(-k) * std::cos(theta);
        const float w = std::sqrt(-3.0f * r1 * r1 - 4.0f * p);
        const float low = -(r1 + w) / 2.0f;
        const float high = -(r1 - w) / 2.0f;
        if (r1 > 0.0f) {
            roots[0] = low;
            roots[1] = high;
            roots[2] = r1;
        } else {
            roots[0] = r1;
            roots[1] = low;
            roots[2] = high;
        }
        return 3;
    }
    const float e = q < 0.0f ? -(q - std::sqrt(D)) / 2.0f : -(q + std::sqrt(D)) / 2.0f;
    const float f = float((e >= 0.0f ? 1.0 : -1.0) * std::pow(std::fabs(double(e)), 0.3333333432674408));
    // f = 0 only when q = 0 and p = 0: x = 0 is the triple root.
    roots[0] = f == 0.0f ? 0.0f : f - k / f;
    return 1;
}

int32_t SolveQuartic(float a, float b, float c, float d, float roots[4])
{
    const float P = b - 0.375f * a * a;
    const float Q = c + (a * a / 4.0f - b) * (a / 2.0f);
    const float H = a * ((b - 3.0f * a * a / 16.0f) * a / 4.0f - c) + 4.0f * d;
    const float m = a / 4.0f;
    if (Q * Q < 1e-18f) {
        const float M = P * P - H;
        if (M < 0.0f) {
            return 0;
        }
        const float n = std::sqrt(M);
        if (n - P < 0.0f) {
            return 0;
        }
        const float y1 = std::sqrt((n - P) * 0.5f);
        roots[0] = -m - y1;
        roots[1] = y1 - m;
        if (-P - n < 0.0f) {
            return 2;
        }
        const float y2 = std::sqrt((-P - n) * 0.5f);
        roots[2] = -m - y2;
        roots[3] = y2 - m;
        return 4;
    }
    // The resolvent z^3 + G z + F = 0 keeps its roots when F or G is 0
    // (z = 0, or the cube root of -F); its largest root gives O > 0 whenever
    // the quartic has a real factorisation, and O <= 0 (rounding) none.
    const float k = P * kThird;
    const float F = (H - k * k) * 0.25f * k - 0.125f * Q * Q;
    const float G = (P * k + H) * -0.25f;
    float z[3];
    const int32_t zCount = SolveDepressedCubic(G, F, z);
    const float O = 2.0f * (z[zCount - 1] - k);
    if (!(O > 0.0f)) {
        return 0;
    }
    const float s = std::sqrt(O);
    const float T = 2.0f * Q / s;
    const float U = 2.0f * P + O;
    int32_t count = 0;
    if (U + T <= 0.0f) {
        const float v = std::sqrt(-U - T);
        roots[count++] = (s - v) / 2.0f - m;
        roots[count++] = (s + v) / 2.0f - m;
    }
    if (U - T <= 0.0f) {
        const float u = std::sqrt(T - U);
        roots[count++] = -(s + u) / 2.0f - m;
        roots[count++] = -(s - u) / 2.0f - m;
    }
    return count;
}
