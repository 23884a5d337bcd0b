#include "Runtime/GfxDevice/opengles/GLESFunctions.h"

#include <cstring>

#include "Platform/GLES/GLESExtensions.h"

namespace
{
GLESFunctions gLoadedFunctions;
GLESFunctions* gInstalledFunctions = nullptr;
bool gLoaded = false;

// Mesa hands out stubs for names it does not implement, so an extension entry
// point is taken only when the context lists its extension.
const char* ExtensionOfEntryPoint(const char* name)
{
    if (std::strstr(name, "VertexArray") != nullptr)
        return "GL_OES_vertex_array_object";
    return "GL_OES_framebuffer_object";
}
}

void LoadGLESFunctions(GLESFunctions& table)
{
#define ZORVO_GLES_LOAD_CORE(ret, name, params, args) table.name = &gl##name;
    ZORVO_GLES_CORE_FUNCTIONS(ZORVO_GLES_LOAD_CORE)
#undef ZORVO_GLES_LOAD_CORE

    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
#define ZORVO_GLES_LOAD_EXTENSION(ret, name, params, args)                                       \
    table.name = GLES::IsExtensionListed(extensions, ExtensionOfEntryPoint(#name))               \
                     ? reinterpret_cast<decltype(table.name)>(GLES::GetProcAddress("gl" #name)) \
                     : nullptr;
    ZORVO_GLES_EXTENSION_FUNCTIONS(ZORVO_GLES_LOAD_EXTENSION)
#undef ZORVO_GLES_LOAD_EXTENSION
}

void InitializeGLESFunctions()
{
    LoadGLESFunctions(gLoadedFunctions);
    gLoaded = true;
}

GLESFunctions& GetGLESFunctions()
{
    if (gInstalledFunctions != nullptr)
        return *gInstalledFunctions;
    if (!gLoaded)
        InitializeGLESFunctions();
    return gLoadedFunctions;
}

GLESFunctions* SetGLESFunctions(GLESFunctions* table)
{
    GLESFunctions* previous = gInstalledFunctions;
    gInstalledFunctions = table;
    return previous;
}
