#include "ZEDI/ImageTargets/TrackerDataSet.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/ImageTargets/ConfigInfoFile.h"

#include <tinyxml.h>

KIT_DEFINE_NAMED_TYPE(TrackerDataSet, ZEDI::BaseDataSet, "TrackerNFT4_DataSet")

TrackerDataSet::TrackerDataSet() : guard_(nullptr) {}

TrackerDataSet::~TrackerDataSet()
{
    FreeTargetSet();
    KitReleasePtr(informationDocument_);
}

void TrackerDataSet::FreeTargetSet()
{
    targetSet_.reset();
}

bool TrackerDataSet::Load(const KitNamedValue& locator)
{
    KitZipStorage* zip = FindZipStorage();
    if (zip == nullptr) {
        return false;
    }
    if (KitStorage::Exists(locator) == 0) {
        GetKitLogger()->ErrorFormat("Dataset file %s not found", locator.Text().CStr());
        return false;
    }
    if (configuration_.Read(locator) != ConfigurationRead::kRead) {
        return false;
    }
    if (configuration_.imageTargetCount == 0) {
        return true;
    }
    const KitNamedValue archive = configuration_.ArchiveLocator();
    if (zip->Mount(archive, 0) == 0) {
        return false;
    }
    const bool built = ReadInformation(archive) && BuildTargetSet();
    UnmountArchive(zip, archive);
    return built;
}

bool TrackerDataSet::ReadInformation(const KitNamedValue& archive)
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

bool TrackerDataSet::BuildTargetSet()
{
    const TiXmlElement* root =
        configuration_.document != nullptr ? configuration_.document->FirstChildElement("ZEDIConfig") : nullptr;
    if (root == nullptr) {
        return false;
    }
    targetSet_ = std::make_unique<TrackerTargetSet>();
    return targetSet_->ExecuteConfiguration(root, KitNamedValue(KitString(), kArchiveMemberKind), true, targetInfo_);
}
