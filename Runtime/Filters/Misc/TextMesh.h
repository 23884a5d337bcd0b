#pragma once

// TextMesh: shows a string as geometry in the scene. It owns a hidden mesh
// that it rebuilds from its text and settings through the text layout, and
// hands that mesh to the MeshRenderer of its game object, which draws it with
// its own materials. It rebuilds only when a setting changes, when it is
// loaded or activated, and when its font asks every text mesh to rebuild.

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferBase.h"

class Font;
class Mesh;

class TextMesh : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(TextMesh, Zorvo::Component, 102, false)
    ZORVO_DECLARE_SERIALIZE(TextMesh)
public:
    explicit TextMesh(MemoryLabel label);
    ~TextMesh() override;

    // Registers the "OnDidAddComponent" handler.
    static void InitializeClass();
    // After a dynamic font's atlas was rebuilt every text mesh lays its text out again.
    static void ApplyToAllTextMeshes();
    static void CleanupClass();

    void AfterLoad(int mode) override;
    void Reset() override;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    // m_Font when it resolves, else the built-in "Arial.ttf".
    Font* GetFont() const;
    void SetFont(PPtr<Font> font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style);
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment);
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor);
    float GetOffsetZ() const { return m_OffsetZ; }
    void SetOffsetZ(float offset);
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float size);

    // The owned mesh, made on first call.
    Mesh& GetMesh();
    void ApplyToMesh();
    // Gives the mesh to the game object's MeshRenderer while active.
    void SetupMeshRenderer();

private:
    std::string m_Text;
    PPtr<Font> m_Font;
    float m_OffsetZ = 0.0f;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    Mesh* m_Mesh = nullptr;
};

template<class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Align();
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Font, "m_Font");
}

ZORVO_DECLARE_CLASS_REGISTRATION(TextMesh);
