#include "ZEDI/Graph/CameraNode.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Host/CameraInfo.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <tinyxml.h>

#include <cstdio>
#include <strings.h>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kDefaultModeWidth = 320;
constexpr int32_t kDefaultModeHeight = 240;
constexpr uint32_t kDefaultModeFormat = 0x10001109;

uint32_t FormatFromName(const char* name)
{
    if (strcasecmp(name, "grayscale") == 0) {
        return kKitCameraPixelGrey8;
    }
    if (strcasecmp(name, "rgb565") == 0) {
        return kKitCameraPixelRgb565;
    }
    if (strcasecmp(name, "rgb888") == 0) {
        return kKitCameraPixelRgb888;
    }
    return 0;
}

bool IsPictureFormat(uint32_t format)
{
    return format == kKitCameraPixelGrey8 || format == kKitCameraPixelRgb565 || format == kKitCameraPixelRgb888;
}

// The list position of a mode code: -1 keeps the list's own selection, the
// profile's default mode.
int32_t ProfilePositionOf(const DeviceProfileModeList& modes, int32_t index)
{
    return index == -1 ? modes.getSelection() : index;
}
// The format addOutput asks the capture layer for.
uint32_t OutputFormatOf(uint32_t format)
{
    const bool kept = IsPictureFormat(format) || format == kKitCameraPixelNv12 || format == kDefaultModeFormat;
    return kept ? format : kKitCameraPixelNone;
}

}  // namespace

// Registered as "Camera"; the marker pipeline's camera model bears the same
// name and stays a type of its own.
KIT_DEFINE_NAMED_TYPE(CameraNode, BaseNode, "Camera")

CameraNode::CameraNode()
    : BaseNode(0, 1, "Camera"),
      sourceFacade_(new ISourceNode(this)),
      sequenceFacade_(new IImageSequence(this, this)),
      cameraFacade_(new ICamera(this, this)),
      outstandingMutex_(KitMutexCreate())
{
    AddInterface(ISourceNode::GetClassType(), ISourceNode::GetClassType(), sourceFacade_);
    AddInterface(IImageSequence::GetClassType(), IImageSequence::GetClassType(), sequenceFacade_);
    AddInterface(ICamera::GetClassType(), ICamera::GetClassType(), cameraFacade_);
}

CameraNode::~CameraNode()
{
    // Blocks still out no longer call back into this node.
    {
        KitMutexGuard lock(outstandingMutex_);
        for (AttributeBLOB* block : outstanding_) {
            block->SetReleaser(nullptr);
        }
    }
    delete cameraFacade_;
    delete sequenceFacade_;
    delete sourceFacade_;
    KitMutexDestroy(outstandingMutex_);
}

uint32_t CameraNode::GetOutstandingCount() const
{
    KitMutexGuard lock(outstandingMutex_);
    return outstanding_.Count();
}

bool CameraNode::Configure(const TiXmlElement* element)
{
    const TiXmlElement* config = element == nullptr ? nullptr : element->FirstChildElement("Config");
    const char* file = config == nullptr ? nullptr : config->Attribute("file");
    if (file == nullptr) {
        return false;
    }
    const KitString text(file);
    KitCameraDescription description = {-1, kKitCameraDirectionDefault, kKitCameraType, const_cast<char*>(text.CStr()),
                                        text.Length()};
    if (!openCamera(&description)) {
        return false;
    }
    for (const TiXmlElement* output = element->FirstChildElement("OutputFormat"); output != nullptr;
         output = output->NextSiblingElement("OutputFormat")) {
        const char* size = output->Attribute("size");
        const char* format = output->Attribute("format");
        int32_t width = 0;
        int32_t height = 0;
        if (size == nullptr || format == nullptr || std::sscanf(size, "%d %d", &width, &height) != 2) {
            continue;
        }
        const uint32_t code = FormatFromName(format);
        if (code != 0) {
            addOutputOfSize(width, height, code);
        }
    }
    return true;
}

bool CameraNode::RequestWorker(bool)
{
    return false;
}

void CameraNode::OnFrame(KitCameraFrame* frame, void* userData)
{
    auto* node = static_cast<CameraNode*>(userData);
    RunQueue* queue = node->sourceFacade_->AcquireRunQueue();
    if (queue == nullptr || !queue->IsActive()) {
        KitReleaseObject(queue);
        KitCameraReleaseFrame(frame);
        return;
    }
    node->currentFrame_.store(frame);
    node->Trigger(queue);
    // A node that passes on without processing, or whose trigger was dropped,
    // never took the frame: it goes back before the next one arrives.
    KitCameraFrame* untaken = node->currentFrame_.exchange(nullptr);
    if (untaken != nullptr) {
        KitCameraReleaseFrame(untaken);
    }
    KitReleaseObject(queue);
    RunQueue::Drain(node->sourceFacade_);
}

