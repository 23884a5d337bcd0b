#include "Runtime/GUI/GUIDrawing.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GUI/GUIStyleDrawing.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

namespace
{
constexpr int kClipTextureSide = 16;
constexpr int kAfterLoadFromCode = 4;
constexpr const char* kClipTextureName = "_GUIClipTexture";
constexpr const char* kClipMatrixName = "_GUIClipTextureMatrix";

struct DrawingResources
{
    PPtr<Zorvo::Material> blend;
    PPtr<Zorvo::Material> text;
    PPtr<Zorvo::Material> blit;
    PPtr<Texture2D> clipTexture;
    Rectf clipRect{0.0f, 0.0f, 0.0f, 0.0f};
};

DrawingResources& Resources()
{
    static DrawingResources s_Resources;
    return s_Resources;
}

// The clip texture's coordinates come from the eye-space position through the clip matrix.
void BindClipTexture(Vantrel::PropertySheet& sheet, Texture2D& texture)
{
    TexEnv& texEnv = sheet.SetTexture(FastPropertyName(kClipTextureName), &texture);
    texEnv.SetTexGen(kTexGenEyeLinear);
    texEnv.SetMatrixName(FastPropertyName(kClipMatrixName));
}

Zorvo::Material* GetMaterial(PPtr<Zorvo::Material>& cache, const char* shaderName)
{
    const bool made = static_cast<Zorvo::Material*>(cache) == nullptr;
    Zorvo::Material* material = Zorvo::Material::GetOrCreateForBuiltinShader(cache, shaderName);
    if (material == nullptr || !made)
        return material;
    GUI::InitializeGUIClipTexture();
    if (Texture* clip = GUI::GetGUIClipTexture())
        BindClipTexture(material->GetWritableProperties(), static_cast<Texture2D&>(*clip));
    return material;
}
} // namespace

namespace GUI
{
Zorvo::Material* GetBlendMaterial() { return GetMaterial(Resources().blend, "Internal-GUITextureClip.shader"); }
Zorvo::Material* GetTextMaterial() { return GetMaterial(Resources().text, "Internal-GUITextureClipText.shader"); }
Zorvo::Material* GetBlitMaterial() { return GetMaterial(Resources().blit, "Internal-GUITextureBlit.shader"); }

void InitializeGUIClipTexture()
{
    if (static_cast<Texture2D*>(Resources().clipTexture) != nullptr)
        return;
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    if (texture == nullptr)
        return;
    texture->Reset();
    texture->AfterLoad(kAfterLoadFromCode);
    texture->SetHideFlags(HideAndDontSave);
    if (!texture->CreateImageStorage(kClipTextureSide, kClipTextureSide, kTexFormatAlpha8, 0, 1))
        return;
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kClipTextureSide; ++y)
        for (int x = 0; x < kClipTextureSide; ++x)
        {
            const bool border = x == 0 || y == 0 || x == kClipTextureSide - 1 || y == kClipTextureSide - 1;
            pixels[y * kClipTextureSide + x] = border ? 0 : 255;
        }
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->UploadKeepMipMaps();
    texture->SetWrapMode(kTexWrapClamp);
    Resources().clipTexture = PPtr<Texture2D>(texture);
    BindClipTexture(Vantrel::GetGlobalProperties(), *texture);
}

Texture* GetGUIClipTexture() { return static_cast<Texture2D*>(Resources().clipTexture); }

void DrawTextureWithBlendMaterial(const Rectf& screenRect, Texture* texture, float left, float right, float top,
                                  float bottom, const ColorRGBAf& color)
{
    GUITextureBorders borders;
    borders.left = static_cast<int>(left);
    borders.right = static_cast<int>(right);
    borders.top = static_cast<int>(top);
    borders.bottom = static_cast<int>(bottom);
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), borders, ColorRGBA32(color),
                   GetBlendMaterial());
}

void CleanupDrawingResources()
{
    Resources() = DrawingResources();
}
} // namespace GUI

namespace GUIClip
{
void SetGUIClipRect(const Rectf& rect)
{
    Resources().clipRect = rect;
    if (!IsGfxDevice())
        return;
    static int s_MatrixIndex = -1;
    if (s_MatrixIndex < 0 && !FindBuiltinMatrixPropertyParam(kClipMatrixName, s_MatrixIndex))
        return;
    GetGfxDevice().GetBuiltinParamValues().matrices[s_MatrixIndex] = GUIClipTextureMatrix(rect);
}

const Rectf& GetGUIClipRect() { return Resources().clipRect; }
} // namespace GUIClip
