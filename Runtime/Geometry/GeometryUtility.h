#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"

struct Matrix4x4f;

// The scripting API's plane test: all planes below index 32 take part
// (those beyond are ignored); false once the box is wholly behind one.
bool TestPlanesAABB(const Plane* planes, int planeCount, const AABB& box);

// The eight corners of the clip cube (-1..1 on every axis) taken through
// matrix with perspective division, in the order (-1,-1,-1), (1,-1,-1),
// (1,1,-1), (-1,1,-1), then the same at z = 1. False when any corner's w is
// too small to divide by (that corner is then zero).
bool ExtractFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);

// Half the length of (b - a) x (c - a).
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
