#include "Runtime/Bindings/ScriptingByteArray.h"

#include <cstring>

#include <mono/metadata/appdomain.h>

#include "Runtime/Mono/MonoManager.h"

MonoArray* BytesToScriptingArray(const void* bytes, size_t length)
{
    MonoClass* byteClass = GetMonoManager().GetCommonClasses().GetClass(kCommonSystemByte);
    MonoArray* array = mono_array_new(mono_domain_get(), byteClass, length);
    if (array != nullptr && length > 0)
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes, length);
    return array;
}
