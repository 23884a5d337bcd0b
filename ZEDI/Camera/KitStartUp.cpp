#include "ZEDI/Camera/KitStartUp.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/Camera/VideoBackgroundRenderer.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

namespace ZEDI::Kit {

namespace {

constexpr const char* kZipStorageName = "ZIP";

ActiveDeviceProfile* s_CurrentProfile = nullptr;

// A mode whose kernels this build lacks runs the generic kernels, so that a
// valid profile never keeps the library from starting.
int32_t SelectKernelsFor(const ActiveDeviceProfile& profile)
{
    const int32_t mode = profile.GetAccelerationMode();
    if (SetKernelMode(KernelCodeForAcceleration(mode)) == 0) {
        return 0;
    }
    GetKitLogger()->WarningFormat("No kernels for acceleration mode %d; the generic kernels run instead", mode);
    return SetKernelMode(KernelCodeForAcceleration(0));
}

}  // namespace

int32_t KernelCodeForAcceleration(int32_t accelerationMode)
{
    switch (accelerationMode) {
    case 1:
        return int32_t(0x80000002u);
    case 2:
        return int32_t(0x80000004u);
    case 3:
        return int32_t(0x80000008u);
    case 4:
        return int32_t(0x80000020u);
    case 5:
        return int32_t(0x80000040u);
    default:
        return int32_t(0x80000001u);
    }
}

void KitApplyInitParameters(const KitInitRecord* record)
{
    if (record == nullptr) {
        return;
    }
    const KitRenderingApi api = {uint32_t(record->value),
                                 record->renderingApiVersion == 1 ? kKitRenderingApiGles1 : kKitRenderingApiGles2};
    KitSetRenderingApi(&api);
    s_CurrentProfile = record->profile;
}

int KitStartUp()
{
    KitStorageManager* storages = GetKitStorageManager();
    if (storages->FindStorage(kZipStorageName) == nullptr) {
        storages->AddStorage(new KitZipStorage());
    }
    if (!GetCameraDeviceRegistry()->initCameras(s_CurrentProfile)) {
        return 0;
    }
    if (!GetTrackingCore()->createGraphCore()) {
        return 0;
    }
    GetVideoBackgroundRenderer()->init(s_CurrentProfile);
    if (s_CurrentProfile == nullptr) {
        return 1;
    }
    return SelectKernelsFor(*s_CurrentProfile) == 0 ? 1 : 0;
}

int KitSetDeviceProfile(ActiveDeviceProfile* profile)
{
    if (!GetCameraDeviceRegistry()->setDeviceProfile(profile)) {
        return 0;
    }
    GetVideoBackgroundRenderer()->setDeviceProfile(profile);
    s_CurrentProfile = profile;
    if (profile != nullptr) {
        SelectKernelsFor(*profile);
    }
    return 1;
}

void KitShutDown()
{
    GetTrackingCore()->shutDown();
    GetCameraDeviceRegistry()->releaseCameras();
    GetVideoBackgroundRenderer()->deinit();
    s_CurrentProfile = nullptr;
    KitStorageManager* storages = GetKitStorageManager();
    if (KitStorage* zip = storages->FindStorage(kZipStorageName)) {
        storages->RemoveStorage(zip);
        delete zip;
    }
}

void KitSurfaceChanged(int32_t width, int32_t height)
{
    GetVideoBackgroundRenderer()->surfaceChanged(width, height);
}

void KitPauseRendering()
{
    GetVideoBackgroundRenderer()->pause();
}

void KitResumeRendering()
{
    GetVideoBackgroundRenderer()->resume();
}

int32_t KitSurfaceCreatedHook(int32_t value)
{
    return value;
}

bool KitRegisterCallback(TrackingUpdateCallback* receiver, CameraDeviceImpl* camera)
{
    return GetTrackingCore()->setUpdateCallback(camera, receiver);
}

ActiveDeviceProfile* KitCurrentDeviceProfile()
{
    return s_CurrentProfile;
}

}  // namespace ZEDI::Kit
