#include "Tests/Runtime/Camera/OverlayGoldenScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kFadeInFrames = 40;

// Size x size pixels of cells x cells squares alternating between two colours.
Texture2D& MakeChecker(int size, int cells, ColorRGBA32 first, ColorRGBA32 second)
{
    auto* texture =
        static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
    texture->Reset();
    texture->CreateImageStorage(size, size, kTexFormatRGBA32, 0, 1);
    std::vector<ColorRGBA32> pixels;
    const int cell = size / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(((x / cell + y / cell) % 2) == 0 ? first : second);
    texture->SetPixels32(0, pixels.data(), size * size);
    texture->Apply(false, false);
    return *texture;
}

// White, its alpha falling from 1 at the centre to 0 at the edge: the halos' fall-off.
Texture2D& MakeFalloff(int size)
{
    auto* texture =
        static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
    texture->Reset();
    texture->CreateImageStorage(size, size, kTexFormatRGBA32, 0, 1);
    std::vector<ColorRGBA32> pixels;
    const float half = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float alpha = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            pixels.push_back(ColorRGBA32(255, 255, 255, static_cast<uint8_t>(alpha * 255.0f)));
        }
    texture->SetPixels32(0, pixels.data(), size * size);
    texture->Apply(false, false);
    return *texture;
}

Transform& TransformOf(Zorvo::Component& component)
{
    return *component.GetGameObject().FindComponentExact<Transform>();
}
} // namespace

OverlayGoldenScene::OverlayGoldenScene(int size) : m_Overlay(size)
{
    // Glyphs of the test font read the coverage of a checker: each character shows four squares.
    Zorvo::Material* textMaterial =
        Zorvo::Material::CreateMaterial(*GetBuiltinResource<Shader>("Font.shader"), 0);
    textMaterial->SetTexture(FastPropertyName("_MainTex"),
                             &MakeChecker(8, 4, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 0)));
    textMaterial->SetColor(FastPropertyName("_Color"), ColorRGBAf(1.0f, 1.0f, 0.5f, 1.0f));
    m_Overlay.GetFont().SetMaterial(textMaterial);

    TextMesh& label = m_Overlay.Add<TextMesh>("Label", Vector3f(-2.6f, 1.9f, 0.0f));
    label.SetFont(PPtr<Font>(&m_Overlay.GetFont()));
    label.SetCharacterSize(8.0f);
    auto* renderer =
        static_cast<MeshRenderer*>(CreateObjectFromClassID(MeshRenderer::kClassID, 0, kMemBaseObject, CreateLocked));
    renderer->Reset();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Zorvo::Material>(textMaterial), 0);
    label.GetGameObject().AddComponentInternal(renderer);
    label.SetText("ab");

    GUIText& caption = m_Overlay.Add<GUIText>("Caption", Vector3f(0.6f, 0.85f, 0.0f));
    caption.SetFont(PPtr<Font>(&m_Overlay.GetFont()));
    caption.SetPixelCorrect(false);
    TransformOf(caption).SetLocalScale(Vector3f(20.0f, 20.0f, 1.0f));
    caption.SetText("ba");

    GUITexture& panel = m_Overlay.Add<GUITexture>("Panel", Vector3f(0.8f, 0.2f, 0.0f));
    TransformOf(panel).SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
    panel.SetPixelInset(Rectf(-8.0f, -8.0f, 16.0f, 16.0f));
    panel.SetTexture(&MakeChecker(8, 2, ColorRGBA32(255, 0, 255, 255), ColorRGBA32(255, 255, 255, 255)));

    Vantrel::GetGlobalProperties().SetTexture(FastPropertyName("_HaloFalloff"), &MakeFalloff(16));
    Halo& halo = m_Overlay.Add<Halo>("Halo", Vector3f(-1.8f, 1.3f, 0.0f));
    halo.SetColor(ColorRGBA32(255, 200, 0, 255));
    halo.SetSize(0.8f);
    halo.UpdateHaloEntry();

    auto* flare = static_cast<Flare*>(CreateObjectFromClassID(Flare::kClassID, 0, kMemBaseObject, CreateLocked));
    flare->Reset();
    flare->SetTexture(PPtr<Texture>(
        &MakeChecker(8, 2, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 0, 0, 255))));
    flare->SetTextureLayout(3);
    std::vector<FlareElement>& elements = flare->GetElements();
    elements[0].m_Size = 6.0f;
    elements[0].m_Color = ColorRGBAf(1.0f, 0.5f, 0.2f, 1.0f);
    elements.push_back(elements[0]);
    elements[1].m_ImageIndex = 3;
    elements[1].m_Position = 1.5f;
    elements[1].m_Size = 3.0f;
    elements[1].m_Color = ColorRGBAf(0.3f, 0.6f, 1.0f, 1.0f);
    auto* flareLayer =
        static_cast<FlareLayer*>(CreateObjectFromClassID(FlareLayer::kClassID, 0, kMemBaseObject, CreateLocked));
    flareLayer->Reset();
    m_Overlay.GetScene().GetCamera().GetGameObject().AddComponentInternal(flareLayer);
    LensFlare& lensFlare = m_Overlay.Add<LensFlare>("Flare", Vector3f(-1.8f, -1.5f, 1.0f));
    lensFlare.SetColor(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    lensFlare.SetFlare(flare);
}

void OverlayGoldenScene::RenderFrames()
{
    for (int frame = 0; frame < kFadeInFrames; ++frame)
        m_Overlay.GetScene().RenderFrame();
}
