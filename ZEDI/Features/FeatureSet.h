#pragma once
// The natural features of an image-target data set, read from its feature
// file: the targets with their feature counts, then every feature with its
// position on the target, orientation and 36-value signed descriptor.

#include "ZEDI/Base/KitString.h"

#include <cstdint>
#include <vector>

class KitNamedValue;
class KitStream;

constexpr uint32_t kFeatureDescriptorLength = 36;
// Bytes of one feature record in the file: x, y, orientation, descriptor.
constexpr uint32_t kFeatureFileRecordSize = 6 + kFeatureDescriptorLength;

struct FeatureRecord
{
    int8_t descriptor[kFeatureDescriptorLength];
    float inverseNorm;
    // Relative to the target's centre, in units of its longer side, y up.
    float x, y, z;
    // 1/1024 of a full turn.
    uint16_t orientation;
    uint16_t targetIndex;
};

struct FeatureSetTarget
{
    uint32_t featureCount = 0;
    KitString name;
};

// 1 / sqrt of the sum of squares, 1 for a descriptor of zeros; matching then
// needs only an integer dot product and two multiplications.
float DescriptorInverseNorm(const int8_t* descriptor);

class FeatureSet
{
public:
    // Opens the resource through the storage manager; true only when every
    // block was read and checked. Counts are checked against the bytes the
    // file holds before anything is sized by them.
    bool Load(const KitNamedValue& path);
    // The same from an open stream, which stays open.
    bool Read(KitStream* stream);
    // Fills the existing elements of features; false at the first short read.
    bool ReadFeatureRecords(KitStream* stream);

    std::vector<FeatureSetTarget> targets;
    std::vector<FeatureRecord> features;

private:
    bool ReadTargets(KitStream* stream, uint32_t targetCount);
    bool ReadFeatureBlock(KitStream* stream, uint32_t blockSize);
};
