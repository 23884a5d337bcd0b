#include "ZEDI/ImageTargets/Detection/ReferenceFeatureExtractor.h"

#include <algorithm>
#include <vector>

void ReferenceFeatureExtractor::Configure(int32_t setting)
{
    if (setting > 0) {
        extractor_.thresholds[0] = setting;
    }
}

void ReferenceFeatureExtractor::PlaceOnSource(int32_t width, int32_t height)
{
    sourceWidth_ = width;
    sourceHeight_ = height;
}

// Feature positions are in units of the image's longer side from its centre, y up.
void ReferenceFeatureExtractor::MoveOntoSource(const KitImage8& level, ReferenceFeature& feature) const
{
    const bool rescaled = level.width != sourceWidth_ || level.height != sourceHeight_;
    const float levelLonger = float(std::max(level.width, level.height));
    const float longer = float(std::max(sourceWidth_, sourceHeight_));
    const float scaleX = float(sourceWidth_) / float(level.width);
    const float scaleY = float(sourceHeight_) / float(level.height);
    const float column = feature.x * levelLonger + float(level.width) / 2;
    const float row = float(level.height) / 2 - feature.y * levelLonger;
    const float sourceColumn = rescaled ? (column + 0.5f) * scaleX : column;
    const float sourceRow = rescaled ? (row + 0.5f) * scaleY : row;
    feature.x = (sourceColumn + 0.5f - float(sourceWidth_) / 2) / longer;
    feature.y = (float(sourceHeight_) / 2 - sourceRow - 0.5f) / longer;
}

void ReferenceFeatureExtractor::Extract(const KitImage8& level, const KitImage8* mask, KitArray<FeatureRecord>* out)
{
    std::vector<ReferenceFeature> features;
    extractor_.BuildReferenceFeatures(level, &features, 0, mask);
    for (ReferenceFeature& feature : features) {
        if (sourceWidth_ > 0 && sourceHeight_ > 0) {
            MoveOntoSource(level, feature);
        }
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
