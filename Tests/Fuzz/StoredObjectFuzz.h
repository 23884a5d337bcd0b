#pragma once

// What the targets of stored classes share: an object read from the input
// bytes with its class's own transfer, and an object written back to bytes,
// for the seed corpus or to run the writer over what was read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions.h"

template<class T>
void ReadStoredObject(const uint8_t* data, size_t size, T& object)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(object, "Base");
    transfer.GetCachedReader().End();
}

template<class T>
dynamic_array<uint8_t> WriteStoredObject(T& object)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(object, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

// The prefix goes before the object, for targets whose first bytes choose what to read.
template<class T>
void WriteSeedFile(const std::string& path, T& object, const std::string& prefix = std::string())
{
    const dynamic_array<uint8_t> bytes = WriteStoredObject(object);
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(prefix.data(), 1, prefix.size(), file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}
