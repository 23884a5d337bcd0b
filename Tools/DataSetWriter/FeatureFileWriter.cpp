#include "Tools/DataSetWriter/FeatureFileWriter.h"

#include "Tools/DataSetWriter/ByteWriter.h"

namespace DataSetWriter {

bool WriteFeatureFile(const std::vector<FeatureFileTarget>& targets, std::vector<uint8_t>* out,
                      FeatureFileLayout* layout)
{
    uint64_t featureCount = 0;
    for (const FeatureFileTarget& target : targets) {
        if (target.features.size() > 0xFFFF || target.name.size() > 0xFFFF) {
            return false;
        }
        featureCount += target.features.size();
    }
    const uint64_t blockSize = featureCount * 42;
    if (targets.size() > 0xFFFF || blockSize > 0xFFFFFFFFu) {
        return false;
    }
    FeatureFileLayout offsets;
    out->clear();
    AppendTag(out, "DE_ZADO", 5);
    AppendLittleEndian(out, 36, 2);
    AppendLittleEndian(out, uint32_t(targets.size()), 2);
    AppendLittleEndian(out, uint32_t(featureCount), 4);
    offsets.targetBlock = out->size();
    AppendTag(out, "TRGBLK_", 5);
    for (const FeatureFileTarget& target : targets) {
        AppendLittleEndian(out, uint32_t(target.features.size()), 2);
        AppendLittleEndian(out, uint32_t(target.name.size()), 2);
        AppendBytes(out, target.name.data(), target.name.size());
    }
    offsets.featureBlock = out->size();
    AppendTag(out, "FEATBLK", 1);
    AppendLittleEndian(out, uint32_t(blockSize), 4);
    offsets.featureRecords = out->size();
    for (const FeatureFileTarget& target : targets) {
        for (const FeatureFileRecord& feature : target.features) {
            AppendLittleEndian(out, uint16_t(feature.x), 2);
            AppendLittleEndian(out, uint16_t(feature.y), 2);
            AppendLittleEndian(out, feature.orientation, 2);
            AppendBytes(out, feature.descriptor, sizeof feature.descriptor);
        }
    }
    offsets.endBlock = out->size();
    AppendTag(out, "DE_ZADO", 5);
    if (layout != nullptr) {
        *layout = offsets;
    }
    return true;
}

} // namespace DataSetWriter
