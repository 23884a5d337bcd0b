#include "Tools/Common/SiblingProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int RunSiblingProgram(const char* tool, const char* sibling, char** argv)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
    {
        std::fprintf(stderr, "%s: cannot find its own program: %s\n", tool, error.message().c_str());
        return 1;
    }
    const std::string path = (self.parent_path() / sibling).string();
    execv(path.c_str(), argv);
    std::fprintf(stderr, "%s: cannot run %s: %s\n", tool, path.c_str(), std::strerror(errno));
    return 1;
}
