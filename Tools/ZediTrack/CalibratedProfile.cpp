#include "Tools/ZediTrack/CalibratedProfile.h"

#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Camera/KitStartUp.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"

#include <cstdio>
#include <memory>

namespace {

using ZEDI::Kit::ActiveDeviceProfile;
using ZEDI::Kit::DeviceProfile;

ActiveDeviceProfile* Refuse(const char* reason)
{
    std::fprintf(stderr, "zedi-track: %s\n", reason);
    return nullptr;
}

// The held profile's device facts (its acceleration and tiling as it
// resolved them) and performance sets, with one camera entry for any camera
// calibrated at the first set's capture size.
DeviceProfile* CalibratedDocument(const ActiveDeviceProfile& profile, const PinholeCalibration& calibration)
{
    const DeviceProfile& held = *profile.GetDocument();
    auto* document = new DeviceProfile();
    document->version = held.version;
    document->supported = held.supported;
    document->refreshRate = held.refreshRate;
    document->deviceName = held.deviceName;
    document->acceleration = profile.GetAccelerationMode();
    document->tiling = profile.GetTilingMode();
    document->npotTexture = held.npotTexture;
    for (const auto& set : held.performanceSets) {
        document->performanceSets.push_back(std::make_unique<ZEDI::Kit::PerformanceSet>(*set));
    }
    auto record = std::make_unique<ZEDI::Kit::CalibrationEntry>();
    record->focalLength[0] = calibration.focal[0];
    record->focalLength[1] = calibration.focal[1];
    record->principalPoint[0] = calibration.principal[0];
    record->principalPoint[1] = calibration.principal[1];
    if (!held.performanceSets.empty()) {
        record->width = held.performanceSets.front()->captureWidth;
        record->height = held.performanceSets.front()->captureHeight;
    }
    auto entry = std::make_unique<ZEDI::Kit::CameraEntry>();
    entry->AddDirection(ZEDI::Kit::kCameraDirectionAny);
    entry->calibrations.push_back(std::move(record));
    document->cameraEntries.push_back(std::move(entry));
    return document;
}

}  // namespace

std::optional<Capture::FrameSize> HeldCaptureSize()
{
    const ActiveDeviceProfile* held = ZEDI::GetHeldDeviceProfile();
    if (held == nullptr || held->GetDocument() == nullptr || held->GetDocument()->performanceSets.empty()) {
        return std::nullopt;
    }
    const ZEDI::Kit::PerformanceSet& set = *held->GetDocument()->performanceSets.front();
    return Capture::FrameSize{set.captureWidth, set.captureHeight};
}

PinholeCalibration DefaultCalibration(Capture::FrameSize size)
{
    ZEDI::Kit::PlatformDeviceProfileSettings settings;
    settings.setFocalLengthFactor(ZEDI::Kit::kPlatformFocalLengthFactor);
    const ZEDI::Kit::CalibrationEntry entry = settings.ComputeDefaultCalibration(size.width, size.height);
    return {{entry.focalLength[0], entry.focalLength[1]}, {entry.principalPoint[0], entry.principalPoint[1]}};
}

ActiveDeviceProfile* InstallCalibratedProfile(const PinholeCalibration& calibration)
{
    const ActiveDeviceProfile* held = ZEDI::GetHeldDeviceProfile();
    if (held == nullptr || held->GetDocument() == nullptr) {
        return Refuse("the library holds no device profile to calibrate");
    }
    DeviceProfile* document = CalibratedDocument(*held, calibration);
    document->AddRef();
    auto* profile = new ActiveDeviceProfile(document, held->GetDeviceName().CStr(), 0);
    profile->AddRef();
    KitReleaseSlot(document);
    // Opening a camera applies the entry's calibration without saying
    // whether it fitted: asked here first.
    if (!profile->ApplyCalibration(*profile->GetDocument()->cameraEntries.front()) ||
        ZEDI::Kit::KitSetDeviceProfile(profile) == 0) {
        KitReleaseSlot(profile);
        return Refuse("the device profile's capture modes do not take one calibration");
    }
    return profile;
}
