#include "ZEDI/Api/StateUpdater.h"

#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Api/ImageTargetFront.h"
#include "ZEDI/Api/ImageTrackerFront.h"
#include "ZEDI/Api/MarkerTrackerFront.h"
#include "ZEDI/Api/MultiTargetFront.h"
#include "ZEDI/Api/TrackableCopies.h"
#include "ZEDI/Api/UsageDataSetView.h"
#include "ZEDI/Api/CameraDeviceFront.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/TrackingState.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"
#include "ZEDI/Camera/KitStartUp.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetResult.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Markers/MarkerTrackerImpl.h"
#include "ZEDI/Markers/TrackableSnapshotPool.h"
#include "ZEDI/Platform/KitScopedMutex.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"
#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

#include <atomic>
#include <cstring>

namespace ZEDI {

namespace {

using CopyPool = Kit::TrackableSnapshotPool<Trackable, ImageTargetCopy, MultiTargetCopy, MarkerCopy, VirtualButtonCopy>;

// The pool sorts the copies by these codes.
static_assert(kTypeStateCopy == Kit::kTrackableSnapshotKind);
static_assert(kTrackableImageTarget == Kit::kImageTargetSnapshotCode);
static_assert(kTrackableMultiTarget == Kit::kMultiTargetSnapshotCode);
static_assert(kTrackableMarker == Kit::kMarkerSnapshotCode);

CopyPool& Copies()
{
    return *CopyPool::GetInstance();
}

// The record of the last frame released, with its image fronts, for the next
// getFrame: the scripts that read the camera images ask for a frame every
// player frame and let it go within that frame, so one kept record serves
// them all without allocating. Frames may be released on any thread.
std::atomic<FrameData*> g_SpareFrame{nullptr};

void KeepAsSpare(FrameData* frame)
{
    if (frame->cameraFrame != nullptr) {
        KitReleaseObject(frame->cameraFrame);
        frame->cameraFrame = nullptr;
    }
    frame->references = 1;
    delete g_SpareFrame.exchange(frame, std::memory_order_acq_rel);
}

void ReleaseCopy(const Trackable* copy)
{
    Copies().ReleaseTrackable(const_cast<Trackable*>(copy));
}

void AddReference(KitMutexHandle* mutex, int32_t& references)
{
    KitScopedMutex lock(mutex);
    ++references;
}

// True when that was the last reference.
bool DropReference(KitMutexHandle* mutex, int32_t& references)
{
    KitScopedMutex lock(mutex);
    return --references == 0;
}

// The first result of the frame that is a marker result of that marker.
const Kit::MarkerResult* FindMarkerResult(const Kit::TrackingState& frame, const Kit::MarkerEntry* entry)
{
    for (uint32_t i = 0; i < frame.getNumResults(); ++i) {
        const Kit::Result* result = frame.getResult(int32_t(i));
        if (result != nullptr && result->IsKindOf(Kit::MarkerResult::GetClassType())) {
            const auto* marker = static_cast<const Kit::MarkerResult*>(result);
            if (marker->GetEntry() == entry) {
                return marker;
            }
        }
    }
    return nullptr;
}

void UpdateMarkers(MarkerTrackerFront& tracker, const Kit::TrackingState* frame, StateData& state)
{
    KitScopedMutex lock(tracker.getListMutex());
    for (MarkerFront* marker : tracker.getMarkerList()) {
        marker->setStatus(kStatusNotFound);
        const Kit::MarkerResult* result = frame == nullptr ? nullptr : FindMarkerResult(*frame, marker->getEntry());
        if (result != nullptr) {
            Kit::Matrix34F pose;
            result->GetPose(&pose);
            marker->setStatus(kStatusDetected);
            marker->applyResult(&pose.m[0][0]);
        }
        const MarkerCopy* copy = Copies().AcquireMarker(*marker);
        state.all.Append(copy);
        if (result != nullptr) {
            state.active.Append(copy);
        }
    }
}

// The first result of the frame of that kind for the internal trackable id.
template <typename ResultKind>
const ResultKind* FindTargetResult(const Kit::TrackingState* frame, int32_t id)
{
    for (uint32_t i = 0; frame != nullptr && i < frame->getNumResults(); ++i) {
        const Kit::Result* result = frame->getResult(int32_t(i));
        if (result != nullptr && result->IsKindOf(ResultKind::GetClassType()) &&
            static_cast<const ResultKind*>(result)->GetTrackableId() == id) {
            return static_cast<const ResultKind*>(result);
        }
    }
    return nullptr;
}

// The live image target takes the frame's status and result; true when tracked.
bool UpdateImageTarget(ImageTargetFront& target, const Kit::TrackingState* frame)
{
    target.setStatus(kStatusNotFound);
    const auto* result = FindTargetResult<Kit::ImageTargetResult>(frame, target.getInternal()->GetId());
    if (result == nullptr) {
        return false;
    }
    target.setStatus(kStatusTracked);
    target.applyResult(*result);
    return true;
}

void UpdateImageTargets(DataSetImpl& dataSet, const Kit::TrackingState* frame, StateData& state)
{
    for (int32_t i = 0; i < dataSet.getNumTrackables(); ++i) {
        Trackable* trackable = dataSet.getTrackable(i);
        const Trackable* copy = nullptr;
        bool tracked = false;
        if (trackable->isOfType(kTypeImageTargetFront)) {
            auto& target = static_cast<ImageTargetFront&>(*trackable);
            tracked = UpdateImageTarget(target, frame);
            copy = Copies().AcquireImageTarget(target);
        } else if (trackable->isOfType(kTypeMultiTargetFront)) {
            auto& multiTarget = static_cast<MultiTargetFront&>(*trackable);
            multiTarget.setStatus(kStatusNotFound);
            const auto* result =
                FindTargetResult<Kit::MultiTargetResult>(frame, multiTarget.getInternal()->GetId());
            if (result != nullptr) {
                float pose[12];
                result->GetPose(pose);
                multiTarget.setStatus(kStatusTracked);
                multiTarget.applyResult(pose);
                tracked = true;
            }
            for (ImageTargetFront* part : multiTarget.getParts()) {
                UpdateImageTarget(*part, frame);
            }
            copy = Copies().AcquireMultiTarget(multiTarget);
        }
        if (copy == nullptr) {
            continue;
        }
        state.all.Append(copy);
        if (tracked) {
            state.active.Append(copy);
        }
    }
}

// The virtual buttons of an image target of the state, as the usage analytics see them.
std::vector<Kit::AnalyticsButtonView> ButtonsOf(const Trackable& trackable)
{
    std::vector<Kit::AnalyticsButtonView> buttons;
    if (trackable.getType() != kTrackableImageTarget) {
        return buttons;
    }
    const auto& target = static_cast<const ImageTarget&>(trackable);
    for (int32_t i = 0; i < target.getNumVirtualButtons(); ++i) {
        const VirtualButton* button = target.getVirtualButton(i);
        buttons.push_back({uint32_t(button->getId()), button->getName(), button->isPressed()});
    }
    return buttons;
}

// The usage analytics see the state's trackables and the active data set
// (null without one); built only while they log.
void ReportUsage(const StateData& state, DataSetImpl* active)
{
    if (!Kit::GetAnalyticsLogger()->IsLogging()) {
        return;
    }
    Kit::AnalyticsFrameView frame;
    for (const Trackable* trackable : state.all) {
        frame.all.push_back({uint32_t(trackable->getId()), trackable->getName(), trackable->getType(),
                             trackable->getStatus(), ButtonsOf(*trackable)});
    }
    for (const Trackable* trackable : state.active) {
        frame.activeTypes.push_back(trackable->getType());
    }
    if (active == nullptr) {
        Kit::AnalyticsTrackableRegistry::getInstance().update(frame, nullptr);
        return;
    }
    const UsageDataSetView dataSet(*active);
    Kit::AnalyticsTrackableRegistry::getInstance().update(frame, &dataSet);
}

}  // namespace

int32_t ImageFront::getWidth() const
{
    return image_ == nullptr ? 0 : image_->Width();
}

int32_t ImageFront::getHeight() const
{
    return image_ == nullptr ? 0 : image_->Height();
}

int32_t ImageFront::getStride() const
{
    return image_ == nullptr ? 0 : image_->Stride();
}

int32_t ImageFront::getBufferWidth() const
{
    if (image_ == nullptr) {
        return 0;
    }
    const uint32_t bits = PixelFormatBitsPerPixel(image_->Format());
    return bits == 0 ? 0 : image_->Stride() * 8 / int32_t(bits);
}

int32_t ImageFront::getBufferHeight() const
{
    if (image_ == nullptr) {
        return 0;
    }
    const KitMemoryStream* block = image_->Buffer();
    if (block == nullptr || image_->Stride() <= 0) {
        return image_->Height();
    }
    return int32_t(block->Length() / uint32_t(image_->Stride()));
}

int32_t ImageFront::getFormat() const
{
    return image_ == nullptr ? kPixelFormatUnknown : PublicPixelFormat(image_->Format());
}

const void* ImageFront::getPixels() const
{
    return image_ == nullptr ? nullptr : image_->Data();
}

FrameData::FrameData() : mutex(KitMutexCreate()) {}

FrameData::~FrameData()
{
    for (ImageFront* image : images) {
        delete image;
    }
    if (cameraFrame != nullptr) {
        KitReleaseObject(cameraFrame);
    }
    KitMutexDestroy(mutex);
}

Frame::Frame(const Frame& other) : data_(other.data_)
{
    if (data_ != nullptr) {
        AddReference(data_->mutex, data_->references);
    }
}

Frame& Frame::operator=(const Frame& other)
{
    if (other.data_ != data_) {
        Frame copy(other);
        std::swap(data_, copy.data_);
    }
    return *this;
}

Frame::~Frame()
{
    if (data_ != nullptr && DropReference(data_->mutex, data_->references)) {
        KeepAsSpare(data_);
    }
}

int32_t Frame::getNumImages() const
{
    return data_ == nullptr ? -1 : int32_t(data_->images.Count());
}

const Image* Frame::getImage(int32_t index) const
{
    if (data_ == nullptr || index < 0 || uint32_t(index) >= data_->images.Count()) {
        return nullptr;
    }
    return data_->images[uint32_t(index)];
}

StateData::StateData() : mutex(KitMutexCreate()) {}

StateData::~StateData()
{
    for (const Trackable* copy : all) {
        ReleaseCopy(copy);
    }
    if (cameraFrame != nullptr) {
        KitReleaseObject(cameraFrame);
    }
    KitMutexDestroy(mutex);
}

State::State(const State& other) : data_(other.data_)
{
    if (data_ != nullptr) {
        AddReference(data_->mutex, data_->references);
    }
}

State& State::operator=(const State& other)
{
    if (other.data_ != data_) {
        State copy(other);
        std::swap(data_, copy.data_);
    }
    return *this;
}

State::~State()
{
    if (data_ != nullptr && DropReference(data_->mutex, data_->references)) {
        delete data_;
    }
}

int32_t State::getNumActiveTrackables() const
{
    return data_ == nullptr ? 0 : int32_t(data_->active.Count());
}

const Trackable* State::getActiveTrackable(int32_t index) const
{
    if (data_ == nullptr || index < 0 || uint32_t(index) >= data_->active.Count()) {
        return nullptr;
    }
    return data_->active[uint32_t(index)];
}

int32_t State::getNumTrackables() const
{
    return data_ == nullptr ? 0 : int32_t(data_->all.Count());
}

const Trackable* State::getTrackable(int32_t index) const
{
    if (data_ == nullptr || index < 0 || uint32_t(index) >= data_->all.Count()) {
        return nullptr;
    }
    return data_->all[uint32_t(index)];
}

Frame State::getFrame() const
{
    if (data_ == nullptr || data_->cameraFrame == nullptr) {
        return Frame();
    }
    FrameData* frame = g_SpareFrame.exchange(nullptr, std::memory_order_acq_rel);
    if (frame == nullptr) {
        frame = new FrameData();
    }
    frame->cameraFrame = data_->cameraFrame;
    frame->cameraFrame->AddRef();
    // Rebuild the image list: the fronts a kept record lists take the new
    // images, those beyond the new count go, and the rest are made.
    const Kit::TrackingFrame* images = data_->cameraFrame->getFrame();
    const uint32_t count = images->getNumImages();
    for (uint32_t i = count; i < frame->images.Count(); ++i) {
        delete frame->images[i];
    }
    if (frame->images.Count() > count) {
        frame->images.SetCount(count);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const KitImage* image = images->getImage(int32_t(i));
        if (i < frame->images.Count()) {
            frame->images[i]->rewrap(image);
        } else {
            frame->images.Append(new ImageFront(image));
        }
    }
    return Frame(frame);
}

StateUpdater& StateUpdater::getInstance()
{
    static StateUpdater* instance = new StateUpdater();
    return *instance;
}

StateUpdater::StateUpdater() : mutex_(KitMutexCreate()) {}

void StateUpdater::onNewFrame(Kit::TrackingState* cameraFrame)
{
    auto* data = new StateData();
    if (cameraFrame != nullptr) {
        cameraFrame->AddRef();
        data->cameraFrame = cameraFrame;
        cameraFailed_ = false;
    }
    auto* markers =
        static_cast<MarkerTrackerFront*>(TrackerManager::getInstance().getTracker(kTrackerMarker));
    if (markers != nullptr) {
        UpdateMarkers(*markers, cameraFrame, *data);
    }
    auto* images = static_cast<ImageTrackerFront*>(TrackerManager::getInstance().getTracker(kTrackerImage));
    bool reported = false;
    if (images != nullptr) {
        // Reported while the data set is held active.
        images->visitActiveDataSet([&](DataSetImpl& dataSet) {
            UpdateImageTargets(dataSet, cameraFrame, *data);
            ReportUsage(*data, &dataSet);
            reported = true;
        });
    }
    if (!reported) {
        ReportUsage(*data, nullptr);
    }
    const State state(data);
    if (callback_ != nullptr) {
        callback_->onUpdate(state);
    }
    KitScopedMutex lock(mutex_);
    current_ = state;
}

State StateUpdater::getLatestState()
{
    KitScopedMutex lock(mutex_);
    return current_;
}

void StateUpdater::onCameraFailed()
{
    if (cameraFailed_) {
        return;
    }
    cameraFailed_ = true;
    GetKitLogger()->Error("The camera stopped delivering pictures; every trackable is lost.");
    onNewFrame(nullptr);
}

void StateUpdater::resetState()
{
    const State empty(new StateData());
    KitScopedMutex lock(mutex_);
    current_ = empty;
}

// A library that found no camera has nothing to attach to or detach from.
bool StateUpdater::attachToCamera()
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    return camera == nullptr || Kit::KitRegisterCallback(this, camera);
}

bool StateUpdater::detachFromCamera()
{
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    return camera == nullptr || Kit::KitRegisterCallback(nullptr, camera);
}

void StateUpdater::destroyPool()
{
    CopyPool::DestroyInstance();
    delete g_SpareFrame.exchange(nullptr, std::memory_order_acq_rel);
}

uint32_t StateUpdater::pooledMarkerCopies()
{
    return Copies().FreeMarkers();
}

}  // namespace ZEDI
