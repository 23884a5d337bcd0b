#pragma once

// Random values and points drawn from a Rand, shared by the particle
// emitters and the scripts' ZorvoEngine.Random. Every function draws its
// unit values in the order its comment gives.
//
// A unit draw is (low 23 bits of the next word) x 1.1920930e-07, the float
// one ulp above 2^-23, so it lies in [0, 1] and reaches 1 exactly.

#include "Runtime/Math/Random.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

float Random01(Rand& rand);
// min x t + max x (1 - t): min itself when t is 1.
float RangedRandom(Rand& rand, float min, float max);
// [min, max) when min < max, (max, min] when max < min, min without a draw when equal.
int RandomIntRange(Rand& rand, int min, int max);
// z from the first draw, the angle from the second.
Vector3f RandomUnitVector(Rand& rand);
// RandomUnitVector scaled by the cube root of a third draw.
Vector3f RandomPointInsideUnitSphere(Rand& rand);
// Each coordinate RangedRandom(-extents, extents), x first.
Vector3f RandomPointInsideCube(Rand& rand, const Vector3f& extents);
Vector2f RandomOnUnitCircle(Rand& rand);
// The angle first, then the radius draw.
Vector2f RandomInsideUnitCircle(Rand& rand);
// Weights (a, b, c) of a uniform point in a triangle.
Vector3f RandomBarycentricCoord(Rand& rand);
// A uniform point in the triangle moved onto one of its three edges.
Vector3f RandomBarycentricOnEdge(Rand& rand);
