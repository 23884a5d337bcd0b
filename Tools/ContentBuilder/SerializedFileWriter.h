#pragma once

// Lays out serialized files: the 20-byte header, the metadata (object table,
// externals) and the object bytes, in the current layout or in the older
// trailing-metadata layouts, in either byte order. Tools and tests only: the
// engine never writes this format.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Serialize/SerializedFile.h"

struct SerializedFileObject
{
    int64_t localID = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    int16_t isDestroyed = 0;
    std::vector<uint8_t> bytes;
};

struct SerializedFileLayout
{
    uint32_t version = kSerializedFileCurrentVersion;
    bool bigEndian = false;
    bool longIdentifiers = false;
    int32_t targetPlatform = kSerializedFileTargetPlatform;
    int32_t typeTreeField = 0;
    std::string versionString;
    // Object data starts at a multiple of this from the start of the file; each object at a multiple of 8.
    uint32_t dataAlignment = 16;
};

// The layout with the engine's version string.
SerializedFileLayout DefaultSerializedFileLayout();

// Objects are written in the order given; the reader expects ascending local IDs.
std::vector<uint8_t> WriteSerializedFile(const std::vector<SerializedFileObject>& objects,
                                         const std::vector<ExternalFileRecord>& externals,
                                         const SerializedFileLayout& layout);
