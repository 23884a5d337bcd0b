#include "ZEDI/ImageTargets/Detection/DetectorNFT4Engine.h"

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/DetectionStages.h"
#include "ZEDI/ImageTargets/Detection/FrameKeypointExtractor.h"

namespace {

// Until a calibration is accepted: two undistortion steps of the radial and
// tangential model, no distortion.
constexpr int32_t kUndistortIterations = 2;

} // namespace

DetectorNFT4Engine::DetectorNFT4Engine()
{
    calibration_.kind = kUndistortIterations;
    calibration_.valid = 1;
}

DetectorNFT4Engine::~DetectorNFT4Engine()
{
    DestroyCore();
}

bool DetectorNFT4Engine::BuildCore()
{
    if (core_ != nullptr) {
        return false;
    }
    core_ = std::make_unique<DetectionCore>();
    extractor_ = std::make_unique<FrameKeypointExtractor>();
    core_->extractor = extractor_.get();
    stages_[0] = std::make_unique<HomographyStage>();
    stages_[1] = std::make_unique<PoseStage>();
    for (const std::unique_ptr<DetectionStage>& stage : stages_) {
        stage->SetCore(core_.get());
        core_->stages.Append(stage.get());
    }
    if (calibrated_) {
        core_->camera = calibration_;
    }
    return true;
}

void DetectorNFT4Engine::DestroyCore()
{
    if (core_ != nullptr) {
        core_->stages.Clear();
    }
    for (std::unique_ptr<DetectionStage>& stage : stages_) {
        stage.reset();
    }
    core_.reset();
    extractor_.reset();
}

bool DetectorNFT4Engine::SetCalibration(const KitCameraModel& calibration)
{
    if (core_ == nullptr) {
        return false;
    }
    calibration_ = calibration;
    core_->camera = calibration;
    calibrated_ = true;
    return true;
}

bool DetectorNFT4Engine::SetTargetList(TargetSet* targets)
{
    if (core_ == nullptr) {
        return false;
    }
    core_->targetSet = targets;
    core_->ResetSchedule();
    core_->keypoints.Clear();
    core_->matches.Clear();
    core_->candidates.Clear();
    core_->detections.Clear();
    return true;
}

TargetSet* DetectorNFT4Engine::GetTargetList() const
{
    return core_ != nullptr ? core_->targetSet : nullptr;
}

void DetectorNFT4Engine::Detect(const KitImage8* levels, int32_t levelCount, const ZEDI::Kit::KitBitMask* mask,
                                float budgetSeconds)
{
    detectedThisFrame_ = false;
    if (!enabled || core_ == nullptr) {
        return;
    }
    KitStopwatch watch;
    watch.Start(1);
    if (!budgetMode) {
        core_->DetectFrame(levels, levelCount, exclusion_, mask);
    } else if (budgetSeconds > 0.0f) {
        core_->DetectWithinBudget(levels, levelCount, exclusion_, mask, budgetSeconds);
    } else {
        core_->detections.Clear();
    }
    detectedThisFrame_ = true;
    detectionCount_ = int32_t(core_->detections.Count());
    detectionSeconds_ = watch.ElapsedSeconds(1);
}

void DetectorNFT4Engine::DetectFresh(const KitImage8* levels, int32_t levelCount, const ZEDI::Kit::KitBitMask* mask,
                                     float budgetSeconds)
{
    detectionSeconds_ = 0.0f;
    detectionCount_ = 0;
    Detect(levels, levelCount, mask, budgetSeconds);
}
