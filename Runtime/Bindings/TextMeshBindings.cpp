#include "Runtime/Bindings/TextMeshBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"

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
    CallOnSelf(self, &TextMesh::SetFont, PPtr<Font>(instanceID));
}

int TextMesh_Get_FontSize(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetFontSize(); });
}

void TextMesh_Set_FontSize(MonoObject* self, int size)
{
    CallOnSelf(self, &TextMesh::SetFontSize, size);
}

int TextMesh_Get_FontStyle(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetFontStyle(); });
}

void TextMesh_Set_FontStyle(MonoObject* self, int style)
{
    CallOnSelf(self, &TextMesh::SetFontStyle, style);
}

float TextMesh_Get_OffsetZ(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetOffsetZ(); });
}

void TextMesh_Set_OffsetZ(MonoObject* self, float offset)
{
    CallOnSelf(self, &TextMesh::SetOffsetZ, offset);
}

int TextMesh_Get_Alignment(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetAlignment(); });
}

void TextMesh_Set_Alignment(MonoObject* self, int alignment)
{
    CallOnSelf(self, &TextMesh::SetAlignment, alignment);
}

int TextMesh_Get_Anchor(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetAnchor(); });
}

void TextMesh_Set_Anchor(MonoObject* self, int anchor)
{
    CallOnSelf(self, &TextMesh::SetAnchor, anchor);
}

float TextMesh_Get_CharacterSize(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetCharacterSize(); });
}

void TextMesh_Set_CharacterSize(MonoObject* self, float size)
{
    CallOnSelf(self, &TextMesh::SetCharacterSize, size);
}

float TextMesh_Get_LineSpacing(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetLineSpacing(); });
}

void TextMesh_Set_LineSpacing(MonoObject* self, float spacing)
{
    CallOnSelf(self, &TextMesh::SetLineSpacing, spacing);
}

float TextMesh_Get_TabSize(MonoObject* self)
{
    return ReadSelf<TextMesh>(self, [](const TextMesh& t) { return t.GetTabSize(); });
}

void TextMesh_Set_TabSize(MonoObject* self, float size)
{
    CallOnSelf(self, &TextMesh::SetTabSize, size);
}
