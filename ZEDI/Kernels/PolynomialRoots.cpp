#include "ZEDI/Kernels/PolynomialRoots.h"

#include <cmath>

namespace ZEDI::Kit
{

namespace {

constexpr double kThird = 1.0 / 3.0;

} // namespace

int32_t SolveDepressedCubic(double p, double q, double roots[3])
{
    const double k = p * kThird;
    const double D = 4.0 * k * k * k + q * q;
    if (D < 0.0) {
        const double s = std::sqrt(-D) / 2.0;
        const double theta = std::atan2(s, -q / 2.0) * kThird;
        const double r1 = 2.0 * std::sqrt(-k) * std::cos(theta);
        const double w = std::sqrt(-3.0 * r1 * r1 - 4.0 * p);
        const double low = -(r1 + w) / 2.0;
        const double high = -(r1 - w) / 2.0;
        if (r1 > 0.0) {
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
    const double e = q < 0.0 ? -(q - std::sqrt(D)) / 2.0 : -(q + std::sqrt(D)) / 2.0;
    const double f = std::cbrt(e);
    // f = 0 only when q = 0 and p = 0: x = 0 is the triple root.
    roots[0] = f == 0.0 ? 0.0 : f - k / f;
    return 1;
}

int32_t SolveQuartic(double a, double b, double c, double d, double roots[4])
{
    const double P = b - 0.375 * a * a;
    const double Q = c + (a * a / 4.0 - b) * (a / 2.0);
    const double H = a * ((b - 3.0 * a * a / 16.0) * a / 4.0 - c) + 4.0 * d;
    const double m = a / 4.0;
    if (Q * Q < 1e-18) {
        const double M = P * P - H;
        if (M < 0.0) {
            return 0;
        }
        const double n = std::sqrt(M);
        if (n - P < 0.0) {
            return 0;
        }
        const double y1 = std::sqrt((n - P) * 0.5);
        roots[0] = -m - y1;
        roots[1] = y1 - m;
        if (-P - n < 0.0) {
            return 2;
        }
        const double y2 = std::sqrt((-P - n) * 0.5);
        roots[2] = -m - y2;
        roots[3] = y2 - m;
        return 4;
    }
    // The resolvent z^3 + G z + F = 0 keeps its roots when F or G is 0
    // (z = 0, or the cube root of -F); its largest root gives O > 0 whenever
    // the quartic has a real factorisation, and O <= 0 (rounding) none.
    const double k = P * kThird;
    const double F = (H - k * k) * 0.25 * k - 0.125 * Q * Q;
    const double G = (P * k + H) * -0.25;
    double z[3];
    const int32_t zCount = SolveDepressedCubic(G, F, z);
    const double O = 2.0 * (z[zCount - 1] - k);
    if (!(O > 0.0)) {
        return 0;
    }
    const double s = std::sqrt(O);
    const double T = 2.0 * Q / s;
    const double U = 2.0 * P + O;
    int32_t count = 0;
    if (U + T <= 0.0) {
        const double v = std::sqrt(-U - T);
        roots[count++] = (s - v) / 2.0 - m;
        roots[count++] = (s + v) / 2.0 - m;
    }
    if (U - T <= 0.0) {
        const double u = std::sqrt(T - U);
        roots[count++] = -(s + u) / 2.0 - m;
        roots[count++] = -(s - u) / 2.0 - m;
    }
    return count;
}

} // namespace ZEDI::Kit
