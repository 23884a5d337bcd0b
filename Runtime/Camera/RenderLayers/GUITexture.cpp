#include "Runtime/Camera/RenderLayers/GUITexture.h"

#include <cmath>

#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TexturePowerOfTwo.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(GUITexture, "Runtime/Camera/RenderLayers/GUITexture")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(GUITexture)

namespace
{
constexpr uint32_t kPositionColorUV0 = 13;
constexpr int kNineSliceVertices = 16;
constexpr int kNineSliceIndices = 54;

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

PPtr<Zorvo::Material> s_GUITextureMaterial;

Zorvo::Material* GetGUITextureMaterial()
{
    return Zorvo::Material::GetOrCreateForBuiltinShader(s_GUITextureMaterial, "Internal-GUITexture.shader");
}

float Snap(float value)
{
    return std::floor(value + 0.5f);
}


int EffectiveMipLimit(const Texture& texture)
{
    return texture.HasMipLevels() ? Texture::GetMasterTextureLimit() : 0;
}

// A 2D texture whose image is not a power of two lies in a larger device
// texture: bind the unscaled device texture and scale the coordinates to the
// image part of it. Otherwise the vector is the given fallback scale.
void SetMainTexture(Vantrel::PropertySheet& sheet, Texture& texture, int imageWidth, int imageHeight, int mipLimit,
                    float fallbackX, float fallbackY)
{
    sheet.SetTexture(MainTexName(), &texture);
    const Vantrel::PropertySheet::TextureProperty* property = sheet.FindTextureProperty(MainTexName());
    if (property == nullptr || property->texEnv == nullptr || property->scaleOffset == nullptr)
        return;
    if (texture.GetDimension() == kTexDim2D && (!IsTextureSidePowerOfTwo(imageWidth) || !IsTextureSidePowerOfTwo(imageHeight)))
    {
        const int deviceWidth = texture.GetGLWidth() >> mipLimit;
        const int deviceHeight = texture.GetGLHeight() >> mipLimit;
        const float fx = deviceWidth > 0 ? static_cast<float>(imageWidth >> mipLimit) / deviceWidth : 1.0f;
        const float fy = deviceHeight > 0 ? static_cast<float>(imageHeight >> mipLimit) / deviceHeight : 1.0f;
        const float sx = fx * texture.GetUVScaleX();
        const float sy = fy * texture.GetUVScaleY();
        property->texEnv->SetTextureWithScale(texture.GetOriginalTextureID(), sx, sy);
        *property->scaleOffset = Vector4f(sx, sy, 0.0f, 0.0f);
    }
    else
        *property->scaleOffset = Vector4f(fallbackX, fallbackY, 0.0f, 0.0f);
}
} // namespace

GUITexture::GUITexture(MemoryLabel label) : GUIElement(label) {}

GUITexture::~GUITexture()
{
    if (m_Properties != nullptr)
        m_Properties->Release();
}

void GUITexture::CleanupClass()
{
    s_GUITextureMaterial = PPtr<Zorvo::Material>();
}

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

namespace
{
// What each number of a GUI texture's inset can mean, for its setter and for stored data alike.
constexpr float kLargestInset = 1e6f;
constexpr SettingMember kPixelInset[] = {{"m_PixelInset.x", "pixelInset.x", {-kLargestInset, kLargestInset}, 0.0f},
                                         {"m_PixelInset.y", "pixelInset.y", {-kLargestInset, kLargestInset}, 0.0f},
                                         {"m_PixelInset.width", "pixelInset.width", {-kLargestInset, kLargestInset}, 0.0f},
                                         {"m_PixelInset.height", "pixelInset.height", {-kLargestInset, kLargestInset},
                                          0.0f}};
} // namespace

