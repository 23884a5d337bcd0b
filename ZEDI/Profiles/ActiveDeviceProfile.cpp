#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Profiles/DefaultDeviceProfileSettings.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/ProfileCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace ZEDI::Kit {

namespace {

bool EntryMatches(const CameraEntry& entry, uint32_t direction)
{
    switch (direction) {
    case kKitCameraDirectionBack:
        return entry.HasDirection(kCameraDirectionBack) || entry.HasDirection(kCameraDirectionAny);
    case kKitCameraDirectionFront:
        return entry.HasDirection(kCameraDirectionFront) || entry.HasDirection(kCameraDirectionAny);
    case kKitCameraDirectionDefault:
        return entry.HasDirection(kCameraDirectionAny);
    default:
        return false;
    }
}

// A scale between image sizes: whole, and 1 or even.
bool IsCleanScale(float quotient)
{
    return std::isfinite(quotient) && std::floor(quotient) == quotient &&
           (quotient == 1.0f || std::fmod(quotient, 2.0f) == 0.0f);
}

float Ratio(int32_t numerator, int32_t denominator)
{
    return float(numerator) / float(denominator);
}

bool CalibrateSet(PerformanceSet& set, const CameraEntry& entry)
{
    const float aspect = Ratio(set.detectionWidth, set.detectionHeight);
    if (aspect != Ratio(set.trackingWidth, set.trackingHeight) ||
        aspect != Ratio(set.captureWidth, set.captureHeight)) {
        return false;
    }
    const int32_t larger = std::max(set.detectionWidth, set.trackingWidth);
    const int32_t smaller = std::min(set.detectionWidth, set.trackingWidth);
    if (!IsCleanScale(Ratio(larger, smaller)) || larger > set.captureWidth ||
        !IsCleanScale(Ratio(set.captureWidth, larger))) {
        return false;
    }
    bool calibrated = false;
    for (const auto& calibration : entry.calibrations) {
        if (Ratio(calibration->width, calibration->height) != aspect) {
            continue;
        }
        const float scale = Ratio(larger, calibration->width);
        if (IsCleanScale(scale) || IsCleanScale(Ratio(set.captureWidth, calibration->width))) {
            set.calibration = *calibration;
            calibrated = true;
            if (scale == 1.0f) {
                break;
            }
        }
    }
    return calibrated;
}

// The torch and focus values a camera entry's features can grant.
constexpr uint32_t kCameraValues[] = {kKitCameraTorchOff,         kKitCameraTorchOn,
                                      kKitCameraFocusNormal,      kKitCameraFocusTriggerAuto,
                                      kKitCameraFocusContinuousAuto, kKitCameraFocusInfinity, kKitCameraFocusMacro};

DeviceProfileMode DescribeMode(const ProfileCaptureMode& mode)
{
    const ProfileSize video = mode.GetVideoSize();
    const CalibrationEntry& from = *mode.GetCalibration();
    const DeviceProfileCalibration calibration = {
        {from.principalPoint[0], from.principalPoint[1]},
        {from.focalLength[0], from.focalLength[1]},
        {from.radialDistortion[0], from.radialDistortion[1], from.radialDistortion[2], from.radialDistortion[3]},
        from.width,
        from.height};
    DeviceProfileMode described({video.width, video.height, int32_t(std::lround(mode.GetFrameRate()))},
                                uint32_t(mode.GetPixelFormat()), mode.GetRenderTextureKind(), mode.GetPreset().CStr(),
                                calibration, mode.GetRenderPixelFormat());
    const ProfileSize preview = mode.GetPreviewSize();
    described.setBackgroundSize(preview.width, preview.height);
    return described;
}

DeviceProfileCamera DescribeCamera(const ProfileCamera& camera)
{
    std::vector<uint32_t> supported;
    for (const uint32_t value : kCameraValues) {
        if (camera.HasFeatures(value)) {
            supported.push_back(value);
        }
    }
    DeviceProfileCamera described(camera.GetInfo().index, camera.GetInfo().direction, std::move(supported));
    for (uint32_t position = 0; position < camera.GetCaptureModeCount(); ++position) {
        ProfileCaptureMode* mode = camera.GetCaptureMode(int32_t(position));
        if (mode != nullptr) {
            described.getModeList()->append(DescribeMode(*mode));
            KitReleaseSlot(mode);
        }
    }
    return described;
}

}  // namespace

