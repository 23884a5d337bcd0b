#pragma once

// Native bodies of the ZorvoEngine.Font internal calls.

#include <mono/metadata/object.h>

MonoObject* Font_Get_Material(MonoObject* self);
// Stores the instance ID the argument holds (0 for null) without resolving it.
void Font_Set_Material(MonoObject* self, MonoObject* material);
MonoArray* Font_Get_FontNames(MonoObject* self);
// The names are converted before the receiver is resolved; a null array is an empty list.
void Font_Set_FontNames(MonoObject* self, MonoArray* names);
MonoBoolean Font_HasCharacter(MonoObject* self, mono_unichar2 character);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_FONT_CALLS(X) \
    X("ZorvoEngine.Font::get_material", Font_Get_Material) \
    X("ZorvoEngine.Font::set_material", Font_Set_Material) \
    X("ZorvoEngine.Font::get_fontNames", Font_Get_FontNames) \
    X("ZorvoEngine.Font::set_fontNames", Font_Set_FontNames) \
    X("ZorvoEngine.Font::HasCharacter", Font_HasCharacter)
