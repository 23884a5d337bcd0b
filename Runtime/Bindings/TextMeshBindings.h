#pragma once

// Native bodies of the ZorvoEngine.TextMesh internal calls. Every setter goes
// through the text mesh's own setter, which rebuilds the mesh only when the
// value changed.

#include <mono/metadata/object.h>

MonoString* TextMesh_Get_Text(MonoObject* self);
// A null string sets the empty text.
void TextMesh_Set_Text(MonoObject* self, MonoString* text);
MonoObject* TextMesh_Get_Font(MonoObject* self);
// Stores the instance ID the argument holds (0 for null) without resolving it.
void TextMesh_Set_Font(MonoObject* self, MonoObject* font);
int TextMesh_Get_FontSize(MonoObject* self);
void TextMesh_Set_FontSize(MonoObject* self, int size);
int TextMesh_Get_FontStyle(MonoObject* self);
void TextMesh_Set_FontStyle(MonoObject* self, int style);
float TextMesh_Get_OffsetZ(MonoObject* self);
void TextMesh_Set_OffsetZ(MonoObject* self, float offset);
int TextMesh_Get_Alignment(MonoObject* self);
// Cut to 16 bits.
void TextMesh_Set_Alignment(MonoObject* self, int alignment);
int TextMesh_Get_Anchor(MonoObject* self);
// Cut to 16 bits.
void TextMesh_Set_Anchor(MonoObject* self, int anchor);
float TextMesh_Get_CharacterSize(MonoObject* self);
void TextMesh_Set_CharacterSize(MonoObject* self, float size);
float TextMesh_Get_LineSpacing(MonoObject* self);
void TextMesh_Set_LineSpacing(MonoObject* self, float spacing);
float TextMesh_Get_TabSize(MonoObject* self);
void TextMesh_Set_TabSize(MonoObject* self, float size);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TEXTMESH_CALLS(X) \
    X("ZorvoEngine.TextMesh::get_text", TextMesh_Get_Text) \
    X("ZorvoEngine.TextMesh::set_text", TextMesh_Set_Text) \
    X("ZorvoEngine.TextMesh::get_font", TextMesh_Get_Font) \
    X("ZorvoEngine.TextMesh::set_font", TextMesh_Set_Font) \
    X("ZorvoEngine.TextMesh::get_fontSize", TextMesh_Get_FontSize) \
    X("ZorvoEngine.TextMesh::set_fontSize", TextMesh_Set_FontSize) \
    X("ZorvoEngine.TextMesh::get_fontStyle", TextMesh_Get_FontStyle) \
    X("ZorvoEngine.TextMesh::set_fontStyle", TextMesh_Set_FontStyle) \
    X("ZorvoEngine.TextMesh::get_offsetZ", TextMesh_Get_OffsetZ) \
    X("ZorvoEngine.TextMesh::set_offsetZ", TextMesh_Set_OffsetZ) \
    X("ZorvoEngine.TextMesh::get_alignment", TextMesh_Get_Alignment) \
    X("ZorvoEngine.TextMesh::set_alignment", TextMesh_Set_Alignment) \
    X("ZorvoEngine.TextMesh::get_anchor", TextMesh_Get_Anchor) \
    X("ZorvoEngine.TextMesh::set_anchor", TextMesh_Set_Anchor) \
    X("ZorvoEngine.TextMesh::get_characterSize", TextMesh_Get_CharacterSize) \
    X("ZorvoEngine.TextMesh::set_characterSize", TextMesh_Set_CharacterSize) \
    X("ZorvoEngine.TextMesh::get_lineSpacing", TextMesh_Get_LineSpacing) \
    X("ZorvoEngine.TextMesh::set_lineSpacing", TextMesh_Set_LineSpacing) \
    X("ZorvoEngine.TextMesh::get_tabSize", TextMesh_Get_TabSize) \
    X("ZorvoEngine.TextMesh::set_tabSize", TextMesh_Set_TabSize)
