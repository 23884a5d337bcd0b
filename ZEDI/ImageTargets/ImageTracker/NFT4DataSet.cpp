#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableIdSource.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableNames.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandles.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTargetHandle.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

namespace {

// The detector's target of that name among those its interface lists.
DetectorTargetEntry* FindDetectorTarget(const IImageTargetDataSet& detector, const KitString& name)
{
    for (int32_t i = 0; i < detector.GetNumTargets(); ++i) {
        auto* entry = static_cast<DetectorTargetEntry*>(detector.GetTarget(i));
        if (entry != nullptr && SameName(entry->GetName(), name)) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

NFT4DataSet::NFT4DataSet(IDetectorNFT4_DataSet* detector, ITrackerNFT4_DataSet* tracker, TrackableIdSource* ids)
    : detector_(detector), tracker_(tracker), ids_(ids)
{
    if (detector_ != nullptr) {
        detector_->AddRef();
    }
    if (tracker_ != nullptr) {
        tracker_->AddRef();
    }
}

NFT4DataSet::~NFT4DataSet()
{
    trackables_.clear();
    owned_.clear();
    KitReleaseSlot(tracker_);
    KitReleaseSlot(detector_);
}

IDataSet* NFT4DataSet::DetectorHalf() const
{
    return QueryInterfaceAs<IDataSet>(detector_);
}

IDataSet* NFT4DataSet::TrackerHalf() const
{
    return QueryInterfaceAs<IDataSet>(tracker_);
}

bool NFT4DataSet::ChangeButton(const std::function<bool()>& change)
{
    NFT4TrackerImpl* tracker = activeTracker_;
    return tracker != nullptr ? tracker->ChangeButtonsOf(this, change) : change();
}

bool NFT4DataSet::Load(const char* path, int32_t storageType)
{
    return Load(path, storageType, nullptr);
}

bool NFT4DataSet::Load(const char* path, int32_t storageType, KitMemoryStream* checkedArchive)
{
    if (detector_ == nullptr || tracker_ == nullptr) {
        return false;
    }
    return Modify(
        [&] {
            if (loaded_) {
                return false;
            }
            if (LoadContents(path, storageType, checkedArchive)) {
                loaded_ = true;
                return true;
            }
            detector_->DataSet()->GuardedUnload();
            tracker_->DataSet()->GuardedUnload();
            trackables_.clear();
            owned_.clear();
            return false;
        },
        false);
}

bool NFT4DataSet::LoadContents(const char* path, int32_t storageType, KitMemoryStream* checkedArchive)
{
    int32_t kind = 0;
    if (!StorageKindForType(storageType, &kind)) {
        GetKitLogger()->ErrorFormat("Failed to load data set '%s' - invalid storage type.", path);
        return false;
    }
    const KitNamedValue locator(KitString(path), kind);
    return DetectorHalf()->Load(locator, checkedArchive) && TrackerHalf()->Load(locator, checkedArchive) &&
           MakeImageTargets() && MakeMultiTargets();
}

bool NFT4DataSet::MakeImageTargets()
{
    // Every target of both halves gets the handle it lacks.
    if (!DetectorHalf()->Modify() || !TrackerHalf()->Modify()) {
        return false;
    }
    const auto* detector = QueryInterfaceAs<IImageTargetDataSet>(detector_);
    const auto* tracker = QueryInterfaceAs<IImageTargetDataSet>(tracker_);
    if (detector == nullptr || tracker == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < tracker->GetNumTargets(); ++i) {
        auto* handles = static_cast<TrackerImageTargetHandles*>(tracker->GetTarget(i));
        if (handles == nullptr) {
            return false;
        }
        DetectorTargetEntry* detected = FindDetectorTarget(*detector, handles->target.GetName());
        if (detected == nullptr) {
            return false;
        }
        auto target = std::make_unique<ImageTargetImpl>(ids_->NextTrackableId(), &handles->target, detected,
                                                        &handles->buttons, ids_, this);
        for (int32_t k = 0; k < handles->buttons.GetCount(); ++k) {
            ButtonDefinitionHandle* definition = handles->buttons.GetAt(k);
            if (definition == nullptr) {
                continue;
            }
            float area[4];
            definition->GetArea(area);
            target->AddVirtualButton(
                std::make_unique<VirtualButtonImpl>(ids_->NextVirtualButtonId(), Rectangle(area), definition, this));
        }
        if (!handles->target.IsPartOfMultiTarget()) {
            trackables_.push_back(target.get());
        }
        owned_.push_back(std::move(target));
    }
    return true;
}

bool NFT4DataSet::MakeMultiTargets()
{
    const TrackerNFT4_DataSet& tracker = *tracker_->DataSet();
    for (int32_t j = 0; j < tracker.MultiTargetCount(); ++j) {
        TrackerMultiTargetHandle* handle = tracker.MultiTargetHandle(j);
        if (handle == nullptr) {
            return false;
        }
        auto multiTarget = std::make_unique<MultiTargetImpl>(ids_->NextTrackableId(), handle, this);
        for (int32_t k = 0; k < handle->GetPartCount(); ++k) {
            Trackable* part = FindOwnedByName(handle->GetPartName(k));
            if (part == nullptr || !part->IsKindOf(ImageTarget::GetClassType())) {
                return false;
            }
            multiTarget->AttachPart(static_cast<ImageTargetImpl*>(part));
        }
        trackables_.push_back(multiTarget.get());
        owned_.push_back(std::move(multiTarget));
    }
    return true;
}

Trackable* NFT4DataSet::GetTrackable(int32_t index) const
{
    return uint32_t(index) < trackables_.size() ? trackables_[uint32_t(index)] : nullptr;
}

Trackable* NFT4DataSet::FindTrackableById(int32_t id) const
{
    for (Trackable* trackable : trackables_) {
        if (trackable->GetId() == id) {
            return trackable;
        }
    }
    return nullptr;
}

Trackable* NFT4DataSet::FindOwnedById(int32_t id) const
{
    for (const std::unique_ptr<Trackable>& trackable : owned_) {
        if (trackable->GetId() == id) {
            return trackable.get();
        }
    }
    return nullptr;
}

Trackable* NFT4DataSet::FindOwnedByName(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    const KitString wanted(name);
    for (const std::unique_ptr<Trackable>& trackable : owned_) {
        if (SameName(trackable->GetName(), wanted)) {
            return trackable.get();
        }
    }
    return nullptr;
}

Trackable* NFT4DataSet::CreateMultiTarget(const char* name)
{
    if (detector_ == nullptr || tracker_ == nullptr || name == nullptr) {
        return nullptr;
    }
    return Modify(
        [&]() -> Trackable* {
            TrackerMultiTargetHandle* handle = tracker_->DataSet()->CreateMultiTarget(name);
            if (handle == nullptr) {
                return nullptr;
            }
            owned_.push_back(std::make_unique<MultiTargetImpl>(ids_->NextTrackableId(), handle, this));
            trackables_.push_back(owned_.back().get());
            return owned_.back().get();
        },
        nullptr);
}

bool NFT4DataSet::DestroyMultiTarget(Trackable* trackable)
{
    if (detector_ == nullptr || tracker_ == nullptr) {
        return false;
    }
    return Modify(
        [&] {
            // Only one of ours is destroyed, and the tracker's record only then.
            if (trackable == nullptr || FindTrackableById(trackable->GetId()) != trackable ||
                !trackable->IsKindOf(MultiTarget::GetClassType())) {
                return false;
            }
            auto* multiTarget = static_cast<MultiTargetImpl*>(trackable);
            if (!tracker_->DataSet()->DestroyMultiTarget(multiTarget->TrackerHandle())) {
                return false;
            }
            for (int32_t i = 0; i < multiTarget->GetNumParts(); ++i) {
                AddTrackable(multiTarget->GetPart(i));
            }
            RemoveTrackable(trackable);
            std::erase_if(owned_, [&](const std::unique_ptr<Trackable>& own) { return own.get() == trackable; });
            return true;
        },
        false);
}

void NFT4DataSet::AddTrackable(Trackable* trackable)
{
    if (std::find(trackables_.begin(), trackables_.end(), trackable) == trackables_.end()) {
        trackables_.push_back(trackable);
    }
}

bool NFT4DataSet::RemoveTrackable(Trackable* trackable)
{
    const auto found = std::find(trackables_.begin(), trackables_.end(), trackable);
    if (found == trackables_.end()) {
        return false;
    }
    trackables_.erase(found);
    return true;
}

}  // namespace ZEDI::Kit