ActiveDeviceProfile::ActiveDeviceProfile() : ActiveDeviceProfile(NewBuiltInProfileDocument(), "Default", 0) {}

ActiveDeviceProfile::ActiveDeviceProfile(DeviceProfile* document, const char* name, int32_t kestrel)
    : name_(name), kestrel_(kestrel), document_(document)
{
    if (document_ != nullptr) {
        document_->AddRef();
    }
}

ActiveDeviceProfile::ActiveDeviceProfile(std::unique_ptr<DefaultDeviceProfileSettings> defaults)
    : ActiveDeviceProfile(NewBuiltInProfileDocument(), "Default", defaults->kestrel())
{
    defaults_ = std::move(defaults);
}

ActiveDeviceProfile::~ActiveDeviceProfile()
{
    for (ProfileCamera*& camera : openCameras_) {
        KitReleaseSlot(camera);
    }
    KitReleaseSlot(document_);
}

float ActiveDeviceProfile::GetVersion() const
{
    return document_ == nullptr ? 0.0f : document_->version;
}

KitString ActiveDeviceProfile::GetDeviceName() const
{
    return document_ == nullptr ? KitString() : KitString::Copy(document_->deviceName);
}

bool ActiveDeviceProfile::IsDeviceSupported() const
{
    if (document_ == nullptr || document_->supported == 0) {
        return false;
    }
    const KitString& deviceName = document_->deviceName;
    if (deviceName.Length() == name_.Length() && std::memcmp(deviceName.CStr(), name_.CStr(), name_.Length()) == 0) {
        return true;
    }
    return std::strcmp(name_.CStr(), "Default") == 0 && name_.Length() == 7;
}

int32_t ActiveDeviceProfile::GetAccelerationMode() const
{
    const int32_t acceleration = document_ == nullptr ? 0 : document_->acceleration;
    if (acceleration != 0) {
        return acceleration;
    }
    return kestrel_ == 0 ? 1 : 0;
}

int32_t ActiveDeviceProfile::GetTilingMode() const
{
    const int32_t tiling = document_ == nullptr ? kProfileFeatureOff : document_->tiling;
    return kestrel_ != 0 && tiling == kProfileFeatureAuto ? kProfileFeatureOff : tiling;
}

int32_t ActiveDeviceProfile::GetNpotTextureMode() const
{
    return document_ == nullptr ? kProfileFeatureAuto : document_->npotTexture;
}

const CameraEntry* ActiveDeviceProfile::FindEntryFor(uint32_t direction) const
{
    if (document_ == nullptr) {
        return nullptr;
    }
    for (const auto& entry : document_->cameraEntries) {
        if (EntryMatches(*entry, direction)) {
            return entry.get();
        }
    }
    return nullptr;
}

bool ActiveDeviceProfile::RefreshCameras()
{
    platformCameras_.clear();
    KitTakeError();
    const uint32_t count = KitCameraGetCount();
    if (KitTakeError() != kKitErrorNone) {
        return false;
    }
    bool haveBack = false;
    bool haveFront = false;
    for (uint32_t index = 0; index < count; ++index) {
        KitCameraDescription info = {};
        if (KitCameraGetDescriptionByIndex(int32_t(index), &info) != 0 || FindEntryFor(info.direction) == nullptr) {
            continue;
        }
        bool& listed = info.direction == kKitCameraDirectionFront ? haveFront : haveBack;
        if ((info.direction == kKitCameraDirectionFront || info.direction == kKitCameraDirectionBack) && !listed) {
            platformCameras_.push_back(info);
            listed = true;
        }
    }
    return !platformCameras_.empty();
}

std::vector<KitCameraDescription> ActiveDeviceProfile::GetCameras()
{
    if (platformCameras_.empty()) {
        RefreshCameras();
    }
    return platformCameras_;
}

