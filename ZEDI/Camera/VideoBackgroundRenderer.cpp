#include "ZEDI/Camera/VideoBackgroundRenderer.h"

#include "ZEDI/Camera/CameraContext.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/Camera/TrackingState.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/Platform/KitScopedMutex.h"
#include "ZEDI/Camera/KitVideoBackground.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr const char* kTextureTilingExtension = "AR_EXT_TEXTURETILING";
constexpr VideoTextureInfo kFreshTextureInfo = {0, 0, 0, 0, kKitCameraPixelNone};

template <typename Function>
Function LookUpIn(const char* extensions, const char* extension, const char* name)
{
    if (extensions == nullptr || std::strstr(extensions, extension) == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(LookupExtensionFunction(name));
}

// How the device profile's mode asks for a camera's background image.
struct BackgroundImage {
    bool drawable = false;
    bool fromProfile = false;  // else the camera's own size and format
    KitScale scale = {1.0f, 1.0f};
    uint32_t format = 0;
    int32_t nonPowerOfTwo = 0;
};

BackgroundImage BackgroundImageOf(ActiveDeviceProfile* profile, const CameraDeviceImpl* camera)
{
    BackgroundImage image;
    if (profile == nullptr) {
        image.drawable = true;
        return image;
    }
    const KitCameraDescription* description = GetCameraDeviceRegistry()->getDescription(camera);
    const DeviceProfileCamera* profileCamera = profile->getCameraEntryAt(profile->getCameraEntryIndex(description));
    const DeviceProfileMode* mode = profileCamera == nullptr ? nullptr : profileCamera->getCurrentMode();
    if (mode == nullptr) {
        return image;
    }
    const int32_t* capture = mode->getCaptureSize();
    const int32_t* background = mode->getBackgroundSize();
    if (capture[0] == 2 * background[0] && capture[1] == 2 * background[1]) {
        image.scale = {0.5f, 0.5f};
    } else if (capture[0] != background[0] || capture[1] != background[1]) {
        return image;
    }
    image.drawable = true;
    image.fromProfile = true;
    image.format = mode->getVideoFormat();
    image.nonPowerOfTwo = profile->getTextureOptionCode() == 0 ? 1 : 0;
    return image;
}

}  // namespace

VideoBackgroundRenderer* GetVideoBackgroundRenderer()
{
    static VideoBackgroundRenderer* renderer = new VideoBackgroundRenderer();
    return renderer;
}

VideoBackgroundRenderer::VideoBackgroundRenderer()
    : mutex_(KitMutexCreate()), viewOrientation_(kKitVideoBgOrientationNone)
{
    const char* extensions = arGetString(kKitStringExtensions);
    setTiling_ = LookUpIn<SetTiling>(extensions, kTextureTilingExtension, "arRenderingSetTiling");
    setMode_ = LookUpIn<SetMode>(extensions, kKitExtensionZedi, "arRenderingSetMode");
    setFpsLimits_ = LookUpIn<SetFpsLimits>(extensions, kKitExtensionZedi, "arRenderingSetFpsLimits");
    isModeSupported_ = LookUpIn<IsModeSupported>(extensions, kKitExtensionZedi, "arRenderingIsModeSupported");
    setProjection_ = LookUpIn<SetProjection>(extensions, kKitExtensionZedi, "arRenderingSetProjection");
}

// ---- Camera entries -------------------------------------------------------------

VideoBackgroundRenderer::CameraEntry* VideoBackgroundRenderer::findEntry(const CameraDeviceImpl* camera)
{
    const auto key = reinterpret_cast<uintptr_t>(camera);
    const uint32_t position = entries_.LowerBound(key, KeyOf);
    return position < entries_.Count() && entries_[position].key == key ? &entries_[position] : nullptr;
}

VideoBackgroundRenderer::CameraEntry* VideoBackgroundRenderer::findOrInsertEntry(const CameraDeviceImpl* camera)
{
    const auto key = reinterpret_cast<uintptr_t>(camera);
    const uint32_t position = entries_.LowerBound(key, KeyOf);
    if (position == entries_.Count() || entries_[position].key != key) {
        CameraEntry inserted = {};
        inserted.key = key;
        if (!entries_.InsertAt(position, inserted)) {
            return nullptr;
        }
    }
    return &entries_[position];
}

