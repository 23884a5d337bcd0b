// zorvo-gfx-probe: looks at the graphics device on a headless Mesa context.
//
//   zorvo-gfx-probe caps [--es1|--es2]
//       the capability record the device factory filled, GL strings and extensions
//   zorvo-gfx-probe render SCENE OUT.png [--es1|--es2] [--size WxH]
//       draws one of the golden-image scenes through the real device into OUT.png

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tools/Common/SiblingProgram.h"
#include "Tools/Common/ToolUsage.h"
#include "Tools/GfxProbe/GraphicsCapsReport.h"
#include "Tools/GfxProbe/ProbeDevices.h"
#include "Tools/GfxProbe/Scenes/GfxScenesGLES.h"
#include "Tools/GfxProbe/Scenes/GfxScenesGLES20.h"

namespace
{
constexpr int kDefaultSize = 64;
constexpr int kMaxSize = 8192;

struct Options
{
    std::string command;
    std::string scene;
    std::string outPath;
    GLES::ClientAPI api = GLES::ClientAPI::kES2;
    int width = kDefaultSize;
    int height = kDefaultSize;
};

using DrawScene = bool (*)(GfxDevice& device, int width, int height, std::string& error);

struct Scene
{
    const char* name;
    DrawScene draw;
};

const Scene kScenesGLES20[] = {
    {"clear", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES20::DrawClear(device); return true; }},
    {"lit_fog", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES20::DrawLitFog(device); return true; }},
    {"textured", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES20::DrawTextured(device); return true; }},
    {"immediate", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES20::DrawImmediate(device); return true; }},
    {"render_to_texture",
     [](GfxDevice& device, int width, int height, std::string& error) {
         GfxScenesGLES20::RenderTextureReadback readback;
         return GfxScenesGLES20::DrawRenderToTexture(device, width, height, readback, error);
     }},
};

const Scene kScenesGLES[] = {
    {"clear", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES::DrawClear(device); return true; }},
    {"lit_fog", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES::DrawLitFog(device); return true; }},
    {"textured", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES::DrawTextured(device); return true; }},
    {"immediate", [](GfxDevice& device, int, int, std::string&) { GfxScenesGLES::DrawImmediate(device); return true; }},
    {"render_to_texture",
     [](GfxDevice& device, int width, int height, std::string& error) {
         GfxScenesGLES::RenderTextureReadback readback;
         return GfxScenesGLES::DrawRenderToTexture(device, width, height, readback, error);
     }},
    {"combiners", [](GfxDevice& device, int, int, std::string& error) { return GfxScenesGLES::DrawCombiners(device, error); }},
};

const ToolUsage kUsage = {
    "zorvo-gfx-probe", "caps [--es1|--es2] | render SCENE OUT.png [--es1|--es2] [--size WxH]",
    "caps prints the GL device's capabilities and extensions; render draws a test scene\n"
    "(clear, lit_fog, textured, immediate, render_to_texture; combiners with --es1) and\n"
    "writes it as PNG.",
    "  --es1, --es2  the OpenGL ES version (default --es2)\n"
    "  --size WxH    the drawable's size, 1 to 8192 a side (default 64x64)\n",
    "zorvo-gfx-probe render lit_fog /tmp/lit-fog.png --size 256x256"};

// "WxH" with both sides in 1..kMaxSize and nothing else around them.
bool ParseSize(const char* text, int& width, int& height)
{
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x')
        return false;
    const char* heightText = end + 1;
    const long h = std::strtol(heightText, &end, 10);
    if (end == heightText || *end != '\0' || w < 1 || h < 1 || w > kMaxSize || h > kMaxSize)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--es1")
            options.api = GLES::ClientAPI::kES1;
        else if (argument == "--es2")
            options.api = GLES::ClientAPI::kES2;
        else if (argument == "--size")
        {
            const char* size = TakeValue(kUsage, argc, argv, i);
            if (!ParseSize(size, options.width, options.height))
                RefuseCommandLine(kUsage, "bad size \"" + std::string(size) + "\" (WxH, 1.." +
                                              std::to_string(kMaxSize) + ")");
        }
        else if (IsOption(argv[i]))
            RefuseCommandLine(kUsage, "unknown option " + argument);
        else
            positional.push_back(argument);
    }
    if (positional.empty())
        return false;
    options.command = positional[0];
    if (options.command == "caps")
        return positional.size() == 1;
    if (options.command == "render" && positional.size() == 3)
    {
        options.scene = positional[1];
        options.outPath = positional[2];
        return true;
    }
    return false;
}

// Headless Mesa, and an ES 2.0 context when one is asked for (Mesa would
// otherwise hand out a newer version); a caller's own settings win.
void PrepareEnvironment(GLES::ClientAPI api)
{
    setenv("EGL_PLATFORM", "surfaceless", 0);
    if (api == GLES::ClientAPI::kES2)
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
}

const Scene* FindScene(GLES::ClientAPI api, const std::string& name)
{
    auto find = [&](const auto& scenes) -> const Scene* {
        for (const Scene& scene : scenes)
            if (name == scene.name)
                return &scene;
        return nullptr;
    };
    return api == GLES::ClientAPI::kES2 ? find(kScenesGLES20) : find(kScenesGLES);
}

int Run(const Options& options)
{
    const Scene* scene = nullptr;
    if (options.command == "render")
    {
        scene = FindScene(options.api, options.scene);
        if (scene == nullptr)
        {
            RefuseCommandLine(kUsage, "no scene \"" + options.scene + "\" for this API");
        }
    }

    PrepareEnvironment(options.api);
    GLES::Context context;
    GLES::DrawableDesc desc;
    desc.width = options.width;
    desc.height = options.height;
    if (!context.Create(options.api, desc))
    {
        std::fprintf(stderr, "zorvo-gfx-probe: no GL context: %s\n", context.LastError().c_str());
        return 1;
    }
    std::unique_ptr<GfxDevice> device(CreateProbeDevice());
    if (device == nullptr)
    {
        std::fprintf(stderr, "zorvo-gfx-probe: the device could not be created\n");
        return 1;
    }
    SetGfxDevice(device.get());

    int status = 0;
    if (scene == nullptr)
    {
        PrintGraphicsCaps(stdout, gGraphicsCaps, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    }
    else
    {
        device->SetViewport(0, 0, options.width, options.height);
        std::string error;
        if (!scene->draw(*device, options.width, options.height, error))
        {
            std::fprintf(stderr, "zorvo-gfx-probe: scene %s failed: %s\n", scene->name, error.c_str());
            status = 1;
        }
        else if (!context.CaptureToPNG(options.outPath))
        {
            std::fprintf(stderr, "zorvo-gfx-probe: %s\n", context.LastError().c_str());
            status = 1;
        }
        else
            std::printf("%s: %dx%d\n", options.outPath.c_str(), options.width, options.height);
    }
    SetGfxDevice(nullptr);
    device.reset();
    context.Destroy();
    return status;
}
}

int main(int argc, char** argv)
{
    Options options;
    AnswerHelp(kUsage, argc, argv);
    if (!ParseOptions(argc, argv, options))
        RefuseCommandLine(kUsage, argc == 1 ? "no command" : "caps takes nothing more, render a SCENE and OUT.png");
    if (options.api != kProbeDeviceAPI)
        return RunSiblingProgram("zorvo-gfx-probe", kProbeSiblingProgram, argv);
    return Run(options);
}
