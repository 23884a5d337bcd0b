#include "ZEDI/Host/KitRendering.h"

#include "ZEDI/Platform/KitDeviceInfo.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Host/ZEDIExt.h"

#include <GLES/gl.h>

#include <atomic>
#include <new>

namespace {

std::atomic<ZEDIExt*> gExtension{nullptr};
std::atomic<int32_t> gRenderViewRotation{0};

ZEDIExt* ExtensionOrFail()
{
    ZEDIExt* extension = gExtension;
    if (extension == nullptr) {
        KitSetError(kKitErrorInvalidState);
    }
    return extension;
}

}  // namespace

int arRenderingIsModeSupported(uint32_t mode)
{
    if (mode == kKitRenderModeApplication || mode == kKitRenderModeLibrary) {
        return 1;
    }
    KitSetError(kKitErrorInvalidArgument);
    return 0;
}

int arRenderingGetMode(uint32_t* mode)
{
    if (mode == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return -1;
    }
    ZEDIExt* extension = ExtensionOrFail();
    if (extension == nullptr) {
        return -1;
    }
    *mode = extension->renderMode();
    return 0;
}

int arRenderingSetMode(uint32_t mode)
{
    if (mode != kKitRenderModeApplication && mode != kKitRenderModeLibrary) {
        KitSetError(kKitErrorInvalidArgument);
        return -1;
    }
    ZEDIExt* extension = ExtensionOrFail();
    if (extension == nullptr) {
        return -1;
    }
    if (mode == kKitRenderModeApplication) {
        extension->renderScheduler()->stop();
        extension->releaseAppView();
        extension->setRenderMode(mode);
        return 0;
    }
    if (!extension->getAppGLSurface()) {
        KitSetError(kKitErrorFailed);
        return -1;
    }
    // A thread that cannot be created leaves mode 2 without renders.
    extension->renderScheduler()->start();
    extension->setRenderMode(mode);
    return 0;
}

int arRenderingSetFpsLimits(uint32_t mode, int32_t synchronousFps, int32_t freeFps)
{
    ZEDIExt* extension = gExtension;
    if (extension == nullptr) {
        return 0;
    }
    const bool synchronous = mode == 1;
    extension->setSynchronous(synchronous);
    const int32_t rate = synchronous ? synchronousFps : freeFps;
    RenderScheduler* scheduler = extension->renderScheduler();
    if (rate != scheduler->timerFrequencyHz()) {
        scheduler->setTimerFrequencyHz(rate);
    }
    return 0;
}

int arRenderingGetFunctionIdentifierType()
{
    return 1;
}

int arRenderingSetFunctionIdentifier(const char* name)
{
    if (name == nullptr) {
        KitSetError(kKitErrorFailed);
        return -1;
    }
    ZEDIExt* extension = ExtensionOrFail();
    if (extension == nullptr) {
        return -1;
    }
    extension->setRenderFrameSelectorName(name);
    return 0;
}

int arRenderingRequestRender()
{
    ZEDIExt* extension = gExtension;
    if (extension == nullptr || !extension->synchronous()) {
        return 0;
    }
    // Never blocks: the mutex is free only while the render thread waits.
    RenderScheduler* scheduler = extension->renderScheduler();
    if (pthread_mutex_trylock(scheduler->mutexPtr()) == 0) {
        pthread_cond_signal(scheduler->condPtr());
        pthread_mutex_unlock(scheduler->mutexPtr());
    }
    return 0;
}

int arRenderingSetProjection(const float* matrix)
{
    if (matrix == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return -1;
    }
    // ES 2.0 has no fixed-function matrix stack.
    if (KitGetRenderingApi()->code != kKitRenderingApiGles1) {
        KitSetError(kKitErrorFailed);
        return -1;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(matrix);
    return 0;
}

int32_t arRenderingSetRenderViewRotation(int32_t rotation)
{
    gRenderViewRotation = rotation;
    return rotation;
}

int32_t arRenderingGetRenderViewRotation()
{
    return gRenderViewRotation;
}

int KitRenderingExtCreate()
{
    if (gExtension != nullptr) {
        return 0;
    }
    ZEDIExt* extension = new (std::nothrow) ZEDIExt();
    if (extension == nullptr) {
        return -1;
    }
    gExtension = extension;
    return 0;
}

int KitRenderingExtDestroy()
{
    delete gExtension.exchange(nullptr);
    KitReleaseMarketIdCache();
    return 0;
}

ZEDIExt* KitRenderingExt()
{
    return gExtension;
}
