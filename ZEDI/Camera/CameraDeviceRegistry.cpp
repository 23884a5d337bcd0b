#include "ZEDI/Camera/CameraDeviceRegistry.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Camera/CameraDevice.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/Profiles/DeviceProfile.h"

#include <cstdio>

namespace ZEDI {

CameraDeviceRegistry* GetCameraDeviceRegistry()
{
    static CameraDeviceRegistry* registry = new CameraDeviceRegistry();
    return registry;
}

CameraDeviceImpl* CameraDeviceRegistry::getCamera(int32_t key) const
{
    uint32_t low = 0;
    uint32_t high = cameraMap_.Count();
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (cameraMap_[middle].key < key) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < cameraMap_.Count() && cameraMap_[low].key == key ? cameraMap_[low].camera : nullptr;
}

CameraDeviceImpl*& CameraDeviceRegistry::findOrInsert(int32_t key)
{
    uint32_t position = 0;
    while (position < cameraMap_.Count() && cameraMap_[position].key < key) {
        ++position;
    }
    if (position == cameraMap_.Count() || cameraMap_[position].key != key) {
        cameraMap_.Append({key, nullptr});
        for (uint32_t i = cameraMap_.Count() - 1; i > position; --i) {
            cameraMap_[i] = cameraMap_[i - 1];
        }
        cameraMap_[position] = {key, nullptr};
    }
    return cameraMap_[position].camera;
}

void CameraDeviceRegistry::registerCamera(const KitCameraDescription& description, int32_t number,
                                          DeviceProfile* profile)
{
    char name[256];
    std::snprintf(name, sizeof(name), "camera_%d", number);
    auto* camera = new CameraDeviceImpl(description, name, profile);
    findOrInsert(int32_t(cameras_.Count())) = camera;
    cameras_.Append(camera);
    descriptions_.Append(description);
    GetTrackingCore()->addCameraProvider(camera);
    if (description.direction == kKitCameraDirectionBack) {
        findOrInsert(kDefaultCameraKey) = camera;
    }
}

bool CameraDeviceRegistry::initCameras(DeviceProfile* profile)
{
    if (profile != nullptr) {
        if (!profile->hasValidCamera()) {
            GetKitLogger()->Error("Failed to initialize because this device has no valid camera.");
            return false;
        }
        uint32_t count = 0;
        KitCameraDescription* list = nullptr;
        if (!profile->getCameraList(&count, &list) || count == 0) {
            KitFree(list);
            return false;
        }
        for (uint32_t n = 0; n < count; ++n) {
            registerCamera(list[n], int32_t(n), profile);
        }
        KitFree(list);
    } else {
        if (KitCameraIsSupported() != 1 || KitCameraGetCount() == uint32_t(-1)) {
            return false;
        }
        const uint32_t count = KitCameraGetCount();
        for (uint32_t i = 0; i < count; ++i) {
            KitCameraDescription description = {};
            if (KitCameraGetDescriptionByIndex(int32_t(i), &description) == 0) {
                registerCamera(description, int32_t(i), nullptr);
            }
        }
    }
    if (getCamera(kDefaultCameraKey) == nullptr && cameras_.Count() != 0) {
        findOrInsert(kDefaultCameraKey) = cameras_[0];
    }
    return true;
}

bool CameraDeviceRegistry::setDeviceProfile(DeviceProfile* profile)
{
    if (profile == nullptr || !profile->hasValidCamera()) {
        return false;
    }
    uint32_t count = 0;
    KitCameraDescription* list = nullptr;
    profile->getCameraList(&count, &list);
    bool same = count == descriptions_.Count();
    for (uint32_t i = 0; same && i < count; ++i) {
        same = list[i].index == descriptions_[i].index;
    }
    KitFree(list);
    if (!same) {
        return false;
    }
    for (uint32_t key = 0; key < count; ++key) {
        getCamera(int32_t(key))->setDeviceProfile(profile);
    }
    return true;
}

void CameraDeviceRegistry::releaseCameras()
{
    for (CameraDeviceImpl* camera : cameras_) {
        delete camera;
    }
    cameraMap_.Clear();
    cameras_.Clear();
    descriptions_.Clear();
}

bool CameraDeviceRegistry::isCamera(const CameraDeviceImpl* camera) const
{
    for (const CameraDeviceImpl* known : cameras_) {
        if (known == camera) {
            return true;
        }
    }
    return false;
}

const KitCameraDescription* CameraDeviceRegistry::getDescription(const CameraDeviceImpl* camera) const
{
    static const KitCameraDescription kNone = {};
    for (uint32_t i = 0; i < cameras_.Count(); ++i) {
        if (cameras_[i] == camera) {
            return &descriptions_[i];
        }
    }
    return &kNone;
}

}  // namespace ZEDI
