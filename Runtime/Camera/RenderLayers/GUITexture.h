#pragma once

// GUITexture: the GUI element that shows a texture in a screen rectangle.
// The rectangle follows the Transform in viewport coordinates, grown or
// shrunk by a pixel inset; four pixel borders cut the texture into nine
// slices whose corners keep their pixel size. DrawGUITexture offers the same
// nine-slice drawing in the caller's y-down pixel space.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/TransferBase.h"

class Texture;
namespace Vantrel
{
class PropertySheet;
}
namespace Zorvo
{
class Material;
}

class GUITexture : public GUIElement
{
    ZORVO_DECLARE_OBJECT_CLASS(GUITexture, GUIElement, 131, false)
    ZORVO_DECLARE_SERIALIZE(GUITexture)
public:
    explicit GUITexture(MemoryLabel label);
    ~GUITexture() override;

    static void InitializeClass() {}
    // Forgets the shared material and shader.
    static void CleanupClass();

    void AfterLoad(int mode) override;
    void Reset() override;

    void RenderGUIElement(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset);
    void SetBorders(int left, int right, int top, int bottom);
    // Null until the first update after a texture was set.
    const Vantrel::PropertySheet* GetPropertySheet() const { return m_Properties; }

private:
    void UpdateProperties();
    void CacheTextureSizes(const Texture* texture);

    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset{0.0f, 0.0f, 0.0f, 0.0f};
    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;
    Vantrel::PropertySheet* m_Properties = nullptr;
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedMipLimit = 0;
};

template<class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", 2048);
    transfer.Transfer(m_Color, "m_Color", 2048);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

// Nine-slice borders in pixels, on screen and in the texture.
struct GUITextureBorders
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Position, colour and uv0: the vertex of every GUI texture mesh.
struct GUITextureVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUITextureVertex) == 24);

// The 16-vertex, 54-index nine-slice mesh of rect (edges snapped to whole
// pixels), rows bottom-up when yUp, else top-down from rect.y + height.
void BuildNineSliceMesh(const Rectf& rect, int imageWidth, int imageHeight, const Rectf& sourceRect,
                        const GUITextureBorders& borders, ColorRGBA32 color, bool yUp, GUITextureVertex* vertices,
                        uint16_t* indices);

// Draws at once with the current matrices, y down; with no borders a single quad.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect,
                    const GUITextureBorders& borders, ColorRGBA32 color, Zorvo::Material* material);

ZORVO_DECLARE_CLASS_REGISTRATION(GUITexture);
