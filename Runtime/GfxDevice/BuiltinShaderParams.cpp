#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr const char* kDeviceMatrixNames[] = {
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "glstate_matrix_projection",
    "_World2Object", "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0", "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3",
    "glstate_matrix_texture4", "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7",
    "_glesNormalMatrix"};
static_assert(std::size(kDeviceMatrixNames) == kShaderMatCount);

constexpr const char* kVectorNames[] = {
    "zorvo_LightColor0", "zorvo_LightColor1", "zorvo_LightColor2", "zorvo_LightColor3",
    "zorvo_LightPosition0", "zorvo_LightPosition1", "zorvo_LightPosition2", "zorvo_LightPosition3",
    "glstate_light0_spotDirection", "glstate_light1_spotDirection", "glstate_light2_spotDirection",
    "glstate_light3_spotDirection",
    "zorvo_LightAtten0", "zorvo_LightAtten1", "zorvo_LightAtten2", "zorvo_LightAtten3",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos", "_ProjectionParams", "_ScreenParams",
    "_ZBufferParams", "_LightPositionRange", "zorvo_Ambient", "zorvo_LightmapFade",
    "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
    "_LightShadowData", "zorvo_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar",
    "zorvo_ShadowSplitSpheres0", "zorvo_ShadowSplitSpheres1", "zorvo_ShadowSplitSpheres2",
    "zorvo_ShadowSplitSpheres3",
    "zorvo_ShadowSplitSqRadii", "zorvo_ShadowFadeCenterAndType", "zorvo_Scale",
    "zorvo_SHAr", "zorvo_SHAg", "zorvo_SHAb", "zorvo_SHBr", "zorvo_SHBg", "zorvo_SHBb", "zorvo_SHC",
    "_Time", "_SinTime", "_CosTime", "_PiTime",
    "zorvo_4LightPosX0", "zorvo_4LightPosY0", "zorvo_4LightPosZ0", "zorvo_4LightAtten0",
    "zorvo_LightmapST", "zorvo_FogStart", "zorvo_FogEnd", "zorvo_FogDensity", "zorvo_FogColor",
    "zorvo_ColorSpaceGrey", "zorvo_NPOTScale",
    "white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize", "grey_TexelSize",
    "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
    "zorvo_Lightmap_TexelSize", "zorvo_LightmapInd_TexelSize", "zorvo_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize", "_DitherMaskLOD_TexelSize",
    "zorvo_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0", "_glesTextureEnvColor1", "_glesTextureEnvColor2", "_glesTextureEnvColor3",
    "_glesTextureEnvColor4", "_glesTextureEnvColor5", "_glesTextureEnvColor6", "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient", "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference", "_glesFogColor", "_glesFogParams"};
static_assert(std::size(kVectorNames) == kShaderVecCount);

constexpr const char* kMatrixPropertyNames[] = {
    "_WorldToCamera", "_CameraToWorld", "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3",
    "zorvo_LightmapMatrix", "_Projector", "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0"};
static_assert(std::size(kMatrixPropertyNames) == kShaderMatPropCount);

constexpr const char* kTextureNames[] = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap",
    "zorvo_Lightmap", "zorvo_LightmapInd", "zorvo_LightmapThird", "_DitherMaskLOD", "zorvo_RandomRotation16"};
static_assert(std::size(kTextureNames) == kShaderTexEnvCount);

struct NameIndex
{
    const char* name;
    int index;
};

constexpr NameIndex kVectorAliases[] = {
    {"glstate_light0_diffuse", 0}, {"glstate_light1_diffuse", 1}, {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3}, {"glstate_light0_position", 4}, {"glstate_light1_position", 5},
    {"glstate_light2_position", 6}, {"glstate_light3_position", 7}, {"glstate_light0_attenuation", 12},
    {"glstate_light1_attenuation", 13}, {"glstate_light2_attenuation", 14}, {"glstate_light3_attenuation", 15}};

