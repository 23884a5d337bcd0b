#include "Runtime/Math/RandomPoints.h"

#include <bit>
#include <cmath>

namespace
{
constexpr float kUnitScale = std::bit_cast<float>(0x34000001u);
constexpr uint32_t kLow23Bits = 0x7FFFFFu;
constexpr float kTwoPi = 6.2831855f;
constexpr float kOneThird = 0.33333334f;
}

float Random01(Rand& rand)
{
    return static_cast<float>(rand.Get() & kLow23Bits) * kUnitScale;
}

float RangedRandom(Rand& rand, float min, float max)
{
    const float t = Random01(rand);
    return min * t + max * (1.0f - t);
}

int RandomIntRange(Rand& rand, int min, int max)
{
    // The span and the offset are taken modulo 2^32, so the full int range works too.
    const uint32_t low = static_cast<uint32_t>(min);
    const uint32_t high = static_cast<uint32_t>(max);
    if (min < max)
        return static_cast<int>(low + rand.Get() % (high - low));
    if (max < min)
        return static_cast<int>(low - rand.Get() % (low - high));
    return min;
}

Vector3f RandomUnitVector(Rand& rand)
{
    const float z = 1.0f - 2.0f * Random01(rand);
    const float angle = (1.0f - Random01(rand)) * kTwoPi;
    const float radius = std::sqrt(1.0f - z * z);
    return Vector3f(radius * std::cos(angle), radius * std::sin(angle), z);
}

Vector3f RandomPointInsideUnitSphere(Rand& rand)
{
    const Vector3f onSphere = RandomUnitVector(rand);
    return onSphere * std::pow(Random01(rand), kOneThird);
}

Vector3f RandomPointInsideCube(Rand& rand, const Vector3f& extents)
{
    const float x = RangedRandom(rand, -extents.x, extents.x);
    const float y = RangedRandom(rand, -extents.y, extents.y);
    const float z = RangedRandom(rand, -extents.z, extents.z);
    return Vector3f(x, y, z);
}

Vector2f RandomOnUnitCircle(Rand& rand)
{
    const float angle = (1.0f - Random01(rand)) * kTwoPi;
    return Vector2f(std::cos(angle), std::sin(angle));
}

Vector2f RandomInsideUnitCircle(Rand& rand)
{
    const Vector2f onCircle = RandomOnUnitCircle(rand);
    return onCircle * std::pow(1.0f - Random01(rand), 0.5f);
}

Vector3f RandomBarycentricCoord(Rand& rand)
{
    float a = Random01(rand);
    float b = Random01(rand);
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    return Vector3f(a, b, 1.0f - a - b);
}

Vector3f RandomBarycentricOnEdge(Rand& rand)
{
    Vector3f weights = RandomBarycentricCoord(rand);
    // The dropped corner's weight goes half to each of the other two.
    const int edge = RandomIntRange(rand, 0, 3);
    const int other1 = (edge + 1) % 3;
    const int other2 = (edge + 2) % 3;
    weights[other1] += weights[edge] * 0.5f;
    weights[other2] += weights[edge] * 0.5f;
    weights[edge] = 0.0f;
    return weights;
}
