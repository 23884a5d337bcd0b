#include "Runtime/Mono/TextMeshBindings.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Mono/BindingResolution.h"

namespace
{
template<class T, class Read>
T ReadTextMesh(MonoObject* self, Read read)
{
    const TextMesh* textMesh = ResolveSelf<TextMesh>(self);
    return textMesh != nullptr ? read(*textMesh) : T();
}

template<class Value>
void WriteTextMesh(MonoObject* self, void (TextMesh::*setter)(Value), Value value)
{
    if (TextMesh* textMesh = ResolveSelf<TextMesh>(self))
        (textMesh->*setter)(value);
}
} // namespace

MonoString* TextMesh_Get_Text(MonoObject* self)
{
    const TextMesh* textMesh = ResolveSelf<TextMesh>(self);
    return textMesh != nullptr ? StdStringToScripting(textMesh->GetText()) : nullptr;
}

void TextMesh_Set_Text(MonoObject* self, MonoString* text)
{
    const std::string converted = text != nullptr ? ScriptingStringToCpp(text) : std::string();
    if (TextMesh* textMesh = ResolveSelf<TextMesh>(self))
        textMesh->SetText(converted);
}

MonoObject* TextMesh_Get_Font(MonoObject* self)
{
    const TextMesh* textMesh = ResolveSelf<TextMesh>(self);
    return textMesh != nullptr ? ObjectToScriptingObject(textMesh->GetFont()) : nullptr;
}

void TextMesh_Set_Font(MonoObject* self, MonoObject* font)
{
    const int instanceID = font != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(font)->instanceID : 0;
    WriteTextMesh(self, &TextMesh::SetFont, PPtr<Font>(instanceID));
}

int TextMesh_Get_FontSize(MonoObject* self)
{
    return ReadTextMesh<int>(self, [](const TextMesh& t) { return t.GetFontSize(); });
}

void TextMesh_Set_FontSize(MonoObject* self, int size)
{
    WriteTextMesh(self, &TextMesh::SetFontSize, size);
}

int TextMesh_Get_FontStyle(MonoObject* self)
{
    return ReadTextMesh<int>(self, [](const TextMesh& t) { return t.GetFontStyle(); });
}

void TextMesh_Set_FontStyle(MonoObject* self, int style)
{
    WriteTextMesh(self, &TextMesh::SetFontStyle, style);
}

float TextMesh_Get_OffsetZ(MonoObject* self)
{
    return ReadTextMesh<float>(self, [](const TextMesh& t) { return t.GetOffsetZ(); });
}

void TextMesh_Set_OffsetZ(MonoObject* self, float offset)
{
    WriteTextMesh(self, &TextMesh::SetOffsetZ, offset);
}

int TextMesh_Get_Alignment(MonoObject* self)
{
    return ReadTextMesh<int>(self, [](const TextMesh& t) { return t.GetAlignment(); });
}

void TextMesh_Set_Alignment(MonoObject* self, int alignment)
{
    WriteTextMesh(self, &TextMesh::SetAlignment, alignment);
}

int TextMesh_Get_Anchor(MonoObject* self)
{
    return ReadTextMesh<int>(self, [](const TextMesh& t) { return t.GetAnchor(); });
}

void TextMesh_Set_Anchor(MonoObject* self, int anchor)
{
    WriteTextMesh(self, &TextMesh::SetAnchor, anchor);
}

float TextMesh_Get_CharacterSize(MonoObject* self)
{
    return ReadTextMesh<float>(self, [](const TextMesh& t) { return t.GetCharacterSize(); });
}

void TextMesh_Set_CharacterSize(MonoObject* self, float size)
{
    WriteTextMesh(self, &TextMesh::SetCharacterSize, size);
}

float TextMesh_Get_LineSpacing(MonoObject* self)
{
    return ReadTextMesh<float>(self, [](const TextMesh& t) { return t.GetLineSpacing(); });
}

void TextMesh_Set_LineSpacing(MonoObject* self, float spacing)
{
    WriteTextMesh(self, &TextMesh::SetLineSpacing, spacing);
}

float TextMesh_Get_TabSize(MonoObject* self)
{
    return ReadTextMesh<float>(self, [](const TextMesh& t) { return t.GetTabSize(); });
}

void TextMesh_Set_TabSize(MonoObject* self, float size)
{
    WriteTextMesh(self, &TextMesh::SetTabSize, size);
}
