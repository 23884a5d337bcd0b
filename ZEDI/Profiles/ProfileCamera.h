#pragma once
// A camera's view of the device profile: the camera entry it was opened for,
// its platform record and one capture mode per performance set. Both classes
// only view records of the profile document; the profile object that opened
// them keeps the document alive.

#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Host/KitCamera.h"

#include <cstdint>
#include <vector>

namespace ZEDI::Kit {

struct CalibrationEntry;
struct CameraEntry;
struct PerformanceSet;

// Render texture kinds.
inline constexpr uint32_t kRenderTextureNone = 0x40000010;
inline constexpr uint32_t kRenderTexture = 0x40000011;
inline constexpr uint32_t kRenderTextureWithCameraSurface = 0x40000012;

inline constexpr int32_t kNoCaptureModeSelected = -4;

struct ProfileSize {
    int32_t width;
    int32_t height;
};

// The values of one performance set; without a set every accessor answers
// its empty value.
class ProfileCaptureMode : public KitRefCounted {
public:
    explicit ProfileCaptureMode(const PerformanceSet* set) : set_(set) {}

    bool SupportsPerformanceMode(int32_t mode) const;
    const PerformanceSet* GetRecord() const { return set_; }
    // Capture width, height and frame rate.
    ProfileSize GetVideoSize() const;
    float GetFrameRate() const;
    int32_t GetPixelFormat() const;
    int32_t GetRotation() const;
    int32_t GetRenderRateLimit() const;
    int32_t GetRenderThreshold() const;
    const CalibrationEntry* GetCalibration() const;
    ProfileSize GetPreviewSize() const;
    // -1 without a set.
    int32_t GetRenderMethod() const;
    // The platform pixel format the render method draws from.
    uint32_t GetRenderPixelFormat() const;
    uint32_t GetRenderTextureKind() const;
    KitString GetPreset() const;
    ProfileSize GetDetectionSize() const;
    ProfileSize GetTrackingSize() const;

private:
    const PerformanceSet* set_;
};

class ProfileCamera : public KitRefCounted {
public:
    ProfileCamera(const CameraEntry* entry, const KitCameraDescription& info);
    ~ProfileCamera() override;

    uint32_t GetCaptureModeCount() const { return uint32_t(captureModes_.size()); }
    // A new reference (the caller releases it) for a position, or for a
    // performance mode (-1, -2, -3) the first mode that serves it; null for
    // anything else.
    ProfileCaptureMode* GetCaptureMode(int32_t request) const;
    // As GetCaptureMode, remembering the request when it found a mode.
    ProfileCaptureMode* SelectCaptureMode(int32_t request);
    ProfileCaptureMode* GetSelectedCaptureMode() const { return GetCaptureMode(selectedMode_); }
    int32_t GetSelectedRequest() const { return selectedMode_; }
    // True when every bit of the mask is among the entry's features.
    bool HasFeatures(uint32_t mask) const;
    // Takes a reference.
    void AddCaptureMode(ProfileCaptureMode* mode);
    const KitCameraDescription& GetInfo() const { return info_; }

private:
    const CameraEntry* entry_;
    std::vector<ProfileCaptureMode*> captureModes_;
    int32_t selectedMode_ = kNoCaptureModeSelected;
    KitCameraDescription info_;
};

}  // namespace ZEDI::Kit