constexpr NameIndex kMatrixPropertyAliases[] = {
    {"zorvo_World2Shadow", 2}, {"zorvo_World2Shadow0", 2}, {"zorvo_World2Shadow1", 3},
    {"zorvo_World2Shadow2", 4}, {"zorvo_World2Shadow3", 5}};

class SortedNameTable
{
public:
    template <size_t NameCount, size_t AliasCount = 0>
    void Build(const char* const (&names)[NameCount], const NameIndex* aliases = nullptr)
    {
        m_Entries.clear();
        for (size_t i = 0; i < NameCount; ++i)
            m_Entries.push_back({names[i], static_cast<int>(i)});
        for (size_t i = 0; i < AliasCount; ++i)
            m_Entries.push_back(aliases[i]);
        std::sort(m_Entries.begin(), m_Entries.end(), Less);
    }
    void Clear() { m_Entries = std::vector<NameIndex>(); }
    bool Find(const char* name, int& outIndex) const
    {
        if (name == nullptr)
            return false;
        const auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), NameIndex{name, 0}, Less);
        if (found == m_Entries.end() || std::strcmp(found->name, name) != 0)
            return false;
        outIndex = found->index;
        return true;
    }

private:
    static bool Less(const NameIndex& a, const NameIndex& b) { return std::strcmp(a.name, b.name) < 0; }
    std::vector<NameIndex> m_Entries;
};

struct BuiltinTables
{
    SortedNameTable deviceMatrices;
    SortedNameTable vectors;
    SortedNameTable matrixProperties;
    SortedNameTable textures;
    bool initialized = false;
};

BuiltinTables& GetStorage()
{
    static BuiltinTables tables;
    return tables;
}

// Lookups build the tables when the registry has not done so yet.
const BuiltinTables& GetTables()
{
    if (!GetStorage().initialized)
        InitBuiltinShaderParamTables();
    return GetStorage();
}

template <size_t Count>
const char* NameAt(const char* const (&names)[Count], int index)
{
    if (index < 0 || index >= static_cast<int>(Count))
        return "";
    return names[index];
}
}

void InitBuiltinShaderParamTables()
{
    BuiltinTables& tables = GetStorage();
    tables.deviceMatrices.Build(kDeviceMatrixNames);
    tables.vectors.Build<kShaderVecCount, std::size(kVectorAliases)>(kVectorNames, kVectorAliases);
    tables.matrixProperties.Build<kShaderMatPropCount, std::size(kMatrixPropertyAliases)>(kMatrixPropertyNames,
                                                                                          kMatrixPropertyAliases);
    tables.textures.Build(kTextureNames);
    tables.initialized = true;
}

void CleanupBuiltinShaderParamTables()
{
    BuiltinTables& tables = GetStorage();
    tables.deviceMatrices.Clear();
    tables.vectors.Clear();
    tables.matrixProperties.Clear();
    tables.textures.Clear();
    tables.initialized = false;
}

bool FindBuiltinDeviceMatrixParam(const char* name, int& outIndex)
{
    return GetTables().deviceMatrices.Find(name, outIndex);
}

bool FindBuiltinVectorParam(const char* name, int& outIndex)
{
    return GetTables().vectors.Find(name, outIndex);
}

bool FindBuiltinMatrixPropertyParam(const char* name, int& outIndex)
{
    return GetTables().matrixProperties.Find(name, outIndex);
}

bool FindBuiltinTextureParam(const char* name, int& outIndex)
{
    return GetTables().textures.Find(name, outIndex);
}

const char* GetBuiltinDeviceMatrixParamName(int index)
{
    return NameAt(kDeviceMatrixNames, index);
}

const char* GetBuiltinVectorParamName(int index)
{
    return NameAt(kVectorNames, index);
}

const char* GetBuiltinMatrixPropertyParamName(int index)
{
    return NameAt(kMatrixPropertyNames, index);
}

const char* GetBuiltinTextureParamName(int index)
{
    return NameAt(kTextureNames, index);
}
