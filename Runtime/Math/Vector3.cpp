#include "Runtime/Math/Vector3.h"

#include "Runtime/Math/Matrix3x3.h"

namespace
{
// Below this length a vector has no usable direction.
constexpr float kDirectionEpsilon = 0.00001f;
// Cosines beyond this count as parallel or opposite.
constexpr float kParallelCosine = 0.99999f;
}

float MoveTowards(float current, float target, float maxDelta)
{
    const float delta = target - current;
    if (delta > 0.0f)
        return current + (maxDelta < delta ? maxDelta : delta);
    return current - (maxDelta < -delta ? maxDelta : -delta);
}

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistance)
{
    const Vector3f delta = target - current;
    const float sqrDistance = SqrMagnitude(delta);
    if (sqrDistance <= maxDistance * maxDistance)
        return target;
    const float distance = std::sqrt(sqrDistance);
    if (distance > 0.00001f)
        return current + delta / distance * maxDistance;
    return current;
}

Vector3f OrthoNormalVectorFast(const Vector3f& n)
{
    constexpr float kOneOverSqrt2 = 0.70710677f;
    if (Abs(n.z) > kOneOverSqrt2)
    {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

Vector3f NormalizeRobust(const Vector3f& v, float& invOriginalLength)
{
    constexpr float kTiny = 0.00001f;
    Vector3f c(Abs(v.x) < kTiny ? 0.0f : v.x, Abs(v.y) < kTiny ? 0.0f : v.y, Abs(v.z) < kTiny ? 0.0f : v.z);

    int largest;
    if (Abs(c.x) < Abs(c.y))
        largest = Abs(c.y) < Abs(c.z) ? 2 : 1;
    else
        largest = Abs(c.x) < Abs(c.z) ? 2 : 0;

    const float maxAbs = Abs(c[largest]);
    if (maxAbs == 0.0f)
    {
        invOriginalLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Dividing by the largest component first keeps the squares in range.
    const int other1 = (largest + 1) % 3;
    const int other2 = (largest + 2) % 3;
    const float a = c[other1] / maxAbs;
    const float b = c[other2] / maxAbs;
    const float k = 1.0f / std::sqrt(a * a + b * b + 1.0f);

    Vector3f result;
    result[other1] = a * k;
    result[other2] = b * k;
    result[largest] = c[largest] < 0.0f ? -k : k;
    invOriginalLength = k / maxAbs;
    return result;
}

Vector3f NormalizeRobust(const Vector3f& v)
{
    float invLength;
    return NormalizeRobust(v, invLength);
}

void OrthoNormalize(Vector3f* u, Vector3f* v)
{
    const float uLength = Magnitude(*u);
    if (uLength > kDirectionEpsilon)
        *u /= uLength;
    else
        *u = Vector3f(1.0f, 0.0f, 0.0f);

    *v -= Dot(*u, *v) * *u;
    const float vLength = Magnitude(*v);
    if (vLength < kDirectionEpsilon)
        *v = OrthoNormalVectorFast(*u);
    else
        *v /= vLength;
}

void OrthoNormalize(Vector3f* u, Vector3f* v, Vector3f* w)
{
    const float uLength = Magnitude(*u);
    if (uLength > kDirectionEpsilon)
        *u /= uLength;
    else
        *u = Vector3f(1.0f, 0.0f, 0.0f);

    *v -= Dot(*u, *v) * *u;
    const float vLength = Magnitude(*v);
    if (vLength > kDirectionEpsilon)
        *v /= vLength;
    else
        *v = OrthoNormalVectorFast(*u);

    *w -= Dot(*w, *u) * *u + Dot(*w, *v) * *v;
    const float wLength = Magnitude(*w);
    if (wLength > kDirectionEpsilon)
        *w /= wLength;
    else
        *w = Cross(*u, *v);
}

Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < kDirectionEpsilon || lengthB < kDirectionEpsilon)
        return a * (1.0f - t) + b * t;

    const float cosine = Dot(a, b) / (lengthA * lengthB);
    if (cosine > kParallelCosine)
        return a * (1.0f - t) + b * t;

    const Vector3f directionA = a / lengthA;
    Vector3f axis;
    float angle;
    if (cosine < -kParallelCosine)
    {
        axis = OrthoNormalVectorFast(directionA);
        angle = t * kPI;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        angle = t * std::acos(cosine);
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    return rotation.MultiplyVector3(directionA) * (t * lengthB + (1.0f - t) * lengthA);
}

Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    if (!(currentLength > kDirectionEpsilon && targetLength > kDirectionEpsilon))
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3f currentDirection = current / currentLength;
    const Vector3f targetDirection = target / targetLength;
    const float cosine = Dot(currentDirection, targetDirection);
    if (cosine > kParallelCosine)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f axis;
    float angle;
    if (cosine < -kParallelCosine)
    {
        axis = OrthoNormalVectorFast(currentDirection);
        angle = maxRadiansDelta;
    }
    else
    {
        axis = Normalize(Cross(currentDirection, targetDirection));
        angle = FloatMin(std::acos(cosine), maxRadiansDelta);
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    return rotation.MultiplyVector3(currentDirection) * MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}
