#pragma once
// The library's video background renderer: hands the application a camera's
// newest tracking state and, in the same step, draws that state's camera
// image behind the application's content or uploads it into a texture the
// application draws. One video-background context per camera, created on the
// GL thread at the first draw and destroyed there when it goes stale.

#include "ZEDI/Base/KitArray.h"

#include <cstdint>

struct KitMutexHandle;
struct KitVideoBgContext;
class CameraOutputInfo;

namespace ZEDI::Kit {

class CameraDeviceImpl;
class ActiveDeviceProfile;
class TrackingFrame;
class TrackingState;

// Placement of the background: its offset from the centred position and its size.
struct VideoBackgroundConfig {
    int32_t positionX;
    int32_t positionY;
    int32_t sizeWidth;
    int32_t sizeHeight;
};

// The texture of the last texture update.
struct VideoTextureInfo {
    int32_t textureWidth;
    int32_t textureHeight;
    int32_t imageWidth;
    int32_t imageHeight;
    uint32_t format;
};

class VideoBackgroundRenderer {
public:
    VideoBackgroundRenderer();
    VideoBackgroundRenderer(const VideoBackgroundRenderer&) = delete;
    VideoBackgroundRenderer& operator=(const VideoBackgroundRenderer&) = delete;

    // The camera's newest state (counted for the caller) or none; its image
    // is drawn, or with a texture unit uploaded into the camera texture.
    TrackingState* beginFrame(CameraDeviceImpl* camera);
    TrackingState* beginFrameWithTexture(CameraDeviceImpl* camera, uint32_t textureUnit);
    bool drawVideoBackgroundLocked(CameraDeviceImpl* camera, const TrackingFrame* frame);
    bool updateVideoTextureLocked(CameraDeviceImpl* camera, const TrackingFrame* frame, uint32_t textureUnit);
    // The caller holds the renderer's mutex.
    bool drawVideoBackground(CameraDeviceImpl* camera, const TrackingFrame* frame);
    bool updateVideoTexture(CameraDeviceImpl* camera, const TrackingFrame* frame, uint32_t textureUnit);

    // A negative id lets the next texture update create its own texture.
    bool setVideoTextureId(CameraDeviceImpl* camera, int32_t id);
    VideoTextureInfo getVideoTextureInfo(CameraDeviceImpl* camera);
    // Only for cameras of the registry: the first integer, else 0.
    int32_t setVideoBackgroundConfig(const VideoBackgroundConfig& config, CameraDeviceImpl* camera);
    // All zero for a camera without an entry.
    VideoBackgroundConfig getVideoBackgroundConfig(CameraDeviceImpl* camera);
    void setSynchronous(bool synchronous);
    // Through the platform's projection function; 0 without it.
    int setProjection(const float matrix[16]);
    void setViewOrientation(uint32_t orientation) { viewOrientation_ = orientation; }

    // On the GL thread: destroys every live context at once.
    void surfaceChanged(int32_t width, int32_t height);
    void pause();
    void resume();
    bool init(ActiveDeviceProfile* profile);
    bool setDeviceProfile(ActiveDeviceProfile* profile);
    // Defers the contexts' destruction to the next draw on the GL thread.
    void deinit();
    // The camera's video mode changed: its context is out of date.
    void invalidateCamera(CameraDeviceImpl* camera);
    // Before the camera starts: the camera output its background will be
    // drawn from is acquired now, so that the first frame the camera
    // delivers, and the poses found in it, already have their picture.
    // Given back when the camera stops.
    void reserveCameraOutput(CameraDeviceImpl* camera, uintptr_t cameraHandle);
    void releaseCameraOutput(CameraDeviceImpl* camera);

private:
    struct CameraEntry {
        uintptr_t key;  // the camera's address
        KitVideoBgContext* context;
        VideoBackgroundConfig config;
        VideoTextureInfo textureInfo;
        int32_t textureId;
        bool dirty;
        CameraOutputInfo* reservedOutput;
        uintptr_t reservedCameraHandle;
    };

    using SetTiling = int (*)(uint32_t on);
    using SetMode = int (*)(uint32_t mode);
    using SetFpsLimits = int (*)(uint32_t mode, int32_t synchronousFps, int32_t freeFps);
    using IsModeSupported = int (*)(uint32_t mode);
    using SetProjection = int (*)(const float* matrix);

    static uintptr_t KeyOf(const CameraEntry& entry) { return entry.key; }
    CameraEntry* findEntry(const CameraDeviceImpl* camera);
    CameraEntry* findOrInsertEntry(const CameraDeviceImpl* camera);
    void destroyPendingContexts();
    void acquireReservedOutput(const CameraDeviceImpl* camera, CameraEntry& entry);
    void giveBackReservedOutput(CameraEntry& entry);
    // Null when the device profile's mode cannot be drawn.
    KitVideoBgContext* createContext(const CameraDeviceImpl* camera, const TrackingFrame* frame,
                                     const uint32_t* textureName);
    // The entry's live context, made anew when there is none; null when none can be made.
    KitVideoBgContext* prepareContext(CameraDeviceImpl* camera, const TrackingFrame* frame, const uint32_t* textureName,
                                      bool* created);
    TrackingState* acquireLatestState(CameraDeviceImpl* camera);
    void markContextsDirty();
    void applyTiling();
    void applyRenderMode();

    KitArray<CameraEntry> entries_;
    KitMutexHandle* mutex_;
    int32_t screenWidth_ = 0;
    int32_t screenHeight_ = 0;
    ActiveDeviceProfile* deviceProfile_ = nullptr;
    bool initialized_ = false;
    bool synchronous_ = true;
    uint32_t viewOrientation_;
    SetTiling setTiling_ = nullptr;
    SetMode setMode_ = nullptr;
    SetFpsLimits setFpsLimits_ = nullptr;
    IsModeSupported isModeSupported_ = nullptr;
    SetProjection setProjection_ = nullptr;
    // Contexts taken out of their entries by deinit, waiting for the GL thread.
    KitArray<KitVideoBgContext*> pendingDestruction_;
};

// Created on first use, never destroyed.
VideoBackgroundRenderer* GetVideoBackgroundRenderer();

}  // namespace ZEDI::Kit
