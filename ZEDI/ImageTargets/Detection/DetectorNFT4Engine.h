#pragma once
// What the natural-feature detector node detects with: the detection core
// and its two stages, the calibration the core works with, the targets the
// matching skips, and one detection per camera frame, with or without a
// time budget, timed.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>
#include <memory>

class DetectionCore;
class DetectionStage;
class FrameKeypointExtractor;
class TargetSet;

namespace ZEDI::Kit {
class KitBitMask;
}

class DetectorNFT4Engine
{
public:
    DetectorNFT4Engine();
    DetectorNFT4Engine(const DetectorNFT4Engine&) = delete;
    DetectorNFT4Engine& operator=(const DetectorNFT4Engine&) = delete;
    ~DetectorNFT4Engine();

    // False when a core exists already (it is kept). A calibration accepted
    // before goes to the new core.
    bool BuildCore();
    // The calibration stays for the next core.
    void DestroyCore();
    bool HasCore() const { return core_ != nullptr; }

    // Refused without a core.
    bool SetCalibration(const KitCameraModel& calibration);
    // Null clears; the core's detection starts over. Refused without a core.
    bool SetTargetList(TargetSet* targets);
    // Null without a core or without targets.
    TargetSet* GetTargetList() const;

    // One detection on the pyramid's levels; mask may be null. Budget mode
    // spreads a detection over frames and detects nothing while the budget
    // is not positive. Does nothing when disabled.
    void Detect(const KitImage8* levels, int32_t levelCount, const ZEDI::Kit::KitBitMask* mask, float budgetSeconds);
    // Detect after clearing the last detection's time and count.
    void DetectFresh(const KitImage8* levels, int32_t levelCount, const ZEDI::Kit::KitBitMask* mask,
                     float budgetSeconds);
    void ClearDetectionTime() { detectionSeconds_ = 0.0f; }

    // Null without a core.
    const DetectionCore* GetCore() const { return core_.get(); }
    // Identifiers of the targets the matching skips; filled by the node.
    KitArray<uint16_t>& ExclusionList() { return exclusion_; }

    bool enabled = true;
    int32_t maxSimultaneousTargets = 1;
    bool budgetMode = false;

    bool IsCalibrated() const { return calibrated_; }
    const KitCameraModel& GetCalibration() const { return calibration_; }
    bool DetectedThisFrame() const { return detectedThisFrame_; }
    float GetDetectionSeconds() const { return detectionSeconds_; }
    int32_t GetDetectionCount() const { return detectionCount_; }

private:
    bool calibrated_ = false;
    bool detectedThisFrame_ = false;
    KitCameraModel calibration_;
    std::unique_ptr<DetectionCore> core_;
    // In the core's order: homography stage, pose stage.
    std::unique_ptr<DetectionStage> stages_[2];
    std::unique_ptr<FrameKeypointExtractor> extractor_;
    KitArray<uint16_t> exclusion_;
    float detectionSeconds_ = 0.0f;
    int32_t detectionCount_ = 0;
};
