#pragma once
// What the frame-marker tracker reports: a named object with a pose, made of
// one marker (single-marker target) or several (multi-marker target). The
// target keeps the raw pose of pose estimation, the translation and
// orientation derived from it on demand, and the filtered values the pose
// filter writes. A target does not own its markers.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitTypeRegistry.h"
#include "ZEDI/Markers/MarkerTargets.h"
#include "ZEDI/Markers/PoseMath.h"

#include <cstdint>

namespace ZEDI::Kit {

class Marker;
class MarkerHandle;

class Target : public BaseType, public PoseTarget {
    KIT_DECLARE_TYPE();

public:
    static constexpr float kDefaultSmoothing = 0.3f;
    static constexpr int32_t kDefaultKeepAliveMs = 200;

    explicit Target(const char* name);

    void SetFilterParameters(float positionSmoothing, float orientationSmoothing, int32_t keepAliveTime);
    const Matrix34F& GetRawPose() const { return pose_; }
    // Filtered: the pose filter's values; raw: derived from the last pose.
    const float* GetTranslation(bool filtered);
    const float* GetOrientation(bool filtered);
    // Nine floats of an orthonormal rotation, row by row, then the translation.
    bool GetPose(float* out, bool filtered);

    // PoseTarget: what pose estimation and the pose filter see.
    void SetPose(const Matrix34F& pose) override;
    void GetTranslation(float t[3]) override;
    void GetOrientation(float q[4]) override;
    void SetFilteredPose(const float t[3], const float q[4]) override;
    float GetPositionSmoothing() const override { return positionSmoothing_; }
    float GetOrientationSmoothing() const override { return orientationSmoothing_; }
    int32_t GetKeepAliveTime() const override { return keepAliveTime_; }

    const KitString& GetName() const { return name_; }
    MarkerHandle* GetHandle() const { return handle_; }
    void SetHandle(MarkerHandle* handle) { handle_ = handle; }
    bool IsFound() const { return found_; }
    void SetFound(bool found) { found_ = found; }

private:
    bool found_ = false;
    KitString name_;
    MarkerHandle* handle_ = nullptr;
    float translation_[3] = {0.0f, 0.0f, 0.0f};
    float orientation_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Pose estimation writes it before anything reads it.
    Matrix34F pose_{};
    bool translationStale_ = true;
    bool orientationStale_ = true;
    float filteredTranslation_[3] = {0.0f, 0.0f, 0.0f};
    float filteredOrientation_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float positionSmoothing_ = kDefaultSmoothing;
    float orientationSmoothing_ = kDefaultSmoothing;
    int32_t keepAliveTime_ = kDefaultKeepAliveMs;
};

class TargetSingleMarker : public Target {
    KIT_DECLARE_TYPE();

public:
    // The marker's target becomes the new target.
    static TargetSingleMarker* Create(const char* name, Marker* marker);

    Marker* GetMarker() const { return marker_; }

private:
    TargetSingleMarker(const char* name, Marker* marker);

    Marker* marker_;
};

// Several markers with one pose. Nothing in the tracker makes them; they
// enter through TargetManager::AddMultiMarkerTarget.
class TargetMultiMarker : public Target {
    KIT_DECLARE_TYPE();

public:
    struct Part {
        Marker* marker;
    };

    TargetMultiMarker(const char* name, const Part* parts, uint32_t partCount);
    ~TargetMultiMarker() override;

    uint32_t GetPartCount() const { return partCount_; }
    Marker* GetPartMarker(uint32_t index) const { return parts_[index].marker; }

private:
    uint32_t partCount_;
    Part* parts_;
};

}  // namespace ZEDI::Kit
