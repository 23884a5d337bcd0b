#include "ZEDI/Platform/KitFile.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct KnownLocation {
    int32_t tag;
    int32_t qualifier;
    int32_t kind;
};

constexpr KnownLocation kKnownLocations[] = {
    {kKitLocationBundleResources, 0, kKitLocationKindBundle},
    {kKitLocationCaches, 0, kKitLocationKindCaches},
    {kKitLocationCachesAlternate, 0, kKitLocationKindCachesAlternate},
};

constexpr const char* kLibraryFolder = "ZEDI";

pthread_mutex_t g_bundleMutex = PTHREAD_MUTEX_INITIALIZER;
std::string g_bundleResourcePath;

std::string ExecutableFolder()
{
    char path[kKitMaxPathSize];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::string();
    }
    std::string executable(path, size_t(length));
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash);
}

std::string BundleResourcePath()
{
    pthread_mutex_lock(&g_bundleMutex);
    std::string path = g_bundleResourcePath;
    pthread_mutex_unlock(&g_bundleMutex);
    return path.empty() ? ExecutableFolder() : path;
}

// The user caches folder: $XDG_CACHE_HOME when absolute, else ~/.cache.
std::string UserCachesPath()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return std::string();
    }
    return std::string(home) + "/.cache";
}

bool BaseFolder(int32_t kind, std::string& base)
{
    switch (kind) {
    case kKitLocationNone:
        base.clear();
        return true;
    case kKitLocationKindBundle:
        base = BundleResourcePath();
        return !base.empty();
    case kKitLocationKindCaches:
    case kKitLocationKindCachesAlternate:
        base = UserCachesPath();
        if (base.empty()) {
            return false;
        }
        base += '/';
        base += kLibraryFolder;
        return true;
    default:
        return false;
    }
}

}  // namespace

void KitSetBundleResourcePath(const char* path)
{
    pthread_mutex_lock(&g_bundleMutex);
    g_bundleResourcePath = path == nullptr ? "" : path;
    pthread_mutex_unlock(&g_bundleMutex);
}

int KitDecodeFileLocation(const KitFileLocation* location, int32_t* kind)
{
    if (location == nullptr) {
        *kind = kKitLocationNone;
        return 0;
    }
    const uint32_t tag = uint32_t(location->tag);
    const uint32_t given = (tag & 0xBFFFF7FEu) | 0x40000000u;
    for (const KnownLocation& known : kKnownLocations) {
        if (given != ((uint32_t(known.tag) & 0xBFFFF7FFu) | 0x40000000u)) {
            continue;
        }
        if ((tag & 1u) != 0 && location->qualifier != known.qualifier && location->qualifier != -1) {
            continue;
        }
        *kind = known.kind;
        return 0;
    }
    KitSetError(kKitErrorInvalidArgument);
    return -1;
}

bool KitPathStaysInside(const char* name)
{
    if (name[0] == '/') {
        return false;
    }
    for (const char* component = name; *component != '\0';) {
        const char* end = std::strchr(component, '/');
        const size_t length = end == nullptr ? std::strlen(component) : size_t(end - component);
        if (length == 2 && component[0] == '.' && component[1] == '.') {
            return false;
        }
        if (end == nullptr) {
            break;
        }
        component = end + 1;
    }
    return true;
}

int KitResolvePath(int32_t kind, const char* name, char* buffer, size_t bufferSize, size_t* length)
{
    std::string path;
    if ((kind == kKitLocationNone && name == nullptr) || !BaseFolder(kind, path)) {
        KitSetError(kKitErrorFailed);
        return 0;
    }
    if (name != nullptr) {
        if (kind != kKitLocationNone && !KitPathStaysInside(name)) {
            KitSetError(kKitErrorInvalidArgument);
            return 0;
        }
        if (!path.empty()) {
            path += '/';
        }
        path += name;
    }
    if (path.size() >= kKitMaxPathSize) {
        KitSetError(kKitErrorFailed);
        return 0;
    }
    if (buffer != nullptr) {
        if (bufferSize <= path.size()) {
            KitSetError(kKitErrorInvalidArgument);
            return 0;
        }
        std::memcpy(buffer, path.c_str(), path.size() + 1);
    }
    if (length != nullptr) {
        *length = path.size() + 1;
    }
    return 1;
}

int KitFileGetPath(const KitFilePath* path, char* buffer, size_t bufferSize, size_t* length)
{
    if (path == nullptr || path->name == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return -1;
    }
    int32_t kind = kKitLocationNone;
    if (KitDecodeFileLocation(path->location, &kind) != 0) {
        return -1;
    }
    return KitResolvePath(kind, path->name, buffer, bufferSize, length) == 1 ? 0 : -1;
}

int KitCreateCacheFolder()
{
    char path[kKitMaxPathSize];
    if (KitResolvePath(kKitLocationKindCaches, nullptr, path, sizeof path, nullptr) != 1) {
        return -1;
    }
    // mkdir -p: create each intermediate folder in turn.
    for (char* slash = std::strchr(path + 1, '/');; slash = std::strchr(slash + 1, '/')) {
        if (slash != nullptr) {
            *slash = '\0';
        }
        if (access(path, F_OK) != 0 && mkdir(path, 0755) != 0) {
            KitSetError(kKitErrorFailed);
            return -1;
        }
        if (slash == nullptr) {
            return 0;
        }
        *slash = '/';
    }
}
