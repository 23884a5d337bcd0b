#pragma once

// Camera capture of the AR library: cameras addressed by integer handles,
// capture sessions with a video mode, camera parameters, and the delivery of
// every captured frame as one converted image per requested output to the
// registered callbacks.
//
// Unless stated otherwise a function answers 0 on success and -1 on failure
// and leaves the platform error code: 2 for a missing pointer argument, 4 for
// a zero or unknown handle, 5 for a call the camera's state forbids, 6 for a
// failed platform step.
//
// Sections: codes, records, module and cameras, parameters and modes, frame
// delivery.

#include "ZEDI/Kernels/PixelConverter.h"
#include "ZEDI/Platform/KitCameraImage.h"

#include <cstdint>

// ---- Codes ------------------------------------------------------------------

enum KitCameraStatus : uint32_t {
    kKitCameraClosed = 0x10002001,
    kKitCameraOpened = 0x10002002,
    kKitCameraRunning = 0x10002003,
};

enum KitCameraDirection : uint32_t {
    kKitCameraDirectionDefault = 0x10002010,  // any camera matches it
    kKitCameraDirectionBack = 0x10002011,
    kKitCameraDirectionFront = 0x10002012,
};

inline constexpr uint32_t kKitCameraType = 0x10003010;

// Capture pixel formats beyond those of KitPixelFormat.h.
enum KitCameraPixelFormat : uint32_t {
    kKitCameraPixelNone = 0x10001100,  // also ends format lists
    kKitCameraPixelGrey8 = 0x10001101,
    kKitCameraPixelRgb565 = 0x10001102,
    kKitCameraPixelRgb888 = 0x10001103,
    kKitCameraPixelRgba8888 = 0x10001104,
    kKitCameraPixelArgb8888 = 0x10001105,
    kKitCameraPixelBgra8888 = 0x10001106,
    kKitCameraPixelNv12 = 0x10001107,
    kKitCameraPixelYuv420Planar = 0x1000110a,
    kKitCameraPixelRgba5551 = 0x1000110c,
    kKitCameraPixelRgba4444 = 0x1000110d,
    kKitCameraPixelBgr888 = 0x1000110e,
};

enum KitCameraParameter : uint32_t {
    kKitCameraParameterTorch = 0x20000001,
    kKitCameraParameterFocus = 0x20000002,
    kKitCameraParameterExposure = 0x20000020,
    kKitCameraParameterWhiteBalance = 0x20000400,
};

enum KitCameraParameterValue : uint32_t {
    kKitCameraTorchOff = 0x30000001,
    kKitCameraTorchOn = 0x30000002,
    kKitCameraTorchAuto = 0x30000004,
    kKitCameraFocusNormal = 0x30000010,
    kKitCameraFocusTriggerAuto = 0x30000020,
    kKitCameraFocusContinuousAuto = 0x30000040,
    kKitCameraFocusMacro = 0x30000080,
    kKitCameraFocusInfinity = 0x30000100,
    kKitCameraFocusFixed = 0x30000200,
    kKitCameraExposureLocked = 0x30001000,
    kKitCameraExposureAuto = 0x30002000,
    kKitCameraExposureContinuous = 0x30004000,
    kKitCameraWhiteBalanceLocked = 0x30010000,
    kKitCameraWhiteBalanceAuto = 0x30020000,
    kKitCameraWhiteBalanceContinuous = 0x30040000,
};

// A camera handle is the camera's position in the camera list plus this; 0 is never valid.
inline constexpr uintptr_t kKitCameraHandleBase = 0x1000;
using KitCameraHandle = uintptr_t;

// ---- Records ----------------------------------------------------------------

struct KitCameraSelector {
    int32_t index;       // position in the camera list, or negative for the first match
    uint32_t direction;  // KitCameraDirection
};

struct KitCameraMode {
    int32_t width;
    int32_t height;
    uint32_t pixelFormat;   // library code of the capture format
    float frameRate;        // frames per second; 0 leaves the rate unchanged
    uint32_t reserved;      // written 0 when a mode is read
    char* presetName;       // apply: optional preset; read: receives the current preset
    uint32_t presetNameCapacity;  // read: buffer size, or 0 to get the size needed (with the NUL)
};