// ---- Drawing (GL thread) ---------------------------------------------------------

void VideoBackgroundRenderer::destroyPendingContexts()
{
    for (CameraEntry& entry : entries_) {
        if (entry.dirty) {
            if (entry.context != nullptr) {
                KitVideoBgDestroy(entry.context);
                entry.context = nullptr;
            }
            entry.dirty = false;
        }
    }
    for (KitVideoBgContext* context : pendingDestruction_) {
        KitVideoBgDestroy(context);
    }
    pendingDestruction_.Clear();
}

KitVideoBgContext* VideoBackgroundRenderer::createContext(const CameraDeviceImpl* camera, const TrackingFrame* frame,
                                                          const uint32_t* textureName)
{
    const KitCameraHandle handle = frame->getFrameRecord()->cameraHandle;
    const BackgroundImage image = BackgroundImageOf(deviceProfile_, camera);
    if (!image.drawable) {
        return nullptr;
    }
    if (!image.fromProfile) {
        return KitVideoBgCreate(handle, textureName, nullptr, nullptr, nullptr, nullptr);
    }
    return KitVideoBgCreate(handle, textureName, &image.scale, &image.format, nullptr, &image.nonPowerOfTwo);
}

void VideoBackgroundRenderer::acquireReservedOutput(const CameraDeviceImpl* camera, CameraEntry& entry)
{
    const BackgroundImage image = BackgroundImageOf(deviceProfile_, camera);
    if (!image.drawable || entry.reservedCameraHandle == 0) {
        return;
    }
    entry.reservedOutput =
        image.fromProfile ? KitVideoBgAcquireOutput(entry.reservedCameraHandle, &image.scale, &image.format)
                          : KitVideoBgAcquireOutput(entry.reservedCameraHandle, nullptr, nullptr);
}

void VideoBackgroundRenderer::giveBackReservedOutput(CameraEntry& entry)
{
    if (entry.reservedOutput != nullptr) {
        KitCameraReleaseOutput(entry.reservedOutput);
        entry.reservedOutput = nullptr;
    }
}

void VideoBackgroundRenderer::reserveCameraOutput(CameraDeviceImpl* camera, uintptr_t cameraHandle)
{
    KitScopedMutex lock(mutex_);
    CameraEntry* entry = findOrInsertEntry(camera);
    if (entry == nullptr) {
        return;
    }
    giveBackReservedOutput(*entry);
    entry->reservedCameraHandle = cameraHandle;
    acquireReservedOutput(camera, *entry);
}

void VideoBackgroundRenderer::releaseCameraOutput(CameraDeviceImpl* camera)
{
    KitScopedMutex lock(mutex_);
    if (CameraEntry* entry = findEntry(camera)) {
        giveBackReservedOutput(*entry);
        entry->reservedCameraHandle = 0;
    }
}

KitVideoBgContext* VideoBackgroundRenderer::prepareContext(CameraDeviceImpl* camera, const TrackingFrame* frame,
                                                           const uint32_t* textureName, bool* created)
{
    *created = false;
    destroyPendingContexts();
    CameraEntry* entry = findOrInsertEntry(camera);
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->context != nullptr && KitVideoBgIsValid(entry->context) == 1) {
        return entry->context;
    }
    entry->context = createContext(camera, frame, textureName);
    *created = true;
    return entry->context;
}

bool VideoBackgroundRenderer::drawVideoBackground(CameraDeviceImpl* camera, const TrackingFrame* frame)
{
    if (!initialized_ || frame == nullptr || frame->getFrameRecord() == nullptr) {
        return false;
    }
    bool created = false;
    KitVideoBgContext* context = prepareContext(camera, frame, nullptr, &created);
    if (context == nullptr) {
        return false;
    }
    const VideoBackgroundConfig& config = findEntry(camera)->config;
    const int32_t x = config.positionX + (screenWidth_ - config.sizeWidth) / 2;
    const int32_t y = config.positionY + (screenHeight_ - config.sizeHeight) / 2;
    return KitVideoBgDraw(context, frame->getFrameRecord(), viewOrientation_, x, y, config.sizeWidth,
                          config.sizeHeight) == 0;
}

