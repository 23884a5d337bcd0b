// vantrel-dump FILE.shader [--renderer 7|8]: builds the runtime shader the
// way the player would on that renderer's device and lists it, or lists the
// errors with their lines. Renderer 8 is the ES 2.0 device, 7 the ES 1.1
// one; each lives in its own program, so this one hands the other renderer
// to its sibling.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "External/vantrel/Library/ShaderParser.h"
#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShaderDump.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Tools/Common/SiblingProgram.h"
#include "Tools/VantrelDump/DumpDevice.h"

namespace
{
void PrintUsage()
{
    std::fprintf(stderr, "usage: vantrel-dump FILE.shader [--renderer 7|8]\n");
}

// Nothing is drawn: the context only has to exist for the device.
GLES::DrawableDesc DumpDrawable()
{
    GLES::DrawableDesc desc;
    desc.width = 4;
    desc.height = 4;
    return desc;
}

int Dump(const std::string& text)
{
    setenv("EGL_PLATFORM", "surfaceless", 0);
    if (kDumpRenderer == 8)
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    GLES::Context context;
    if (!context.Create(kDumpClientAPI, DumpDrawable()))
    {
        std::fprintf(stderr, "vantrel-dump: no GL context: %s\n", context.LastError().c_str());
        return 1;
    }
    std::unique_ptr<GfxDevice> device(CreateDumpDevice());
    SetGfxDevice(device.get());
    Vantrel::InitializeShaderGlobals();

    Vantrel::ShaderErrors errors;
    Vantrel::ParsedShader* parsed = nullptr;
    Vantrel::IntShader* shader = Vantrel::ParseShaderText(text.c_str(), text.size(), parsed, errors, kDumpRenderer);
    if (shader != nullptr)
    {
        shader->PostLoad();
        std::fputs(Vantrel::DumpRuntimeShader(parsed->name, *shader).c_str(), stdout);
    }
    std::fputs(Vantrel::DumpShaderErrors(errors).c_str(), shader != nullptr ? stdout : stderr);
    const int status = shader != nullptr ? 0 : 1;
    delete shader;
    Vantrel::DestroyParsedShader(parsed);
    Vantrel::CleanupShaderGlobals();
    SetGfxDevice(nullptr);
    device.reset();
    context.Destroy();
    return status;
}
}

int main(int argc, char** argv)
{
    const char* path = nullptr;
    int renderer = kDumpRenderer;
    for (int index = 1; index < argc; ++index)
    {
        if (std::strcmp(argv[index], "--renderer") == 0 && index + 1 < argc)
            renderer = std::atoi(argv[++index]);
        else if (path == nullptr)
            path = argv[index];
        else
            path = "";
    }
    if (path == nullptr || *path == '\0' || (renderer != 7 && renderer != 8))
    {
        PrintUsage();
        return 2;
    }
    if (renderer != kDumpRenderer)
        return RunSiblingProgram("vantrel-dump", kDumpSiblingProgram, argv);

    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "vantrel-dump: cannot read %s\n", path);
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Dump(text.str());
}
