#pragma once
// Writes image-target feature files: the targets with their feature counts
// and names, then every feature record, in the little-endian block layout
// the library reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DataSetWriter {

struct FeatureFileRecord
{
    // Target-centred, in 1/65535 of the longer side, y up.
    int16_t x = 0;
    int16_t y = 0;
    // 1/1024 of a full turn.
    uint16_t orientation = 0;
    int8_t descriptor[36] = {};
};

struct FeatureFileTarget
{
    std::string name;
    std::vector<FeatureFileRecord> features;
};

// Byte offsets of the file's parts, for readers' tests that alter one field.
struct FeatureFileLayout
{
    size_t targetBlock = 0;
    size_t featureBlock = 0;
    size_t featureRecords = 0;
    size_t endBlock = 0;
};

// False when a count or name length does not fit its field.
bool WriteFeatureFile(const std::vector<FeatureFileTarget>& targets, std::vector<uint8_t>* out,
                      FeatureFileLayout* layout = nullptr);

} // namespace DataSetWriter
