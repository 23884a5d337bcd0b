#include "ZEDI/Camera/TrackingState.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Camera/CameraContext.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Graph/Attribute.h"

namespace ZEDI::Kit {

TrackingFrame::~TrackingFrame()
{
    reset();
}

double TrackingFrame::getTimeStamp() const
{
    return frameRecord_ == nullptr ? 0.0 : frameRecord_->timestamp;
}

int32_t TrackingFrame::getIndex() const
{
    return frameRecord_ == nullptr ? 0 : frameRecord_->frameIndex;
}

KitImage* TrackingFrame::getImage(int32_t index) const
{
    return index >= 0 && uint32_t(index) < images_.Count() ? images_[uint32_t(index)] : nullptr;
}

void TrackingFrame::reset()
{
    frameRecord_ = nullptr;
    for (KitImage* image : images_) {
        KitReleaseObject(image);
    }
    images_.Clear();
    for (BaseAttribute* item : attributeItems_) {
        KitReleaseObject(item);
    }
    attributeItems_.Clear();
}

TrackingState::TrackingState(CameraContext* owner) : owner_(owner) {}

TrackingState::~TrackingState()
{
    resetState();
}

int TrackingState::OnLastRelease()
{
    CameraContext* owner = owner_;
    if (owner == nullptr) {
        return 0;
    }
    owner->returnState(this);
    return 1;
}

Result* TrackingState::getResult(int32_t index) const
{
    return index >= 0 && uint32_t(index) < results_.Count() ? results_[uint32_t(index)].result : nullptr;
}

void TrackingState::setFrameBlock(BaseAttribute* block, KitCameraFrame* record)
{
    block->AddRef();
    frame_.attributeItems_.Append(block);
    frame_.frameRecord_ = record;
}

void TrackingState::addImage(BaseAttribute* item, KitImage* image)
{
    image->AddRef();
    frame_.images_.Append(image);
    item->AddRef();
    frame_.attributeItems_.Append(item);
}

void TrackingState::appendResults(const KitArray<Result*>& results, TrackerImpl* implementation)
{
    for (Result* result : results) {
        results_.Append({result, implementation});
    }
}

void TrackingState::forgetResultsOf(const TrackerImpl* implementation)
{
    for (TrackingResultPair& pair : results_) {
        if (pair.implementation == implementation) {
            pair.implementation = nullptr;
        }
    }
}

void TrackingState::resetState()
{
    for (const TrackingResultPair& pair : results_) {
        if (pair.result != nullptr && (pair.implementation == nullptr || !pair.implementation->releaseResult(pair.result))) {
            delete pair.result;
        }
    }
    results_.Clear();
    frame_.reset();
}

}  // namespace ZEDI::Kit
