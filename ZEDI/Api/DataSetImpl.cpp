#include "ZEDI/Api/DataSetImpl.h"

#include "ZEDI/Api/ImageTargetFront.h"
#include "ZEDI/Api/MultiTargetFront.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/ImageTargets/DataSets/DataSetFiles.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/ConfigService/SealedDocument.h"

#include <algorithm>

namespace ZEDI {

namespace {

// The publisher's key of index 1 checks data-set archives.
constexpr uint32_t kDataSetKeyIndex = 1;

// Archives are read whole into memory to be checked; a real data set is a
// few megabytes.
constexpr uint64_t kMaxArchiveBytes = uint64_t(256) << 20;

// The archive's bytes before its signature (its last 256 bytes), read once
// into a new stream with one reference when the signature signs them under
// the publisher's key. Null otherwise; what went wrong in reading is logged.
KitMemoryStream* ReadSignedPayload(KitStream* file, const KitNamedValue& archive)
{
    const uint64_t size = file->GetFullSize();
    if (size > kMaxArchiveBytes) {
        GetKitLogger()->ErrorFormat("Dataset %s is %llu bytes, more than the %llu a data set may have",
                                    archive.Text().CStr(), static_cast<unsigned long long>(size),
                                    static_cast<unsigned long long>(kMaxArchiveBytes));
        return nullptr;
    }
    if (size <= Kit::kSealedSignatureLength) {
        return nullptr;
    }
    const uint32_t payloadLength = uint32_t(size) - Kit::kSealedSignatureLength;
    KitMemoryStream* payload = KitMemoryStream::Create(payloadLength, 16);
    uint8_t signature[Kit::kSealedSignatureLength];
    if (payload == nullptr) {
        GetKitLogger()->ErrorFormat("Failed reading resources file %s", archive.Text().CStr());
        return nullptr;
    }
    payload->AddRef();
    if (file->Read(payload->Data(), payloadLength) != payloadLength ||
        file->Read(signature, sizeof signature) != sizeof signature) {
        GetKitLogger()->ErrorFormat("Failed reading resources file %s", archive.Text().CStr());
        KitReleaseSlot(payload);
        return nullptr;
    }
    KitMemoryStream* key = nullptr;
    const bool verified = Kit::LoadPublicKey(&key, kDataSetKeyIndex) &&
                          KitVerifySignature(payload->Data(), payload->Length(), signature, sizeof signature,
                                             key->Data(), key->Length()) == 1;
    KitReleaseSlot(key);
    if (!verified) {
        KitReleaseSlot(payload);
    }
    return payload;
}

// The signed archive's checked bytes, which the load then reads in place of
// the file so that they cannot change after the check. Null, logged, for an
// archive that cannot be opened or read, or whose signature does not check.
KitMemoryStream* ReadSignedArchive(const KitNamedValue& archive)
{
    KitStream* file = GetKitStorageManager()->Open(archive, 0);
    KitMemoryStream* payload = nullptr;
    if (file != nullptr) {
        payload = ReadSignedPayload(file, archive);
        KitRelease(file);
    }
    if (payload == nullptr) {
        GetKitLogger()->ErrorFormat("Dataset %s not loaded successfully. Please redownload your dataset. ",
                                    archive.Text().CStr());
    }
    return payload;
}

}  // namespace

bool DataSet::exists(const char* path, int32_t storageType)
{
    return path != nullptr && DataSetFilesExist(path, storageType);
}

DataSetImpl::DataSetImpl(Kit::NFT4DataSet* internal, int32_t id) : internal_(internal), id_(id) {}

DataSetImpl::~DataSetImpl()
{
    trackables_.clear();
    owned_.clear();
    Kit::LogDatasetDestroy(uint32_t(id_));
}

Trackable* DataSetImpl::getTrackable(int32_t index)
{
    return index >= 0 && index < getNumTrackables() ? trackables_[size_t(index)] : nullptr;
}

bool DataSetImpl::beginModify()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (activations_ > 0) {
        return false;
    }
    if (modifying_) {
        GetKitLogger()->Error("ZEDI::DataSetImpl::beginModify(): Dataset is already in modify state");
        return false;
    }
    modifying_ = true;
    return true;
}

void DataSetImpl::endModify()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (activations_ >= 1) {
        return;
    }
    if (!modifying_) {
        GetKitLogger()->Error("ZEDI::DataSetImpl::endModify(): Dataset is not in modify state");
        return;
    }
    modifying_ = false;
}

bool DataSetImpl::addActivation()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (modifying_) {
        return false;
    }
    ++activations_;
    return true;
}

void DataSetImpl::removeActivation()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (activations_ > 0 && !modifying_) {
        --activations_;
    }
}

bool DataSetImpl::holds(const Trackable* trackable) const
{
    return std::find(trackables_.begin(), trackables_.end(), trackable) != trackables_.end();
}

bool DataSetImpl::addTrackable(Trackable* trackable)
{
    if (holds(trackable)) {
        return false;
    }
    trackables_.push_back(trackable);
    return true;
}

bool DataSetImpl::removeTrackable(Trackable* trackable)
{
    const auto found = std::find(trackables_.begin(), trackables_.end(), trackable);
    if (found == trackables_.end()) {
        return false;
    }
    trackables_.erase(found);
    return true;
}

