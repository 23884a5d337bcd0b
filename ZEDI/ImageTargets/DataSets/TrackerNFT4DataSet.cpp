#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"
#include "ZEDI/ImageTargets/DataSets/ConfigInfoFile.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandles.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTargetHandle.h"

#include <cstring>
#include <tinyxml.h>

KIT_DEFINE_NAMED_TYPE(TrackerNFT4_DataSet, ZEDI::Kit::BaseDataSet, "TrackerNFT4_DataSet")

KIT_DEFINE_TYPE(ITrackerNFT4_DataSet, ZEDI::Kit::Interface)

TrackerNFT4_DataSet::TrackerNFT4_DataSet() : DataSetHalf(nullptr)
{
    RegisterPorts(this, {&dataSetPort_, &imageTargetPort_, &multiTargetPort_, &virtualButtonPort_, &trackerPort_});
}

TrackerNFT4_DataSet::~TrackerNFT4_DataSet()
{
    FreeTargetSet();
    KitReleasePtr(informationDocument_);
}

void TrackerNFT4_DataSet::FreeTargetSet()
{
    targetSet_.reset();
}

bool TrackerNFT4_DataSet::Load(const KitNamedValue& locator, KitMemoryStream* checkedArchive)
{
    return LoadDataSetFiles(
        locator, configuration_, checkedArchive,
        [&] { return configuration_.Read(locator) == ConfigurationRead::kRead; },
        [&](const KitNamedValue& archive) {
            if (!ReadInformation(archive) || !BuildTargetSet()) {
                return false;
            }
            MakeHandles();
            return true;
        });
}

void TrackerNFT4_DataSet::MakeHandles()
{
    for (const std::unique_ptr<TrackerImageTarget>& target : targetSet_->imageTargets) {
        if (target->handles != nullptr) {
            continue;
        }
        target->handles = std::make_unique<TrackerImageTargetHandles>(target.get(), this);
        for (VirtualButton* button : target->virtualButtons) {
            button->handle = std::make_unique<ButtonDefinitionHandle>(button);
        }
    }
    for (const std::unique_ptr<TrackerMultiTarget>& multiTarget : targetSet_->multiTargets) {
        if (multiTarget->handle == nullptr) {
            multiTarget->handle = std::make_unique<TrackerMultiTargetHandle>(multiTarget.get(), this);
        }
    }
}

int32_t TrackerNFT4_DataSet::ImageTargetCount() const
{
    return targetSet_ != nullptr ? int32_t(targetSet_->imageTargets.size()) : 0;
}

TrackerImageTargetHandles* TrackerNFT4_DataSet::ImageTargetHandles(int32_t index) const
{
    if (index < 0 || index >= ImageTargetCount()) {
        return nullptr;
    }
    return targetSet_->imageTargets[size_t(index)]->handles.get();
}

bool TrackerNFT4_DataSet::ReadInformation(const KitNamedValue& archive)
{
    KitStream* stream = GetKitStorageManager()->Open(KitNamedValue(KitString("config.info"), kArchiveMemberKind), 0);
    if (stream == nullptr) {
        return true;
    }
    const bool read = ReadConfigInfo(stream, &targetInfo_, &informationDocument_);
    KitRelease(stream);
    if (!read) {
        GetKitLogger()->ErrorFormat("Failed to read config.info file for resource file %s", archive.Text().CStr());
    }
    return read;
}

bool TrackerNFT4_DataSet::BuildTargetSet()
{
    const TiXmlElement* root =
        configuration_.document != nullptr ? configuration_.document->FirstChildElement("ZEDIConfig") : nullptr;
    if (root == nullptr) {
        return false;
    }
    targetSet_ = std::make_unique<TrackerTargetSet>();
    return targetSet_->ExecuteConfiguration(root, KitNamedValue(KitString(), kArchiveMemberKind), true, targetInfo_);
}

int32_t TrackerNFT4_DataSet::MultiTargetCount() const
{
    return targetSet_ != nullptr ? int32_t(targetSet_->multiTargets.size()) : 0;
}

TrackerMultiTargetHandle* TrackerNFT4_DataSet::MultiTargetHandle(int32_t index) const
{
    if (index < 0 || index >= MultiTargetCount()) {
        return nullptr;
    }
    return targetSet_->multiTargets[size_t(index)]->handle.get();
}

TrackerMultiTargetHandle* TrackerNFT4_DataSet::CreateMultiTarget(const char* name)
{
    if (targetSet_ == nullptr || name == nullptr) {
        return nullptr;
    }
    return Modify(
        [&]() -> TrackerMultiTargetHandle* {
            for (const std::unique_ptr<TrackerMultiTarget>& multiTarget : targetSet_->multiTargets) {
                if (std::strcmp(multiTarget->name.CStr(), name) == 0) {
                    return nullptr;
                }
            }
            auto multiTarget = std::make_unique<TrackerMultiTarget>();
            multiTarget->name = KitString(name);
            multiTarget->owner = targetSet_.get();
            multiTarget->handle = std::make_unique<TrackerMultiTargetHandle>(multiTarget.get(), this);
            targetSet_->multiTargets.push_back(std::move(multiTarget));
            return targetSet_->multiTargets.back()->handle.get();
        },
        nullptr);
}

bool TrackerNFT4_DataSet::AddTarget(const char* name, const float size[2], const KitImage8& picture)
{
    if (name == nullptr) {
        return false;
    }
    return Modify(
        [&] {
            auto target = std::make_unique<TrackerImageTarget>(name, size);
            KeypointDetectionSettings settings;
            settings.Set(1000, -1, -1);
            if (!PrepareWithDetection(&settings, target.get(), size, picture, 0, KitNamedValue())) {
                return false;
            }
            if (targetSet_ == nullptr) {
                targetSet_ = std::make_unique<TrackerTargetSet>();
            }
            target->targetSet = targetSet_.get();
            targetSet_->imageTargets.push_back(std::move(target));
            MakeHandles();
            return true;
        },
        false);
}

bool TrackerNFT4_DataSet::DestroyMultiTarget(TrackerMultiTargetHandle* handle)
{
    if (targetSet_ == nullptr) {
        return false;
    }
    return Modify(
        [&] {
            return std::erase_if(targetSet_->multiTargets, [&](const std::unique_ptr<TrackerMultiTarget>& multiTarget) {
                       return multiTarget->handle.get() == handle;
                   }) > 0;
        },
        false);
}
