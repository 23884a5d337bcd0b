#pragma once
// The profile in force on the device: profile cameras opened from the
// document's camera entries and performance sets, and the camera layer's list
// of cameras with their video modes. A document lists its cameras into that
// list; a fixed list (CreateBuiltInDeviceProfile, tests) is given camera by
// camera. The cameras and modes live as long as their profile.

#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Base/KitString.h"

#include "ZEDI/Host/KitCamera.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZEDI::Kit {

class DefaultDeviceProfileSettings;
class DeviceProfile;
struct CameraEntry;
class ProfileCamera;

struct DeviceProfileCalibration {
    float principalPoint[2];
    float focalLength[2];
    float distortion[4];
    int32_t width;
    int32_t height;
};

struct DeviceProfileModeSize {
    int32_t width;
    int32_t height;
    int32_t frameRate;
};

// The kind of a mode that asks the capture layer for its own frame pacing.
inline constexpr uint32_t kDeviceProfileModeKindPaced = 0x40000012;

class DeviceProfileMode {
public:
    DeviceProfileMode(DeviceProfileModeSize size, uint32_t pixelFormat, uint32_t kind, const char* presetName,
                      DeviceProfileCalibration calibration, uint32_t videoFormat);

    const DeviceProfileModeSize& getRecord() const { return size_; }
    uint32_t getPixelFormat() const { return pixelFormat_; }
    uint32_t getKind() const { return kind_; }
    const KitString& getPresetName() const { return presetName_; }
    const DeviceProfileCalibration* getCalibrationRecord() const { return &calibration_; }
    // Reported with the mode's size by the camera device: the two render rates.
    uint32_t getFirstModeValue() const { return getSynchronousFps(); }
    uint32_t getSecondModeValue() const { return getFreeFps(); }
    uint32_t getVideoFormat() const { return videoFormat_; }
    uint32_t getSynchronousFps() const { return uint32_t(size_.frameRate); }
    uint32_t getFreeFps() const { return uint32_t(size_.frameRate) * 2; }
    const int32_t* getCaptureSize() const { return captureSize_; }
    // The capture size unless set: a background of half the capture size is
    // drawn from a half-size image.
    const int32_t* getBackgroundSize() const { return backgroundSize_; }
    void setBackgroundSize(int32_t width, int32_t height)
    {
        backgroundSize_[0] = width;
        backgroundSize_[1] = height;
    }

private:
    DeviceProfileModeSize size_;
    uint32_t pixelFormat_;
    uint32_t kind_;
    KitString presetName_;
    DeviceProfileCalibration calibration_;
    uint32_t videoFormat_;
    int32_t captureSize_[2];
    int32_t backgroundSize_[2];
};

// One camera's modes, with the selection of one of them.
class DeviceProfileModeList {
public:
    uint32_t getLength() const { return uint32_t(modes_.size()); }
    // Null outside the list.
    const DeviceProfileMode* getEntry(uint32_t index) const;
    bool select(uint32_t index);
    int32_t getSelection() const { return selection_; }
    void append(const DeviceProfileMode& mode) { modes_.push_back(mode); }

private:
    std::vector<DeviceProfileMode> modes_;
    int32_t selection_ = 0;
};

class DeviceProfileCamera {
public:
    DeviceProfileCamera(int32_t index, uint32_t direction, std::vector<uint32_t> supportedValues);

    int32_t getIndex() const { return index_; }
    uint32_t getDirection() const { return direction_; }
    bool isValueSupported(uint32_t value) const;
    const DeviceProfileMode* getMode(uint32_t index) const { return modes_.getEntry(index); }
    // The selected mode.
    const DeviceProfileMode* getCurrentMode() const;
    DeviceProfileModeList* getModeList() { return &modes_; }

private:
    int32_t index_;
    uint32_t direction_;
    std::vector<uint32_t> supportedValues_;
    DeviceProfileModeList modes_;
};