int32_t ActiveDeviceProfile::OpenCamera(KitCameraHandle handle)
{
    KitCameraDescription info = {};
    if (KitCameraGetDescription(handle, &info) != 0) {
        return -1;
    }
    const int32_t open = FindCamera(info);
    if (open >= 0) {
        return open;
    }
    const CameraEntry* entry = FindEntryFor(info.direction);
    if (entry == nullptr) {
        return -1;
    }
    if (defaults_ != nullptr) {
        BuildDefaultPerformanceSets(handle);
    } else {
        ApplyCalibration(*entry);
    }
    auto* camera = new ProfileCamera(entry, info);
    camera->AddRef();
    for (const auto& set : document_->performanceSets) {
        camera->AddCaptureMode(new ProfileCaptureMode(set.get()));
    }
    openCameras_.push_back(camera);
    return int32_t(openCameras_.size() - 1);
}

void ActiveDeviceProfile::BuildDefaultPerformanceSets(KitCameraHandle handle)
{
    KitCameraCapabilities query = {};
    CameraCapabilities capabilities;
    std::vector<KitCameraImageSize> sizes;
    bool known = KitCameraGetCapabilities(handle, &query) == 0;
    if (known) {
        sizes.resize(query.sizeCount);
        query.sizes = sizes.data();
        capabilities.frameRates.resize(query.frameRateCount);
        query.frameRates = capabilities.frameRates.data();
        known = KitCameraGetCapabilities(handle, &query) == 0;
    }
    if (known) {
        for (uint32_t i = 0; i < query.sizeCount && i < sizes.size(); ++i) {
            capabilities.sizes.push_back({sizes[i].width, sizes[i].height});
        }
        capabilities.frameRates.resize(std::min<size_t>(query.frameRateCount, capabilities.frameRates.size()));
        capabilities.capabilityWords[0] = query.queryable;
        capabilities.capabilityWords[1] = query.settable;
        capabilities.capabilityWords[2] = query.values;
    }
    defaults_->BuildPerformanceSets(*document_, known ? &capabilities : nullptr);
}

bool ActiveDeviceProfile::HasCamera(KitCameraHandle handle) const
{
    KitCameraDescription info = {};
    return KitCameraGetDescription(handle, &info) == 0 && FindCamera(info) >= 0;
}

ProfileCamera* ActiveDeviceProfile::GetCameraAt(int32_t position) const
{
    if (position < 0 || size_t(position) >= openCameras_.size()) {
        return nullptr;
    }
    ProfileCamera* camera = openCameras_[size_t(position)];
    camera->AddRef();
    return camera;
}

ProfileCamera* ActiveDeviceProfile::GetCamera(const KitCameraDescription& info) const
{
    return GetCameraAt(FindCamera(info));
}

int32_t ActiveDeviceProfile::FindCamera(const KitCameraDescription& info) const
{
    for (size_t i = 0; i < openCameras_.size(); ++i) {
        if (openCameras_[i]->GetInfo().index == info.index) {
            return int32_t(i);
        }
    }
    return -1;
}

bool ActiveDeviceProfile::ApplyCalibration(const CameraEntry& entry)
{
    if (document_ == nullptr) {
        return false;
    }
    for (const auto& set : document_->performanceSets) {
        if (!CalibrateSet(*set, entry)) {
            return false;
        }
    }
    return true;
}

DeviceProfileMode::DeviceProfileMode(DeviceProfileModeSize size, uint32_t pixelFormat, uint32_t kind,
                                     const char* presetName, DeviceProfileCalibration calibration,
                                     uint32_t videoFormat)
    : size_(size),
      pixelFormat_(pixelFormat),
      kind_(kind),
      presetName_(presetName),
      calibration_(calibration),
      videoFormat_(videoFormat),
      captureSize_{size.width, size.height},
      backgroundSize_{size.width, size.height}
{
}

const DeviceProfileMode* DeviceProfileModeList::getEntry(uint32_t index) const
{
    return index < modes_.size() ? &modes_[index] : nullptr;
}

bool DeviceProfileModeList::select(uint32_t index)
{
    if (index >= modes_.size()) {
        return false;
    }
    selection_ = int32_t(index);
    return true;
}

DeviceProfileCamera::DeviceProfileCamera(int32_t index, uint32_t direction, std::vector<uint32_t> supportedValues)
    : index_(index), direction_(direction), supportedValues_(std::move(supportedValues))
{
}

