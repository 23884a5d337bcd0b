#include "Runtime/Camera/LightmapSetup.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"

namespace
{
struct LightmapParams
{
    int keywordOff = GetOrCreateShaderKeyword("LIGHTMAP_OFF");
    int keywordOn = GetOrCreateShaderKeyword("LIGHTMAP_ON");
    int directionalOff = GetOrCreateShaderKeyword("DIRLIGHTMAP_OFF");
    int directionalOn = GetOrCreateShaderKeyword("DIRLIGHTMAP_ON");
    int textures[3] = {-1, -1, -1};
    int tilingOffset = -1;
    int matrix = -1;

    LightmapParams()
    {
        FindBuiltinTextureParam("zorvo_Lightmap", textures[0]);
        FindBuiltinTextureParam("zorvo_LightmapInd", textures[1]);
        FindBuiltinTextureParam("zorvo_LightmapThird", textures[2]);
        FindBuiltinVectorParam("zorvo_LightmapST", tilingOffset);
        FindBuiltinMatrixPropertyParam("zorvo_LightmapMatrix", matrix);
    }
};

void SetKeywordPair(int on, int off, bool enabled)
{
    if (enabled)
    {
        EnableShaderKeyword(on);
        DisableShaderKeyword(off);
    }
    else
    {
        EnableShaderKeyword(off);
        DisableShaderKeyword(on);
    }
}
} // namespace

bool SetupLightmaps(int lightmapIndex, const Vector4f& lightmapST, bool withMatrix)
{
    static const LightmapParams params;
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    const LightmapSettings::TextureIDs ids =
        settings != nullptr ? settings->GetLightmapTextureIDs(lightmapIndex) : LightmapSettings::TextureIDs{0, 0, 0};
    if (ids[0] == 0)
    {
        SetKeywordPair(params.keywordOn, params.keywordOff, false);
        SetKeywordPair(params.directionalOn, params.directionalOff, false);
        return false;
    }
    SetKeywordPair(params.keywordOn, params.keywordOff, true);
    SetKeywordPair(params.directionalOn, params.directionalOff, settings->GetLightmapsMode() == 2);

    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    // The second and third lightmaps fall back to black, so a single lightmap adds nothing.
    const TextureID black = GetBlackTextureID();
    for (int i = 0; i < 3; ++i)
    {
        TexEnvData& texture = values.texEnvs[params.textures[i]];
        texture.textureID = i == 0 || ids[static_cast<size_t>(i)] != 0 ? ids[static_cast<size_t>(i)] : black;
        texture.dimension = kTexDim2D;
    }
    values.vectors[params.tilingOffset] = lightmapST;
    if (withMatrix)
    {
        Matrix4x4f& matrix = values.matrices[params.matrix];
        matrix.SetIdentity();
        matrix.Get(0, 0) = lightmapST.x;
        matrix.Get(1, 1) = lightmapST.y;
        matrix.Get(0, 3) = lightmapST.z;
        matrix.Get(1, 3) = lightmapST.w;
    }
    return true;
}