void GUITexture::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    const std::string name = GetName();
    float* inset[] = {&m_PixelInset.x, &m_PixelInset.y, &m_PixelInset.width, &m_PixelInset.height};
    for (int i = 0; i < 4; ++i)
        CheckStoredSetting(*inset[i], kPixelInset[i], "GUITexture", name, GetInstanceID());
    CheckStoredColor(m_Color, "m_Color", ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), "GUITexture", name, GetInstanceID());
    if (const Texture* texture = GetTexture())
        CacheTextureSizes(texture);
    UpdateProperties();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture;
}

void GUITexture::CacheTextureSizes(const Texture* texture)
{
    m_CachedWidth = texture->GetImageWidth();
    m_CachedHeight = texture->GetImageHeight();
    m_CachedMipLimit = EffectiveMipLimit(*texture);
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = PPtr<Texture>(texture);
    if (texture != nullptr)
        CacheTextureSizes(texture);
    else
        m_CachedMipLimit = Texture::GetMasterTextureLimit();
    UpdateProperties();
}

void GUITexture::SetPixelInset(const Rectf& inset)
{
    const float values[] = {inset.x, inset.y, inset.width, inset.height};
    for (int i = 0; i < 4; ++i)
        if (!AcceptSetting(values[i], kPixelInset[i], "GUITexture", GetInstanceID()))
            return;
    m_PixelInset = inset;
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    if (!AcceptSettingColor(color, "GUITexture", "color", GetInstanceID()))
        return;
    m_Color = color;
    UpdateProperties();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::UpdateProperties()
{
    const Zorvo::Material* material = GetGUITextureMaterial();
    if (material == nullptr)
        return;
    Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    if (m_Properties != nullptr)
        m_Properties->Release();
    m_Properties = material->GetShader()->CreatePropertySheet();
    SetMainTexture(*m_Properties, *texture, m_CachedWidth, m_CachedHeight, m_CachedMipLimit, 1.0f, 1.0f);
}

Rectf GUITexture::GetScreenRect(const Rectf& c)
{
    const Transform& transform = *GetGameObject().FindComponentExact<Transform>();
    const Vector3f p = transform.GetPosition();
    const Vector3f s = transform.GetWorldScaleLossy();
    const Rectf& inset = m_PixelInset;
    const float x0 = inset.x + c.width * (p.x - 0.5f * s.x);
    const float x1 = c.width * (p.x + 0.5f * s.x) + inset.x + inset.width;
    const float y0 = inset.y + c.height * (p.y - 0.5f * s.y);
    const float y1 = c.height * (p.y + 0.5f * s.y) + inset.y + inset.height;
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

void GUITexture::RenderGUIElement(const Rectf& cameraPixelRect)
{
    Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    if (texture->GetImageWidth() != m_CachedWidth || texture->GetImageHeight() != m_CachedHeight ||
        EffectiveMipLimit(*texture) != m_CachedMipLimit)
    {
        CacheTextureSizes(texture);
        UpdateProperties();
    }
    Zorvo::Material* material = GetGUITextureMaterial();
    if (material == nullptr || m_Properties == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState savedMatrices;
    LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraPixelRect.width, cameraPixelRect.height), device, true, false);

    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kPositionColorUV0, kNineSliceVertices, kNineSliceIndices, kDrawIndexedTriangles, &vertices,
                      &indices))
        return;
    const GUITextureBorders borders{m_LeftBorder, m_RightBorder, m_TopBorder, m_BottomBorder};
    BuildNineSliceMesh(GetScreenRect(cameraPixelRect), texture->GetImageWidth(), texture->GetImageHeight(),
                       Rectf(0.0f, 0.0f, 1.0f, 1.0f), borders, ColorRGBA32(m_Color), true,
                       static_cast<GUITextureVertex*>(vertices), static_cast<uint16_t*>(indices));
    vbo.ReleaseChunk(kNineSliceVertices, kNineSliceIndices);
    Shader* shader = material->GetShader();
    const int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const VertexChannelBindings* bindings = shader->ApplyPass(0, pass, m_Properties))
            vbo.DrawChunk(*bindings, kNineSliceIndices / 3);
}

