#include "Runtime/Bindings/RandomBindings.h"

#include <ctime>

#include "Runtime/Math/RandomPoints.h"

namespace
{
Rand s_ScriptingRand(static_cast<uint32_t>(std::time(nullptr)));

float RangedDraw(float min, float max)
{
    return RangedRandom(s_ScriptingRand, min, max);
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
    return Random01(s_ScriptingRand);
}

float Random_Range(float min, float max)
{
    return RangedDraw(min, max);
}

int Random_RandomRangeInt(int min, int max)
{
    return RandomIntRange(s_ScriptingRand, min, max);
}

Vector3f Random_Get_OnUnitSphere()
{
    return RandomUnitVector(s_ScriptingRand);
}

Vector3f Random_Get_InsideUnitSphere()
{
    return RandomPointInsideUnitSphere(s_ScriptingRand);
}

void Random_GetRandomUnitCircle(Vector2f* output)
{
    *output = RandomInsideUnitCircle(s_ScriptingRand);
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