struct KitCameraImageSize {
    int32_t width;
    int32_t height;
};

struct KitCameraImageSizes {
    uint32_t count;
    const KitCameraImageSize* sizes;
    const char* const* presetNames;  // the preset of each size, same order
};

struct KitCameraCapabilities {
    KitCameraImageSize* sizes;  // caller's array or null
    uint32_t sizeCount;
    float* frameRates;          // caller's array or null
    uint32_t frameRateCount;    // none for a camera that runs at any rate asked for
    uint32_t* formats;          // caller's array of library format codes or null
    uint32_t formatCount;
    uint32_t queryable;         // parameter bit masks
    uint32_t settable;
    uint32_t values;            // parameter-value bit mask
};

struct KitCameraDescription {
    int32_t index;
    uint32_t direction;
    uint32_t type;
    void* customData;
    uint32_t customDataSize;
};

struct KitCameraFrame {
    uintptr_t cameraHandle;
    int32_t frameIndex;
    double timestamp;  // seconds since 1970 at delivery
    uint32_t imageCount;
    KitCameraImage** images;
};

using KitCameraCallback = void (*)(KitCameraFrame* frame, void* userData);

class CameraOutputInfo;

// ---- Module and cameras -----------------------------------------------------

int KitCameraIsSupported();
uint32_t KitCameraGetCount();
// 0 when created; -1 when a module exists already.
int KitCameraModuleCreate();
int KitCameraModuleDestroy();

int KitCameraGetDescription(KitCameraHandle handle, KitCameraDescription* description);
int KitCameraGetDescriptionByIndex(int32_t index, KitCameraDescription* description);

// The camera handle, or 0.
KitCameraHandle KitCameraOpen(const KitCameraSelector* selector, const KitCameraMode* mode);
int KitCameraStart(KitCameraHandle handle);
// Waits for the frame in delivery. Refused (code 5) from a frame callback.
int KitCameraStop(KitCameraHandle handle);
// Does not stop a running session; the next open reuses it.
int KitCameraClose(KitCameraHandle handle);
// 1 once the started camera's capture broke down for good, else 0; -1 for an unknown handle.
int KitCameraHasFailed(KitCameraHandle handle);
// 1 when the cameras that do not pace themselves take a picture for each of
// the player's frames (its frame clock), which then waits for that picture's
// tracking; else 0.
int KitCameraPacedByPlayerFrames();

// ---- Parameters and modes ---------------------------------------------------

int KitCameraGetCapabilities(KitCameraHandle handle, KitCameraCapabilities* capabilities);
int KitCameraSetParameter(KitCameraHandle handle, uint32_t parameter, const uint32_t* value);
int KitCameraSetMode(KitCameraHandle handle, const KitCameraMode* mode, const void* ignored);
int KitCameraGetMode(KitCameraHandle handle, KitCameraMode* mode);

// Always 0.
int arCameraGetAvailableCameraImageSizes(KitCameraImageSizes* sizes);
// 1 when the sizes were filled, else 0.
int KitQueryCameraImageSizes(KitCameraImageSizes* sizes);

// ---- Frame delivery ---------------------------------------------------------
// Callbacks run on the camera's capture thread; while one runs, registering
// or unregistering fails with code 6.

int KitCameraRegisterCallback(KitCameraHandle handle, KitCameraCallback callback, void* userData);
int KitCameraUnregisterCallback(KitCameraHandle handle, KitCameraCallback callback);
int KitCameraIsCallbackRegistered(KitCameraHandle handle, KitCameraCallback callback);

// An output of that scale and format (the capture format when null), or null.
CameraOutputInfo* KitCameraAcquireOutput(KitCameraHandle handle, const ZEDI::Kit::KitScale* scale, const uint32_t* format);
int KitCameraReleaseOutput(CameraOutputInfo* output);

int KitCameraReleaseFrame(KitCameraFrame* frame);
// Readers of a frame's images hold the frames locked so no slot is rebuilt under them.
int KitCameraLockFrames(KitCameraFrame* frame, int lock);
