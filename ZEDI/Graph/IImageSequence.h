#pragma once
// The interface through which the camera device and the trackers open a
// source's camera and ask it for pictures of given sizes and formats. The
// image-sequence node and the camera node expose it.

#include "ZEDI/Graph/BaseNode.h"

struct KitCameraDescription;

namespace ZEDI::Kit {

// What a node does behind its IImageSequence facade.
class ImageSequenceOperations {
public:
    virtual bool openCamera(const KitCameraDescription* description) = 0;
    virtual bool closeCamera() = 0;
    virtual bool addOutputOfSize(int32_t width, int32_t height, uint32_t format) = 0;
    virtual bool addOutput(float scaleX, float scaleY, uint32_t format) = 0;
    // Lets one output asked for by addOutput go, so its format stops being
    // converted unless another user holds it.
    virtual void releaseOutput(float scaleX, float scaleY, uint32_t format) = 0;
    virtual void releaseOutputs() = 0;

protected:
    ~ImageSequenceOperations() = default;
};

class IImageSequence : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    IImageSequence(BaseNode* node, ImageSequenceOperations* operations);

    virtual bool openCamera(const KitCameraDescription* description);
    virtual bool closeCamera();
    virtual bool addOutputOfSize(int32_t width, int32_t height, uint32_t format);
    virtual bool addOutput(float scaleX, float scaleY, uint32_t format);
    virtual void releaseOutput(float scaleX, float scaleY, uint32_t format);
    virtual void releaseOutputs();

private:
    ImageSequenceOperations* operations_;
};

}  // namespace ZEDI::Kit
