#pragma once

#include "Runtime/Math/Vector3.h"

// a*x + b*y + c*z + d >= 0 is the positive (inside) side. A frustum is six planes.
struct Plane
{
    float a, b, c, d;

    Plane() = default;
    constexpr Plane(float inA, float inB, float inC, float inD) : a(inA), b(inB), c(inC), d(inD) {}

    Vector3f GetNormal() const { return Vector3f(a, b, c); }
    float GetDistanceToPoint(const Vector3f& p) const { return a * p.x + b * p.y + c * p.z + d; }

    // The plane through point with that normal, then normalised.
    void SetNormalAndPosition(const Vector3f& normal, const Vector3f& point)
    {
        a = normal.x;
        b = normal.y;
        c = normal.z;
        d = -Dot(normal, point);
        NormalizeUnsafe();
    }
    // Divides by the normal's length; a zero normal gives NaNs.
    void NormalizeUnsafe()
    {
        const float inverseLength = 1.0f / Magnitude(GetNormal());
        a *= inverseLength;
        b *= inverseLength;
        c *= inverseLength;
        d *= inverseLength;
    }
};
