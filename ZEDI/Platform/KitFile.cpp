#include "ZEDI/Platform/KitFile.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

struct KitFile {
    int32_t kind;
    FILE* stream;
};

namespace {

struct OpenMode {
    uint32_t flags;
    const char* mode;
};

constexpr OpenMode kOpenModes[] = {
    {0x01, "r"}, {0x1A, "w"}, {0x0C, "a"}, {0x03, "r+"}, {0x1B, "w+"}, {0x0D, "a+"},
};

// Fills mode ("r+b" at the longest); false for an unknown combination.
bool ChooseMode(uint32_t flags, char (&mode)[4])
{
    const uint32_t base = flags & ~uint32_t(kKitFileBinary | kKitFileText);
    for (const OpenMode& known : kOpenModes) {
        if (known.flags != base) {
            continue;
        }
        std::strcpy(mode, known.mode);
        if ((flags & kKitFileBinary) != 0) {
            std::strcat(mode, "b");
        } else if ((flags & kKitFileText) != 0) {
            std::strcat(mode, "t");
        }
        return true;
    }
    return false;
}

// Resolves a record to a full path; code 2 for a bad record or location.
bool ResolveRecord(const KitFilePath* path, char (&full)[kKitMaxPathSize], int32_t* kind)
{
    if (path == nullptr || path->name == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return false;
    }
    if (KitDecodeFileLocation(path->location, kind) != 0) {
        return false;
    }
    return KitResolvePath(*kind, path->name, full, sizeof full, nullptr) == 1;
}

int InvalidArgument()
{
    KitSetError(kKitErrorInvalidArgument);
    return -1;
}

// A short transfer leaves code 6.
size_t CheckedItems(size_t transferred, size_t requested)
{
    if (transferred != requested) {
        KitSetError(kKitErrorFailed);
    }
    return transferred;
}

int Failed()
{
    KitSetError(kKitErrorFailed);
    return -1;
}

}  // namespace

KitFile* KitFileOpen(const KitFilePath* path, uint32_t flags)
{
    char full[kKitMaxPathSize];
    int32_t kind = kKitLocationNone;
    if (!ResolveRecord(path, full, &kind)) {
        return nullptr;
    }
    char mode[4] = {};
    if (!ChooseMode(flags, mode)) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    FILE* stream = std::fopen(full, mode);
    if (stream == nullptr) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    return new KitFile{kind, stream};
}

int KitFileClose(KitFile* file)
{
    if (file == nullptr) {
        return InvalidArgument();
    }
    const int result = std::fclose(file->stream);
    delete file;
    return result == 0 ? 0 : Failed();
}

size_t KitFileRead(KitFile* file, void* buffer, size_t size, size_t count)
{
    if (file == nullptr || buffer == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return 0;
    }
    return CheckedItems(std::fread(buffer, size, count, file->stream), count);
}

size_t KitFileWrite(KitFile* file, const void* buffer, size_t size, size_t count)
{
    if (file == nullptr || buffer == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return 0;
    }
    return CheckedItems(std::fwrite(buffer, size, count, file->stream), count);
}

int KitFileSeek(KitFile* file, int64_t offset, int32_t origin)
{
    if (file == nullptr) {
        return InvalidArgument();
    }
    constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < kKitSeekStart || origin > kKitSeekEnd) {
        KitSetError(kKitErrorOutOfRange);
        return -1;
    }
    return fseeko(file->stream, static_cast<off_t>(offset), kOrigins[origin]) == 0 ? 0 : Failed();
}

int KitFileTell(KitFile* file, int64_t* position)
{
    if (file == nullptr || position == nullptr) {
        return InvalidArgument();
    }
    const off_t current = ftello(file->stream);
    if (current < 0) {
        return Failed();
    }
    *position = static_cast<int64_t>(current);
    return 0;
}

int KitFileEof(KitFile* file)
{
    if (file == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return 0;
    }
    return std::feof(file->stream) != 0 ? 1 : 0;
}

int KitFilePrintf(KitFile*, const char*, ...)
{
    KitSetError(kKitErrorInvalidArgument);
    return 0;
}

int KitFileExists(const KitFilePath* path)
{
    char full[kKitMaxPathSize];
    int32_t kind = kKitLocationNone;
    if (!ResolveRecord(path, full, &kind)) {
        return 0;
    }
    struct stat status {};
    return stat(full, &status) == 0 ? 1 : 0;
}

int KitFileRemove(const KitFilePath* path)
{
    char full[kKitMaxPathSize];
    int32_t kind = kKitLocationNone;
    if (!ResolveRecord(path, full, &kind)) {
        return -1;
    }
    return std::remove(full) == 0 ? 0 : Failed();
}
