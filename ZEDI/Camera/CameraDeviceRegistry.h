#pragma once
// The process-wide list of camera devices, built once at start-up from the
// device profile or, without one, from the capture layer's camera list. The
// key -1 names the default camera: the last back camera, else the first.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Host/KitCamera.h"

#include <cstdint>

struct KitCameraModel;

namespace ZEDI::Kit {

class CameraDeviceImpl;
class ActiveDeviceProfile;

class CameraDeviceRegistry {
public:
    static constexpr int32_t kDefaultCameraKey = -1;

    CameraDeviceRegistry() = default;
    CameraDeviceRegistry(const CameraDeviceRegistry&) = delete;
    CameraDeviceRegistry& operator=(const CameraDeviceRegistry&) = delete;
    virtual ~CameraDeviceRegistry() = default;

    virtual uint32_t getCameraCount() const { return cameras_.Count(); }
    virtual CameraDeviceImpl* getPosition() const { return nullptr; }
    // None for a key with no camera.
    virtual CameraDeviceImpl* getCamera(int32_t key) const;

    bool initCameras(ActiveDeviceProfile* profile);
    bool setDeviceProfile(ActiveDeviceProfile* profile);
    // Destroys the cameras without deinitialising them.
    void releaseCameras();
    bool isCamera(const CameraDeviceImpl* camera) const;
    // A zero-filled description for a pointer that is no camera.
    const KitCameraDescription* getDescription(const CameraDeviceImpl* camera) const;
    // The GL projection (column by column) for drawing over the default
    // camera's picture on the turned rendering view; without a default camera
    // the output is left alone.
    void getProjectionMatrix(float out[16], const KitCameraModel* calibration, float nearPlane, float farPlane) const;

private:
    struct KeyedCamera {
        int32_t key;
        CameraDeviceImpl* camera;
    };

    static int32_t KeyOf(const KeyedCamera& entry) { return entry.key; }
    void registerCamera(const KitCameraDescription& description, int32_t number, ActiveDeviceProfile* profile);
    CameraDeviceImpl*& findOrInsert(int32_t key);

    KitArray<KeyedCamera> cameraMap_;
    KitArray<CameraDeviceImpl*> cameras_;
    KitArray<KitCameraDescription> descriptions_;
};

// Created on first use, never destroyed.
CameraDeviceRegistry* GetCameraDeviceRegistry();

}  // namespace ZEDI::Kit
