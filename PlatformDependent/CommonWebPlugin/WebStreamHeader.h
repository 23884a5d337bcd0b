#pragma once

// The header of a web-stream container: a NUL-ended signature ("ZorvoWeb":
// LZMA data region, "ZorvoRaw": stored data region), then big-endian u32
// fields, the version texts and the level table. The data region starts at
// the header size.

#include <cstdint>
#include <string>
#include <vector>

struct WebStreamLevel
{
    int32_t downloadedEnd = 0; // bytes of the data region that hold the level
    int32_t unpackedEnd = 0;   // unpacked bytes at which the level is complete
};

struct WebStreamHeader
{
    uint32_t formatVersion = 0;
    std::string firstVersionText;
    std::string secondVersionText;
    uint32_t uninterpretedValue = 0;
    uint32_t headerSize = 0;
    int32_t fileSize = 0;
    uint32_t levelsNeeded = 0;
    std::vector<WebStreamLevel> levels;
    bool complete = false;
    bool compressed = false;
};

enum WebStreamHeaderResult
{
    kWebStreamHeaderComplete = 0,
    kWebStreamHeaderNeedsMoreBytes = 1,
    kWebStreamHeaderInvalid = 2
};

// Reads only [begin, end), which may be just the start of a container.
WebStreamHeaderResult ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);

// File size - header size: the size of a stored data region. A file size
// from outside may be anything, so the difference is kept within int32.
int32_t StoredDataSize(const WebStreamHeader& header);
