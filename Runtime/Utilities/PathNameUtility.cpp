#include "Runtime/Utilities/PathNameUtility.h"

#include <filesystem>

#include "Runtime/Utilities/Word.h"

namespace
{
std::string& BaseFolder()
{
    static std::string s_BaseFolder;
    return s_BaseFolder;
}
} // namespace

bool PathIsAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string MakeAbsolutePath(const std::string& path)
{
    if (PathIsAbsolute(path))
        return path;
    return JoinPath(BaseFolder(), path);
}

const std::string& GetBaseFolder()
{
    return BaseFolder();
}

void SetBaseFolder(const std::string& path)
{
    BaseFolder() = path;
}

std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const bool aEndsWithSlash = a.back() == '/';
    const bool bStartsWithSlash = b.front() == '/';
    if (aEndsWithSlash && bStartsWithSlash)
        return a + b.substr(1);
    if (aEndsWithSlash || bStartsWithSlash)
        return a + b;
    std::string joined;
    joined.reserve(a.size() + 1 + b.size());
    joined += a;
    joined += '/';
    joined += b;
    return joined;
}

std::string AppendPathExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + "." + extension;
}

namespace
{
// Index of the last '.' of the last component, or npos.
size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return dot;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > dot)
        return std::string::npos;
    return dot;
}
} // namespace

std::string PathExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string RemovePathExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string LastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathWithoutLastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void BackslashesToSlashes(std::string& path)
{
    for (char& c : path)
    {
        if (c == '\\')
            c = '/';
    }
}

bool IsPathInFolderIgnoringCase(const std::string& path, const std::string& folder)
{
    if (path.size() < folder.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
    {
        if (ToLowerChar(static_cast<unsigned char>(path[i])) != ToLowerChar(static_cast<unsigned char>(folder[i])))
            return false;
    }
    return path.size() == folder.size() || folder.empty() || path[folder.size()] == '/';
}

bool IsPathInsideFolderAfterDots(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    const std::filesystem::path normalPath = std::filesystem::path(path).lexically_normal();
    std::filesystem::path normalFolder = std::filesystem::path(folder).lexically_normal();
    // "/b/" and "/b" are the same folder; its empty last component would match nothing.
    if (!normalFolder.has_filename())
        normalFolder = normalFolder.parent_path();
    auto inPath = normalPath.begin();
    for (auto inFolder = normalFolder.begin(); inFolder != normalFolder.end(); ++inFolder, ++inPath)
        if (inPath == normalPath.end() || *inPath != *inFolder)
            return false;
    return true;
}

std::string ToPlatformPath(const std::string& path)
{
    return path;
}