bool VideoBackgroundRenderer::updateVideoTexture(CameraDeviceImpl* camera, const TrackingFrame* frame,
                                                 uint32_t textureUnit)
{
    if (!initialized_ || frame == nullptr || frame->getFrameRecord() == nullptr) {
        return false;
    }
    const CameraEntry* existing = findEntry(camera);
    const int32_t textureId = existing == nullptr ? 0 : existing->textureId;
    const uint32_t textureName = uint32_t(textureId);
    bool created = false;
    KitVideoBgContext* context = prepareContext(camera, frame, textureId >= 0 ? &textureName : nullptr, &created);
    if (created) {
        CameraEntry* entry = findEntry(camera);
        entry->textureInfo = kFreshTextureInfo;
        KitVideoBgInfo info = {};
        if (context != nullptr && KitVideoBgIsValid(context) == 1 && KitVideoBgGetInfo(context, &info) == 0) {
            entry->textureInfo = {info.textureWidth, info.textureHeight, info.imageWidth, info.imageHeight,
                                  info.format};
        }
    }
    return context != nullptr && KitVideoBgUpdateTexture(context, frame->getFrameRecord(), textureUnit) == 0;
}

bool VideoBackgroundRenderer::drawVideoBackgroundLocked(CameraDeviceImpl* camera, const TrackingFrame* frame)
{
    KitScopedMutex lock(mutex_);
    return drawVideoBackground(camera, frame);
}

bool VideoBackgroundRenderer::updateVideoTextureLocked(CameraDeviceImpl* camera, const TrackingFrame* frame,
                                                       uint32_t textureUnit)
{
    KitScopedMutex lock(mutex_);
    return updateVideoTexture(camera, frame, textureUnit);
}

TrackingState* VideoBackgroundRenderer::acquireLatestState(CameraDeviceImpl* camera)
{
    if (!initialized_) {
        return nullptr;
    }
    CameraContext* context = GetTrackingCore()->findOrCreateContext(camera);
    return context == nullptr ? nullptr : context->acquireLatestState();
}

TrackingState* VideoBackgroundRenderer::beginFrame(CameraDeviceImpl* camera)
{
    KitScopedMutex lock(mutex_);
    TrackingState* state = acquireLatestState(camera);
    if (state != nullptr) {
        drawVideoBackground(camera, state->getFrame());
    }
    return state;
}

TrackingState* VideoBackgroundRenderer::beginFrameWithTexture(CameraDeviceImpl* camera, uint32_t textureUnit)
{
    KitScopedMutex lock(mutex_);
    TrackingState* state = acquireLatestState(camera);
    if (state != nullptr) {
        updateVideoTexture(camera, state->getFrame(), textureUnit);
    }
    return state;
}

