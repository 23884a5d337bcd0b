#include "ZEDI/Graph/ICamera.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(ICamera, Interface)

ICamera::ICamera(BaseNode* node, CameraOperations* operations) : NodeInterface(node), operations_(operations) {}

bool ICamera::setDeviceProfile(ActiveDeviceProfile* profile)
{
    return operations_->setDeviceProfile(profile);
}

int32_t ICamera::getVideoModeCount()
{
    return operations_->getVideoModeCount();
}

CameraVideoMode ICamera::getVideoMode(int32_t index)
{
    return operations_->getVideoMode(index);
}

bool ICamera::selectVideoMode(int32_t index)
{
    return operations_->selectVideoMode(index);
}

int32_t ICamera::getSelectedVideoMode()
{
    return operations_->getSelectedVideoMode();
}

bool ICamera::startCapture()
{
    return operations_->startCapture();
}

bool ICamera::stopCapture()
{
    return operations_->stopCapture();
}

uintptr_t ICamera::getCameraHandle()
{
    return operations_->getCameraHandle();
}

}  // namespace ZEDI::Kit
