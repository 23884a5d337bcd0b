#pragma once

// Payloads and read-back helpers shared by the web-stream tests.

#include <cstdint>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamBlockArray.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

// Bytes that compress somewhat but not to nothing, different per seed.
inline std::vector<uint8_t> MakePayload(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1664525u + 1013904223u;
        bytes[i] = uint8_t((state >> 24) % 23 + (i % 7));
    }
    return bytes;
}

inline std::vector<WebStreamWriterFile> MakeFiles(const std::vector<size_t>& sizes)
{
    std::vector<WebStreamWriterFile> files;
    for (size_t i = 0; i < sizes.size(); ++i)
        files.push_back({"CustomAssetBundle-" + std::to_string(i), MakePayload(sizes[i], uint32_t(i + 1))});
    return files;
}

// The bytes of an entry, read back from the storage's block array.
inline std::vector<uint8_t> ReadEntryBytes(const FileStreamFileEntry& entry)
{
    std::vector<uint8_t> bytes;
    for (int32_t position = entry.start; position < entry.end; ++position)
        bytes.push_back(entry.data[position / FileStreamBlockArray::kBlockSize][position % FileStreamBlockArray::kBlockSize]);
    return bytes;
}

// Every written file is listed by name with its own bytes.
inline bool StorageHoldsFiles(const FileStream& storage, const std::vector<WebStreamWriterFile>& files)
{
    if (storage.GetFiles().size() != files.size())
        return false;
    for (size_t i = 0; i < files.size(); ++i)
    {
        const FileStreamFileEntry& entry = storage.GetFiles()[i];
        if (entry.name != files[i].name || ReadEntryBytes(entry) != files[i].bytes)
            return false;
    }
    return true;
}
