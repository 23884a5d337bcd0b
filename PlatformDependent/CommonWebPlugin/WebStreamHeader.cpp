#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"

#include <algorithm>
#include <limits>

#include "PlatformDependent/CommonWebPlugin/WebStreamByteReader.h"

WebStreamHeaderResult ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    WebStreamByteReader reader(begin, end);
    std::string signature;
    if (!reader.ReadString(signature))
        return kWebStreamHeaderNeedsMoreBytes;
    if (signature != "ZorvoWeb" && signature != "ZorvoRaw")
        return kWebStreamHeaderInvalid;
    header.compressed = signature == "ZorvoWeb";

    if (!reader.ReadUInt32(header.formatVersion) || !reader.ReadString(header.firstVersionText) ||
        !reader.ReadString(header.secondVersionText) || !reader.ReadUInt32(header.uninterpretedValue) ||
        !reader.ReadUInt32(header.headerSize))
        return kWebStreamHeaderNeedsMoreBytes;
    if (static_cast<size_t>(end - begin) < header.headerSize)
        return kWebStreamHeaderNeedsMoreBytes;

    uint32_t levelCount = 0;
    if (!reader.ReadUInt32(header.levelsNeeded) || !reader.ReadUInt32(levelCount))
        return kWebStreamHeaderNeedsMoreBytes;
    if (header.levelsNeeded > levelCount)
        return kWebStreamHeaderInvalid;
    // The count comes from outside: the table must fit in the bytes at hand
    // before anything is sized by it.
    if (levelCount > reader.Remaining() / (2 * sizeof(uint32_t)))
        return kWebStreamHeaderNeedsMoreBytes;
    header.levels.resize(levelCount);
    for (WebStreamLevel& level : header.levels)
    {
        uint32_t downloadedEnd = 0;
        uint32_t unpackedEnd = 0;
        reader.ReadUInt32(downloadedEnd);
        reader.ReadUInt32(unpackedEnd);
        level.downloadedEnd = static_cast<int32_t>(downloadedEnd);
        level.unpackedEnd = static_cast<int32_t>(unpackedEnd);
    }

    header.fileSize = 0;
    if (header.formatVersion >= 2)
    {
        uint32_t fileSize = 0;
        if (!reader.ReadUInt32(fileSize))
            return kWebStreamHeaderNeedsMoreBytes;
        header.fileSize = static_cast<int32_t>(fileSize);
        uint32_t directorySize = 0;
        if (header.formatVersion >= 3 && !reader.ReadUInt32(directorySize))
            return kWebStreamHeaderNeedsMoreBytes;
    }
    // A data region that would start inside the fields just read is no container.
    if (reader.Position() > header.headerSize)
        return kWebStreamHeaderInvalid;

    header.complete = true;
    return kWebStreamHeaderComplete;
}

int32_t StoredDataSize(const WebStreamHeader& header)
{
    const int64_t size = int64_t(header.fileSize) - int64_t(header.headerSize);
    return static_cast<int32_t>(std::max<int64_t>(size, std::numeric_limits<int32_t>::min()));
}
