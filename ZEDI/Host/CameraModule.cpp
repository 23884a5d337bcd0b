#include "ZEDI/Host/CameraModule.h"

#include "Platform/Capture/CaptureDeviceList.h"

namespace {

std::unique_ptr<CameraModule>& ModuleSlot()
{
    static std::unique_ptr<CameraModule> module;
    return module;
}

}  // namespace

CameraModule::CameraModule() : devices(Capture::VideoDevices()), cameraCount(uint32_t(devices.size()))
{
    cameraInfoCache.reserve(cameraCount);
    for (uint32_t i = 0; i < cameraCount; ++i) {
        cameraInfoCache.push_back(std::make_unique<CameraInfo>(devices[i], int32_t(i)));
    }
}

CameraModule* KitCameraModule()
{
    return ModuleSlot().get();
}

CameraInfo* KitCameraFromHandle(KitCameraHandle handle)
{
    CameraModule* module = KitCameraModule();
    if (handle < kKitCameraHandleBase || module == nullptr || handle - kKitCameraHandleBase >= module->cameraCount) {
        KitSetError(kKitErrorInvalidHandle);
        return nullptr;
    }
    return module->cameraInfoCache[handle - kKitCameraHandleBase].get();
}

int KitCameraIsSupported()
{
    return Capture::RequestedCameraMissing() ? 0 : 1;
}

uint32_t KitCameraGetCount()
{
    return KitCameraModule() == nullptr ? 0 : KitCameraModule()->cameraCount;
}

int KitCameraModuleCreate()
{
    if (ModuleSlot() != nullptr) {
        return -1;
    }
    ModuleSlot() = std::make_unique<CameraModule>();
    return 0;
}

int KitCameraModuleDestroy()
{
    ModuleSlot().reset();
    return 0;
}
