#pragma once

// Native bodies of the ZorvoEngine.TextAsset internal calls: the content as
// text (up to the first zero byte) or as every stored byte.

#include <mono/metadata/object.h>

// Empty when the content is not valid UTF-8.
MonoString* TextAsset_Get_Text(MonoObject* self);
MonoArray* TextAsset_Get_Bytes(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TEXTASSET_CALLS(X) \
    X("ZorvoEngine.TextAsset::get_text", TextAsset_Get_Text) \
    X("ZorvoEngine.TextAsset::get_bytes", TextAsset_Get_Bytes)
