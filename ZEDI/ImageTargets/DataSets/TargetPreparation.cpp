#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"

#include "ZEDI/Base/KitFileStream.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Features/HarrisCornerDetector.h"
#include "ZEDI/Features/KeypointSelector.h"
#include "ZEDI/Graph/GreyHalving.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kLevelAlignment = 16;
constexpr int32_t kSelectionGridWidth = 20;
constexpr int32_t kSelectionGridHeight = 15;
constexpr int32_t kSmallestAuxiliaryWidth = 128;
constexpr int16_t kOverlayMark = int16_t(0xF800);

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

// The level's grey pixels as RGB565, each keypoint marked by a red cross.
void PaintOverlay(const KitImage8& level, const std::vector<KeypointPosition>& keypoints, KitImage16* overlay)
{
    overlay->Resize(level.width, level.height, kLevelAlignment);
    const size_t count = size_t(level.width) * size_t(level.height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t grey = level.data[i];
        overlay->data[i] = int16_t(((grey >> 3) << 11) | ((grey >> 2) << 5) | (grey >> 3));
    }
    for (const KeypointPosition& keypoint : keypoints) {
        const int32_t x = keypoint.x;
        const int32_t y = keypoint.y;
        if (x <= 0 || y <= 0 || x >= level.width - 1 || y >= level.height - 1) {
            continue;
        }
        int16_t* centre = overlay->data + size_t(y) * size_t(level.width) + size_t(x);
        centre[0] = centre[-1] = centre[1] = kOverlayMark;
        centre[-level.width] = centre[level.width] = kOverlayMark;
    }
}

bool RecordKeypoints(TrackerImageTarget* target, const float targetSize[2], const float pictureSize[2],
                     const std::vector<KeypointPosition>& positions)
{
    std::vector<KeypointRecord> records;
    if (!MakeKeypointRecords(pictureSize, positions, targetSize, &records)) {
        return false;
    }
    target->SetKeypointRecords(records);
    return true;
}

} // namespace

void KeypointDetectionSettings::Set(int32_t budget, int32_t limit, int32_t detectionLevel)
{
    keypointBudget = budget;
    if (limit >= 0) {
        candidateLimit = limit;
    }
    if (detectionLevel >= 0) {
        level = detectionLevel;
    }
}

void KeypointDetectionSettings::Release()
{
    auxiliary.Release();
}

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
    return RecordKeypoints(target, targetSize, picture, positions);
}

std::vector<KeypointPosition> DetectLevelKeypoints(const KeypointDetectionSettings& settings, const KitImage8& image)
{
    HarrisCornerDetector corners;
    corners.threshold = settings.candidateLimit;
    corners.Detect(image);
    KeypointSelector selector;
    std::vector<KeypointPosition> positions;
    if (!selector.SetGrid(kSelectionGridWidth, kSelectionGridHeight)) {
        return positions;
    }
    if (settings.auxiliary.width >= kSmallestAuxiliaryWidth) {
        selector.mask = &settings.auxiliary;
        selector.maskScaleX = selector.maskScaleY = 1 << settings.level;
    }
    if (!selector.Select(corners.keypoints, uint32_t(std::max(settings.keypointBudget, 0)))) {
        return positions;
    }
    selector.Shuffle();
    for (const CornerKeypoint& keypoint : selector.keypoints) {
        positions.push_back({uint16_t(keypoint.x), uint16_t(keypoint.y)});
    }
    return positions;
}

bool PrepareWithDetection(KeypointDetectionSettings* settings, TrackerImageTarget* target, const float targetSize[2],
                          const KitImage8& texture, uint32_t flags, const KitNamedValue& keypointPath)
{
    if (!IsUsableTexture(texture)) {
        return false;
    }
    BuildTargetPyramid(target, texture);
    settings->level = std::clamp(settings->level, 0, kTargetPyramidLevels - 1);
    const float picture[2] = {float(texture.width), float(texture.height)};
    std::vector<KeypointPosition> positions;
    if ((flags & kReadKeypointFileFirst) != 0 && ReadKeypoints(keypointPath, &positions)) {
        return RecordKeypoints(target, targetSize, picture, positions);
    }
    const KitImage8& level = target->pyramid[size_t(settings->level)];
    positions = DetectLevelKeypoints(*settings, level);
    if (settings->overlay != nullptr) {
        PaintOverlay(level, positions, settings->overlay);
    }
    for (KeypointPosition& position : positions) {
        position.x = uint16_t(position.x << settings->level);
        position.y = uint16_t(position.y << settings->level);
    }
    if ((flags & kWriteDetectedKeypoints) != 0) {
        KitFileStream* stream = KitOpenFileStream(nullptr, keypointPath, kKitFileStreamCreate);
        if (stream != nullptr) {
            WriteKeypointFile(stream, positions);
        }
        KitDestroyObject(stream);
    }
    return RecordKeypoints(target, targetSize, picture, positions);
}