// The profile in force: a profile document bound to the device's model name
// and Kestrel flag. It lists the platform cameras the document supports and
// opens a ProfileCamera per camera, with one capture mode per performance set.
class ActiveDeviceProfile : public KitRefCounted {
public:
    // The built-in document under the name "Default".
    ActiveDeviceProfile();
    // Takes a reference to the document.
    ActiveDeviceProfile(DeviceProfile* document, const char* name, int32_t kestrel);
    // The built-in document, whose performance sets the settings compute for
    // each camera opened from what the camera reports.
    explicit ActiveDeviceProfile(std::unique_ptr<DefaultDeviceProfileSettings> defaults);
    ~ActiveDeviceProfile() override;

    float GetVersion() const;
    KitString GetDeviceName() const;
    // Supported documents name this device, or are the built-in "Default".
    bool IsDeviceSupported() const;
    // Automatic acceleration means the CPU without Kestrel.
    int32_t GetAccelerationMode() const;
    // With Kestrel an automatic tiling setting is off.
    int32_t GetTilingMode() const;
    int32_t GetNpotTextureMode() const;
    // The first back and the first front camera that a camera entry matches,
    // in platform order; false for none or a platform error.
    bool RefreshCameras();
    // A copy of the listed cameras, listing them first when none are.
    std::vector<KitCameraDescription> GetCameras();
    // The camera's position among the open cameras, opening it on the first
    // call; -1 for a handle the platform rejects or no matching camera entry.
    int32_t OpenCamera(KitCameraHandle handle);
    bool HasCamera(KitCameraHandle handle) const;
    // A new reference (the caller releases it), or null.
    ProfileCamera* GetCameraAt(int32_t position) const;
    ProfileCamera* GetCamera(const KitCameraDescription& info) const;
    // Matches by the platform camera index only; -1 when not open.
    int32_t FindCamera(const KitCameraDescription& info) const;
    // Copies into every performance set the entry's calibration that fits
    // its sizes; false as soon as a set's sizes or calibrations do not fit.
    bool ApplyCalibration(const CameraEntry& entry);
    DeviceProfile* GetDocument() const { return document_; }

    // Without a fixed list, lists the document's cameras on first use,
    // opening each of them.
    bool hasValidCamera();
    // Fills count descriptions into a block from KitMalloc that the caller frees; false for none.
    bool getCameraList(uint32_t* count, KitCameraDescription** descriptions) const;
    DeviceProfileCamera* getCameraEntry(const KitCameraDescription* description);
    // -1 when the profile has no entry for that camera.
    int32_t getCameraEntryIndex(const KitCameraDescription* description) const;
    DeviceProfileCamera* getCameraEntryAt(int32_t index);
    // The key of an opened camera handle; -1 for a handle of no listed camera.
    int32_t getCameraKey(uintptr_t cameraHandle) const;
    DeviceProfileModeList* getVideoModes(int32_t key);
    int32_t getTilingMode() const { return 2; }
    int32_t getTextureOptionCode() const { return 0; }

    void appendCamera(const DeviceProfileCamera& camera) { cameras_.push_back(camera); }

private:
    const CameraEntry* FindEntryFor(uint32_t direction) const;
    void BuildDefaultPerformanceSets(KitCameraHandle handle);
    void ListDocumentCameras();

    KitString name_;
    int32_t kestrel_ = 0;
    DeviceProfile* document_ = nullptr;
    std::vector<KitCameraDescription> platformCameras_;
    std::vector<ProfileCamera*> openCameras_;
    std::vector<DeviceProfileCamera> cameras_;
    std::unique_ptr<DefaultDeviceProfileSettings> defaults_;
};

// A new profile (count 0) of a device with a back camera and a front camera,
// each with a 640 x 480 and a 480 x 360 mode at 30 frames a second.
ActiveDeviceProfile* CreateBuiltInDeviceProfile();

}  // namespace ZEDI::Kit
