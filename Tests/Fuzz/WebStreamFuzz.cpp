// Feeds arbitrary bytes through the container reader: the header parse,
// then the storage of the kind the header names, in pieces, with the
// directory re-read as the main thread would.

#include <cstddef>
#include <cstdint>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"

namespace
{
const size_t kPieceSize = 4096;

template <typename Storage>
void FeedStorage(Storage& storage, const uint8_t* data, size_t size)
{
    for (size_t position = 0; position < size && !storage.HasError(); position += kPieceSize)
    {
        const size_t length = size - position < kPieceSize ? size - position : kPieceSize;
        storage.ProcessData(data + position, static_cast<int32_t>(length));
        storage.ParseDirectoryFromBlocks(true);
    }
    storage.Finish();
    storage.ParseDirectoryFromBlocks(false);
    // Every listed entry must lie inside the bytes the storage holds.
    for (const FileStreamFileEntry& entry : storage.GetFiles())
    {
        if (entry.start < 0 || entry.end < entry.start || entry.end > storage.GetProcessedSize())
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + size) != kWebStreamHeaderComplete)
        return 0;
    if (header.headerSize > size)
        __builtin_trap();
    const uint8_t* region = data + header.headerSize;
    const size_t regionSize = size - header.headerSize;
    if (header.compressed)
    {
        CompressedFileStreamMemory storage;
        FeedStorage(storage, region, regionSize);
    }
    else
    {
        UncompressedFileStream storage;
        storage.SetTotalSize(StoredDataSize(header));
        FeedStorage(storage, region, regionSize);
    }
    return 0;
}
