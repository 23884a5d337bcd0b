#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Features/TargetDescription.h"
#include "ZEDI/Features/TargetFeatureExtraction.h"

#include <memory>

namespace {

const DataSetGuardMessages kDetectorGuardMessages = {
    "DetectorNFT4_DataSet::lock(): Dataset is modify state - cannot lock",
    "DetectorNFT4_DataSet::unlock(): Dataset is not locked, cannot unlock it",
    "DetectorNFT4_DataSet::beginModify(): Dataset is locked, cannot start modifying",
    "DetectorNFT4_DataSet::beginModify(): Dataset is already in modify state",
    "DetectorNFT4_DataSet::endModify(): Dataset is not in modify state",
};

} // namespace

KIT_DEFINE_NAMED_TYPE(DetectorNFT4_DataSet, ZEDI::Kit::BaseDataSet, "DetectorNFT4_DataSet")

KIT_DEFINE_TYPE(IDetectorNFT4_DataSet, ZEDI::Kit::Interface)

DetectorNFT4_DataSet::DetectorNFT4_DataSet() : DataSetHalf(&kDetectorGuardMessages)
{
    RegisterPorts(this, {&dataSetPort_, &imageTargetPort_, &detectorPort_});
}

bool DetectorNFT4_DataSet::ReadConfiguration(const KitNamedValue& locator)
{
    KitLogger* logger = GetKitLogger();
    const char* path = locator.Text().CStr();
    switch (configuration_.Read(locator)) {
    case ConfigurationRead::kRead:
        return true;
    case ConfigurationRead::kUnreadable:
        logger->ErrorFormat("DetectorAndTracker: failed reading config file '%s'", path);
        return false;
    case ConfigurationRead::kNoRoot:
        logger->ErrorFormat("DetectorAndTracker: can't find root element 'ZEDIConfig' in configuration file '%s'",
                            path);
        return false;
    case ConfigurationRead::kNoTracking:
        logger->ErrorFormat("DetectorAndTracker: can't find 'Tracking' section in configuration file '%s'", path);
        return false;
    case ConfigurationRead::kArchiveOutside:
        logger->ErrorFormat("DetectorAndTracker: archive named in configuration file '%s' lies outside its folder",
                            path);
        return false;
    }
    return false;
}

bool DetectorNFT4_DataSet::ExecuteConfiguration()
{
    if (configuration_.document == nullptr || configuration_.tracking == nullptr) {
        GetKitLogger()->Error("DetectorAndTracker: can't execute configuration: missing valid configuration");
        return false;
    }
    targetSet_ = std::make_unique<TargetSet>();
    const KitNamedValue members(KitString(), kArchiveMemberKind);
    return targetSet_->LoadConfiguration(*configuration_.tracking, configuration_.NamePrefix(), members);
}

bool DetectorNFT4_DataSet::Load(const KitNamedValue& locator, KitMemoryStream* checkedArchive)
{
    return LoadDataSetFiles(
        locator, configuration_, checkedArchive, [&] { return ReadConfiguration(locator); },
        [&](const KitNamedValue&) {
            if (!ExecuteConfiguration()) {
                return false;
            }
            MakeEntries();
            return true;
        });
}

void DetectorNFT4_DataSet::MakeEntries()
{
    for (const std::unique_ptr<TargetDescription>& target : targetSet_->descriptions) {
        if (target->trackable == nullptr) {
            entries_.push_back(std::make_unique<DetectorTargetEntry>(target.get(), this));
            target->trackable = entries_.back().get();
        }
    }
}

void DetectorNFT4_DataSet::MakeMissingHandles()
{
    if (targetSet_ != nullptr) {
        MakeEntries();
    }
}

int32_t DetectorNFT4_DataSet::ImageTargetCount() const
{
    return targetSet_ == nullptr ? 0 : int32_t(targetSet_->descriptions.size());
}

void* DetectorNFT4_DataSet::ImageTargetHandle(int32_t index) const
{
    return targetSet_->descriptions[size_t(index)]->trackable;
}

uint16_t DetectorNFT4_DataSet::AddImageTarget(const char* name, const float size[2], const KitImage8& image,
                                              const KitImage8& mask, int32_t levels, int32_t setting,
                                              TargetFeatureExtractor& extractor)
{
    if (name == nullptr || size == nullptr) {
        return kNoTargetIndex;
    }
    KitArray<FeatureRecord> features;
    if (!ExtractTargetFeatures(image, mask, levels, setting, extractor, &features) || features.Count() == 0) {
        return kNoTargetIndex;
    }
    auto description = std::make_unique<ImageTargetDescription>(name);
    description->size[0] = size[0];
    description->size[1] = size[1];
    if (targetSet_ == nullptr) {
        targetSet_ = std::make_unique<TargetSet>();
    }
    const uint16_t index = targetSet_->AddTarget(std::move(description), features.begin(), features.Count());
    if (index != kNoTargetIndex) {
        MakeEntries();
    }
    return index;
}

uint16_t IDetectorNFT4_DataSet::AddImageTarget(const char* name, const float size[2], const KitImage8& image,
                                               const KitImage8& mask, int32_t levels, int32_t setting,
                                               TargetFeatureExtractor& extractor)
{
    return DataSet()->Modify(
        [&] { return DataSet()->AddImageTarget(name, size, image, mask, levels, setting, extractor); },
        kNoTargetIndex);
}

void DetectorNFT4_DataSet::FreeTargetSet()
{
    entries_.clear();
    targetSet_.reset();
}
