#pragma once
// The frame-marker pipeline: one stage per role (camera model, thresholder,
// fiducial detector, pose estimator, optional pose filter and marker
// follower, target manager) and any number of marker detectors, sorted into
// their roles by kind tests when they are registered. Track runs them in a
// fixed order on each grey camera image. The pipeline owns every stage
// registered with it.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Markers/Feature.h"

#include <cstdint>

class KitImage;

namespace ZEDI::Kit {

class Camera;
class FiducialDetector;
class MarkerDetector;
class MarkerFollower;
class PoseEstimator;
class PoseFilter;
class TargetManager;
class Thresholder;

// Where the pipeline's messages go: level 1 errors, level 3 progress.
class TrackerLog {
public:
    virtual int32_t GetLevel() const = 0;
    virtual void Write(int32_t level, const char* text) = 0;

protected:
    ~TrackerLog() = default;
};

// Per-pipeline counters handed to the fiducial detector with each image.
struct TrackerStatistics {
    // Frames completed; wraps.
    uint32_t frameCount = 0;
};

class TrackerMain final : public BaseType, public StageOwner {
    KIT_DECLARE_TYPE();

public:
    static constexpr int32_t kLogError = 1;
    static constexpr int32_t kLogProgress = 3;
    static constexpr uint32_t kMessageBufferSize = 1024;

    // logger may be null and is not owned; without a memory manager the
    // pipeline makes and owns one.
    static TrackerMain* Create(TrackerLog* logger, MemoryManager* memoryManager);
    ~TrackerMain() override;
    TrackerMain(const TrackerMain&) = delete;
    TrackerMain& operator=(const TrackerMain&) = delete;

    // False for null or an object of no stage kind (the caller keeps it).
    bool RegisterFeature(Feature* feature);
    // Takes the stage out of the owned list and out of its role; the caller
    // deletes it.
    bool UnregisterFeature(Feature* feature);
    bool CanTrack();
    // frameMilliseconds is the image's time, which the pose filter's
    // keep-alive is measured in.
    bool Track(const KitImage* image, uint32_t frameMilliseconds);

    // StageOwner
    MemoryManager* GetMemoryManager() const override { return memoryManager_; }
    GreyConverter* GetGreyConverter() const override { return greyConverter_; }
    bool GetDebugImages() const override { return debugImages_; }
    int GetLogLevel() const override;
    void Log(int level, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    Feature* FindFeature(KitTypeId kind) const override;
    void ReportMarkerPosition(const PatternImage& pattern, float x, float y) override;

    Camera* GetCamera() const { return camera_; }
    Thresholder* GetThresholder() const { return thresholder_; }
    TargetManager* GetTargetManager() const { return targetManager_; }
    bool HasPoseFilter() const { return poseFilter_ != nullptr; }
    uint32_t GetMarkerDetectorCount() const { return markerDetectors_.Count(); }
    uint32_t GetOwnedFeatureCount() const { return ownedFeatures_.Count(); }
    const TrackerStatistics& GetStatistics() const { return statistics_; }
    void SetDebugImages(bool enabled) { debugImages_ = enabled; }

private:
    // A second fiducial search in the thresholder's local binarisation, for
    // markers the first pass left unfound.
    void DetectInLocalThresholds(const KitImage& image, bool halfSize);
    TrackerMain(TrackerLog* logger, MemoryManager* memoryManager);

    // Stores feature in the role its kind names; the message to log, or
    // null when it has none.
    const char* AssignRole(Feature* feature);
    // Clears every role that holds feature.
    void ClearRoles(const Feature* feature);

    Camera* camera_ = nullptr;
    Thresholder* thresholder_ = nullptr;
    FiducialDetector* fiducialDetector_ = nullptr;
    MemoryManager* memoryManager_;
    bool ownsMemoryManager_;
    KitArray<MarkerDetector*> markerDetectors_;
    PoseEstimator* poseEstimator_ = nullptr;
    PoseFilter* poseFilter_ = nullptr;
    MarkerFollower* markerFollower_ = nullptr;
    TargetManager* targetManager_ = nullptr;
    GreyConverter* greyConverter_;
    // Stages are told to work on half-size images while this is 0.
    int32_t fullSizeWord_ = 1;
    bool debugImages_ = false;
    TrackerLog* logger_;
    char* messageBuffer_;
    TrackerStatistics statistics_;
    KitArray<Feature*> ownedFeatures_;
};

}  // namespace ZEDI::Kit
