#pragma once

// The process's camera module: the capture devices, one CameraInfo per
// device and the probed capture formats; plus the steps the camera
// functions share. Created at platform start-up; not locked, as the camera
// list changes only at start-up and shut-down.

#include "ZEDI/Host/CameraInfo.h"

#include <memory>
#include <vector>

class CameraModule {
public:
    CameraModule();

    std::vector<std::shared_ptr<Capture::Device>> devices;
    uint32_t cameraCount = 0;
    std::vector<std::unique_ptr<CameraInfo>> cameraInfoCache;
    // Library format codes ending with 0x10001100; filled by the first probe.
    uint32_t supportedCameraFormats[16] = {kKitCameraPixelNone};
};

// The module, or null before KitCameraModuleCreate.
CameraModule* KitCameraModule();
// The camera of a handle; null with code 4 for 0 or an unknown handle.
CameraInfo* KitCameraFromHandle(KitCameraHandle handle);

int32_t KitCameraFind(const KitCameraSelector& selector);
bool KitCameraSetupSession(CameraInfo& camera);
// 0 when every step succeeded, 1 otherwise.
int KitCameraApplyMode(CameraInfo& camera, const KitCameraMode& mode);
// 1 on success, 0 on failure.
int KitCameraReadMode(const CameraInfo& camera, KitCameraMode& mode);
uint32_t KitCameraProbeFormats(CameraInfo& camera, uint32_t* formats);

// 1 when at least one output got a converter.
int KitCameraBindConverters(CameraInfo& camera);
void KitCameraInvalidateFrames(CameraInfo& camera);
// Under outputInfoArrayMutex: a converter of the camera serving that output, or null.
ZEDI::Kit::PixelConverter* KitCameraFindConverter(CameraInfo& camera, uint32_t sourceFormat, ZEDI::Kit::KitScale scale,
                                             uint32_t outputFormat);