void BuildNineSliceMesh(const Rectf& rect, int imageWidth, int imageHeight, const Rectf& u,
                        const GUITextureBorders& borders, ColorRGBA32 color, bool yUp, GUITextureVertex* vertices,
                        uint16_t* indices)
{
    const float w = static_cast<float>(imageWidth);
    const float h = static_cast<float>(imageHeight);
    const float x0 = Snap(rect.x);
    const float x1 = Snap(rect.x + rect.width);
    const float y0 = Snap(rect.y);
    const float y1 = Snap(rect.y + rect.height);
    const float l = static_cast<float>(borders.left);
    const float r = static_cast<float>(borders.right);
    const float t = static_cast<float>(borders.top);
    const float b = static_cast<float>(borders.bottom);
    const float columnX[4] = {x0, x0 + l, x1 - r, x1};
    const float columnU[4] = {u.x, u.x + l / w, u.x + u.width - r / w, u.x + u.width};
    const float rowV[4] = {u.y, u.y + b / h, u.y + u.height - t / h, u.y + u.height};
    const float rowYUp[4] = {y0, y0 + b, y1 - t, y1};
    const float rowYDown[4] = {y1, y1 - b, y0 + t, y0};
    const float* rowY = yUp ? rowYUp : rowYDown;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[4 * row + column] = {columnX[column], rowY[row], 0.0f, color, columnU[column], rowV[row]};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const auto v = static_cast<uint16_t>(4 * i + j);
            const uint16_t cell[6] = {v, static_cast<uint16_t>(v + 4), static_cast<uint16_t>(v + 1),
                                      static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 4),
                                      static_cast<uint16_t>(v + 5)};
            for (int k = 0; k < 6; ++k)
                *indices++ = cell[k];
        }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect,
                    const GUITextureBorders& borders, ColorRGBA32 color, Zorvo::Material* material)
{
    Zorvo::Material* shared = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    Zorvo::Material* drawMaterial = material != nullptr ? material : shared;
    if (drawMaterial == nullptr)
        return;
    const bool singleQuad = borders.left == 0 && borders.right == 0 && borders.top == 0 && borders.bottom == 0;
    const int vertexCount = singleQuad ? 4 : kNineSliceVertices;
    const int indexCount = singleQuad ? 6 : kNineSliceIndices;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kPositionColorUV0, vertexCount, indexCount, kDrawIndexedTriangles, &vertices, &indices))
        return;
    auto* out = static_cast<GUITextureVertex*>(vertices);
    auto* outIndices = static_cast<uint16_t*>(indices);
    if (singleQuad)
    {
        const float x0 = Snap(screenRect.x);
        const float x1 = Snap(screenRect.x + screenRect.width);
        const float y0 = Snap(screenRect.y);
        const float y1 = Snap(screenRect.y + screenRect.height);
        const Rectf& u = sourceRect;
        out[0] = {x0, y1, 0.0f, color, u.x, u.y};
        out[1] = {x1, y1, 0.0f, color, u.x + u.width, u.y};
        out[2] = {x0, y0, 0.0f, color, u.x, u.y + u.height};
        out[3] = {x1, y0, 0.0f, color, u.x + u.width, u.y + u.height};
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        for (int k = 0; k < 6; ++k)
            outIndices[k] = quad[k];
    }
    else
        BuildNineSliceMesh(screenRect, texture->GetImageWidth(), texture->GetImageHeight(), sourceRect, borders,
                           color, false, out, outIndices);
    vbo.ReleaseChunk(vertexCount, indexCount);

    SetMainTexture(drawMaterial->GetWritableProperties(), *texture, texture->GetImageWidth(),
                   texture->GetImageHeight(), EffectiveMipLimit(*texture), texture->GetUVScaleX(),
                   texture->GetUVScaleY());
    const int passCount = drawMaterial->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const VertexChannelBindings* bindings = drawMaterial->SetPass(pass))
            vbo.DrawChunk(*bindings, indexCount / 3);
}
