#pragma once

// Makes web-stream containers ("ZorvoWeb" with an LZMA data region,
// "ZorvoRaw" stored) for tests, fuzz seeds and content. The engine itself
// only reads them.

#include <cstdint>
#include <string>
#include <vector>

struct WebStreamWriterFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct WebStreamWriterLevel
{
    uint32_t downloadedEnd = 0;
    uint32_t unpackedEnd = 0;
};

struct WebStreamWriterOptions
{
    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string firstVersionText = "1.0";
    std::string secondVersionText = "3.5.0";
    // Zero bytes written after the fields, inside the header size.
    uint32_t headerPadding = 0;
    uint32_t levelsNeeded = 1;
    // Unpacked end of each level; empty: one level holding everything.
    // Downloaded ends are derived from them.
    std::vector<uint32_t> levelUnpackedEnds;
    // The format-3 directory size field.
    uint32_t directorySize = 0;
};

// The directory (u32 count, then name, offset, size per file), then the
// files' bytes in order.
std::vector<uint8_t> BuildWebStreamUnpackedData(const std::vector<WebStreamWriterFile>& files);

// The data region: the unpacked bytes as they are, or the 13-byte LZMA
// header (properties, unpacked size as u64 little-endian) and the stream.
std::vector<uint8_t> EncodeWebStreamDataRegion(const std::vector<uint8_t>& unpacked, bool compressed);

// The header for a data region; levels as given.
std::vector<uint8_t> BuildWebStreamHeader(const WebStreamWriterOptions& options, uint32_t dataRegionSize,
                                          const std::vector<WebStreamWriterLevel>& levels);

// A whole container around the unpacked data.
std::vector<uint8_t> WriteWebStream(const std::vector<uint8_t>& unpacked, const WebStreamWriterOptions& options);
// The same for files, with the directory size filled in.
std::vector<uint8_t> WriteWebStream(const std::vector<WebStreamWriterFile>& files,
                                    WebStreamWriterOptions options);
