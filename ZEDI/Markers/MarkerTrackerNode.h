#pragma once
// The frame-marker tracker as a node of the processing graph: it owns the
// pipeline and its stages, keeps the camera calibration the camera-model
// stage is built from, and on each pass tracks the newest grey camera image
// of the expected size and publishes two pose items per found target.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Markers/TrackerMain.h"

#include <cstdint>

class KitImage;

namespace ZEDI::Kit {

class AttributeStore;
class BaseAttribute;
class CameraMatlab;
class MarkerDetectorFrameSimpleId;
class MarkerDetectorSimpleId;
class MarkerDetectorTemplate;
class MarkerHandle;
class MarkerTrackerMarkers;
class MarkerTrackerSetup;
class MarkerTrackerVision;
class TargetManager;
struct ImageRequest;

// The pipeline's messages stop here: level 2, so errors are formatted and
// progress is not, and nothing is written.
class MarkerTrackerLog final : public TrackerLog {
public:
    int32_t GetLevel() const override { return 2; }
    void Write(int32_t, const char*) override {}
};

class TargetManagerDefault;

// The stages the node runs, made and set up as the node makes them and
// registered with pipeline; each gives the stage, or null when the pipeline
// refused it (the stage is then deleted).
TargetManagerDefault* RegisterTrackingStages(TrackerMain& pipeline);
MarkerDetectorFrameSimpleId* RegisterFrameIdDetector(TrackerMain& pipeline);
// distortion: the five terms of a calibration.
CameraMatlab* RegisterCameraModel(TrackerMain& pipeline, const float imageSize[2], const float focalLength[2],
                                  const float principalPoint[2], const float distortion[5]);

class MarkerTrackerNode : public BaseNode {
    KIT_DECLARE_TYPE();

public:
    // The flag of the pose item the public tracker reads.
    static constexpr uint32_t kPublishedPoseFlag = 4;

    MarkerTrackerNode();
    ~MarkerTrackerNode() override;

    // The node's configuration names the marker configuration file.
    bool Configure(const TiXmlElement* element) override;
    void Process() override;

    // Idempotent: a second call keeps the stages and targets made before.
    bool CreateStages();
    bool ReadMarkerConfig(const char* file);
    bool SetCalibration(const KitCameraModel* calibration);
    bool SetImageSize(const int32_t* size);
    bool GetRequiredImageFormats(KitArray<ImageRequest>* requests);
    void SetCameraName(const char* name) { cameraName_ = KitString(name); }
    const KitString& GetCameraName() const { return cameraName_; }

    int32_t GetNumMarkers() const;
    MarkerHandle* GetMarker(int32_t index) const;
    MarkerHandle* CreateFrameMarker(const char* name, int32_t id, const float* size);
    bool DestroyMarker(MarkerHandle* handle);

    TrackerMain* GetPipeline() const { return pipeline_; }
    TargetManager* GetTargetManager() const { return targetManager_; }
    const KitCameraModel& GetWorkingCalibration() const { return workingCalibration_; }
    const int32_t* GetImageSize() const { return imageSize_; }

private:
    bool ApplyCalibration();
    // Registers a stage with the pipeline, or deletes it when refused.
    bool Adopt(Feature* stage);
    void CreateFrameIdDetector();
    void CreateSimpleIdDetector();
    void CreateTemplateDetector();
    // Gives a handle to every single-marker target that has none.
    void HandOutHandles();
    // The newest grey "camera-image" of the camera, of the image size, newer
    // than *time; its item is held in *item.
    bool FindCameraImage(AttributeStore* store, BaseAttribute** item, double* time) const;
    void PublishPoses(double time);
    void DestroyMarkers();

    MarkerTrackerSetup* trackerInterface_;
    MarkerTrackerVision* visionTrackerInterface_;
    MarkerTrackerMarkers* markerTrackerInterface_;
    KitString cameraName_;
    double lastImageTime_ = 0.0;
    MarkerTrackerLog log_;
    TrackerMain* pipeline_;
    CameraMatlab* camera_ = nullptr;
    TargetManager* targetManager_ = nullptr;
    MarkerDetectorFrameSimpleId* frameIdDetector_ = nullptr;
    MarkerDetectorSimpleId* simpleIdDetector_ = nullptr;
    MarkerDetectorTemplate* templateDetector_ = nullptr;
    int32_t imageSize_[2] = {0, 0};
    bool cameraConfigured_ = false;
    KitCameraModel calibration_;
    KitCameraModel workingCalibration_;
    int32_t requestedImageSize_[2] = {0, 0};
};

// Makes marker tracker nodes for the graph core, under "MarkerTracker".
class MarkerTrackerNodeFactory final : public NodeFactory {
public:
    BaseNode* Create() override;
    const char* GetName() const override;
};

}  // namespace ZEDI::Kit
