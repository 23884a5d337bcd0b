#include "Runtime/Camera/RenderLayers/GUIText.h"

#include <cmath>

#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(GUIText, "Runtime/Camera/RenderLayers/GUIText")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(GUIText)

namespace
{
constexpr uint32_t kPositionAndUV0 = 9;

// The built-in font with a material, looked up once; null when either is missing.
Font* s_DefaultFont = nullptr;

Font* GetDefaultFont()
{
    if (s_DefaultFont != nullptr)
        return s_DefaultFont;
    Font* font = GetBuiltinFont();
    if (font == nullptr)
    {
        LogString("Couldn't load default font!");
        return nullptr;
    }
    if (font->GetMaterial() == nullptr)
    {
        LogString("Couldn't load default font material!");
        return nullptr;
    }
    s_DefaultFont = font;
    return s_DefaultFont;
}

const Transform& TransformOf(const GUIText& text)
{
    return *text.GetGameObject().FindComponentExact<Transform>();
}
} // namespace

void GUIText::Reset()
{
    Super::Reset();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
}

Font* GUIText::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : GetBuiltinFont();
}

void GUIText::SetMaterial(Zorvo::Material* material)
{
    m_Material = PPtr<Zorvo::Material>(material);
}

Zorvo::Material* GUIText::GetMaterial()
{
    return GetFontAndMaterial().material;
}

Zorvo::Material* GUIText::GetInstantiatedMaterial()
{
    Zorvo::Material* material = GetMaterial();
    if (material == nullptr)
        material = GetBuiltinResource<Zorvo::Material>("Font.mat");
    Zorvo::Material* own = Zorvo::Material::GetInstantiatedMaterial(material, GetInstanceID(), true);
    if (own != material)
        SetMaterial(own);
    return own;
}

GUIText::FontAndMaterial GUIText::GetFontAndMaterial()
{
    Font* font = m_Font;
    Zorvo::Material* material = m_Material;
    if (material == nullptr && font != nullptr)
        material = font->GetMaterial();
    if (font == nullptr || material == nullptr)
    {
        Font* defaultFont = GetDefaultFont();
        if (defaultFont == nullptr)
            return {nullptr, nullptr};
        if (font == nullptr)
            font = defaultFont;
        if (material == nullptr)
            material = defaultFont->GetMaterial();
    }
    return {font, material};
}

void GUIText::SetupTextMeshGenerator(TextMeshGenerator& generator, Font& font)
{
    if ((m_FontSize != 0 || m_FontStyle != 0) && font.GetConvertCase() != Font::kDynamicFont)
    {
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        m_FontSize = 0;
        m_FontStyle = 0;
    }
    generator.SetFont(&font);
    generator.SetText(m_Text);
    generator.LimitLength();
    generator.offsetZ = 0.0f;
    generator.alignment = m_Alignment;
    generator.anchor = m_Anchor;
    generator.characterSize = !m_PixelCorrect && !font.IsGridFont() ? 0.1f : 1.0f;
    generator.lineSpacing = m_LineSpacing;
    generator.tabWidth = m_TabSize * font.GetTabWidth();
    generator.pixelCorrect = m_PixelCorrect;
    generator.fontSize = m_FontSize;
    generator.fontStyle = m_FontStyle;
}

