#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerResults.h"

#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/Trackable.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableNames.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4.h"
#include "ZEDI/ImageTargets/ImageTracker/VirtualButtonImpl.h"

#include <cstring>
#include <map>

namespace ZEDI::Kit {

namespace {

// Callers get a target's detected pose, the smoothed one, and the pose of
// each part of a tracked multi target.
bool IsDetectedOrPartPose(const AttributePose& pose)
{
    return pose.TestFlags(TrackerNFT4::kDetectedPoseFlag) || pose.TestFlags(TrackerNFT4::kPartPoseFlag);
}

bool HasText(const KitString& value, const char* text)
{
    return std::strcmp(value.CStr(), text) == 0;
}

template <typename T>
std::unique_ptr<T> TakeFrom(std::mutex& mutex, std::vector<std::unique_ptr<T>>& pool)
{
    std::lock_guard<std::mutex> hold(mutex);
    if (pool.empty()) {
        return std::make_unique<T>();
    }
    std::unique_ptr<T> taken = std::move(pool.back());
    pool.pop_back();
    return taken;
}

}  // namespace

void NFT4TrackerResults::CollectResults(const NFT4DataSet* active, AttributeStore* store, ResultList* results,
                                        double frameTime)
{
    if (active == nullptr) {
        return;
    }
    AttributeList* poses = store->Query(AttributeFilter::ExactType(AttributePose::GetClassType()));
    // The first result of a trackable wins.
    std::map<int32_t, AttributePose*> byId;
    BaseAttribute* attribute = nullptr;
    while (poses->Next(&attribute)) {
        auto* pose = static_cast<AttributePose*>(attribute);
        const Trackable* trackable = active->FindOwnedByName(pose->GetName().CStr());
        if (trackable != nullptr && pose->GetDataTime() == frameTime && HasText(pose->GetSource(), "TrackerNFT4") &&
            IsDetectedOrPartPose(*pose)) {
            byId.emplace(trackable->GetId(), pose);
        }
        // The list keeps the result alive until it is released.
        KitReleaseObject(attribute);
    }
    for (const auto& [id, pose] : byId) {
        const float* value = pose->GetPose();
        float matrix[12];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                matrix[4 * row + column] = value[3 * row + column];
            }
            matrix[4 * row + 3] = value[9 + row];
        }
        const Trackable* trackable = active->FindOwnedById(id);
        if (trackable == nullptr) {
            continue;
        }
        if (trackable->IsKindOf(ImageTarget::GetClassType())) {
            std::unique_ptr<ImageTargetResultImpl> result = TakeImageTargetResult();
            result->SetTrackableId(id);
            result->SetPose(matrix);
            FillVirtualButtonResults(*active, result.get(), store, pose->GetDataTime());
            if (results->Append(result.get())) {
                result.release();
            }
        } else {
            std::unique_ptr<MultiTargetResultImpl> result = TakeMultiTargetResult();
            result->SetTrackableId(id);
            result->SetPose(matrix);
            if (results->Append(result.get())) {
                result.release();
            }
        }
    }
    KitReleaseObject(poses);
}

void NFT4TrackerResults::FillVirtualButtonResults(const NFT4DataSet& active, ImageTargetResultImpl* result,
                                                  AttributeStore* store, double stamp)
{
    const Trackable* trackable = active.FindOwnedById(result->GetTrackableId());
    if (trackable == nullptr || !trackable->IsKindOf(ImageTarget::GetClassType())) {
        return;
    }
    const auto& target = static_cast<const ImageTarget&>(*trackable);
    if (target.GetNumVirtualButtons() == 0) {
        return;
    }
    AttributeList* states = store->Query(AttributeFilter::ExactType(AttributeBoolean::GetClassType()));
    for (int32_t i = 0; i < target.GetNumVirtualButtons(); ++i) {
        const VirtualButtonImpl* button = target.GetVirtualButton(i);
        VirtualButtonResult* record = result->AddVirtualButtonResult();
        record->buttonId = button->GetId();
        states->Rewind();
        BaseAttribute* attribute = nullptr;
        while (states->Next(&attribute)) {
            const bool found = SameName(attribute->GetName(), button->GetName()) &&
                               HasText(attribute->GetSource(), "VirtualButtonTracker") &&
                               attribute->GetDataTime() == stamp;
            if (found) {
                record->pressed = static_cast<AttributeBoolean*>(attribute)->GetValue();
            }
            KitReleaseObject(attribute);
            if (found) {
                break;
            }
        }
    }
    KitReleaseObject(states);
}

bool NFT4TrackerResults::ReturnResult(Result* result)
{
    std::lock_guard<std::mutex> hold(poolMutex_);
    if (result == nullptr) {
        return false;
    }
    if (result->IsKindOf(ImageTargetResultImpl::GetClassType())) {
        auto* imageResult = static_cast<ImageTargetResultImpl*>(result);
        imageResult->Recycle();
        imageTargetPool_.emplace_back(imageResult);
        return true;
    }
    if (result->IsKindOf(MultiTargetResultImpl::GetClassType())) {
        auto* multiResult = static_cast<MultiTargetResultImpl*>(result);
        multiResult->SetTrackableId(-1);
        multiTargetPool_.emplace_back(multiResult);
        return true;
    }
    return false;
}

std::unique_ptr<ImageTargetResultImpl> NFT4TrackerResults::TakeImageTargetResult()
{
    return TakeFrom(poolMutex_, imageTargetPool_);
}

std::unique_ptr<MultiTargetResultImpl> NFT4TrackerResults::TakeMultiTargetResult()
{
    return TakeFrom(poolMutex_, multiTargetPool_);
}

void NFT4TrackerResults::DropPooled()
{
    std::lock_guard<std::mutex> hold(poolMutex_);
    imageTargetPool_.clear();
    multiTargetPool_.clear();
}

size_t NFT4TrackerResults::PooledImageTargetResults()
{
    std::lock_guard<std::mutex> hold(poolMutex_);
    return imageTargetPool_.size();
}

size_t NFT4TrackerResults::PooledMultiTargetResults()
{
    std::lock_guard<std::mutex> hold(poolMutex_);
    return multiTargetPool_.size();
}

}  // namespace ZEDI::Kit
