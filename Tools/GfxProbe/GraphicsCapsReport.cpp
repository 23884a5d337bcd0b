#include "Tools/GfxProbe/GraphicsCapsReport.h"

#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
void PrintField(std::FILE* out, const char* name, const std::string& value)
{
    std::fprintf(out, "%s: %s\n", name, value.c_str());
}

void PrintField(std::FILE* out, const char* name, bool value)
{
    std::fprintf(out, "%s: %s\n", name, value ? "true" : "false");
}

void PrintField(std::FILE* out, const char* name, int value)
{
    std::fprintf(out, "%s: %d\n", name, value);
}

void PrintField(std::FILE* out, const char* name, float value)
{
    std::fprintf(out, "%s: %g\n", name, static_cast<double>(value));
}

// The indices whose flag is set, e.g. "4 5 37"; "none" when there are none.
template <int Count>
std::string SetIndices(const bool (&flags)[Count])
{
    std::string list;
    for (int index = 0; index < Count; ++index)
        if (flags[index])
            list += (list.empty() ? "" : " ") + std::to_string(index);
    return list.empty() ? "none" : list;
}
}

void PrintGraphicsCaps(std::FILE* out, const GraphicsCaps& caps, const char* extensions)
{
    PrintField(out, "rendererString", caps.rendererString);
    PrintField(out, "vendorString", caps.vendorString);
    PrintField(out, "versionString", caps.versionString);
    PrintField(out, "driverVersionString", caps.driverVersionString);
    PrintField(out, "vendorID", caps.vendorID);
    PrintField(out, "rendererID", caps.rendererID);
    PrintField(out, "shaderCaps", caps.shaderCaps);
    PrintField(out, "videoMemoryMB", caps.videoMemoryMB);
    PrintField(out, "maxLights", caps.maxLights);
    PrintField(out, "maxAnisoLevel", caps.maxAnisoLevel);
    PrintField(out, "maxTexImageUnits", caps.maxTexImageUnits);
    PrintField(out, "maxTexCoords", caps.maxTexCoords);
    PrintField(out, "maxTexUnits", caps.maxTexUnits);
    PrintField(out, "maxTextureSize", caps.maxTextureSize);
    PrintField(out, "maxCubeMapSize", caps.maxCubeMapSize);
    PrintField(out, "maxRenderTextureSize", caps.maxRenderTextureSize);
    PrintField(out, "maxMRTs", caps.maxMRTs);
    PrintField(out, "hasAnisoFilter", caps.hasAnisoFilter);
    PrintField(out, "hasMipLevelBias", caps.hasMipLevelBias);
    PrintField(out, "hasMipMaxLevel", caps.hasMipMaxLevel);
    PrintField(out, "shaderLoadingFlag", caps.shaderLoadingFlag);
    PrintField(out, "hasVertexPrograms", caps.hasVertexPrograms);
    PrintField(out, "supportsShadows", caps.supportsShadows);
    PrintField(out, "hasMultiSample", caps.hasMultiSample);
    PrintField(out, "hasBlendSrcDstAllFactors", caps.hasBlendSrcDstAllFactors);
    PrintField(out, "hasSeparateAlphaBlend", caps.hasSeparateAlphaBlend);
    PrintField(out, "hasBlendEquations", caps.hasBlendEquations);
    PrintField(out, "textureLoadingFlag", caps.textureLoadingFlag);
    PrintField(out, "hasMipMappedRenderTextures", caps.hasMipMappedRenderTextures);
    PrintField(out, "supportsTextureFormat", SetIndices(caps.supportsTextureFormat));
    PrintField(out, "supportsRenderTextureFormat", SetIndices(caps.supportsRenderTextureFormat));
    PrintField(out, "hasCubeMaps", caps.hasCubeMaps);
    PrintField(out, "has3DTextures", caps.has3DTextures);
    PrintField(out, "npot", caps.npot);
    PrintField(out, "hasLinearColorSpace", caps.hasLinearColorSpace);
    PrintField(out, "hasRenderToTexture", caps.hasRenderToTexture);
    PrintField(out, "hasRenderToCubemap", caps.hasRenderToCubemap);
    PrintField(out, "hasPackedDepthStencil", caps.hasPackedDepthStencil);
    PrintField(out, "hasDepthRenderTextures", caps.hasDepthRenderTextures);
    PrintField(out, "hasStencilInDepthRenderTextures", caps.hasStencilInDepthRenderTextures);
    PrintField(out, "renderTextureFlag", caps.renderTextureFlag);
    PrintField(out, "hasTwoSidedStencil", caps.hasTwoSidedStencil);
    PrintField(out, "cameraFlag", caps.cameraFlag);
    PrintField(out, "gles.hasVertexArrayObject", caps.gles.hasVertexArrayObject);
    PrintField(out, "gles.hasDepth24", caps.gles.hasDepth24);
    PrintField(out, "gles.isPowerVR", caps.gles.isPowerVR);
    PrintField(out, "gles.spareFlagA", caps.gles.spareFlagA);
    PrintField(out, "gles.spareFlagB", caps.gles.spareFlagB);
    PrintField(out, "hasGLSL", caps.hasGLSL);
    PrintField(out, "maxVertexAttribs", caps.maxVertexAttribs);
    PrintField(out, "gles20.hasDepth24", caps.gles20.hasDepth24);
    PrintField(out, "gles20.hasVertexArrayObject", caps.gles20.hasVertexArrayObject);
    PrintField(out, "gles20.hasMapbuffer", caps.gles20.hasMapbuffer);
    PrintField(out, "gles20.isPowerVR", caps.gles20.isPowerVR);
    PrintField(out, "gles20.dropSmallAlphaTestReference", caps.gles20.dropSmallAlphaTestReference);
    PrintField(out, "gles20.isAdreno", caps.gles20.isAdreno);
    PrintField(out, "gles20.forceColorMaskWithFramebuffer", caps.gles20.forceColorMaskWithFramebuffer);
    PrintField(out, "gles20.isMali", caps.gles20.isMali);
    PrintField(out, "gles20.isMaliVariant", caps.gles20.isMaliVariant);
    PrintField(out, "gles20.forceClearAlphaOne", caps.gles20.forceClearAlphaOne);
    PrintField(out, "gles20.useClientMemoryForDynamicData", caps.gles20.useClientMemoryForDynamicData);
    PrintField(out, "deviceFlags", SetIndices(caps.deviceFlags));
    PrintField(out, "renderFlags", SetIndices(caps.renderFlags));

    std::fprintf(out, "extensions:\n");
    std::istringstream names(extensions != nullptr ? extensions : "");
    for (std::string name; names >> name;)
        std::fprintf(out, "  %s\n", name.c_str());
}
