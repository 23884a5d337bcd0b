#include "Platform/UI/GLFramebufferFunctions.h"

#include <cstdio>
#include <string>

#include "Platform/GLES/GLESExtensions.h"

namespace
{
template<class Function>
void LoadEntry(Function& entry, const std::string& name)
{
    entry = reinterpret_cast<Function>(GLES::GetProcAddress(name.c_str()));
}
}

int GetCurrentGLESMajorVersion()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version == nullptr || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2)
        return 0;
    return major;
}

bool GLFramebufferFunctions::Load(const GLES::Context& context)
{
    *this = GLFramebufferFunctions();
    if (!context.IsCurrent())
        return false;
    const bool es1 = context.GetClientAPI() == GLES::ClientAPI::kES1;
    if (es1 && !context.HasGLExtension("GL_OES_framebuffer_object"))
        return false;
    const std::string suffix = es1 ? "OES" : "";
#define ZORVO_LOAD_GL_FRAMEBUFFER_FUNCTION(result, name, parameters) LoadEntry(name, "gl" #name + suffix);
    ZORVO_GL_FRAMEBUFFER_FUNCTIONS(ZORVO_LOAD_GL_FRAMEBUFFER_FUNCTION)
#undef ZORVO_LOAD_GL_FRAMEBUFFER_FUNCTION

    // Mesa hands out stubs for names the context lacks: ask the context first.
    if (context.HasGLExtension("GL_EXT_discard_framebuffer"))
        LoadEntry(DiscardFramebuffer, "glDiscardFramebufferEXT");
    if (!es1 && GetCurrentGLESMajorVersion() >= 3)
    {
        LoadEntry(RenderbufferStorageMultisample, "glRenderbufferStorageMultisample");
        LoadEntry(BlitFramebuffer, "glBlitFramebuffer");
    }
    return BindFramebuffer != nullptr;
}
