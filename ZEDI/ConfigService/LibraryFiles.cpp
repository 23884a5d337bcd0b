#include "ZEDI/ConfigService/LibraryFiles.h"

namespace ZEDI::Kit {

namespace {

const KitFileLocation kLibraryFolder = {kKitLocationCaches, 0};

bool WriteWith(uint32_t mode, const std::string& name, const uint8_t* bytes, size_t size)
{
    KitCreateCacheFolder();
    const KitFilePath path = LibraryFilePath(name);
    KitFile* file = KitFileOpen(&path, mode | kKitFileBinary);
    if (file == nullptr) {
        return false;
    }
    const bool written = size == 0 || KitFileWrite(file, bytes, 1, size) == size;
    return KitFileClose(file) == 0 && written;
}

}  // namespace

KitFilePath LibraryFilePath(const std::string& name)
{
    return KitFilePath{name.c_str(), &kLibraryFolder};
}

bool LibraryFileExists(const std::string& name)
{
    const KitFilePath path = LibraryFilePath(name);
    return KitFileExists(&path) == 1;
}

bool ReadLibraryFile(const std::string& name, std::vector<uint8_t>& bytes)
{
    const KitFilePath path = LibraryFilePath(name);
    KitFile* file = KitFileOpen(&path, kKitFileRead | kKitFileBinary);
    if (file == nullptr) {
        return false;
    }
    int64_t size = 0;
    bool read = KitFileSeek(file, 0, kKitSeekEnd) == 0 && KitFileTell(file, &size) == 0 &&
                KitFileSeek(file, 0, kKitSeekStart) == 0;
    if (read) {
        bytes.resize(size_t(size));
        read = size == 0 || KitFileRead(file, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    KitFileClose(file);
    return read;
}

bool WriteLibraryFile(const std::string& name, const uint8_t* bytes, size_t size)
{
    return WriteWith(kKitFileCreate, name, bytes, size);
}

bool AppendLibraryFile(const std::string& name, const uint8_t* bytes, size_t size)
{
    return WriteWith(kKitFileAppend, name, bytes, size);
}

uint32_t LibraryFileSize(const std::string& name)
{
    const KitFilePath path = LibraryFilePath(name);
    KitFile* file = KitFileOpen(&path, kKitFileRead | kKitFileBinary);
    if (file == nullptr) {
        return 0;
    }
    int64_t size = 0;
    if (KitFileSeek(file, 0, kKitSeekEnd) != 0 || KitFileTell(file, &size) != 0) {
        size = 0;
    }
    KitFileClose(file);
    return uint32_t(size);
}

bool RemoveLibraryFile(const std::string& name)
{
    const KitFilePath path = LibraryFilePath(name);
    return KitFileRemove(&path) == 0;
}

std::string LibraryFileFullPath(const std::string& name)
{
    char buffer[kKitMaxPathSize];
    if (KitResolvePath(kKitLocationKindCaches, name.c_str(), buffer, sizeof buffer, nullptr) != 1) {
        return std::string();
    }
    return buffer;
}

}  // namespace ZEDI::Kit
