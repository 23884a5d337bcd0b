#include "ZEDI/Api/RendererFront.h"

#include "ZEDI/Api/CameraDeviceFront.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Camera/CameraDevice.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/TrackingState.h"
#include "ZEDI/Camera/VideoBackgroundRenderer.h"

namespace ZEDI {

namespace {

const Kit::TrackingFrame* CameraFrameOf(const State& state)
{
    const StateData* data = state.getData();
    return data == nullptr || data->cameraFrame == nullptr ? nullptr : data->cameraFrame->getFrame();
}

}  // namespace

Renderer& Renderer::getInstance()
{
    static RendererFront* instance = new RendererFront();
    return *instance;
}

State RendererFront::begin()
{
    if (CurrentCamera() == nullptr) {
        return State(new StateData());
    }
    if (CurrentCamera()->hasFailed()) {
        StateUpdater::getInstance().onCameraFailed();
    }
    current_ = StateUpdater::getInstance().getLatestState();
    return current_;
}

bool RendererFront::drawVideoBackground()
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    const Kit::TrackingFrame* frame = CameraFrameOf(current_);
    return camera != nullptr && frame != nullptr &&
           Kit::GetVideoBackgroundRenderer()->drawVideoBackgroundLocked(camera, frame);
}

void RendererFront::end()
{
    current_ = State();
}

bool RendererFront::bindVideoBackground(int32_t textureUnit)
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    const Kit::TrackingFrame* frame = CameraFrameOf(current_);
    return camera != nullptr && frame != nullptr &&
           Kit::GetVideoBackgroundRenderer()->updateVideoTextureLocked(camera, frame, uint32_t(textureUnit));
}

void RendererFront::setVideoBackgroundConfig(const VideoBackgroundConfig& config)
{
    Kit::VideoBackgroundRenderer* renderer = Kit::GetVideoBackgroundRenderer();
    if (Kit::CameraDeviceImpl* camera = CurrentCamera()) {
        const Kit::VideoBackgroundConfig rectangle = {config.position.data[0], config.position.data[1],
                                                      config.size.data[0], config.size.data[1]};
        renderer->setVideoBackgroundConfig(rectangle, camera);
    }
    renderer->setSynchronous(config.synchronous);
    config_ = config;
}

const VideoBackgroundTextureInfo& RendererFront::getVideoBackgroundTextureInfo()
{
    textureInfo_ = VideoBackgroundTextureInfo();
    if (Kit::CameraDeviceImpl* camera = CurrentCamera()) {
        const Kit::VideoTextureInfo info = Kit::GetVideoBackgroundRenderer()->getVideoTextureInfo(camera);
        textureInfo_.textureSize = {{info.textureWidth, info.textureHeight}};
        textureInfo_.imageSize = {{info.imageWidth, info.imageHeight}};
        textureInfo_.pixelFormat = PublicPixelFormat(info.format);
    }
    return textureInfo_;
}

bool RendererFront::setVideoBackgroundTextureID(int32_t textureId)
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    return camera != nullptr && Kit::GetVideoBackgroundRenderer()->setVideoTextureId(camera, textureId);
}

void RendererFront::setProjectionMatrix(float nearPlane, float farPlane)
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    if (camera == nullptr) {
        return;
    }
    float projection[16] = {};
    Kit::GetCameraDeviceRegistry()->getProjectionMatrix(projection, camera->getCalibration(), nearPlane, farPlane);
    Kit::GetVideoBackgroundRenderer()->setProjection(projection);
}

}  // namespace ZEDI
