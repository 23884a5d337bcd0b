#pragma once
// The camera source node: opens a device camera through the capture layer,
// publishes every delivered frame as a "camera-image" data block plus one
// "camera-image" picture per camera output, and runs its run queue. A frame
// goes back to the capture layer when its data block is recycled.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/ICamera.h"
#include "ZEDI/Graph/IImageSequence.h"
#include "ZEDI/Graph/ISourceNode.h"

#include <atomic>

struct KitCameraFrame;
class CameraOutputInfo;

namespace ZEDI::Kit {

class CameraNode : public BaseNode, public BlobReleaser, private ImageSequenceOperations, private CameraOperations {
    KIT_DECLARE_TYPE();

public:
    CameraNode();
    // Does not close the camera.
    ~CameraNode() override;

    bool Configure(const TiXmlElement* element) override;
    void Process() override;
    bool RequestWorker(bool start) override;
    void ReleaseBlob(AttributeBLOB* blob) override;

    ISourceNode* GetSourceInterface() const { return sourceFacade_; }
    IImageSequence* GetSequenceInterface() const { return sequenceFacade_; }
    ICamera* GetCameraInterface() const { return cameraFacade_; }
    uint32_t GetOutstandingCount() const;
    // The capture outputs, not the node's ports.
    uint32_t GetCameraOutputCount() const { return outputs_.Count(); }

    // The capture layer's frame callback; userData is the node.
    static void OnFrame(KitCameraFrame* frame, void* userData);

private:
    bool openCamera(const KitCameraDescription* description) override;
    bool closeCamera() override;
    bool addOutputOfSize(int32_t width, int32_t height, uint32_t format) override;
    bool addOutput(float scaleX, float scaleY, uint32_t format) override;
    void releaseOutput(float scaleX, float scaleY, uint32_t format) override;
    void releaseOutputs() override;

    bool setDeviceProfile(ActiveDeviceProfile* profile) override;
    int32_t getVideoModeCount() override;
    CameraVideoMode getVideoMode(int32_t index) override;
    bool selectVideoMode(int32_t index) override;
    int32_t getSelectedVideoMode() override;
    bool startCapture() override;
    bool stopCapture() override;
    uintptr_t getCameraHandle() override;

    bool AcquireOutput(float scaleX, float scaleY, uint32_t format);
    void PublishImages(KitCameraFrame* frame, AttributeBLOB* block, double now, double t);
    // Closes a camera whose frames are all back; false when some are still
    // held, so the slots under their images are not rebuilt.
    bool FinishCloseLocked();

    ISourceNode* sourceFacade_;
    IImageSequence* sequenceFacade_;
    ICamera* cameraFacade_;
    DeviceProfileModeList* ProfileModes() const;

    int32_t selectedVideoMode_ = -1;
    ActiveDeviceProfile* deviceProfile_ = nullptr;
    int32_t cameraKey_ = -1;
    uintptr_t cameraHandle_ = 0;
    // Set by the frame callback, taken by Process or handed back.
    std::atomic<KitCameraFrame*> currentFrame_{nullptr};
    KitArray<AttributeBLOB*> outstanding_;
    KitMutexHandle* outstandingMutex_;
    // A closed camera whose held frames keep it open until they come back.
    uintptr_t closingHandle_ = 0;
    KitArray<CameraOutputInfo*> outputs_;
};

}  // namespace ZEDI::Kit
