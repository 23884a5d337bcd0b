#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/Common/ToolUsage.h"
#include "Tools/ImgTool/ImageTool.h"

namespace
{
const ToolUsage kUsage = {
    "imgtool", "INPUT [OUTPUT.png] [--raw FORMAT WxH] [--format FORMAT] [--mips] [--level N] [--info]",
    "Decodes a PNG or JPEG, or raw pixels or DXT/PVRTC blocks, into a texture, converts it,\n"
    "builds its mips, and writes a level back through the texture's PNG encoder.",
    kImageToolOptions, "imgtool photo.png small.png --format RGB565 --mips --level 2"};
} // namespace

int main(int argc, char** argv)
{
    AnswerHelp(kUsage, argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ImageToolOptions options;
    std::string error;
    if (!ParseImageToolArguments(arguments, options, error))
    {
        RefuseCommandLine(kUsage, error);
    }
    RegisterClass_Texture2D();
    RegisterAllClasses();
    InitializeAllClasses();
    std::string report;
    const bool ok = RunImageTool(options, report, error);
    std::fputs(report.c_str(), stdout);
    if (!ok)
        std::fprintf(stderr, "imgtool: %s\n", error.c_str());
    return ok ? 0 : 1;
}