void CameraNode::Process()
{
    KitCameraFrame* frame = currentFrame_.exchange(nullptr);
    GraphCore* graph = GetGraph();
    if (GetState() != kStateActive || frame == nullptr || graph == nullptr) {
        if (frame != nullptr) {
            KitCameraReleaseFrame(frame);
        }
        TakeUpWork();
        return;
    }
    const double now = KitTimeNow();
    // The picture's own time: its arrival, or its frame's on the player's frame clock.
    const double t = frame->timestamp;
    auto* block = graph->GetAttributePool()->Acquire<AttributeBLOB>();
    if (block == nullptr) {
        KitCameraReleaseFrame(frame);
        TakeUpWork();
        return;
    }
    // Held until the pictures are published: should the store not keep the
    // block, its last release here resets it and hands the frame back.
    block->AddRef();
    block->SetSource(GetLabel().CStr());
    block->SetName("camera-image");
    block->SetCreationTime(now);
    block->SetDataTime(t);
    block->SetData(frame);
    bool tracked;
    {
        KitMutexGuard lock(outstandingMutex_);
        tracked = outstanding_.Append(block);
    }
    if (!tracked) {
        KitCameraReleaseFrame(frame);
        KitReleaseObject(block);
        TakeUpWork();
        return;
    }
    block->SetReleaser(this);
    graph->GetAttributeStore()->Push(block);
    PublishImages(frame, block, now, t);
    KitReleaseObject(block);
    TakeUpWork();
}

void CameraNode::PublishImages(KitCameraFrame* frame, AttributeBLOB* block, double now, double t)
{
    GraphCore* graph = GetGraph();
    for (uint32_t i = 0; i < frame->imageCount; ++i) {
        const KitCameraImage* picture = frame->images[i];
        if (PixelFormatBitsPerPixel(picture->format) == 0) {
            continue;
        }
        KitImage* image = graph->GetImagePool()->AcquireExternal({picture->width, picture->height}, picture->format,
                                                                  picture->pixels, picture->stride);
        if (image == nullptr) {
            continue;
        }
        image->AddRef();
        KitReleaseObject(PublishCameraImage(graph, image, GetLabel(), t, now, block));
    }
}

void CameraNode::ReleaseBlob(AttributeBLOB* blob)
{
    KitMutexGuard lock(outstandingMutex_);
    for (uint32_t i = 0; i < outstanding_.Count(); ++i) {
        if (outstanding_[i] == blob) {
            KitCameraReleaseFrame(static_cast<KitCameraFrame*>(blob->GetData()));
            outstanding_.RemoveAt(i);
            break;
        }
    }
    if (closingHandle_ != 0) {
        FinishCloseLocked();
    }
}

bool CameraNode::openCamera(const KitCameraDescription* description)
{
    if (description == nullptr) {
        return false;
    }
    KitCameraHandle handle = 0;
    {
        // A close still waiting for held frames left this node's camera
        // open, so it cannot be opened again: take it back instead.
        KitMutexGuard lock(outstandingMutex_);
        handle = closingHandle_;
        closingHandle_ = 0;
    }
    if (handle == 0) {
        const KitCameraSelector selector = {description->index, description->direction};
        handle = KitCameraOpen(&selector, nullptr);
    }
    if (handle == 0) {
        return false;
    }
    if (KitCameraIsCallbackRegistered(handle, &CameraNode::OnFrame) != 1 &&
        KitCameraRegisterCallback(handle, &CameraNode::OnFrame, this) != 0) {
        return false;
    }
    cameraHandle_ = handle;
    if (deviceProfile_ != nullptr) {
        cameraKey_ = deviceProfile_->getCameraKey(handle);
    }
    return true;
}

bool CameraNode::FinishCloseLocked()
{
    if (outstanding_.Count() != 0) {
        return false;
    }
    const bool closed = KitCameraClose(closingHandle_) == 0;
    KitCameraUnregisterCallback(closingHandle_, &CameraNode::OnFrame);
    closingHandle_ = 0;
    return closed;
}

bool CameraNode::closeCamera()
{
    if (cameraHandle_ == 0) {
        return false;
    }
    cameraKey_ = -1;
    const bool stopped = KitCameraStop(cameraHandle_) == 0;
    KitMutexGuard lock(outstandingMutex_);
    closingHandle_ = cameraHandle_;
    cameraHandle_ = 0;
    // Frames still held by states or trackers keep their slots until their
    // blocks come back; the camera is closed then.
    const bool closed = FinishCloseLocked() || closingHandle_ != 0;
    return stopped && closed;
}

bool CameraNode::AcquireOutput(float scaleX, float scaleY, uint32_t format)
{
    const ZEDI::Kit::KitScale scale = {scaleX, scaleY};
    CameraOutputInfo* output = KitCameraAcquireOutput(cameraHandle_, &scale, &format);
    if (output == nullptr) {
        return false;
    }
    outputs_.Append(output);
    return true;
}

