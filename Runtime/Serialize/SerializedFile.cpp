#include "Runtime/Serialize/SerializedFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Runtime/Serialize/ZorvoVersion.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
constexpr int kMonoBehaviourClassID = 114;

uint32_t FromBigEndian(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// Parses metadata from memory in the file's byte order. Every read is checked
// against the end; after the first failure every read fails.
class MetadataReader
{
public:
    MetadataReader(const uint8_t* data, size_t size, bool swapped) : m_Data(data), m_Size(size), m_Swapped(swapped) {}

    template<class T>
    bool Read(T& value)
    {
        if (m_Failed || sizeof(T) > m_Size - m_Position)
        {
            m_Failed = true;
            return false;
        }
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, m_Data + m_Position, sizeof(T));
        if (m_Swapped)
            std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        m_Position += sizeof(T);
        return true;
    }

    // Up to the NUL, which is consumed, or to the end of the metadata.
    bool ReadString(std::string& value)
    {
        if (m_Failed)
            return false;
        const uint8_t* begin = m_Data + m_Position;
        const uint8_t* end = m_Data + m_Size;
        const uint8_t* terminator = std::find(begin, end, uint8_t(0));
        value.assign(reinterpret_cast<const char*>(begin), static_cast<size_t>(terminator - begin));
        m_Position = static_cast<size_t>(terminator - m_Data) + (terminator != end ? 1 : 0);
        return true;
    }

    size_t Remaining() const { return m_Failed ? 0 : m_Size - m_Position; }
    bool Failed() const { return m_Failed; }
    void Fail() { m_Failed = true; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Swapped;
    bool m_Failed = false;
};

bool VersionStringMatches(const std::string& version)
{
    const size_t lineFeed = version.find('\n');
    if (lineFeed != std::string::npos)
        return version.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return version == GetZorvoVersion();
}
} // namespace

SerializedFile::~SerializedFile()
{
    delete m_Reader;
    if (m_OwnsResourceImages)
    {
        for (ResourceImage* image : m_ResourceImages.images)
            delete image;
    }
}

bool SerializedFile::OpenFromFile(const std::string& path, const ResourceImageGroup& images, size_t blockSize,
                                  size_t maximumCachedBlocks, uint32_t flags, size_t baseOffset)
{
    m_Reader = new FileCacherRead(path, blockSize, maximumCachedBlocks);
    m_ResourceImages = images;
    m_BaseOffset = baseOffset;
    return Initialize(flags);
}

bool SerializedFile::OpenFromMemory(uint8_t* const* blocks, size_t length, size_t baseOffset, uint32_t flags)
{
    m_Reader = new MemoryCacherReadBlocks(blocks, length, kSerializedFileMemoryBlockSize);
    m_MemoryStream = true;
    m_BaseOffset = baseOffset;
    return Initialize(flags);
}

bool SerializedFile::Initialize(uint32_t flags)
{
    m_Flags = flags | kSerializedFileOpened;
    m_Swapped = (flags & kSerializedFileSwapEndianess) != 0;
    if (m_Reader == nullptr)
        return true;
    return ReadHeader();
}

std::string SerializedFile::GetSourceName() const
{
    return m_Reader != nullptr ? m_Reader->GetSourceName() : std::string();
}

bool SerializedFile::ReadHeader()
{
    const uint64_t sourceLength = m_Reader->GetSourceLength();
    if (sourceLength < kSerializedFileHeaderSize || m_BaseOffset > sourceLength - kSerializedFileHeaderSize)
        return false;

    uint8_t header[kSerializedFileHeaderSize];
    CopyFromBlocks(*m_Reader, header, m_BaseOffset, sizeof(header));
    const int32_t metadataSize = static_cast<int32_t>(FromBigEndian(header + 0));
    const uint64_t fileSize = FromBigEndian(header + 4);
    const uint32_t version = FromBigEndian(header + 8);
    const uint64_t headerDataOffset = FromBigEndian(header + 12);

    if (metadataSize < 0 || version <= 1 || version > kSerializedFileCurrentVersion)
        return false;
    if (fileSize + m_BaseOffset > sourceLength)
        return false;

    uint64_t metadataStart = 0;
    uint64_t metadataLength = 0;
    uint64_t dataOffset = 0;
    uint64_t limit = 0;
    uint8_t endianess = 0;
    if (version >= 9)
    {
        if (headerDataOffset > fileSize)
            return false;
        if (kSerializedFileHeaderSize + static_cast<uint64_t>(metadataSize) > fileSize)
            return false;
        endianess = header[16];
        metadataStart = kSerializedFileHeaderSize;
        metadataLength = static_cast<uint64_t>(metadataSize);
        dataOffset = headerDataOffset;
        limit = fileSize;
    }
    else
    {
        if (metadataSize == 0 || static_cast<uint64_t>(metadataSize) > fileSize)
            return false;
        const uint64_t blockStart = fileSize - static_cast<uint64_t>(metadataSize);
        CopyFromBlocks(*m_Reader, &endianess, m_BaseOffset + blockStart, 1);
        metadataStart = blockStart + 1;
        metadataLength = static_cast<uint64_t>(metadataSize) - 1;
        limit = blockStart;
    }
    if (endianess > 1)
        return false;
    m_Swapped = endianess != 0;
    m_FormatVersion = version;

    dynamic_array<uint8_t> metadata(kMemSerialization);
    metadata.resize_uninitialized(metadataLength);
    if (metadataLength != 0)
        CopyFromBlocks(*m_Reader, metadata.data(), m_BaseOffset + metadataStart, metadataLength);
    if (!ParseMetadata(metadata.data(), metadataLength, version, static_cast<int64_t>(dataOffset),
                       static_cast<int64_t>(limit)))
    {
        ErrorStringMsg("Failed to read file '%s' because it is corrupted.", m_Reader->GetSourceName().c_str());
        m_Objects.clear();
        m_Externals.clear();
        return false;
    }
    return true;
}

