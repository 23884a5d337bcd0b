#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <cstdlib>

#include "LzmaEnc.h"

namespace
{
void AppendUInt32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void AppendString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

uint32_t DirectorySize(const std::vector<WebStreamWriterFile>& files)
{
    uint32_t size = 4;
    for (const WebStreamWriterFile& file : files)
        size += uint32_t(file.name.size()) + 1 + 8;
    return size;
}

void* EncoderAlloc(void*, size_t size)
{
    return std::malloc(size);
}

void EncoderFree(void*, void* address)
{
    std::free(address);
}

ISzAlloc g_EncoderAllocator = {EncoderAlloc, EncoderFree};
} // namespace

std::vector<uint8_t> BuildWebStreamUnpackedData(const std::vector<WebStreamWriterFile>& files)
{
    std::vector<uint8_t> out;
    AppendUInt32(out, uint32_t(files.size()));
    uint32_t offset = DirectorySize(files);
    for (const WebStreamWriterFile& file : files)
    {
        AppendString(out, file.name);
        AppendUInt32(out, offset);
        AppendUInt32(out, uint32_t(file.bytes.size()));
        offset += uint32_t(file.bytes.size());
    }
    for (const WebStreamWriterFile& file : files)
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    return out;
}

std::vector<uint8_t> EncodeWebStreamDataRegion(const std::vector<uint8_t>& unpacked, bool compressed)
{
    if (!compressed)
        return unpacked;

    CLzmaEncProps properties;
    LzmaEncProps_Init(&properties);
    properties.level = 5;
    properties.dictSize = 1 << 20;
    const size_t headerSize = LZMA_PROPS_SIZE + 8;
    std::vector<uint8_t> out(headerSize + unpacked.size() + unpacked.size() / 2 + 1024);
    SizeT propertiesSize = LZMA_PROPS_SIZE;
    SizeT compressedSize = out.size() - headerSize;
    const SRes result = LzmaEncode(out.data() + headerSize, &compressedSize, unpacked.data(), unpacked.size(),
                                   &properties, out.data(), &propertiesSize, 0, nullptr, &g_EncoderAllocator,
                                   &g_EncoderAllocator);
    if (result != SZ_OK || propertiesSize != LZMA_PROPS_SIZE)
        return {};
    const uint64_t unpackedSize = unpacked.size();
    for (int i = 0; i < 8; ++i)
        out[LZMA_PROPS_SIZE + i] = uint8_t(unpackedSize >> (8 * i));
    out.resize(headerSize + compressedSize);
    return out;
}

std::vector<uint8_t> BuildWebStreamHeader(const WebStreamWriterOptions& options, uint32_t dataRegionSize,
                                          const std::vector<WebStreamWriterLevel>& levels)
{
    // Everything but the header size is known up front; the size follows from the layout.
    uint32_t headerSize = 9 + 4 + uint32_t(options.firstVersionText.size()) + 1 +
                          uint32_t(options.secondVersionText.size()) + 1 + 4 + 4 + 4 + 4 +
                          uint32_t(levels.size()) * 8;
    if (options.formatVersion >= 2)
        headerSize += 4;
    if (options.formatVersion >= 3)
        headerSize += 4;
    headerSize += options.headerPadding;

    std::vector<uint8_t> out;
    AppendString(out, options.compressed ? "ZorvoWeb" : "ZorvoRaw");
    AppendUInt32(out, options.formatVersion);
    AppendString(out, options.firstVersionText);
    AppendString(out, options.secondVersionText);
    AppendUInt32(out, 0);
    AppendUInt32(out, headerSize);
    AppendUInt32(out, options.levelsNeeded);
    AppendUInt32(out, uint32_t(levels.size()));
    for (const WebStreamWriterLevel& level : levels)
    {
        AppendUInt32(out, level.downloadedEnd);
        AppendUInt32(out, level.unpackedEnd);
    }
    if (options.formatVersion >= 2)
        AppendUInt32(out, headerSize + dataRegionSize);
    if (options.formatVersion >= 3)
        AppendUInt32(out, options.directorySize);
    out.resize(out.size() + options.headerPadding, 0);
    return out;
}

std::vector<uint8_t> WriteWebStream(const std::vector<uint8_t>& unpacked, const WebStreamWriterOptions& options)
{
    const std::vector<uint8_t> dataRegion = EncodeWebStreamDataRegion(unpacked, options.compressed);
    const uint32_t unpackedSize = uint32_t(unpacked.size());
    const uint32_t dataSize = uint32_t(dataRegion.size());

    std::vector<uint32_t> unpackedEnds = options.levelUnpackedEnds;
    if (unpackedEnds.empty())
        unpackedEnds.push_back(unpackedSize);
    std::vector<WebStreamWriterLevel> levels;
    for (uint32_t unpackedEnd : unpackedEnds)
    {
        WebStreamWriterLevel level;
        level.unpackedEnd = unpackedEnd;
        // The compressed bytes a level needs are estimated in proportion; the last level needs them all.
        if (!options.compressed)
            level.downloadedEnd = unpackedEnd;
        else if (unpackedEnd >= unpackedSize || unpackedSize == 0)
            level.downloadedEnd = dataSize;
        else
            level.downloadedEnd = uint32_t((uint64_t(dataSize) * unpackedEnd + unpackedSize - 1) / unpackedSize);
        levels.push_back(level);
    }

    std::vector<uint8_t> out = BuildWebStreamHeader(options, dataSize, levels);
    out.insert(out.end(), dataRegion.begin(), dataRegion.end());
    return out;
}

std::vector<uint8_t> WriteWebStream(const std::vector<WebStreamWriterFile>& files, WebStreamWriterOptions options)
{
    options.directorySize = DirectorySize(files);
    return WriteWebStream(BuildWebStreamUnpackedData(files), options);
}
