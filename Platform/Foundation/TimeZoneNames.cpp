#include "Platform/Foundation/TimeZoneNames.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kTimeZoneDatabase = "/usr/share/zoneinfo";
}

bool IsKnownTimeZoneName(const std::string& name)
{
    // The name comes from scripts: it may only name a file below the database.
    const std::filesystem::path relative(name);
    if (name.empty() || name.find('\0') != std::string::npos || relative.is_absolute())
        return false;
    for (const std::filesystem::path& part : relative)
        if (part == ".." || part == ".")
            return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(kTimeZoneDatabase) / relative, error);
}
