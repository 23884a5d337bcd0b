// vantrel-dump FILE.shader [--renderer 7|8] [--with OTHER.shader]...: builds
// the runtime shader the way the player would on that renderer's device and
// lists it, or lists the errors with their lines. The --with shaders are
// loaded first and known by their names, so use-passes and fallbacks can
// reach them. Renderer 8 is the ES 2.0 device, 7 the ES 1.1 one; each lives
// in its own program, so this one hands the other renderer to its sibling.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "External/vantrel/Library/ShaderParser.h"
#include "Platform/GLES/GLESContext.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShaderDump.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Tools/Common/SiblingProgram.h"
#include "Tools/Common/ToolUsage.h"
#include "Tools/VantrelDump/DumpDevice.h"

namespace
{
const ToolUsage kUsage = {
    "vantrel-dump", "FILE.shader [--renderer 7|8] [--with OTHER.shader]...",
    "Builds the runtime shader a shader text makes, the way the player would on that\n"
    "renderer's device, and prints its sub-shaders, passes, light modes, state, tags, channels\n"
    "and queue, or its errors with their lines.",
    "  --renderer 7|8      the device: 8 OpenGL ES 2.0, 7 OpenGL ES 1.1 (default 8)\n"
    "  --with OTHER.shader a shader loaded first, so use-passes and fallbacks can reach it\n",
    "vantrel-dump Runtime/Shaders/Builtin/Diffuse.shader --with Runtime/Shaders/Builtin/VertexLit.shader"};

bool ReadText(const char* path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "vantrel-dump: cannot read %s\n", path);
        return false;
    }
    std::stringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

// The shader classes and a name map that knows the other shaders.
void LoadOtherShaders(const std::vector<std::string>& texts)
{
    RegisterClass_TextAsset();
    RegisterClass_Shader();
    RegisterClass_ScriptMapper();
    RegisterAllClasses();
    InitializeAllClasses();
    InitializeManagerContext();
    auto* mapper =
        static_cast<ScriptMapper*>(CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    for (const std::string& text : texts)
    {
        auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
        shader->SetScriptFromText(text);
        mapper->AddShader(*shader);
    }
}

// Nothing is drawn: the context only has to exist for the device.
GLES::DrawableDesc DumpDrawable()
{
    GLES::DrawableDesc desc;
    desc.width = 4;
    desc.height = 4;
    return desc;
}

// Objects and the error shader hold device state: they go before the device.
void UnloadObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, true);
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        Object::Delete(*object);
    Object::CallClassCleanupFunctions();
}

int Dump(const std::string& text, const std::vector<std::string>& others)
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
    LoadOtherShaders(others);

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
    UnloadObjects();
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
    std::vector<const char*> otherPaths;
    int renderer = kDumpRenderer;
    AnswerHelp(kUsage, argc, argv);
    for (int index = 1; index < argc; ++index)
    {
        if (std::strcmp(argv[index], "--renderer") == 0)
            renderer = std::atoi(TakeValue(kUsage, argc, argv, index));
        else if (std::strcmp(argv[index], "--with") == 0)
            otherPaths.push_back(TakeValue(kUsage, argc, argv, index));
        else if (IsOption(argv[index]))
            RefuseCommandLine(kUsage, std::string("unknown option ") + argv[index]);
        else if (path == nullptr)
            path = argv[index];
        else
            RefuseCommandLine(kUsage, std::string("a second shader ") + argv[index]);
    }
    if (path == nullptr)
        RefuseCommandLine(kUsage, "no FILE.shader");
    if (renderer != 7 && renderer != 8)
        RefuseCommandLine(kUsage, "--renderer is 7 or 8");
    if (renderer != kDumpRenderer)
        return RunSiblingProgram("vantrel-dump", kDumpSiblingProgram, argv);

    std::string text;
    std::vector<std::string> others(otherPaths.size());
    if (!ReadText(path, text))
        return 1;
    for (size_t index = 0; index < otherPaths.size(); ++index)
        if (!ReadText(otherPaths[index], others[index]))
            return 1;
    return Dump(text, others);
}