bool SerializedFile::ParseMetadata(const uint8_t* metadata, size_t size, uint32_t version, int64_t dataOffset,
                                   int64_t limit)
{
    MetadataReader reader(metadata, size, m_Swapped);
    if (version >= 7)
        reader.ReadString(m_VersionString);
    if (version >= 8)
    {
        if (!reader.Read(m_TargetPlatform))
            return false;
        if (m_TargetPlatform != kSerializedFileTargetPlatform)
        {
            ErrorStringMsg("The file can not be loaded because it was created for another build target that is not "
                           "compatible with this platform.\nPlease make sure to build asset bundles using the build "
                           "target platform that it is used by.\nFile's Build target is: %d\n",
                           m_TargetPlatform);
            return false;
        }
    }
    int32_t typeTreeField = 0;
    if (!reader.Read(typeTreeField))
        return false;
    if (typeTreeField != 0)
        WarningString("Serialized file contains typetree's but the target can't use them. Will ignore typetrees.");
    int32_t longIdentifiers = 0;
    if (version >= 7 && !reader.Read(longIdentifiers))
        return false;

    int32_t objectCount = 0;
    if (!reader.Read(objectCount))
        return false;
    const size_t entrySize = (longIdentifiers != 0 ? 8 : 4) + 4 + 4 + 4 + 2 + 2;
    if (objectCount < 0 || static_cast<size_t>(objectCount) > reader.Remaining() / entrySize)
        return false;
    m_Objects.reserve(static_cast<size_t>(objectCount));
    for (int32_t i = 0; i < objectCount; ++i)
    {
        SerializedObjectEntry entry;
        if (longIdentifiers != 0)
        {
            uint64_t wideID = 0;
            reader.Read(wideID);
            entry.localID = static_cast<int32_t>(static_cast<uint32_t>(wideID));
        }
        else
            reader.Read(entry.localID);
        int32_t byteStart = 0;
        reader.Read(byteStart);
        reader.Read(entry.byteSize);
        reader.Read(entry.typeID);
        reader.Read(entry.classID);
        if (!reader.Read(entry.isDestroyed))
            return false;
        entry.byteStart = dataOffset + byteStart;
        if (entry.byteStart < 0 || entry.byteSize < 0 || entry.byteStart + entry.byteSize > limit)
            return false;
        // Lookups are binary searches and scene loads derive instance IDs from local IDs.
        if (entry.localID <= 0 || (!m_Objects.empty() && entry.localID <= m_Objects.back().localID))
            return false;
        m_Objects.push_back(entry);
    }

    if (!m_Objects.empty() && typeTreeField == 0 && (m_Flags & kIsBuiltinResourcesFile) == 0 &&
        !VersionStringMatches(m_VersionString))
    {
        ErrorString(std::string("Invalid serialized file version. File: \"") + GetSourceName() +
                    "\". Expected version: " + GetZorvoVersion() + ". Actual version: " + m_VersionString + ".");
        return false;
    }

    int32_t externalCount = 0;
    if (!reader.Read(externalCount))
        return false;
    const size_t externalSize = version >= 5 ? sizeof(uint32_t) * 4 + sizeof(int32_t) : 1;
    if (externalCount < 0 || static_cast<size_t>(externalCount) > reader.Remaining() / externalSize)
        return false;
    for (int32_t i = 0; i < externalCount; ++i)
    {
        ExternalFileRecord record;
        if (version >= 6)
            reader.ReadString(record.assetPath);
        if (version >= 5)
        {
            for (uint32_t& word : record.guid)
                reader.Read(word);
            reader.Read(record.type);
        }
        reader.ReadString(record.pathName);
        if (reader.Failed())
            return false;
        m_Externals.push_back(std::move(record));
    }
    if (version >= 5)
    {
        std::string discarded;
        reader.ReadString(discarded);
    }
    return !reader.Failed();
}

