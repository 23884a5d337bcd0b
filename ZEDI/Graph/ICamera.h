#pragma once
// The camera node's interface for the camera device: video modes, capture
// start and stop, and the capture layer's camera handle.

#include "ZEDI/Graph/BaseNode.h"

#include <cstdint>

namespace ZEDI::Kit {

struct CameraVideoMode {
    int32_t width;
    int32_t height;
    int32_t frameRate;
};

class ActiveDeviceProfile;
class DeviceProfileModeList;

class CameraOperations {
public:
    virtual bool setDeviceProfile(ActiveDeviceProfile* profile) = 0;
    virtual int32_t getVideoModeCount() = 0;
    virtual CameraVideoMode getVideoMode(int32_t index) = 0;
    virtual bool selectVideoMode(int32_t index) = 0;
    virtual int32_t getSelectedVideoMode() = 0;
    virtual bool startCapture() = 0;
    virtual bool stopCapture() = 0;
    virtual uintptr_t getCameraHandle() = 0;

protected:
    ~CameraOperations() = default;
};

class ICamera : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    ICamera(BaseNode* node, CameraOperations* operations);

    // Not owned; none goes back to the node's profile-less behaviour.
    virtual bool setDeviceProfile(ActiveDeviceProfile* profile);
    virtual int32_t getVideoModeCount();
    virtual CameraVideoMode getVideoMode(int32_t index);
    virtual bool selectVideoMode(int32_t index);
    virtual int32_t getSelectedVideoMode();
    virtual bool startCapture();
    virtual bool stopCapture();
    virtual uintptr_t getCameraHandle();

private:
    CameraOperations* operations_;
};

}  // namespace ZEDI::Kit
