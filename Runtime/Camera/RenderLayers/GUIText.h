#pragma once

// GUIText: the GUI element that shows a string on the screen. Its anchor
// point follows the Transform in viewport coordinates. Every draw and every
// screen-rectangle query lays the text out afresh with the text-mesh
// generator; pixel-correct text is drawn at the font's pixel size, snapped to
// whole pixels, other text is scaled with the Transform in viewport units.
// The generator is the element's own, so that its text keeps its storage from
// one frame to the next.

#include <string>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Serialize/TransferBase.h"

class Font;
namespace Zorvo
{
class Material;
}

class GUIText : public GUIElement
{
    ZORVO_DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132, false)
    ZORVO_DECLARE_SERIALIZE(GUIText)
public:
    struct FontAndMaterial
    {
        Font* font;
        Zorvo::Material* material;
    };

    explicit GUIText(MemoryLabel label) : GUIElement(label) {}

    void Reset() override;
    // A stored offset, line spacing or tab size that is not finite takes a new text's, said by name.
    void CheckConsistency() override;

    void RenderGUIElement(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    // m_Font when it resolves, else the built-in font.
    Font* GetFont() const;
    void SetFont(PPtr<Font> font) { m_Font = font; }
    // The material drawing would use.
    Zorvo::Material* GetMaterial();
    void SetMaterial(Zorvo::Material* material);
    // Copy on read: the material (the built-in font material without one)
    // becomes this text's own instance the first time it is asked for.
    Zorvo::Material* GetInstantiatedMaterial();
    // A null font or material stands for the built-in font and its material; both null when those are missing.
    FontAndMaterial GetFontAndMaterial();

    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor) { m_Anchor = static_cast<int16_t>(anchor); }
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment) { m_Alignment = static_cast<int16_t>(alignment); }
    const Vector2f& GetPixelOffset() const { return m_PixelOffset; }
    void SetPixelOffset(const Vector2f& offset);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float size);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }

private:
    void SetupTextMeshGenerator(TextMeshGenerator& generator, Font& font);

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset{0.0f, 0.0f};
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Zorvo::Material> m_Material;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    bool m_PixelCorrect = true;
    TextMeshGenerator m_Generator;
};

template<class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", 2048);
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", 2048);
    transfer.Transfer(m_Alignment, "m_Alignment", 2048);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
}

ZORVO_DECLARE_CLASS_REGISTRATION(GUIText);
