#include "ZEDI/ImageTargets/TargetPreparation.h"

#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Graph/GreyHalving.h"
#include "ZEDI/ImageTargets/TrackerImageTarget.h"

#include <cstring>

namespace {

constexpr uint32_t kLevelAlignment = 16;

bool IsUsableTexture(const KitImage8& texture)
{
    return texture.width > 0 && texture.height > 0 && texture.width % 8 == 0 && texture.height % 8 == 0;
}

bool ReadKeypoints(const KitNamedValue& path, std::vector<KeypointPosition>* positions)
{
    KitStream* stream = GetKitStorageManager()->Open(path, 0);
    if (stream == nullptr) {
        return false;
    }
    const bool read = ReadKeypointFile(stream, positions);
    KitRelease(stream);
    return read;
}

} // namespace

void BuildTargetPyramid(TrackerImageTarget* target, const KitImage8& texture)
{
    std::vector<KitImage8>& pyramid = target->pyramid;
    for (size_t level = kTargetPyramidLevels; level < pyramid.size(); ++level) {
        pyramid[level].Release();
    }
    pyramid.resize(kTargetPyramidLevels);
    target->levelScales.assign(kTargetPyramidLevels, 1.0f);
    if (&texture != &pyramid[0]) {
        pyramid[0].Resize(texture.width, texture.height, kLevelAlignment);
        if (texture.data != nullptr && pyramid[0].data != nullptr) {
            std::memcpy(pyramid[0].data, texture.data, size_t(texture.width) * size_t(texture.height));
        }
    }
    for (int level = 1; level < kTargetPyramidLevels; ++level) {
        const KitImage8& above = pyramid[level - 1];
        KitImage8& halved = pyramid[level];
        halved.Resize(above.width / 2, above.height / 2, kLevelAlignment);
        if (above.width % 2 == 0 && above.height % 2 == 0 && above.data != nullptr && halved.data != nullptr) {
            ZEDI::Kit::HalveGreyImage(above.data, above.width, above.height, halved.data);
        }
        target->levelScales[level] = target->levelScales[level - 1] * 0.5f;
    }
}

bool MakeKeypointRecords(const float pictureSize[2], const std::vector<KeypointPosition>& keypoints,
                         const float targetSize[2], std::vector<KeypointRecord>* out)
{
    const float wt = targetSize[0];
    const float ht = targetSize[1];
    if (wt * ht == 0.0f) {
        return false;
    }
    const float wi = pictureSize[0];
    const float hi = pictureSize[1];
    out->resize(keypoints.size());
    for (size_t i = 0; i < keypoints.size(); ++i) {
        const float x = keypoints[i].x;
        const float y = keypoints[i].y;
        KeypointRecord& record = (*out)[i];
        record = {};
        record.pixelX = x;
        record.pixelY = y;
        record.position[0] = wt / wi * (x - (wi - 1.0f) * 0.5f);
        record.position[1] = ht / hi * ((hi - 1.0f) * 0.5f - y);
        record.xStep[0] = wt / wi;
        record.yStep[1] = ht / hi;
        record.normal[2] = 1.0f;
    }
    return true;
}

bool PrepareFromKeypointFile(TrackerImageTarget* target, const float targetSize[2], const float pictureSize[2],
                             const KitImage8& texture, const KitNamedValue& keypointPath)
{
    if (!IsUsableTexture(texture)) {
        return false;
    }
    BuildTargetPyramid(target, texture);
    std::vector<KeypointPosition> positions;
    if (!ReadKeypoints(keypointPath, &positions)) {
        return false;
    }
    float picture[2] = {float(target->pyramid[0].width), float(target->pyramid[0].height)};
    if (pictureSize[0] > 0.0f && pictureSize[1] > 0.0f) {
        picture[0] = pictureSize[0];
        picture[1] = pictureSize[1];
    }
    std::vector<KeypointRecord> records;
    if (!MakeKeypointRecords(picture, positions, targetSize, &records)) {
        return false;
    }
    target->SetKeypointRecords(records);
    return true;
}
