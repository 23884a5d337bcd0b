#pragma once
// Builds one public state per processed camera frame: the live trackables
// take the frame's statuses and poses, and the state holds a pooled copy of
// each. The newest state stays current until the next frame replaces it.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Camera/CameraContext.h"
#include "ZEDI/Include/State.h"

class KitImage;
struct KitMutexHandle;

namespace ZEDI {

namespace Kit {
class TrackingState;
}  // namespace Kit

class ImageFront final : public Image {
public:
    explicit ImageFront(const KitImage* image) : image_(image) {}
    // A kept frame's front takes the new frame's image.
    void rewrap(const KitImage* image) { image_ = image; }

    int32_t getWidth() const override;
    int32_t getHeight() const override;
    int32_t getStride() const override;
    int32_t getBufferWidth() const override;
    int32_t getBufferHeight() const override;
    int32_t getFormat() const override;
    const void* getPixels() const override;

private:
    const KitImage* image_;
};

struct FrameData {
    FrameData();
    ~FrameData();
    FrameData(const FrameData&) = delete;
    FrameData& operator=(const FrameData&) = delete;

    Kit::TrackingState* cameraFrame = nullptr;
    KitMutexHandle* mutex;
    int32_t references = 1;
    KitArray<ImageFront*> images;
};

struct StateData {
    StateData();
    ~StateData();
    StateData(const StateData&) = delete;
    StateData& operator=(const StateData&) = delete;

    int32_t references = 1;
    KitMutexHandle* mutex;
    KitArray<const Trackable*> active;
    KitArray<const Trackable*> all;
    Kit::TrackingState* cameraFrame = nullptr;
};

// The receiver of every processed camera frame.
class StateUpdater final : public Kit::TrackingUpdateCallback {
public:
    class Callback {
    public:
        virtual void onUpdate(const State& state) = 0;

    protected:
        ~Callback() = default;
    };

    static StateUpdater& getInstance();

    void onUpdate(Kit::TrackingState* cameraFrame) override { onNewFrame(cameraFrame); }
    void onNewFrame(Kit::TrackingState* cameraFrame);
    State getLatestState();
    void resetState();
    // The camera broke down: says so once and reports every trackable lost.
    void onCameraFailed();
    // Receives each new state on the tracking thread; null removes it.
    void setCallback(Callback* callback) { callback_ = callback; }
    bool attachToCamera();
    bool detachFromCamera();

    // Frees the recycled trackable copies and the kept frame record (the
    // library's shut-down).
    static void destroyPool();
    static uint32_t pooledMarkerCopies();

private:
    StateUpdater();

    State current_;
    KitMutexHandle* mutex_;
    Callback* callback_ = nullptr;
    bool cameraFailed_ = false;  // said, until a frame arrives again
};

}  // namespace ZEDI
