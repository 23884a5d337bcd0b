#include "ZEDI/Camera/CameraDeviceRegistry.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Camera/CameraDevice.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/Features/KitProjection.h"
#include "ZEDI/Camera/KitVideoBackground.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <cstdio>

namespace ZEDI::Kit {

CameraDeviceRegistry* GetCameraDeviceRegistry()
{
    static CameraDeviceRegistry* registry = new CameraDeviceRegistry();
    return registry;
}

CameraDeviceImpl* CameraDeviceRegistry::getCamera(int32_t key) const
{
    const uint32_t position = cameraMap_.LowerBound(key, KeyOf);
    return position < cameraMap_.Count() && cameraMap_[position].key == key ? cameraMap_[position].camera : nullptr;
}

CameraDeviceImpl*& CameraDeviceRegistry::findOrInsert(int32_t key)
{
    const uint32_t position = cameraMap_.LowerBound(key, KeyOf);
    if (position == cameraMap_.Count() || cameraMap_[position].key != key) {
        cameraMap_.InsertAt(position, {key, nullptr});
    }
    return cameraMap_[position].camera;
}

void CameraDeviceRegistry::registerCamera(const KitCameraDescription& description, int32_t number,
                                          ActiveDeviceProfile* profile)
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

bool CameraDeviceRegistry::initCameras(ActiveDeviceProfile* profile)
{
    // A camera the host was asked for and cannot open fails the start-up.
    if (KitCameraIsSupported() != 1) {
        return false;
    }
    if (profile != nullptr) {
        // A device without a camera still runs the library; the camera's own
        // start-up says that there is none.
        if (!profile->hasValidCamera()) {
            return true;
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
        if (KitCameraGetCount() == uint32_t(-1)) {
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

bool CameraDeviceRegistry::setDeviceProfile(ActiveDeviceProfile* profile)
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

void CameraDeviceRegistry::getProjectionMatrix(float out[16], const KitCameraModel* calibration, float nearPlane,
                                               float farPlane) const
{
    CameraDeviceImpl* camera = getCamera(kDefaultCameraKey);
    if (camera == nullptr) {
        return;
    }
    int32_t degrees = 0;
    switch (camera->getRenderViewRotation()) {
    case kKitVideoBgOrientationClockwise:
        degrees = 90;
        break;
    case kKitVideoBgOrientationUpsideDown:
        degrees = 180;
        break;
    case kKitVideoBgOrientationCounterClockwise:
        degrees = 270;
        break;
    default:
        break;
    }
    float rows[16];
    KitProjectionFromCalibration(rows, calibration, nearPlane, farPlane, degrees);
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) {
            out[4 * j + k] = rows[4 * k + j];
        }
    }
}

}  // namespace ZEDI::Kit
