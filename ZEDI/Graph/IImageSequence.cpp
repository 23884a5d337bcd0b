#include "ZEDI/Graph/IImageSequence.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(IImageSequence, Interface)

IImageSequence::IImageSequence(BaseNode* node, ImageSequenceOperations* operations)
    : NodeInterface(node), operations_(operations)
{
}

bool IImageSequence::openCamera(const KitCameraDescription* description)
{
    return operations_->openCamera(description);
}

bool IImageSequence::closeCamera()
{
    return operations_->closeCamera();
}

bool IImageSequence::addOutputOfSize(int32_t width, int32_t height, uint32_t format)
{
    return operations_->addOutputOfSize(width, height, format);
}

bool IImageSequence::addOutput(float scaleX, float scaleY, uint32_t format)
{
    return operations_->addOutput(scaleX, scaleY, format);
}

void IImageSequence::releaseOutput(float scaleX, float scaleY, uint32_t format)
{
    operations_->releaseOutput(scaleX, scaleY, format);
}

void IImageSequence::releaseOutputs()
{
    operations_->releaseOutputs();
}

}  // namespace ZEDI::Kit
