#pragma once

// SerializedFile: the reader of one serialized file (from disk or from memory
// blocks). It checks the header and metadata once when opened and then reads
// single objects by local ID. It never writes.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Serialize/ResourceImage.h"

class CacheReaderBase;
class Object;

// Flags of the word given at opening (besides the transfer flags).
enum SerializedFileFlags : uint32_t
{
    kSerializedFileOpened = 0x100,
    kSerializedFileSwapEndianess = 0x200
};

// Fixed values of the format.
constexpr int kSerializedFileHeaderSize = 20;
constexpr uint32_t kSerializedFileCurrentVersion = 9;
constexpr int32_t kSerializedFileTargetPlatform = 9;
constexpr size_t kSerializedFileMemoryBlockSize = 102400;

// A file another file's references point into.
struct ExternalFileRecord
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
    std::string assetPath;
};

// One row of the object table; byteStart is from the start of the file.
struct SerializedObjectEntry
{
    int32_t localID = 0;
    int64_t byteStart = 0;
    int32_t byteSize = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    int16_t isDestroyed = 0;
};

class SerializedFile
{
public:
    SerializedFile() = default;
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // The images are owned by the caller and may be null; false when the file is refused.
    bool OpenFromFile(const std::string& path, const ResourceImageGroup& images, size_t blockSize,
                      size_t maximumCachedBlocks, uint32_t flags, size_t baseOffset);
    // The block array (kSerializedFileMemoryBlockSize-byte blocks) must outlive the file.
    bool OpenFromMemory(uint8_t* const* blocks, size_t length, size_t baseOffset, uint32_t flags);

    // creationMode 0 registers a new object at once, 1 leaves it to the loading
    // thread's integration. A given object is read in place.
    void ReadObject(int32_t localID, int instanceID, int creationMode, bool persistent, Object*& object);

    // The entry must exist.
    int GetClassID(int32_t localID) const;
    bool HasObject(int32_t localID) const;
    bool MarkDestroyed(int32_t localID);
    void GetAllFileIDs(std::vector<int32_t>& localIDs) const;
    int32_t GetLastLocalID() const;
    const std::vector<SerializedObjectEntry>& GetObjectTable() const { return m_Objects; }

    void AppendExternal(const ExternalFileRecord& record) { m_Externals.push_back(record); }
    size_t GetExternalCount() const { return m_Externals.size(); }
    const ExternalFileRecord& GetExternal(size_t index) const { return m_Externals[index]; }

    // Streams that opened their own images hand them to the file.
    void SetOwnsResourceImages(bool owns) { m_OwnsResourceImages = owns; }

    bool IsSwapped() const { return m_Swapped; }
    bool IsMemoryStream() const { return m_MemoryStream; }
    bool IsKeepLoaded() const { return m_KeepLoaded; }
    void SetKeepLoaded(bool keepLoaded) { m_KeepLoaded = keepLoaded; }
    uint32_t GetFlags() const { return m_Flags; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    uint32_t GetFormatVersion() const { return m_FormatVersion; }
    const std::string& GetVersionString() const { return m_VersionString; }
    std::string GetSourceName() const;

private:
    bool Initialize(uint32_t flags);
    bool ReadHeader();
    // Fills the table and externals; false when the metadata is refused.
    bool ParseMetadata(const uint8_t* metadata, size_t size, uint32_t version, int64_t dataOffset, int64_t limit);
    const SerializedObjectEntry* FindEntry(int32_t localID) const;
    void ReadObjectFields(const SerializedObjectEntry& entry, int creationMode, Object& object);

    size_t m_BaseOffset = 0;
    std::vector<SerializedObjectEntry> m_Objects;
    std::vector<ExternalFileRecord> m_Externals;
    std::string m_VersionString;
    uint32_t m_FormatVersion = 0;
    bool m_Swapped = false;
    bool m_MemoryStream = false;
    bool m_KeepLoaded = false;
    uint32_t m_Flags = 0;
    int32_t m_TargetPlatform = -2;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImageGroup m_ResourceImages;
    bool m_OwnsResourceImages = false;
};
