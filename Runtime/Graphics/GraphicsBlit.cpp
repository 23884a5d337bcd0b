#include "Runtime/Graphics/GraphicsBlit.h"

#include <vector>

#include "Runtime/Math/Color.h"

#include "Runtime/Camera/DeviceMatricesState.h"
#include "Runtime/Camera/GLMatrixUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Hidden and never saved, as every material the engine makes for itself.
constexpr int kEngineMaterialHideFlags = 13;
constexpr float kOrthoNear = -1.0f;
constexpr float kOrthoFar = 100.0f;
constexpr float kQuadDepth = 0.1f;

// Held by reference, so a destroyed material is made again.
Zorvo::Material* GetBlitCopyMaterial()
{
    static PPtr<Zorvo::Material> s_Material;
    if (Zorvo::Material* material = s_Material)
        return material;
    Shader* shader = GetBuiltinResource<Shader>("Internal-BlitCopy.shader");
    if (shader == nullptr)
        return nullptr;
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*shader, kEngineMaterialHideFlags);
    s_Material = PPtr<Zorvo::Material>(material);
    return material;
}

// The corners of the quad in drawing order with their base texture coordinates.
struct QuadCorner
{
    float x, y, u, v;
};

std::vector<QuadCorner> QuadCorners(bool flip)
{
    const float bottom = flip ? 1.0f : 0.0f;
    const float top = flip ? 0.0f : 1.0f;
    return {{0.0f, 0.0f, 0.0f, bottom}, {0.0f, 1.0f, 0.0f, top}, {1.0f, 1.0f, 1.0f, top}, {1.0f, 0.0f, 1.0f, bottom}};
}

// Binds the source and tells whether its rows run top down.
bool BindSource(Texture* source, Zorvo::Material& material)
{
    static const FastPropertyName kMainTex("_MainTex");
    if (source == nullptr)
        return false;
    if (material.HasProperty(kMainTex))
        material.SetTexture(kMainTex, source);
    return source->GetTexelSizeY() < 0.0f;
}

// The first pass and the pass after the last one to draw; an empty range for a bad pass.
bool PassRange(const Zorvo::Material& material, int pass, int& first, int& end)
{
    const int count = material.GetPassCount();
    if (pass == -1)
    {
        first = 0;
        end = count;
        return true;
    }
    if (pass < 0 || pass >= count)
    {
        ErrorString("Invalid pass number for Graphics.Blit");
        return false;
    }
    first = pass;
    end = pass + 1;
    return true;
}

template<class CornerTexCoords>
void DrawQuad(bool flip, CornerTexCoords texCoords)
{
    GfxDevice& device = GetGfxDevice();
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateBegin(kPrimitiveQuads);
    for (const QuadCorner& corner : QuadCorners(flip))
    {
        texCoords(device, corner);
        device.ImmediateVertex(corner.x, corner.y, kQuadDepth);
    }
    device.ImmediateEnd();
}

template<class CornerTexCoords>
void DrawPasses(Zorvo::Material& material, int first, int end, bool flip, CornerTexCoords texCoords)
{
    DeviceMatricesState savedMatrices;
    LoadOrtho(kOrthoNear, kOrthoFar, false);
    for (int pass = first; pass < end; ++pass)
    {
        material.SetPass(pass);
        DrawQuad(flip, texCoords);
    }
}
} // namespace

void BlitCopy(Texture* source, RenderTexture* destination)
{
    if (Zorvo::Material* material = GetBlitCopyMaterial())
        BlitMaterial(source, destination, *material, -1, true);
}

void BlitMaterial(Texture* source, RenderTexture* destination, Zorvo::Material& material, int pass,
                  bool setRenderTarget)
{
    if (setRenderTarget)
        RenderTexture::SetActive(destination);
    const bool flip = BindSource(source, material);
    int first = 0, end = 0;
    if (!PassRange(material, pass, first, end))
        return;
    DrawPasses(material, first, end, flip, [](GfxDevice& device, const QuadCorner& corner) {
        device.ImmediateTexCoordAll(corner.u, corner.v, 0.0f);
    });
}

void BlitMultiTap(Texture* source, RenderTexture* destination, Zorvo::Material& material, int offsetCount,
                  const Vector2f* offsets)
{
    static const FastPropertyName kBlurOffsets("_BlurOffsets");
    RenderTexture::SetActive(destination);
    const bool flip = BindSource(source, material);
    const float texelWidth = source != nullptr ? 1.0f / static_cast<float>(source->GetGLWidth()) : 0.0f;
    const float texelHeight = source != nullptr ? 1.0f / static_cast<float>(source->GetGLHeight()) : 0.0f;
    if (offsetCount > 0)
        material.SetColor(kBlurOffsets, ColorRGBAf(offsets[0].x, offsets[0].y, 0.0f, flip ? 1.0f : 0.0f));
    const float ySign = flip ? -1.0f : 1.0f;
    DrawPasses(material, 0, material.GetPassCount(), flip, [=](GfxDevice& device, const QuadCorner& corner) {
        for (int tap = 0; tap < offsetCount; ++tap)
            device.ImmediateTexCoord(tap, corner.u + texelWidth * offsets[tap].x,
                                     corner.v + texelHeight * ySign * offsets[tap].y, 0.0f);
    });
}
