#include "Runtime/Bindings/RandomBindings.h"

#include <cmath>
#include <ctime>

#include "Runtime/Math/Random.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kOneThird = 0.33333334f;

Rand s_ScriptingRand(static_cast<uint32_t>(std::time(nullptr)));

float UnitDraw()
{
    return Random01(s_ScriptingRand);
}

float RangedDraw(float min, float max)
{
    return RangedRandom(s_ScriptingRand, min, max);
}

Vector3f PointOnUnitSphere()
{
    const float z = 1.0f - 2.0f * UnitDraw();
    const float angle = (1.0f - UnitDraw()) * kTwoPi;
    const float radius = std::sqrt(1.0f - z * z);
    return Vector3f(radius * std::cos(angle), radius * std::sin(angle), z);
}
}

int Random_Get_Seed()
{
    return static_cast<int>(s_ScriptingRand.GetFirstWord());
}

void Random_Set_Seed(int seed)
{
    s_ScriptingRand.SetSeed(static_cast<uint32_t>(seed));
}

float Random_Get_Value()
{
    return UnitDraw();
}

float Random_Range(float min, float max)
{
    return RangedDraw(min, max);
}

int Random_RandomRangeInt(int min, int max)
{
    // The span and the offset are taken modulo 2^32, so the full int range works too.
    const uint32_t low = static_cast<uint32_t>(min);
    const uint32_t high = static_cast<uint32_t>(max);
    if (min < max)
        return static_cast<int>(low + s_ScriptingRand.Get() % (high - low));
    if (max < min)
        return static_cast<int>(low - s_ScriptingRand.Get() % (low - high));
    return min;
}

Vector3f Random_Get_OnUnitSphere()
{
    return PointOnUnitSphere();
}

Vector3f Random_Get_InsideUnitSphere()
{
    const Vector3f onSphere = PointOnUnitSphere();
    return onSphere * std::pow(UnitDraw(), kOneThird);
}

void Random_GetRandomUnitCircle(Vector2f* output)
{
    const float angle = (1.0f - UnitDraw()) * kTwoPi;
    const float radius = std::sqrt(1.0f - UnitDraw());
    *output = Vector2f(std::cos(angle) * radius, std::sin(angle) * radius);
}

Quaternionf Random_Get_Rotation()
{
    // The four draws are sequenced: x, y, z, w.
    const float x = RangedDraw(-1.0f, 1.0f);
    const float y = RangedDraw(-1.0f, 1.0f);
    const float z = RangedDraw(-1.0f, 1.0f);
    const float w = RangedDraw(-1.0f, 1.0f);
    Quaternionf rotation = NormalizeWithFallback(Quaternionf(x, y, z, w));
    if (rotation.w < 0.0f)
        rotation = Quaternionf(-rotation.x, -rotation.y, -rotation.z, -rotation.w);
    return rotation;
}
