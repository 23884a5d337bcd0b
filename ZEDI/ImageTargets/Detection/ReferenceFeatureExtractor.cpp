#include "ZEDI/ImageTargets/Detection/ReferenceFeatureExtractor.h"

#include <algorithm>
#include <vector>

void ReferenceFeatureExtractor::Configure(int32_t setting)
{
    if (setting > 0) {
        extractor_.thresholds[0] = setting;
    }
}

void ReferenceFeatureExtractor::Extract(const KitImage8& level, const KitImage8* mask, KitArray<FeatureRecord>* out)
{
    std::vector<ReferenceFeature> features;
    extractor_.BuildReferenceFeatures(level, &features, 0, mask);
    for (const ReferenceFeature& feature : features) {
        FeatureRecord record = {};
        std::copy(feature.descriptor, feature.descriptor + kFeatureDescriptorLength, record.descriptor);
        record.inverseNorm = feature.inverseNorm;
        record.x = feature.x;
        record.y = feature.y;
        record.z = 0.0f;
        record.orientation = uint16_t(feature.orientation);
        record.targetIndex = 0;
        out->Append(record);
    }
}