void VideoBackgroundRenderer::surfaceChanged(int32_t width, int32_t height)
{
    KitScopedMutex lock(mutex_);
    for (CameraEntry& entry : entries_) {
        if (entry.context != nullptr && KitVideoBgIsValid(entry.context) == 1) {
            KitVideoBgDestroy(entry.context);
            entry.context = nullptr;
            entry.dirty = false;
        }
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

// ---- Configuration (application thread) -------------------------------------------

bool VideoBackgroundRenderer::setVideoTextureId(CameraDeviceImpl* camera, int32_t id)
{
    KitScopedMutex lock(mutex_);
    if (CameraEntry* entry = findOrInsertEntry(camera)) {
        entry->textureId = id;
        if (entry->context != nullptr) {
            entry->dirty = true;
        }
    }
    return true;
}

VideoTextureInfo VideoBackgroundRenderer::getVideoTextureInfo(CameraDeviceImpl* camera)
{
    KitScopedMutex lock(mutex_);
    const CameraEntry* entry = findEntry(camera);
    return entry == nullptr ? VideoTextureInfo{} : entry->textureInfo;
}

int32_t VideoBackgroundRenderer::setVideoBackgroundConfig(const VideoBackgroundConfig& config, CameraDeviceImpl* camera)
{
    KitScopedMutex lock(mutex_);
    if (!GetCameraDeviceRegistry()->isCamera(camera)) {
        return 0;
    }
    CameraEntry* entry = findOrInsertEntry(camera);
    if (entry == nullptr) {
        return 0;
    }
    entry->config = config;
    return config.positionX;
}

VideoBackgroundConfig VideoBackgroundRenderer::getVideoBackgroundConfig(CameraDeviceImpl* camera)
{
    KitScopedMutex lock(mutex_);
    const CameraEntry* entry = findEntry(camera);
    return entry == nullptr ? VideoBackgroundConfig{} : entry->config;
}

void VideoBackgroundRenderer::setSynchronous(bool synchronous)
{
    synchronous_ = synchronous;
    applyRenderMode();
}

int VideoBackgroundRenderer::setProjection(const float matrix[16])
{
    return setProjection_ == nullptr ? 0 : setProjection_(matrix);
}

void VideoBackgroundRenderer::markContextsDirty()
{
    for (CameraEntry& entry : entries_) {
        if (entry.context != nullptr) {
            entry.dirty = true;
        }
    }
}

void VideoBackgroundRenderer::pause()
{
    {
        KitScopedMutex lock(mutex_);
        markContextsDirty();
    }
    if (setTiling_ != nullptr) {
        setTiling_(1);
    }
    if (setMode_ != nullptr) {
        setMode_(kKitRenderModeApplication);
    }
}

void VideoBackgroundRenderer::applyTiling()
{
    if (deviceProfile_ == nullptr || setTiling_ == nullptr) {
        return;
    }
    const int32_t tiling = deviceProfile_->getTilingMode();
    if (tiling != 2) {
        setTiling_(tiling == 0 ? 1 : 0);
    }
}

void VideoBackgroundRenderer::resume()
{
    applyTiling();
}

bool VideoBackgroundRenderer::init(ActiveDeviceProfile* profile)
{
    {
        KitScopedMutex lock(mutex_);
        deviceProfile_ = profile;
    }
    applyTiling();
    KitScopedMutex lock(mutex_);
    initialized_ = true;
    return true;
}

bool VideoBackgroundRenderer::setDeviceProfile(ActiveDeviceProfile* profile)
{
    {
        KitScopedMutex lock(mutex_);
        deviceProfile_ = profile;
        markContextsDirty();
    }
    applyTiling();
    return true;
}

void VideoBackgroundRenderer::deinit()
{
    KitScopedMutex lock(mutex_);
    deviceProfile_ = nullptr;
    for (CameraEntry& entry : entries_) {
        if (entry.context != nullptr) {
            pendingDestruction_.Append(entry.context);
        }
    }
    entries_.Clear();
    initialized_ = false;
}

void VideoBackgroundRenderer::invalidateCamera(CameraDeviceImpl* camera)
{
    {
        KitScopedMutex lock(mutex_);
        CameraEntry* entry = findEntry(camera);
        if (entry != nullptr && entry->context != nullptr) {
            entry->dirty = true;
        }
        // A running camera's reserved output follows the new mode.
        if (entry != nullptr && entry->reservedOutput != nullptr) {
            giveBackReservedOutput(*entry);
            acquireReservedOutput(camera, *entry);
        }
    }
    applyRenderMode();
}

void VideoBackgroundRenderer::applyRenderMode()
{
    if (isModeSupported_ == nullptr || setMode_ == nullptr || setFpsLimits_ == nullptr ||
        isModeSupported_(kKitRenderModeLibrary) != 1) {
        return;
    }
    setMode_(kKitRenderModeLibrary);
    CameraDeviceImpl* camera = GetCameraDeviceRegistry()->getCamera(CameraDeviceRegistry::kDefaultCameraKey);
    if (deviceProfile_ == nullptr || camera == nullptr) {
        return;
    }
    const DeviceProfileCamera* profileCamera =
        deviceProfile_->getCameraEntry(GetCameraDeviceRegistry()->getDescription(camera));
    const DeviceProfileMode* mode = profileCamera == nullptr ? nullptr : profileCamera->getCurrentMode();
    if (mode != nullptr) {
        setFpsLimits_(synchronous_ ? 1 : 0, int32_t(mode->getSynchronousFps()), int32_t(mode->getFreeFps()));
    }
}

}  // namespace ZEDI::Kit
