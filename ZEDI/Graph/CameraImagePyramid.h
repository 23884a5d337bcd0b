#pragma once
// The grey pyramid of the newest camera frame of one source: levels the
// source published are reused, missing ones are computed, published for other
// consumers and exposed as plain views for the detector's kernels.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

namespace ZEDI::Kit {

class BaseAttribute;
class GraphCore;

class CameraImagePyramid {
public:
    static constexpr int32_t kMaxLevels = 8;

    CameraImagePyramid();
    ~CameraImagePyramid();
    CameraImagePyramid(const CameraImagePyramid&) = delete;
    CameraImagePyramid& operator=(const CameraImagePyramid&) = delete;

    void Configure(const KitString& sourceName, int32_t width, int32_t height, int32_t userValue,
                   int32_t requestedLevels);
    // 1 when a frame newer than t was found and its levels built, else 0.
    int Update(GraphCore* graph, double t);
    void Release();

    int32_t GetLevelCount() const { return levelCount_; }
    const KitImage8& GetLevel(int32_t index) const { return views_[index]; }
    double GetFrameTime() const { return frameTime_; }
    float GetScaleStep() const { return scaleStep_; }
    int32_t GetUserValue() const { return userValue_; }

private:
    bool ComputeLevel(GraphCore* graph, int32_t width, int32_t height);

    int32_t levelCount_ = 4;
    KitImage8 views_[kMaxLevels];
    int32_t secondLevelCount_ = 4;
    KitImage8 secondViews_[kMaxLevels];
    float scaleStep_ = 0.5f;
    double frameTime_ = 0.0;
    KitArray<BaseAttribute*> greyFrames_;
    KitArray<BaseAttribute*> newestFrames_;
    KitArray<BaseAttribute*> levels_;
    int32_t userValue_ = 0;
    int32_t requestedLevels_ = 0;
    KitString sourceName_;
    int32_t expectedWidth_ = 0;
    int32_t expectedHeight_ = 0;
};

}  // namespace ZEDI::Kit
