#pragma once
// Platform files of the AR library: a file is named by a path record (a name
// plus a location descriptor saying in which application folder it lives),
// opened with the library's open-mode flags and read through buffered system
// streams. Functions answer 0 / -1 (or the documented value) and leave a
// platform error code on failure.

#include <cstddef>
#include <cstdint>

// Location tags the platform knows; bits 0, 11 and 30 of a descriptor's tag
// are ignored when matching.
enum KitFileLocationTag : int32_t {
    kKitLocationBundleResources = 0x40000092,  // kind 0: the bundle's resource folder
    kKitLocationCaches = 0x40000098,           // kind 1: "ZEDI" in the user caches folder
    kKitLocationCachesAlternate = 0x40000418,  // kind 2: the same folder
};

enum KitFileLocationKind : int32_t {
    kKitLocationNone = -1,  // the name is the complete path
    kKitLocationKindBundle = 0,
    kKitLocationKindCaches = 1,
    kKitLocationKindCachesAlternate = 2,
};

struct KitFileLocation {
    int32_t tag;
    int32_t qualifier;
};

struct KitFilePath {
    const char* name;
    const KitFileLocation* location;  // null: name is a complete path
};

// Open-mode flags: 0x01 "r", 0x1A "w", 0x0C "a", 0x03 "r+", 0x1B "w+",
// 0x0D "a+"; 0x20 adds "b", otherwise 0x40 adds "t".
enum KitFileOpenFlags : uint32_t {
    kKitFileRead = 0x01,
    kKitFileUpdate = 0x03,
    kKitFileAppend = 0x0C,
    kKitFileCreate = 0x1A,
    kKitFileBinary = 0x20,
    kKitFileText = 0x40,
};

enum KitFileSeekOrigin : int32_t {
    kKitSeekStart = 0,
    kKitSeekCurrent = 1,
    kKitSeekEnd = 2,
};

// Paths are built in a buffer of this size.
constexpr size_t kKitMaxPathSize = 1024;

struct KitFile;

// The folder kind 0 resolves to; the application shell sets it (the default
// is the folder of the running executable).
void KitSetBundleResourcePath(const char* path);

// Matches a descriptor against the known tags; null gives kKitLocationNone.
// -1 with code 2 when nothing matches.
int KitDecodeFileLocation(const KitFileLocation* location, int32_t* kind);

// Names joined to an application folder must stay inside it: no absolute
// name, no ".." component.
bool KitPathStaysInside(const char* name);

// Base folder of kind (-1: none, name required) joined with name. When buffer
// is given it receives the path (bufferSize bytes at most); length receives the
// path length + 1. 1 on success, 0 with code 6 (or 2 for a name that would
// leave its folder or a buffer that is too small) on failure.
int KitResolvePath(int32_t kind, const char* name, char* buffer, size_t bufferSize, size_t* length);
int KitFileGetPath(const KitFilePath* path, char* buffer, size_t bufferSize, size_t* length);

// Creates "ZEDI" in the user caches folder with intermediate folders.
int KitCreateCacheFolder();

KitFile* KitFileOpen(const KitFilePath* path, uint32_t flags);
int KitFileClose(KitFile* file);
// Whole items transferred; code 6 when fewer than count.
size_t KitFileRead(KitFile* file, void* buffer, size_t size, size_t count);
size_t KitFileWrite(KitFile* file, const void* buffer, size_t size, size_t count);
int KitFileSeek(KitFile* file, int64_t offset, int32_t origin);
int KitFileTell(KitFile* file, int64_t* position);
// 1 at end of file; 0 otherwise (code 2 for a null handle).
int KitFileEof(KitFile* file);
// Formatted output to a platform file is not provided: code 2, 0.
int KitFilePrintf(KitFile* file, const char* format, ...);
// 1 when a file or folder exists at the resolved path.
int KitFileExists(const KitFilePath* path);
int KitFileRemove(const KitFilePath* path);