bool DataSetImpl::load(const char* path, int32_t storageType)
{
    if (!beginModify()) {
        GetKitLogger()->Error("Failed to load data set because the data set is currently active.");
        return false;
    }
    const bool loaded = loadInternal(path, storageType);
    endModify();
    if (loaded) {
        loaded_ = true;
        Kit::LogDatasetLoad(path, uint32_t(id_));
    }
    return loaded;
}

bool DataSetImpl::loadInternal(const char* path, int32_t storageType)
{
    KitLogger* log = GetKitLogger();
    int32_t kind = 0;
    if (path == nullptr) {
        log->Error("Failed to load data set - invalid path.");
        return false;
    }
    if (!StorageKindForType(storageType, &kind)) {
        log->ErrorFormat("Failed to load data set '%s' - invalid storage type.", path);
        return false;
    }
    if (loaded_) {
        log->Error("Failed to load the dataset because the dataset has already been loaded.");
        return false;
    }
    KitMemoryStream* archive = ReadSignedArchive(KitNamedValue(DataSetArchiveName(path), kind));
    if (archive == nullptr) {
        return false;
    }
    const bool read = internal_ != nullptr && internal_->Load(path, storageType, archive);
    KitReleaseSlot(archive);
    if (!read) {
        log->ErrorFormat("Failed to load dataset '%s'.", path);
        return false;
    }
    for (int32_t i = 0; i < internal_->GetNumTrackables(); ++i) {
        Kit::Trackable* trackable = internal_->GetTrackable(i);
        if (trackable->IsKindOf(Kit::ImageTarget::GetClassType())) {
            trackables_.push_back(makeImageTarget(trackable));
        } else if (trackable->IsKindOf(Kit::MultiTarget::GetClassType())) {
            makeMultiTarget(trackable);
        }
    }
    return true;
}

ImageTargetFront* DataSetImpl::makeImageTarget(Kit::Trackable* internal)
{
    auto front = std::make_unique<ImageTargetFront>(static_cast<Kit::ImageTargetImpl*>(internal),
                                                    TrackerManager::getInstance().nextId(), this);
    front->addVirtualButtons();
    owned_.push_back(std::move(front));
    return static_cast<ImageTargetFront*>(owned_.back().get());
}

void DataSetImpl::makeMultiTarget(Kit::Trackable* internal)
{
    auto* multiTarget = static_cast<Kit::MultiTargetImpl*>(internal);
    auto front = std::make_unique<MultiTargetFront>(multiTarget, TrackerManager::getInstance().nextId(), this);
    MultiTargetFront* made = front.get();
    owned_.push_back(std::move(front));
    trackables_.push_back(made);
    for (int32_t i = 0; i < multiTarget->GetNumParts(); ++i) {
        made->appendPart(makeImageTarget(multiTarget->GetPart(i)));
    }
}

MultiTarget* DataSetImpl::createMultiTarget(const char* name)
{
    KitLogger* log = GetKitLogger();
    if (internal_ == nullptr) {
        return nullptr;
    }
    if (name == nullptr) {
        log->ErrorFormat("%s", "Failed to create MultiTarget because the name is invalid.");
        return nullptr;
    }
    if (!beginModify()) {
        log->ErrorFormat("%s", "Failed to create MultiTarget because the dataset is  currently active.");
        return nullptr;
    }
    Kit::Trackable* internal = internal_->CreateMultiTarget(name);
    if (internal == nullptr) {
        endModify();
        return nullptr;
    }
    owned_.push_back(std::make_unique<MultiTargetFront>(static_cast<Kit::MultiTargetImpl*>(internal),
                                                        TrackerManager::getInstance().nextId(), this));
    auto* made = static_cast<MultiTargetFront*>(owned_.back().get());
    trackables_.push_back(made);
    endModify();
    return made;
}

bool DataSetImpl::destroy(MultiTarget* multiTarget)
{
    KitLogger* log = GetKitLogger();
    if (internal_ == nullptr) {
        return false;
    }
    if (!beginModify()) {
        log->ErrorFormat("%s", "Failed to destory the MultiTarget because the dataset is  currently active.");
        return false;
    }
    const auto listed = std::find(trackables_.begin(), trackables_.end(), static_cast<Trackable*>(multiTarget));
    if (multiTarget == nullptr || listed == trackables_.end() || !multiTarget->isOfType(kTypeMultiTargetFront)) {
        log->ErrorFormat("%s", "Failed to destory MultiTarget because the target is invalid.");
        endModify();
        return false;
    }
    auto* front = static_cast<MultiTargetFront*>(multiTarget);
    if (!internal_->DestroyMultiTarget(front->getInternal())) {
        log->ErrorFormat("Failed to destroy MultiTarget '%s'.", front->getName());
        endModify();
        return false;
    }
    trackables_.erase(listed);
    // As in the internal data set, the parts become trackables again.
    for (ImageTargetFront* part : front->getParts()) {
        trackables_.push_back(part);
    }
    owned_.erase(std::find_if(owned_.begin(), owned_.end(),
                              [front](const std::unique_ptr<Trackable>& own) { return own.get() == front; }));
    endModify();
    return true;
}

}  // namespace ZEDI
