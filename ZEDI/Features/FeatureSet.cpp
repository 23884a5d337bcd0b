#include "ZEDI/Features/FeatureSet.h"

#include "ZEDI/Features/DataSetStreamReads.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"

#include <cmath>
#include <cstring>

using namespace DataSetStreamReads;

namespace {

constexpr char kFileTag[] = "DE_ZADO";
constexpr char kTargetBlockTag[] = "TRGBLK_";
constexpr char kFeatureBlockTag[] = "FEATBLK";
constexpr uint32_t kTagLength = 7;
constexpr uint32_t kHeaderSize = 20;
constexpr uint32_t kBlockHeaderSize = 12;
constexpr uint32_t kTargetEntryHeaderSize = 4;

// A tagged block header of kBlockHeaderSize bytes.
bool ReadBlockHeader(KitStream* stream, const char* tag, uint8_t header[kBlockHeaderSize])
{
    return ReadExactly(stream, header, kBlockHeaderSize) && std::memcmp(header, tag, kTagLength) == 0;
}

} // namespace

float DescriptorInverseNorm(const int8_t* descriptor)
{
    int32_t sum = 0;
    for (uint32_t i = 0; i < kFeatureDescriptorLength; ++i) {
        sum += int32_t(descriptor[i]) * int32_t(descriptor[i]);
    }
    return sum == 0 ? 1.0f : 1.0f / std::sqrt(float(sum));
}

bool FeatureSet::Load(const KitNamedValue& path)
{
    KitStream* stream = GetKitStorageManager()->Open(path, 0);
    if (stream == nullptr) {
        return false;
    }
    const bool loaded = Read(stream);
    KitRelease(stream);
    return loaded;
}

bool FeatureSet::Read(KitStream* stream)
{
    uint8_t header[kHeaderSize];
    if (!ReadExactly(stream, header, kHeaderSize) || std::memcmp(header, kFileTag, kTagLength) != 0 ||
        U16(header + 12) != kFeatureDescriptorLength) {
        return false;
    }
    const uint32_t targetCount = U16(header + 14);
    const uint32_t featureCount = U32(header + 16);

    uint8_t block[kBlockHeaderSize];
    if (!ReadBlockHeader(stream, kTargetBlockTag, block) || !ReadTargets(stream, targetCount)) {
        return false;
    }
    if (!ReadBlockHeader(stream, kFeatureBlockTag, block)) {
        return false;
    }
    const uint64_t blockSize = U32(block + 8);
    if (blockSize != uint64_t(featureCount) * kFeatureFileRecordSize || blockSize > BytesLeft(stream)) {
        return false;
    }
    features.resize(featureCount);
    if (featureCount > 0 && !ReadFeatureBlock(stream, uint32_t(blockSize))) {
        return false;
    }
    return ReadBlockHeader(stream, kFileTag, block);
}

bool FeatureSet::ReadTargets(KitStream* stream, uint32_t targetCount)
{
    if (uint64_t(targetCount) * kTargetEntryHeaderSize > BytesLeft(stream)) {
        return false;
    }
    targets.resize(targetCount);
    for (FeatureSetTarget& target : targets) {
        uint8_t entry[kTargetEntryHeaderSize];
        if (!ReadExactly(stream, entry, kTargetEntryHeaderSize)) {
            return false;
        }
        target.featureCount = U16(entry);
        const uint32_t nameLength = U16(entry + 2);
        target.name = KitString::Allocate(nameLength, nameLength);
        if (!ReadExactly(stream, target.name.Data(), nameLength)) {
            return false;
        }
    }
    return true;
}

// The block is read in one piece and parsed from memory, not with two small
// reads per feature from an archive entry.
bool FeatureSet::ReadFeatureBlock(KitStream* stream, uint32_t blockSize)
{
    KitMemoryStream* memory = KitMemoryStream::Create(blockSize, 16);
    if (memory == nullptr) {
        return false;
    }
    memory->AddRef();
    bool parsed = false;
    if (ReadExactly(stream, memory->Data(), blockSize)) {
        KitMemoryMappedStream block(memory);
        parsed = ReadFeatureRecords(&block);
    }
    KitReleaseObject(memory);
    return parsed;
}

bool FeatureSet::ReadFeatureRecords(KitStream* stream)
{
    for (FeatureRecord& feature : features) {
        uint8_t position[6];
        if (!ReadExactly(stream, position, sizeof position) ||
            !ReadExactly(stream, feature.descriptor, kFeatureDescriptorLength)) {
            return false;
        }
        feature.x = float(int16_t(U16(position)) / 65535.0);
        feature.y = float(int16_t(U16(position + 2)) / 65535.0);
        feature.z = 0.0f;
        feature.orientation = U16(position + 4);
        feature.targetIndex = 0;
        feature.inverseNorm = DescriptorInverseNorm(feature.descriptor);
    }
    return true;
}
