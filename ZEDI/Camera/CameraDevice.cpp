#include "ZEDI/Camera/CameraDevice.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Camera/CameraContext.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/Camera/VideoBackgroundRenderer.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraCalibration.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ICamera.h"
#include "ZEDI/Graph/IImageSequence.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr const char* kCalibrationNames[] = {"camera-size", "camera-principal-point", "camera-focal-length",
                                             "camera-distortion"};

// Capability masks of the capture layer: parameter bits and value bits.
constexpr uint32_t kSettableTorch = 1u << 0;
constexpr uint32_t kSettableFocus = 1u << 1;
constexpr uint32_t kValueTorchOff = 1u << 0;
constexpr uint32_t kValueTorchOn = 1u << 1;
constexpr uint32_t kValueFocusTriggerAuto = 1u << 5;

KitCameraModel DefaultCameraModel()
{
    KitCameraModel model = KitPinholeCameraModel(320.0f, 240.0f, 300.0f, 300.0f, 160.0f, 120.0f);
    model.scale = 1.0f;
    return model;
}

ICamera* CameraOf(const CameraContext* context)
{
    return context == nullptr ? nullptr : QueryInterfaceAs<ICamera>(context->getCameraNode());
}

IImageSequence* SequenceOf(const CameraContext* context)
{
    return context == nullptr ? nullptr : QueryInterfaceAs<IImageSequence>(context->getCameraNode());
}

bool IsCalibrationName(const KitString& name)
{
    for (const char* known : kCalibrationNames) {
        if (std::strcmp(name.CStr(), known) == 0) {
            return true;
        }
    }
    return false;
}

template <typename Attribute>
void PushPinned(GraphCore* graph, const char* name, const char* source, const float* value, double now)
{
    auto* attribute = graph->GetAttributePool()->Acquire<Attribute>();
    if (attribute == nullptr) {
        return;
    }
    attribute->SetValue(value);
    attribute->SetName(name);
    attribute->SetSource(source);
    attribute->SetDataTime(now);
    attribute->SetCreationTime(now);
    attribute->Pin();
    graph->GetAttributeStore()->Push(attribute);
}

}  // namespace

KIT_DEFINE_TYPE(CameraDevice, BaseType)
KIT_DEFINE_TYPE(CameraDeviceImpl, CameraDevice)

CameraDeviceImpl::CameraDeviceImpl(const KitCameraDescription& description, const char* name, ActiveDeviceProfile* profile)
    : description_(description), calibration_(DefaultCameraModel()), name_(name), deviceProfile_(profile)
{
}

bool CameraDeviceImpl::init()
{
    CameraContext* context = GetTrackingCore()->findOrCreateContext(this);
    if (context == nullptr) {
        return false;
    }
    context_ = context;
    if (!context->tryMarkCameraInitialized()) {
        return false;
    }
    ICamera* camera = CameraOf(context);
    IImageSequence* sequence = SequenceOf(context);
    if (camera == nullptr || sequence == nullptr || !camera->setDeviceProfile(deviceProfile_) ||
        !sequence->openCamera(&description_)) {
        context->clearCameraInitialized();
        return false;
    }
    torchSupported_ = false;
    autofocusSupported_ = false;
    focusSupported_ = false;
    cameraHandle_ = 0;
    return selectVideoMode(-1);
}

bool CameraDeviceImpl::deinit()
{
    IImageSequence* sequence = SequenceOf(context_);
    if (sequence == nullptr || !stop() || !sequence->closeCamera()) {
        return false;
    }
    context_->clearCameraInitialized();
    context_ = nullptr;
    return true;
}

bool CameraDeviceImpl::start()
{
    ICamera* camera = CameraOf(context_);
    if (camera == nullptr) {
        return false;
    }
    if (started_) {
        return true;
    }
    GetVideoBackgroundRenderer()->reserveCameraOutput(this, camera->getCameraHandle());
    if (!camera->startCapture()) {
        GetVideoBackgroundRenderer()->releaseCameraOutput(this);
        return false;
    }
    detectCapabilities();
    started_ = true;
    return true;
}

bool CameraDeviceImpl::hasFailed() const
{
    return started_ && KitCameraHasFailed(cameraHandle_) == 1;
}