bool CameraNode::addOutputOfSize(int32_t width, int32_t height, uint32_t format)
{
    if (cameraHandle_ == 0) {
        return false;
    }
    KitCameraMode mode = {};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (KitCameraGetMode(cameraHandle_, &mode) == 0 && mode.width > 0 && mode.height > 0) {
        scaleX = float(width) / float(mode.width);
        scaleY = float(height) / float(mode.height);
    }
    return AcquireOutput(scaleX, scaleY, IsPictureFormat(format) ? format : kKitCameraPixelNone);
}

bool CameraNode::addOutput(float scaleX, float scaleY, uint32_t format)
{
    if (cameraHandle_ == 0) {
        return false;
    }
    return AcquireOutput(scaleX, scaleY, OutputFormatOf(format));
}

void CameraNode::releaseOutput(float scaleX, float scaleY, uint32_t format)
{
    const uint32_t outputFormat = OutputFormatOf(format);
    for (uint32_t i = outputs_.Count(); i-- > 0;) {
        const CameraOutputInfo* output = outputs_[i];
        if (output->scale.x == scaleX && output->scale.y == scaleY && output->imgFormat == outputFormat) {
            if (cameraHandle_ != 0) {
                KitCameraReleaseOutput(outputs_[i]);
            }
            outputs_.RemoveAt(i);
            return;
        }
    }
}

void CameraNode::releaseOutputs()
{
    if (cameraHandle_ != 0) {
        for (CameraOutputInfo* output : outputs_) {
            KitCameraReleaseOutput(output);
        }
    }
    outputs_.Clear();
}

bool CameraNode::setDeviceProfile(ActiveDeviceProfile* profile)
{
    deviceProfile_ = profile;
    cameraKey_ = profile != nullptr && cameraHandle_ != 0 ? profile->getCameraKey(cameraHandle_) : -1;
    return true;
}

DeviceProfileModeList* CameraNode::ProfileModes() const
{
    return deviceProfile_->getVideoModes(cameraKey_);
}

int32_t CameraNode::getVideoModeCount()
{
    if (cameraHandle_ == 0) {
        return 0;
    }
    if (deviceProfile_ == nullptr) {
        return 1;
    }
    const DeviceProfileModeList* modes = ProfileModes();
    return modes == nullptr ? 0 : int32_t(modes->getLength());
}

CameraVideoMode CameraNode::getVideoMode(int32_t index)
{
    if (cameraHandle_ == 0) {
        return {0, 0, 0};
    }
    if (deviceProfile_ != nullptr) {
        const DeviceProfileModeList* modes = ProfileModes();
        const DeviceProfileMode* mode =
            modes == nullptr ? nullptr : modes->getEntry(uint32_t(ProfilePositionOf(*modes, index)));
        if (mode == nullptr) {
            return {0, 0, 0};
        }
        return {mode->getRecord().width, mode->getRecord().height, mode->getRecord().frameRate};
    }
    KitCameraMode mode = {};
    if (KitCameraGetMode(cameraHandle_, &mode) != 0) {
        return {0, 0, 0};
    }
    return {mode.width, mode.height, int32_t(mode.frameRate)};
}

bool CameraNode::selectVideoMode(int32_t index)
{
    if (cameraHandle_ == 0) {
        return false;
    }
    if (deviceProfile_ != nullptr) {
        DeviceProfileModeList* modes = ProfileModes();
        const int32_t chosen = modes == nullptr ? index : ProfilePositionOf(*modes, index);
        const DeviceProfileMode* entry = modes == nullptr ? nullptr : modes->getEntry(uint32_t(chosen));
        if (entry == nullptr) {
            return false;
        }
        const KitCameraMode mode = {entry->getRecord().width, entry->getRecord().height, entry->getPixelFormat(),
                                    float(entry->getRecord().frameRate),
                                    entry->getKind() == kDeviceProfileModeKindPaced ? 1u : 0u,
                                    const_cast<char*>(entry->getPresetName().CStr()), 0};
        if (KitCameraSetMode(cameraHandle_, &mode, nullptr) != 0) {
            return false;
        }
        modes->select(uint32_t(chosen));
        selectedVideoMode_ = index;
        return true;
    }
    if (KitCameraIsSupported() == 1) {
        const KitCameraMode mode = {kDefaultModeWidth, kDefaultModeHeight, kDefaultModeFormat, 0.0f, 0, nullptr, 0};
        if (KitCameraSetMode(cameraHandle_, &mode, nullptr) != 0) {
            return false;
        }
    }
    selectedVideoMode_ = index;
    return true;
}

int32_t CameraNode::getSelectedVideoMode()
{
    return selectedVideoMode_;
}

bool CameraNode::startCapture()
{
    return cameraHandle_ != 0 && KitCameraStart(cameraHandle_) == 0;
}

bool CameraNode::stopCapture()
{
    return cameraHandle_ != 0 && KitCameraStop(cameraHandle_) == 0;
}

uintptr_t CameraNode::getCameraHandle()
{
    return cameraHandle_;
}

}  // namespace ZEDI::Kit
