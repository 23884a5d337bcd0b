#pragma once
// How the library's public life cycle reaches the platform layer: the
// start-up parameters, bringing up and tearing down the storage, cameras,
// tracker registry and video background, a new device profile with its
// kernel choice, the surface and pause/resume reactions, and the receiver
// of processed camera frames.

#include <cstdint>

namespace ZEDI::Kit {

class ActiveDeviceProfile;
class CameraDeviceImpl;
class TrackingUpdateCallback;

struct KitInitRecord {
    int32_t value = 0;
    // 1 for OpenGL ES 1.1, anything else 2.0.
    int32_t renderingApiVersion = 2;
    ActiveDeviceProfile* profile = nullptr;
};

// Kernel-selection code for a profile's acceleration mode.
int32_t KernelCodeForAcceleration(int32_t accelerationMode);

// Null does nothing. The profile becomes current (not owned).
void KitApplyInitParameters(const KitInitRecord* record);
// 1, or 0 at the first failing step (the steps before it stay in place).
int KitStartUp();
// 0 when the cameras refuse the profile.
int KitSetDeviceProfile(ActiveDeviceProfile* profile);
void KitShutDown();
void KitSurfaceChanged(int32_t width, int32_t height);
void KitPauseRendering();
void KitResumeRendering();
int32_t KitSurfaceCreatedHook(int32_t value);
// Null removes the receiver.
bool KitRegisterCallback(TrackingUpdateCallback* receiver, CameraDeviceImpl* camera);

ActiveDeviceProfile* KitCurrentDeviceProfile();

}  // namespace ZEDI::Kit
