#pragma once
// Closed-form real roots of the depressed cubic and of the monic quartic in
// single precision, for the three-point pose solver.

#include <cstdint>

// x^3 + p x + q = 0: 3 roots in ascending order when the discriminant is
// negative, else 1 (x = 0 for p = q = 0).
int32_t SolveDepressedCubic(float p, float q, float roots[3]);

// x^4 + a x^3 + b x^2 + c x + d = 0 through the depressed quartic and its
// resolvent cubic: 0, 2 or 4 real roots.
int32_t SolveQuartic(float a, float b, float c, float d, float roots[4]);