Rectf GUIText::GetScreenRect(const Rectf& c)
{
    if (m_Text.empty())
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    Font* font = GetFontAndMaterial().font;
    if (font == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    TextMeshGenerator& generator = m_Generator;
    SetupTextMeshGenerator(generator, *font);
    const AABB bounds = generator.GetBounds();
    const Vector3f& center = bounds.GetCenter();
    const Vector3f& extent = bounds.GetExtent();
    const Transform& transform = TransformOf(*this);
    const Vector3f p = transform.GetPosition();
    const Rectf window = GetRenderManager().GetWindowRect();
    if (m_PixelCorrect)
    {
        const float t = font->GetTexelScale();
        const float cx = center.x / t + std::floor(window.width * p.x + m_PixelOffset.x + 0.5f);
        const float cy = center.y / t + std::floor(window.height * p.y + m_PixelOffset.y + 0.5f);
        const float ex = extent.x / t;
        const float ey = extent.y / t;
        return Rectf(cx - ex, cy - ey, 2.0f * ex, 2.0f * ey);
    }
    const Vector3f s = transform.GetWorldScaleLossy();
    const float sx = 0.05f * s.x;
    const float sy = 0.05f * s.y;
    const float cx = sx * center.x + p.x + m_PixelOffset.x / c.width;
    const float cy = sy * center.y + p.y + m_PixelOffset.y / c.height;
    const float ex = sx * extent.x;
    const float ey = sy * extent.y;
    return Rectf((cx - ex) * window.width, (cy - ey) * window.height, 2.0f * ex * window.width,
                 2.0f * ey * window.height);
}

void GUIText::RenderGUIElement(const Rectf& c)
{
    if (m_Text.empty())
        return;
    const FontAndMaterial drawWith = GetFontAndMaterial();
    if (drawWith.font == nullptr || drawWith.material == nullptr)
        return;
    Shader* shader = drawWith.material->GetShader();
    TextMeshGenerator& generator = m_Generator;
    SetupTextMeshGenerator(generator, *drawWith.font);
    generator.PrepareText();

    const int units = static_cast<int>(generator.GetText().size());
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kPositionAndUV0, units * 4, units * 6, kDrawIndexedTriangles, &vertices, &indices))
        return;
    const TextMeshGenerator::Output output =
        generator.Generate(static_cast<TextVertex*>(vertices), static_cast<uint16_t*>(indices));
    vbo.ReleaseChunk(output.vertexCount, output.indexCount);

    DeviceMatricesState savedMatrices;
    const Transform& transform = TransformOf(*this);
    const Vector3f p = transform.GetPosition();
    Matrix4x4f translation;
    Matrix4x4f scale;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf(0.0f, 0.0f, c.width, c.height), device, true, false);
        const float t = drawWith.font->GetTexelScale();
        translation.SetTranslate(Vector3f(std::floor(p.x * c.width + m_PixelOffset.x + 0.5f),
                                          std::floor(p.y * c.height + m_PixelOffset.y + 0.5f), 0.0f));
        scale.SetScale(Vector3f(1.0f / t, 1.0f / t, 1.0f));
    }
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection.GetPtr());
        const Vector3f s = transform.GetWorldScaleLossy();
        translation.SetTranslate(Vector3f(p.x + m_PixelOffset.x / c.width, p.y + m_PixelOffset.y / c.height, 0.0f));
        scale.SetScale(Vector3f(0.05f * s.x, 0.05f * s.y, 1.0f));
    }
    const Matrix4x4f view = translation * scale;
    device.SetViewMatrix(view.GetPtr());
    const int passCount = drawWith.material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const VertexChannelBindings* bindings = drawWith.material->SetPassWithShader(pass, shader, 0))
            vbo.DrawChunk(*bindings, output.indexCount / 3);
}

namespace
{
// What each number of a GUI text can mean, for its setter and for stored data alike.
constexpr float kLargestTextNumber = 1e6f;
constexpr SettingMember kPixelOffsetX{"m_PixelOffset.x", "pixelOffset.x", {-kLargestTextNumber, kLargestTextNumber},
                                      0.0f};
constexpr SettingMember kPixelOffsetY{"m_PixelOffset.y", "pixelOffset.y", {-kLargestTextNumber, kLargestTextNumber},
                                      0.0f};
constexpr SettingMember kLineSpacing{"m_LineSpacing", "lineSpacing", {-kLargestTextNumber, kLargestTextNumber}, 1.0f};
constexpr SettingMember kTabSize{"m_TabSize", "tabSize", {0.0f, kLargestTextNumber}, 4.0f};
constexpr int kLargestFontSize = 1 << 16;
} // namespace

void GUIText::CheckConsistency()
{
    Super::CheckConsistency();
    const std::string name = GetName();
    for (auto [value, row] : {std::pair{&m_PixelOffset.x, &kPixelOffsetX}, std::pair{&m_PixelOffset.y, &kPixelOffsetY},
                              std::pair{&m_LineSpacing, &kLineSpacing}, std::pair{&m_TabSize, &kTabSize}})
        CheckStoredSetting(*value, *row, "GUIText", name, GetInstanceID());
}

void GUIText::SetPixelOffset(const Vector2f& offset)
{
    if (AcceptSetting(offset.x, kPixelOffsetX, "GUIText", GetInstanceID()) &&
        AcceptSetting(offset.y, kPixelOffsetY, "GUIText", GetInstanceID()))
        m_PixelOffset = offset;
}

void GUIText::SetLineSpacing(float spacing)
{
    if (AcceptSetting(spacing, kLineSpacing, "GUIText", GetInstanceID()))
        m_LineSpacing = spacing;
}

void GUIText::SetTabSize(float size)
{
    if (AcceptSetting(size, kTabSize, "GUIText", GetInstanceID()))
        m_TabSize = size;
}

void GUIText::SetFontSize(int size)
{
    if (AcceptSettingChoice(size, 0, kLargestFontSize, "GUIText", "fontSize", GetInstanceID()))
        m_FontSize = size;
}
