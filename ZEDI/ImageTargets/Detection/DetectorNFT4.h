#pragma once
// The natural-feature detector as a node of the processing graph. Each
// frame, after the tracker node of its camera, it looks for the targets of
// its active data set that are neither tracked nor disabled, within what
// tracking left of the frame's time budget, and publishes every target it
// finds as a pose result, from which the tracker starts following it in
// its next frame.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/CameraImagePyramid.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4Engine.h"

#include <cstdint>
#include <vector>

namespace ZEDI::Kit {

class BaseAttribute;
class DetectorNFT4Settings;
class DetectorNFT4Setup;
class DetectorNFT4Vision;
class IDataSet;
class KitBitMask;
class TrackerFrameReport;
struct ImageRequest;

class DetectorNFT4 : public BaseNode {
    KIT_DECLARE_TYPE();

public:
    DetectorNFT4();
    ~DetectorNFT4() override;

    // Builds the detection core (false when it exists), then loads and
    // activates the data set the child "Config" element's "file" names.
    bool Configure(const TiXmlElement* element) override;
    void Process() override;

    // What the interface objects forward to.
    IDataSet* CreateDataSet() const;
    bool ActivateDataSet(IDataSet* dataSet);
    bool DeactivateDataSet(IDataSet* dataSet);
    IDataSet* GetActiveDataSet() const { return activeDataSet_; }
    void SetCameraName(const char* name) { cameraName_ = KitString(name); }
    const KitString& GetCameraName() const { return cameraName_; }
    // Null reads the camera node's calibration. A calibration that does not
    // fit the processing size leaves the previous state.
    bool SetCalibration(const KitCameraModel* calibration);
    bool SetProcessingSize(const int32_t* size);
    bool GetImageFormats(KitArray<ImageRequest>* requests) const;
    void SetTimeBudget(float seconds) { timeBudget_ = seconds; }

    DetectorNFT4Engine& GetEngine() { return engine_; }
    float GetTimeBudget() const { return timeBudget_; }
    bool IsCalibrated() const { return calibrated_; }
    const KitCameraModel& GetEffectiveCalibration() const { return effectiveCalibration_; }
    double GetLastFrameTime() const { return lastFrameTime_; }
    double GetLastResultTime() const { return lastResultTime_; }

private:
    bool ApplyCalibration();
    void CollectResults(GraphCore* graph);
    // Whether a detection can add a target: fewer are tracked than the data
    // set holds and than may be tracked at once.
    bool DetectionNeeded(const TargetSet& targets);
    void BuildExclusionList(const TargetSet& targets);
    // The tracker node of this camera sets the budget and the mask; null
    // without one (full budget, no mask). Its node stays held in
    // trackerNodes_ until released.
    TrackerFrameReport* BudgetAndMask(GraphCore* graph, float* budget, const KitBitMask** mask);
    void PublishDetections(GraphCore* graph, double frameTime);
    // Marks the first unmarked target of that name; its index, or -1.
    int32_t MarkTargetNamed(const TargetSet& targets, const KitString& name);

    DetectorNFT4Setup* setup_;
    DetectorNFT4Vision* vision_;
    DetectorNFT4Settings* settings_;
    // Counted and locked while active.
    IDataSet* activeDataSet_ = nullptr;
    DetectorNFT4Engine engine_;
    KitString cameraName_;
    double lastFrameTime_ = 0.0;
    double lastResultTime_ = 0.0;
    KitArray<BaseAttribute*> collected_;
    std::vector<uint8_t> targetMarks_;
    KitArray<INode*> trackerNodes_;
    float timeBudget_ = 0.025f;
    bool calibrated_ = false;
    KitCameraModel cameraCalibration_;
    KitCameraModel effectiveCalibration_;
    int32_t processingSize_[2] = {0, 0};
    CameraImagePyramid pyramid_;
    int32_t pyramidLevels_ = 0;
};

// Makes detector nodes for the graph core, under "DetectorNFT4".
class DetectorNFT4NodeFactory final : public NodeFactory {
public:
    BaseNode* Create() override;
    const char* GetName() const override;
};

}  // namespace ZEDI::Kit
