#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/ImgTool/ImageTool.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ImageToolOptions options;
    std::string error;
    if (!ParseImageToolArguments(arguments, options, error))
    {
        std::fprintf(stderr, "imgtool: %s\n%s", error.c_str(), kImageToolUsage);
        return 2;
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
