#include "Runtime/GfxDevice/opengles20/FixedFunctionKeyGLES20.h"

#include <tuple>

FixedFunctionKeyGLES20::FixedFunctionKeyGLES20()
{
    for (int unit = 0; unit < kFixedFunctionMaxUnitsGLES20; ++unit)
    {
        colorCombiners[unit] = -1;
        alphaCombiners[unit] = -1;
        cubeFlags[unit] = 0;
        texGenModes[unit] = 0;
    }
}

namespace
{
auto VertexFields(const FixedFunctionKeyGLES20& key)
{
    return std::tie(key.lighting, key.separateSpecular, key.directionalOnly, key.lightCount, key.constantColor,
                    key.colorMaterialAmbientDiffuse, key.colorMaterialEmission, key.fogMode, key.unitCount);
}

// Units at or above the unit count take no part in any comparison.
template<class UnitLess>
bool CompareUnits(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b, UnitLess unitLess, bool& decided)
{
    for (int unit = 0; unit < a.unitCount && unit < kFixedFunctionMaxUnitsGLES20; ++unit)
    {
        if (unitLess(a, b, unit))
        {
            decided = true;
            return true;
        }
        if (unitLess(b, a, unit))
        {
            decided = true;
            return false;
        }
    }
    decided = false;
    return false;
}

bool VertexUnitLess(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b, int unit)
{
    return std::tie(a.cubeFlags[unit], a.texGenModes[unit]) < std::tie(b.cubeFlags[unit], b.texGenModes[unit]);
}

bool FullUnitLess(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b, int unit)
{
    return std::tie(a.cubeFlags[unit], a.texGenModes[unit], a.colorCombiners[unit], a.alphaCombiners[unit]) <
           std::tie(b.cubeFlags[unit], b.texGenModes[unit], b.colorCombiners[unit], b.alphaCombiners[unit]);
}
}

bool FixedFunctionVertexOrderGLES20::operator()(const FixedFunctionKeyGLES20& a, const FixedFunctionKeyGLES20& b) const
{
    if (VertexFields(a) != VertexFields(b))
        return VertexFields(a) < VertexFields(b);
    bool decided = false;
    return CompareUnits(a, b, VertexUnitLess, decided);
}

bool FixedFunctionFragmentOrderGLES20::operator()(const FixedFunctionKeyGLES20& a,
                                                  const FixedFunctionKeyGLES20& b) const
{
    if (std::tie(a.fogMode, a.unitCount) != std::tie(b.fogMode, b.unitCount))
        return std::tie(a.fogMode, a.unitCount) < std::tie(b.fogMode, b.unitCount);
    bool decided = false;
    bool less = CompareUnits(a, b, FullUnitLess, decided);
    if (decided)
        return less;
    return a.alphaTestFunction < b.alphaTestFunction;
}

bool FixedFunctionProgramOrderGLES20::operator()(const FixedFunctionKeyGLES20& a,
                                                 const FixedFunctionKeyGLES20& b) const
{
    if (VertexFields(a) != VertexFields(b))
        return VertexFields(a) < VertexFields(b);
    bool decided = false;
    bool less = CompareUnits(a, b, FullUnitLess, decided);
    if (decided)
        return less;
    return a.alphaTestFunction < b.alphaTestFunction;
}
