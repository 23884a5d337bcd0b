#include "Platform/GLES/GLESExtensions.h"

#include <EGL/egl.h>

#include <cstring>

namespace GLES
{
bool IsExtensionListed(const char* list, const char* name)
{
    if (list == nullptr || name == nullptr || name[0] == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t nameLength = std::strlen(name);
    for (const char* found = std::strstr(list, name); found != nullptr; found = std::strstr(found + 1, name))
    {
        const bool startsWord = found == list || found[-1] == ' ';
        const char after = found[nameLength];
        if (startsWord && (after == '\0' || after == ' '))
            return true;
    }
    return false;
}

void* GetProcAddress(const char* name)
{
    if (name == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
}