const SerializedObjectEntry* SerializedFile::FindEntry(int32_t localID) const
{
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                               [](const SerializedObjectEntry& entry, int32_t id) { return entry.localID < id; });
    return it != m_Objects.end() && it->localID == localID ? &*it : nullptr;
}

int SerializedFile::GetClassID(int32_t localID) const
{
    const SerializedObjectEntry* entry = FindEntry(localID);
    return entry != nullptr ? entry->classID : -1;
}

bool SerializedFile::HasObject(int32_t localID) const
{
    const SerializedObjectEntry* entry = FindEntry(localID);
    return entry != nullptr && entry->isDestroyed == 0;
}

bool SerializedFile::MarkDestroyed(int32_t localID)
{
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                               [](const SerializedObjectEntry& entry, int32_t id) { return entry.localID < id; });
    if (it != m_Objects.end() && it->localID == localID)
    {
        it->isDestroyed = 1;
        return true;
    }
    SerializedObjectEntry destroyed;
    destroyed.localID = localID;
    destroyed.isDestroyed = 1;
    m_Objects.insert(it, destroyed);
    return false;
}

void SerializedFile::GetAllFileIDs(std::vector<int32_t>& localIDs) const
{
    localIDs.reserve(localIDs.size() + m_Objects.size());
    for (const SerializedObjectEntry& entry : m_Objects)
    {
        const ClassInfo* info = Object::GetClassInfo(entry.classID);
        if (entry.isDestroyed == 0 && info != nullptr && info->factory != nullptr)
            localIDs.push_back(entry.localID);
    }
}

int32_t SerializedFile::GetLastLocalID() const
{
    return m_Objects.empty() ? 0 : m_Objects.back().localID;
}

void SerializedFile::ReadObject(int32_t localID, int instanceID, int creationMode, bool persistent, Object*& object)
{
    const SerializedObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->isDestroyed != 0 || m_Reader == nullptr)
        return;
    if (m_Swapped)
    {
        // Objects of the other byte order cannot be read here; constructed defaults would pass for loaded data.
        ErrorStringMsg("Object %d of file '%s' is stored in big-endian byte order, which this platform cannot read.",
                       localID, GetSourceName().c_str());
        return;
    }
    if (object == nullptr)
    {
        const ObjectCreationMode mode = creationMode == 1 ? CreateDeferredRegistration : CreateLocked;
        object = CreateObjectFromClassID(entry->classID, instanceID, kMemBaseObject, mode);
        if (object == nullptr)
        {
            ErrorString("Could not produce class with ID " + std::to_string(entry->classID));
            return;
        }
    }
    object->SetIsPersistent(persistent);
    ReadObjectFields(*entry, creationMode, *object);
    if (m_Flags & kIsBuiltinResourcesFile)
        object->SetHideFlags(HideFlagsMask);
}

void SerializedFile::ReadObjectFields(const SerializedObjectEntry& entry, int creationMode, Object& object)
{
    uint32_t flags = m_Flags | kReadWriteFromSerializedFile;
    if (creationMode == 1)
        flags |= kThreadedSerialization;
    BinaryReadTransfer transfer(flags);
    const size_t start = m_BaseOffset + static_cast<size_t>(entry.byteStart);
    // Objects are aligned within their file, wherever the file lies in the source.
    transfer.GetCachedReader().InitRead(*m_Reader, start, static_cast<size_t>(entry.byteSize), m_BaseOffset);
    transfer.SetResourceImages(&m_ResourceImages);
    object.VirtualTransfer(transfer);
    const size_t bytesRead = transfer.GetCachedReader().End() - start;
    if (bytesRead == static_cast<size_t>(entry.byteSize))
        return;
    if (entry.classID == kMonoBehaviourClassID)
        ErrorStringMsg("A script behaviour has a different serialization layout when loading. (Read %d bytes but "
                       "expected %d bytes)\nDid you #ifdef ZORVO_EDITOR a section of your serialized properties in "
                       "any of your scripts?",
                       static_cast<int>(bytesRead), entry.byteSize);
    else
        ErrorStringMsg("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                       Object::ClassIDToString(entry.classID).c_str(), static_cast<int>(bytesRead), entry.byteSize);
}
