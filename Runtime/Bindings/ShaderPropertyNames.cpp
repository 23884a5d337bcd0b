#include "Runtime/Bindings/ShaderPropertyNames.h"

#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
// Longer names are rare enough to take the general conversion.
constexpr int kStackNameLength = 256;
}

FastPropertyName ScriptingStringToPropertyName(MonoString* name)
{
    if (name == nullptr)
        return FastPropertyName();
    // Called every frame with the same few names: ASCII ones are converted on
    // the stack so that a known name reaches its ID without touching the heap.
    const int length = mono_string_length(name);
    char buffer[kStackNameLength + 1];
    if (length <= kStackNameLength && TryConvertUTF16ToASCII(mono_string_chars(name), length, buffer))
        return FastPropertyName(buffer);
    return FastPropertyName(ScriptingStringToCpp(name).c_str());
}