bool DeviceProfileCamera::isValueSupported(uint32_t value) const
{
    return std::find(supportedValues_.begin(), supportedValues_.end(), value) != supportedValues_.end();
}

const DeviceProfileMode* DeviceProfileCamera::getCurrentMode() const
{
    return modes_.getEntry(uint32_t(modes_.getSelection()));
}

bool ActiveDeviceProfile::hasValidCamera()
{
    if (cameras_.empty()) {
        ListDocumentCameras();
    }
    return !cameras_.empty();
}

void ActiveDeviceProfile::ListDocumentCameras()
{
    if (document_ == nullptr || !RefreshCameras()) {
        return;
    }
    for (const KitCameraDescription& info : platformCameras_) {
        // Described right after opening: a default profile recomputes the
        // shared performance sets for every camera it opens.
        ProfileCamera* camera = GetCameraAt(OpenCamera(kKitCameraHandleBase + uintptr_t(info.index)));
        if (camera != nullptr) {
            cameras_.push_back(DescribeCamera(*camera));
            KitReleaseSlot(camera);
        }
    }
}

bool ActiveDeviceProfile::getCameraList(uint32_t* count, KitCameraDescription** descriptions) const
{
    *count = 0;
    *descriptions = nullptr;
    if (cameras_.empty()) {
        return false;
    }
    auto* list = static_cast<KitCameraDescription*>(KitMalloc(sizeof(KitCameraDescription) * cameras_.size()));
    if (list == nullptr) {
        return false;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        list[i] = {cameras_[i].getIndex(), cameras_[i].getDirection(), kKitCameraType, nullptr, 0};
    }
    *count = uint32_t(cameras_.size());
    *descriptions = list;
    return true;
}

int32_t ActiveDeviceProfile::getCameraEntryIndex(const KitCameraDescription* description) const
{
    if (description == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        if (cameras_[i].getIndex() == description->index) {
            return int32_t(i);
        }
    }
    return -1;
}

DeviceProfileCamera* ActiveDeviceProfile::getCameraEntryAt(int32_t index)
{
    return index >= 0 && size_t(index) < cameras_.size() ? &cameras_[size_t(index)] : nullptr;
}

DeviceProfileCamera* ActiveDeviceProfile::getCameraEntry(const KitCameraDescription* description)
{
    return getCameraEntryAt(getCameraEntryIndex(description));
}

int32_t ActiveDeviceProfile::getCameraKey(uintptr_t cameraHandle) const
{
    if (cameraHandle < kKitCameraHandleBase) {
        return -1;
    }
    const KitCameraDescription description = {int32_t(cameraHandle - kKitCameraHandleBase), 0, 0, nullptr, 0};
    return getCameraEntryIndex(&description);
}

DeviceProfileModeList* ActiveDeviceProfile::getVideoModes(int32_t key)
{
    DeviceProfileCamera* camera = getCameraEntryAt(key);
    return camera == nullptr ? nullptr : camera->getModeList();
}

ActiveDeviceProfile* CreateBuiltInDeviceProfile()
{
    static constexpr DeviceProfileCalibration kVga = {{319.5f, 239.5f}, {540.0f, 540.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                                      640, 480};
    static constexpr DeviceProfileCalibration kMedium = {{239.5f, 179.5f}, {405.0f, 405.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                                         480, 360};
    auto* profile = new ActiveDeviceProfile();
    DeviceProfileCamera back(0, kKitCameraDirectionBack, {std::begin(kCameraValues), std::end(kCameraValues)});
    DeviceProfileCamera front(1, kKitCameraDirectionFront, {});
    for (DeviceProfileCamera* camera : {&back, &front}) {
        camera->getModeList()->append(DeviceProfileMode({640, 480, 30}, kKitCameraPixelNv12, 0,
                                                        "AVCaptureSessionPreset640x480", kVga, kKitCameraPixelRgb565));
        camera->getModeList()->append(DeviceProfileMode({480, 360, 30}, kKitCameraPixelNv12, 0,
                                                        "AVCaptureSessionPresetMedium", kMedium,
                                                        kKitCameraPixelRgb565));
    }
    profile->appendCamera(back);
    profile->appendCamera(front);
    return profile;
}

}  // namespace ZEDI::Kit
