#include "Runtime/Filters/Misc/TextMesh.h"

#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(TextMesh, "Runtime/Filters/Misc/TextMesh")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TextMesh)

namespace
{
constexpr uint32_t kPositionAndUV0 = 9;

void OnDidAddComponent(Zorvo::Component* receiver, int, MessageData&)
{
    static_cast<TextMesh*>(receiver)->SetupMeshRenderer();
}

MeshRenderer* FindMeshRenderer(const TextMesh& textMesh)
{
    const Zorvo::GameObject* gameObject = textMesh.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->FindComponentExact<MeshRenderer>() : nullptr;
}

template<class T>
bool StoreIfDifferent(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TextMesh::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnDidAddComponent, &OnDidAddComponent,
                                              Zorvo::Component::kClassID);
    Font::SetTextMeshRefresher(&ApplyToAllTextMeshes);
}

void TextMesh::CleanupClass()
{
    Font::SetTextMeshRefresher(nullptr);
}

void TextMesh::ApplyToAllTextMeshes()
{
    std::vector<Object*> textMeshes;
    Object::FindObjectsOfType(kClassID, &textMeshes, false);
    for (Object* object : textMeshes)
        static_cast<TextMesh*>(object)->ApplyToMesh();
}

TextMesh::TextMesh(MemoryLabel label) : Zorvo::Component(label) {}

TextMesh::~TextMesh()
{
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_Alignment = 0;
    m_Anchor = 0;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

namespace
{
// What each number of a text mesh can mean, for its setter and for stored data alike.
constexpr float kLargestTextNumber = 1e6f;
constexpr SettingMember kOffsetZ{"m_OffsetZ", "offsetZ", {-kLargestTextNumber, kLargestTextNumber}, 0.0f};
constexpr SettingMember kCharacterSize{"m_CharacterSize", "characterSize", {-kLargestTextNumber, kLargestTextNumber},
                                       1.0f};
constexpr SettingMember kLineSpacing{"m_LineSpacing", "lineSpacing", {-kLargestTextNumber, kLargestTextNumber}, 1.0f};
constexpr SettingMember kTabSize{"m_TabSize", "tabSize", {0.0f, kLargestTextNumber}, 4.0f};
// Upper left to lower right, three by three.
constexpr int kLastAnchor = 8;
constexpr int kLargestFontSize = 1 << 16;
} // namespace

void TextMesh::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    const std::string name = GetName();
    for (auto [value, row] : {std::pair{&m_OffsetZ, &kOffsetZ}, std::pair{&m_CharacterSize, &kCharacterSize},
                              std::pair{&m_LineSpacing, &kLineSpacing}, std::pair{&m_TabSize, &kTabSize}})
        CheckStoredSetting(*value, *row, "TextMesh", name, GetInstanceID());
    if (!IsActive())
        return;
    SetupMeshRenderer();
    ApplyToMesh();
}

void TextMesh::SetText(const std::string& text)
{
    if (StoreIfDifferent(m_Text, text))
        ApplyToMesh();
}

Font* TextMesh::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : GetBuiltinFont();
}

void TextMesh::SetFont(PPtr<Font> font)
{
    if (font.GetInstanceID() == m_Font.GetInstanceID())
        return;
    m_Font = font;
    ApplyToMesh();
}

void TextMesh::SetFontSize(int size)
{
    if (AcceptSettingChoice(size, 0, kLargestFontSize, "TextMesh", "fontSize", GetInstanceID()) &&
        StoreIfDifferent(m_FontSize, size))
        ApplyToMesh();
}

void TextMesh::SetFontStyle(int style)
{
    if (StoreIfDifferent(m_FontStyle, style))
        ApplyToMesh();
}

void TextMesh::SetAlignment(int alignment)
{
    if (StoreIfDifferent(m_Alignment, static_cast<int16_t>(alignment)))
        ApplyToMesh();
}

void TextMesh::SetAnchor(int anchor)
{
    if (AcceptSettingChoice(anchor, 0, kLastAnchor, "TextMesh", "anchor", GetInstanceID()) &&
        StoreIfDifferent(m_Anchor, static_cast<int16_t>(anchor)))
        ApplyToMesh();
}

void TextMesh::SetOffsetZ(float offset)
{
    if (AcceptSetting(offset, kOffsetZ, "TextMesh", GetInstanceID()) && StoreIfDifferent(m_OffsetZ, offset))
        ApplyToMesh();
}

void TextMesh::SetCharacterSize(float size)
{
    if (AcceptSetting(size, kCharacterSize, "TextMesh", GetInstanceID()) && StoreIfDifferent(m_CharacterSize, size))
        ApplyToMesh();
}

void TextMesh::SetLineSpacing(float spacing)
{
    if (AcceptSetting(spacing, kLineSpacing, "TextMesh", GetInstanceID()) && StoreIfDifferent(m_LineSpacing, spacing))
        ApplyToMesh();
}

void TextMesh::SetTabSize(float size)
{
    if (AcceptSetting(size, kTabSize, "TextMesh", GetInstanceID()) && StoreIfDifferent(m_TabSize, size))
        ApplyToMesh();
}

Mesh& TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Mesh->Reset();
        m_Mesh->AfterLoad(4);
        m_Mesh->SetHideFlags(HideAndDontSave);
    }
    return *m_Mesh;
}

void TextMesh::SetupMeshRenderer()
{
    if (!IsActive())
        return;
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(PPtr<Mesh>(&GetMesh()));
}

void TextMesh::ApplyToMesh()
{
    Mesh& mesh = GetMesh();
    TextMeshGenerator generator;
    Font* font = GetFont();
    generator.SetFont(font);
    generator.SetText(m_Text);
    generator.offsetZ = m_OffsetZ;
    generator.alignment = m_Alignment;
    generator.anchor = m_Anchor;
    generator.lineSpacing = m_LineSpacing;
    generator.characterSize = m_CharacterSize;
    generator.fontSize = m_FontSize;
    generator.fontStyle = m_FontStyle;
    if (font != nullptr && !font->IsGridFont())
        generator.characterSize *= 0.1f;
    generator.tabWidth = m_TabSize * (font != nullptr ? font->GetTabWidth() : 0.0f) * generator.characterSize;
    generator.LimitLength();
    generator.PrepareText();

    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(PPtr<Mesh>(&mesh));

    const size_t units = generator.GetText().size();
    mesh.Clear(true);
    mesh.ResizeVertices(static_cast<uint32_t>(4 * units), kPositionAndUV0, nullptr);
    std::vector<uint16_t> indices(6 * units);
    // The default layout interleaves position and uv0, 20 bytes a vertex, as the generator writes them.
    auto* vertices = static_cast<TextVertex*>(mesh.GetVertexData().GetChannelPointer(kShaderChannelVertex));
    const TextMeshGenerator::Output output = generator.Generate(vertices, indices.data());
    mesh.ResizeVertices(static_cast<uint32_t>(output.vertexCount), kPositionAndUV0, nullptr);
    mesh.SetBounds(output.bounds);
    mesh.SetSubMeshCount(1);
    mesh.SetTriangles(indices.data(), output.indexCount, 0, kIndices16Bit);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
}
