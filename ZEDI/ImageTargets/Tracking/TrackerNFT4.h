#pragma once
// The natural-feature tracker as a node of the processing graph. Each camera
// frame it gathers the pose results published since its last frame (its own
// and the detector's detections), starts tracking every newly detected
// target from the detection's pose, runs its engine on the newest frame and
// publishes the poses of the targets it still tracks and the virtual
// buttons that are pressed.

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/CameraImagePyramid.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4Engine.h"

#include <cstdint>
#include <vector>

namespace ZEDI::Kit {

class AttributePose;
class IDataSet;
class TrackerNFT4Settings;
class TrackerNFT4Setup;
class TrackerNFT4Vision;

class TrackerNFT4 : public BaseNode, public TrackerFrameReport {
    KIT_DECLARE_TYPE();

public:
    // Result flags: a tracked pose, the detected (smoothed) pose of the same
    // target, a part of a tracked multi target.
    static constexpr uint32_t kTrackedPoseFlag = 1;
    static constexpr uint32_t kDetectedPoseFlag = 4;
    static constexpr uint32_t kPartPoseFlag = 8;

    TrackerNFT4();
    ~TrackerNFT4() override;

    // Initialises the engine (false when it already is); a "Config" child's
    // "file" names a data set, loaded and activated at once.
    bool Configure(const TiXmlElement* element) override;
    void Process() override;

    float GetLastProcessSeconds() const override { return lastDuration_; }
    void RequestCoverageMask(bool wanted) override { engine_.maskRequest = wanted; }
    const KitBitMask* GetCoverageMask() const override;
    void TrackNewDetections(double frameTime) override;

    bool ActivateDataSet(IDataSet* dataSet);
    bool DeactivateDataSet(IDataSet* dataSet);
    IDataSet* GetActiveDataSet() const { return activeDataSet_; }
    void SetCameraName(const char* name) { cameraName_ = KitString(name); }
    const KitString& GetCameraName() const { return cameraName_; }
    // Null reads the camera's calibration. The engine is reset first; a
    // calibration that cannot be applied keeps the previous one.
    bool SetCalibration(const KitCameraModel* calibration);
    // The camera size or half of it in each axis; 0 x 0 is the camera size.
    bool SetProcessingSize(const int32_t* size);
    bool GetImageFormats(ImageRequestList* requests) const;

    TrackerNFT4Engine& Engine() { return engine_; }
    const KitCameraModel& EffectiveCalibration() const { return effectiveCalibration_; }
    double GetLastFrameTime() const { return lastFrameTime_; }

private:
    bool ApplyCalibration();
    void CollectResults(GraphCore* graph, std::vector<AttributePose*>* list) const;
    void MergeResults();
    void HandOver(TrackerTargetSet* targetSet, const std::vector<AttributePose*>& results);
    void TrackDetectionsOfLastFrame(double frameTime);
    // False when the pool has no result to give.
    bool PublishPose(GraphCore* graph, const KitString& name, uint32_t flags, const KitPose34f& pose, double time);
    // Of the tracked targets from these positions of the two lists on.
    void PublishPoses(GraphCore* graph, TrackerTargetSet* targetSet, double time, TrackedFrom from);
    void PublishButtons(GraphCore* graph, TrackerTargetSet* targetSet, double time, TrackedFrom from);

    TrackerNFT4Setup* setup_;
    TrackerNFT4Vision* vision_;
    TrackerNFT4Settings* settings_;
    IDataSet* activeDataSet_ = nullptr;
    double lastFrameTime_ = 0.0;
    KitString cameraName_;
    TrackerNFT4Engine engine_;
    std::vector<AttributePose*> collected_;
    std::vector<AttributePose*> considered_;
    bool calibrated_ = false;
    KitCameraModel cameraCalibration_;
    KitCameraModel effectiveCalibration_;
    int32_t processingSize_[2] = {0, 0};
    CameraImagePyramid pyramid_;
    int32_t pyramidLevels_ = 0;
    KitStopwatch stopwatch_;
    float lastDuration_ = 0.0f;
    bool completed_ = false;
};

// Makes tracker nodes for the graph core, under "TrackerNFT4".
class TrackerNFT4Factory final : public NodeFactory {
public:
    BaseNode* Create() override;
    const char* GetName() const override;
};

}  // namespace ZEDI::Kit