void CameraDeviceImpl::detectCapabilities()
{
    torchSupported_ = false;
    autofocusSupported_ = false;
    focusSupported_ = false;
    ICamera* camera = CameraOf(context_);
    if (camera == nullptr) {
        return;
    }
    cameraHandle_ = camera->getCameraHandle();
    const DeviceProfileCamera* entry = deviceProfile_ == nullptr ? nullptr : deviceProfile_->getCameraEntry(&description_);
    const auto supports = [entry](uint32_t value) { return entry != nullptr && entry->isValueSupported(value); };
    KitCameraCapabilities capabilities = {};
    const bool known = KitCameraGetCapabilities(cameraHandle_, &capabilities) == 0;

    KitLogger* log = GetKitLogger();
    autofocusSupported_ = supports(kKitCameraFocusTriggerAuto) && known &&
                          (capabilities.settable & kSettableFocus) != 0 &&
                          (capabilities.values & kValueFocusTriggerAuto) != 0;
    if (!autofocusSupported_) {
        log->Info("Triggering autofocus not supported");
    }
    torchSupported_ = supports(kKitCameraTorchOn) && known && (capabilities.settable & kSettableTorch) != 0 &&
                      (capabilities.values & (kValueTorchOn | kValueTorchOff)) == (kValueTorchOn | kValueTorchOff);
    if (!torchSupported_) {
        log->Info("Setting the torch mode not supported");
    }
    const bool anyFocus = supports(kKitCameraFocusNormal) || supports(kKitCameraFocusTriggerAuto) ||
                          supports(kKitCameraFocusInfinity) || supports(kKitCameraFocusMacro);
    focusSupported_ = anyFocus && known && (capabilities.settable & kSettableFocus) != 0;
    if (!focusSupported_) {
        log->Info("Setting the focus mode not supported");
    }
}

bool CameraDeviceImpl::stop()
{
    if (context_ == nullptr) {
        return false;
    }
    ICamera* camera = CameraOf(context_);
    if (camera == nullptr || QueryInterfaceAs<ISourceNode>(context_->getCameraNode()) == nullptr) {
        return false;
    }
    if (!started_) {
        return true;
    }
    if (!camera->stopCapture()) {
        return false;
    }
    GetVideoBackgroundRenderer()->releaseCameraOutput(this);
    started_ = false;
    return true;
}

int32_t CameraDeviceImpl::getNumVideoModes()
{
    ICamera* camera = CameraOf(context_);
    return camera == nullptr ? 0 : camera->getVideoModeCount();
}

int32_t CameraDeviceImpl::getSelectedVideoMode()
{
    ICamera* camera = CameraOf(context_);
    return camera == nullptr ? -1 : camera->getSelectedVideoMode();
}

KitVideoModeInfo CameraDeviceImpl::getVideoMode(int32_t index)
{
    ICamera* camera = CameraOf(context_);
    if (camera == nullptr) {
        return {0, 0, 0, -1, -1};
    }
    const CameraVideoMode mode = camera->getVideoMode(index);
    KitVideoModeInfo info = {mode.width, mode.height, mode.frameRate, -1, -1};
    const DeviceProfileCamera* entry = deviceProfile_ == nullptr ? nullptr : deviceProfile_->getCameraEntry(&description_);
    if (entry != nullptr) {
        const DeviceProfileMode* profileMode = entry->getMode(uint32_t(index));
        info.firstModeValue = profileMode == nullptr ? 0 : int32_t(profileMode->getFirstModeValue());
        info.secondModeValue = profileMode == nullptr ? 0 : int32_t(profileMode->getSecondModeValue());
    }
    return info;
}

