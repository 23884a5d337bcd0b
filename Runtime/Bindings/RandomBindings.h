#pragma once

// Native bodies of the ZorvoEngine.Random internal calls: the scripts' one
// xorshift-128 generator, seeded from the wall clock when the program starts.
//
// Every unit draw is t = (low 23 bits of the next word) x 1.1920930e-07, the
// float one ulp above 2^-23, so t lies in [0, 1] and reaches 1 exactly.

#include <mono/metadata/object.h>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// The generator's first state word: the seed until the first draw.
int Random_Get_Seed();
void Random_Set_Seed(int seed);
float Random_Get_Value();
// min x t + max x (1 - t): min itself when t is 1.
float Random_Range(float min, float max);
// [min, max) when min < max, (max, min] when max < min, min without a draw when equal.
int Random_RandomRangeInt(int min, int max);
Vector3f Random_Get_OnUnitSphere();
Vector3f Random_Get_InsideUnitSphere();
void Random_GetRandomUnitCircle(Vector2f* output);
// Normalised, w never negative.
Quaternionf Random_Get_Rotation();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RANDOM_CALLS(X) \
    X("ZorvoEngine.Random::get_seed", Random_Get_Seed) \
    X("ZorvoEngine.Random::set_seed", Random_Set_Seed) \
    X("ZorvoEngine.Random::get_value", Random_Get_Value) \
    X("ZorvoEngine.Random::Range", Random_Range) \
    X("ZorvoEngine.Random::RandomRangeInt", Random_RandomRangeInt) \
    X("ZorvoEngine.Random::get_onUnitSphere", Random_Get_OnUnitSphere) \
    X("ZorvoEngine.Random::get_insideUnitSphere", Random_Get_InsideUnitSphere) \
    X("ZorvoEngine.Random::GetRandomUnitCircle", Random_GetRandomUnitCircle) \
    X("ZorvoEngine.Random::get_rotation", Random_Get_Rotation)
