#pragma once

// The fixed-function state a generated ES 2.0 program is made for. Three
// orderings key the caches of vertex shaders, fragment shaders and programs;
// each compares only the fields its stage reads, so keys that differ only in
// the other stage share a shader.

#include <cstdint>

inline constexpr int kFixedFunctionMaxUnitsGLES20 = 8;

struct FixedFunctionKeyGLES20
{
    int32_t colorCombiners[kFixedFunctionMaxUnitsGLES20];
    int32_t alphaCombiners[kFixedFunctionMaxUnitsGLES20];
    uint8_t cubeFlags[kFixedFunctionMaxUnitsGLES20];
    int32_t texGenModes[kFixedFunctionMaxUnitsGLES20];
    int32_t unitCount = 0;
    uint8_t lighting = 0;
    uint8_t separateSpecular = 1;
    uint8_t directionalOnly = 0;
    uint8_t lightCount = 0;
    uint8_t fogMode = 0;
    uint8_t alphaTestFunction = 0;
    uint8_t constantColor = 0;
    uint8_t colorMaterialAmbientDiffuse = 0;
    uint8_t colorMaterialEmission = 0;

    FixedFunctionKeyGLES20();
};

struct FixedFunctionVertexOrderGLES20
{
    bool operator()(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b) const;
};

struct FixedFunctionFragmentOrderGLES20
{
    bool operator()(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b) const;
};

struct FixedFunctionProgramOrderGLES20
{
    bool operator()(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b) const;
};
