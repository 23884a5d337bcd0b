#pragma once
// Closed-form real roots of the depressed cubic and of the monic quartic.
// Double precision: the three-point pose solver finds its distance ratios
// with the quartic, and in single precision it loses roots that lie close
// together.

#include <cstdint>

namespace ZEDI::Kit
{

// x^3 + p x + q = 0: 3 roots in ascending order when the discriminant is
// negative, else 1 (x = 0 for p = q = 0).
int32_t SolveDepressedCubic(double p, double q, double roots[3]);

// x^4 + a x^3 + b x^2 + c x + d = 0 through the depressed quartic and its
// resolvent cubic: 0, 2 or 4 real roots.
int32_t SolveQuartic(double a, double b, double c, double d, double roots[4]);

} // namespace ZEDI::Kit
