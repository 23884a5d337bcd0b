#include "ZEDI/Profiles/ProfileCamera.h"

#include "ZEDI/Profiles/DeviceProfile.h"

namespace ZEDI::Kit {

bool ProfileCaptureMode::SupportsPerformanceMode(int32_t mode) const
{
    return set_ != nullptr && set_->SupportsMode(mode);
}

ProfileSize ProfileCaptureMode::GetVideoSize() const
{
    return set_ == nullptr ? ProfileSize{0, 0} : ProfileSize{set_->captureWidth, set_->captureHeight};
}

float ProfileCaptureMode::GetFrameRate() const
{
    return set_ == nullptr ? 0.0f : set_->frameRate;
}

int32_t ProfileCaptureMode::GetPixelFormat() const
{
    return set_ == nullptr ? 0 : set_->pixelFormat;
}

int32_t ProfileCaptureMode::GetRotation() const
{
    return set_ == nullptr ? 0 : set_->rotate;
}

int32_t ProfileCaptureMode::GetRenderRateLimit() const
{
    return set_ == nullptr ? 0 : set_->renderRateLimit;
}

int32_t ProfileCaptureMode::GetRenderThreshold() const
{
    return set_ == nullptr ? 0 : set_->renderThreshold;
}

const CalibrationEntry* ProfileCaptureMode::GetCalibration() const
{
    return set_ == nullptr ? nullptr : &set_->calibration;
}

ProfileSize ProfileCaptureMode::GetPreviewSize() const
{
    return set_ == nullptr ? ProfileSize{0, 0} : ProfileSize{set_->previewWidth, set_->previewHeight};
}

int32_t ProfileCaptureMode::GetRenderMethod() const
{
    return set_ == nullptr ? -1 : set_->renderMethod;
}

uint32_t ProfileCaptureMode::GetRenderPixelFormat() const
{
    switch (GetRenderMethod()) {
    case 0:
    case 6:
        return uint32_t(kProfilePixelFormatRgb565);
    case 1:
    case 2:
    case 3:
        return uint32_t(kProfilePixelFormatNv21);
    case 4:
        return uint32_t(kProfilePixelFormatNv12);
    default:
        return uint32_t(kProfilePixelFormatUnknown);
    }
}

uint32_t ProfileCaptureMode::GetRenderTextureKind() const
{
    switch (GetRenderMethod()) {
    case 3:
    case 6:
        return kRenderTextureWithCameraSurface;
    case 0:
    case 1:
    case 2:
    case 4:
        return kRenderTexture;
    default:
        return kRenderTextureNone;
    }
}

KitString ProfileCaptureMode::GetPreset() const
{
    return set_ == nullptr ? KitString() : KitString::Copy(set_->preset);
}

ProfileSize ProfileCaptureMode::GetDetectionSize() const
{
    return set_ == nullptr ? ProfileSize{0, 0} : ProfileSize{set_->detectionWidth, set_->detectionHeight};
}

ProfileSize ProfileCaptureMode::GetTrackingSize() const
{
    return set_ == nullptr ? ProfileSize{0, 0} : ProfileSize{set_->trackingWidth, set_->trackingHeight};
}

ProfileCamera::ProfileCamera(const CameraEntry* entry, const KitCameraDescription& info) : entry_(entry), info_(info)
{
}

ProfileCamera::~ProfileCamera()
{
    for (ProfileCaptureMode*& mode : captureModes_) {
        KitReleaseSlot(mode);
    }
}

ProfileCaptureMode* ProfileCamera::GetCaptureMode(int32_t request) const
{
    ProfileCaptureMode* found = nullptr;
    if (request >= 0 && uint32_t(request) < captureModes_.size()) {
        found = captureModes_[size_t(request)];
    } else if (request >= kPerformanceModeQuality && request <= kPerformanceModeDefault) {
        for (ProfileCaptureMode* mode : captureModes_) {
            if (mode != nullptr && mode->SupportsPerformanceMode(request)) {
                found = mode;
                break;
            }
        }
    }
    if (found != nullptr) {
        found->AddRef();
    }
    return found;
}

ProfileCaptureMode* ProfileCamera::SelectCaptureMode(int32_t request)
{
    ProfileCaptureMode* mode = GetCaptureMode(request);
    selectedMode_ = mode != nullptr ? request : kNoCaptureModeSelected;
    return mode;
}

bool ProfileCamera::HasFeatures(uint32_t mask) const
{
    return entry_ != nullptr && (entry_->features & mask) == mask;
}

void ProfileCamera::AddCaptureMode(ProfileCaptureMode* mode)
{
    if (mode != nullptr) {
        mode->AddRef();
    }
    captureModes_.push_back(mode);
}

}  // namespace ZEDI::Kit
