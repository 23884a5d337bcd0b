#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"

#include <cstring>

#include "Platform/GLES/GLESExtensions.h"

namespace
{
GLES20Functions gLoadedFunctions;
GLES20Functions* gCurrentFunctions = nullptr;
bool gLoaded = false;

// Mesa hands out stubs for names it does not implement, so an extension entry
// point is taken only when the context lists its extension.
const char* ExtensionOfEntryPoint(const char* name)
{
    if (std::strstr(name, "VertexArray") != nullptr)
        return "GL_OES_vertex_array_object";
    return "GL_OES_mapbuffer";
}
}

void LoadGLES20Functions(GLES20Functions& table)
{
#define ZORVO_GLES20_LOAD_CORE(ret, name, params, args) table.name = &gl##name;
    ZORVO_GLES20_CORE_FUNCTIONS(ZORVO_GLES20_LOAD_CORE)
#undef ZORVO_GLES20_LOAD_CORE

    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
#define ZORVO_GLES20_LOAD_EXTENSION(ret, name, params, args)                                     \
    table.name = GLES::IsExtensionListed(extensions, ExtensionOfEntryPoint(#name))               \
                     ? reinterpret_cast<decltype(table.name)>(GLES::GetProcAddress("gl" #name)) \
                     : nullptr;
    ZORVO_GLES20_EXTENSION_FUNCTIONS(ZORVO_GLES20_LOAD_EXTENSION)
#undef ZORVO_GLES20_LOAD_EXTENSION
}

void InitializeGLES20Functions()
{
    LoadGLES20Functions(gLoadedFunctions);
    gLoaded = true;
}

GLES20Functions& GetGLES20Functions()
{
    if (gCurrentFunctions != nullptr)
        return *gCurrentFunctions;
    if (!gLoaded)
        InitializeGLES20Functions();
    return gLoadedFunctions;
}

GLES20Functions* SetGLES20Functions(GLES20Functions* table)
{
    GLES20Functions* previous = gCurrentFunctions;
    gCurrentFunctions = table;
    return previous;
}
