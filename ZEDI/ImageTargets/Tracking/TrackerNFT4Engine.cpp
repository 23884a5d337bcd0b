#include "ZEDI/ImageTargets/Tracking/TrackerNFT4Engine.h"

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Host/KitExtensions.h"

TrackerNFT4Engine::TrackerNFT4Engine()
{
    calibration_.kind = 2;
    calibration_.valid = 1;
    // Only there may the feature budget be divided among the targets.
    if (const KitExtensionFunction isKestrel = LookupExtensionFunction("arInfoIsKestrel")) {
        kestrel_ = reinterpret_cast<int32_t (*)()>(isKestrel)() != 0;
    }
}

bool TrackerNFT4Engine::Init()
{
    if (manager_ != nullptr) {
        return false;
    }
    manager_ = std::make_unique<NFT4TrackingManager>();
    if (calibrated_) {
        manager_->SetCamera(calibration_);
    }
    return true;
}

void TrackerNFT4Engine::Deinit()
{
    manager_.reset();
}

void TrackerNFT4Engine::Reset()
{
    if (manager_ != nullptr) {
        manager_->Reset();
    }
}

bool TrackerNFT4Engine::SetTargetSet(TrackerTargetSet* targetSet)
{
    if (manager_ == nullptr) {
        return false;
    }
    manager_->SetTargetSet(targetSet);
    return true;
}

void TrackerNFT4Engine::SizeCoverageMask()
{
    coverageMask_.Resize(int32_t(calibration_.imageWidth * 0.5f), int32_t(calibration_.imageHeight * 0.5f));
    coverageMask_.Clear();
}

bool TrackerNFT4Engine::SetCalibration(const KitCameraModel& calibration)
{
    if (manager_ == nullptr) {
        return false;
    }
    calibration_ = calibration;
    manager_->SetCamera(calibration_);
    SizeCoverageMask();
    calibrated_ = true;
    return true;
}

void TrackerNFT4Engine::SetParameters(int32_t shareBudget, int32_t minFeatures, int32_t featureBudget)
{
    if (manager_ == nullptr) {
        return;
    }
    manager_->shareBudget = shareBudget != 0;
    manager_->minFeatures = uint32_t(minFeatures);
    manager_->featureBudget = uint32_t(featureBudget);
}

bool TrackerNFT4Engine::Run(const NFT4Frame& frame)
{
    if (TargetSet() == nullptr) {
        return false;
    }
    frameSeconds_ = 0.0f;
    if (maskRequest) {
        SizeCoverageMask();
    }
    KitStopwatch stopwatch;
    stopwatch.Start(1);
    manager_->shareBudget = manager_->shareBudget && kestrel_;
    if (manager_->ProcessFrame(frame, maskRequest ? &coverageMask_ : nullptr, maxSimultaneousTargets)) {
        manager_->EvaluateVirtualButtons();
    }
    frameSeconds_ += stopwatch.ElapsedSeconds(1);
    return true;
}

bool TrackerNFT4Engine::TrackHandedOver(const NFT4Frame& frame, TrackedFrom from)
{
    if (TargetSet() == nullptr) {
        return false;
    }
    KitStopwatch stopwatch;
    stopwatch.Start(1);
    if (manager_->TrackHandedOver(frame, maskRequest ? &coverageMask_ : nullptr, from)) {
        manager_->EvaluateVirtualButtons(from.imageTargets);
    }
    frameSeconds_ += stopwatch.ElapsedSeconds(1);
    return true;
}
