#include "Platform/Foundation/DataFolders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace
{
struct DataRoot
{
    std::mutex mutex;
    std::string folder;
};

DataRoot& GetDataRootState()
{
    static DataRoot root;
    return root;
}

std::string DefaultDataRoot()
{
    if (const char* configured = std::getenv("ZORVO_DATA_ROOT"); configured && *configured)
        return configured;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "zorvo").string();
    return std::string();
}
} // namespace

void SetDataRoot(const std::string& folder)
{
    DataRoot& root = GetDataRootState();
    const std::lock_guard lock(root.mutex);
    root.folder = folder;
}

std::string GetDataRoot()
{
    DataRoot& root = GetDataRootState();
    const std::lock_guard lock(root.mutex);
    return root.folder.empty() ? DefaultDataRoot() : root.folder;
}

// Without a root there is no folder at all: an empty path, never one
// relative to whatever the current folder is.
std::string GetCachesFolder()
{
    const std::string root = GetDataRoot();
    return root.empty() ? root : (std::filesystem::path(root) / "Library" / "Caches").string();
}

std::string GetDocumentsFolder()
{
    const std::string root = GetDataRoot();
    return root.empty() ? root : (std::filesystem::path(root) / "Documents").string();
}