bool CameraDeviceImpl::selectVideoMode(int32_t index)
{
    CameraContext* context = GetTrackingCore()->findOrCreateContext(this);
    ICamera* camera = CameraOf(context);
    if (camera == nullptr || !camera->selectVideoMode(index)) {
        return false;
    }
    GraphCore* graph = context->getGraph();
    withdrawCalibration(graph);

    float size[2] = {320.0f, 240.0f};
    float principal[2] = {160.0f, 120.0f};
    float focal[2] = {300.0f, 300.0f};
    float distortion[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const DeviceProfileMode* profileMode = nullptr;
    if (deviceProfile_ != nullptr) {
        const DeviceProfileCamera* entry =
            deviceProfile_->getCameraEntryAt(deviceProfile_->getCameraEntryIndex(&description_));
        profileMode = entry == nullptr ? nullptr : entry->getCurrentMode();
        if (profileMode == nullptr) {
            return false;
        }
        const DeviceProfileCalibration* record = profileMode->getCalibrationRecord();
        size[0] = float(record->width);
        size[1] = float(record->height);
        std::memcpy(principal, record->principalPoint, sizeof(principal));
        std::memcpy(focal, record->focalLength, sizeof(focal));
        std::memcpy(distortion, record->distortion, sizeof(distortion));
    }
    publishCalibration(graph, size, principal, focal, distortion);
    KitCameraModel model;
    model.kind = 2;
    model.valid = 1;
    if (ReadCameraCalibration(graph, name_.CStr(), &model)) {
        calibration_ = model;
    }

    IImageSequence* sequence = SequenceOf(context);
    if (sequence == nullptr) {
        return false;
    }
    sequence->releaseOutputs();
    GetVideoBackgroundRenderer()->invalidateCamera(this);
    for (uint32_t i = 0; i < context->getImplementationCount(); ++i) {
        context->getImplementation(i)->onVideoModeChanged(profileMode);
    }
    return true;
}

void CameraDeviceImpl::publishCalibration(GraphCore* graph, const float size[2], const float principal[2],
                                          const float focal[2], const float distortion[4])
{
    const double now = KitTimeNow();
    PushPinned<AttributeVec2F>(graph, kCalibrationNames[0], name_.CStr(), size, now);
    PushPinned<AttributeVec2F>(graph, kCalibrationNames[1], name_.CStr(), principal, now);
    PushPinned<AttributeVec2F>(graph, kCalibrationNames[2], name_.CStr(), focal, now);
    PushPinned<AttributeVec4F>(graph, kCalibrationNames[3], name_.CStr(), distortion, now);
}

void CameraDeviceImpl::withdrawCalibration(GraphCore* graph)
{
    AttributeList* list = graph->GetAttributeStore()->Query(AttributeFilter::Source(name_.CStr()));
    BaseAttribute* item = nullptr;
    while (list->Next(&item)) {
        if (IsCalibrationName(item->GetName()) && item->GetPinCount() > 0) {
            item->Unpin();
        }
        KitReleaseObject(item);
    }
    KitReleaseObject(list);
    graph->ReleaseOldAttributes();
}

bool CameraDeviceImpl::setFlashTorchMode(bool on)
{
    KitLogger* log = GetKitLogger();
    if (!torchSupported_) {
        log->Error("Setting the torch mode is not supported");
        return false;
    }
    const uint32_t value = on ? kKitCameraTorchOn : kKitCameraTorchOff;
    if (KitCameraSetParameter(cameraHandle_, kKitCameraParameterTorch, &value) == -1) {
        log->Error("Failed to activate torch mode");
        return false;
    }
    return true;
}

bool CameraDeviceImpl::setFocusMode(int32_t mode)
{
    static constexpr uint32_t kFocusValues[] = {kKitCameraFocusNormal, kKitCameraFocusTriggerAuto,
                                                kKitCameraFocusContinuousAuto, kKitCameraFocusInfinity,
                                                kKitCameraFocusMacro};
    KitLogger* log = GetKitLogger();
    if (!focusSupported_) {
        log->Error("Setting the focus mode is not supported");
        return false;
    }
    // Modes outside the table are refused before they reach the capture layer.
    if (mode < kKitFocusModeNormal || mode > kKitFocusModeMacro) {
        return false;
    }
    if (mode == kKitFocusModeTriggerAuto && !autofocusSupported_) {
        log->Error("Triggering autofocus is not supported");
        return false;
    }
    if (KitCameraSetParameter(cameraHandle_, kKitCameraParameterFocus, &kFocusValues[mode]) == -1) {
        log->Error("Failed to set focus mode");
        return false;
    }
    return true;
}

bool CameraDeviceImpl::setFrameFormat(uint32_t format, bool enabled)
{
    IImageSequence* sequence = SequenceOf(context_);
    if (sequence == nullptr) {
        return false;
    }
    if (!enabled) {
        sequence->releaseOutput(1.0f, 1.0f, format);
        return true;
    }
    return sequence->addOutput(1.0f, 1.0f, format);
}

INode* CameraDeviceImpl::createCameraNode(GraphCore* graph)
{
    INode* node = graph->CreateNode("Camera");
    if (node == nullptr) {
        return nullptr;
    }
    node->SetLabel(KitString(name_));
    ICamera* camera = QueryInterfaceAs<ICamera>(node);
    if (camera == nullptr) {
        node->AddRef();
        KitReleaseObject(node);
        return nullptr;
    }
    camera->setDeviceProfile(deviceProfile_);
    return node;
}

int32_t CameraDeviceImpl::getRenderViewRotation()
{
    return KitGetRenderViewRotation();
}

}  // namespace ZEDI::Kit
