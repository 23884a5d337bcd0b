#include "ZEDI/ImageTargets/DataSets/DataSetFiles.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Platform/KitFile.h"

#include <tinyxml.h>

void RegisterPorts(ZEDI::Kit::BaseDataSet* dataSet, std::initializer_list<ZEDI::Kit::Object*> ports)
{
    for (ZEDI::Kit::Object* port : ports) {
        dataSet->AddInterface(port->GetType(), port->GetType(), port);
    }
}

bool StorageKindForType(int32_t storageType, int32_t* kind)
{
    static const int32_t kinds[] = {kKitStorageCaches, kKitStorageBundle, kKitStoragePlainPath};
    if (storageType < 0 || storageType > 2) {
        return false;
    }
    *kind = kinds[storageType];
    return true;
}

KitString DataSetArchiveName(const char* path)
{
    KitString archive(path);
    archive.RemoveExtension(1);
    archive.AppendCString("dat");
    return archive;
}

bool DataSetFilesExist(const char* path, int32_t storageType)
{
    int32_t kind = 0;
    if (path == nullptr || !StorageKindForType(storageType, &kind)) {
        return false;
    }
    return KitStorage::Exists(KitNamedValue(KitString(path), kind)) != 0 &&
           KitStorage::Exists(KitNamedValue(DataSetArchiveName(path), kind)) != 0;
}

DataSetConfiguration::~DataSetConfiguration()
{
    tracking = nullptr;
    KitReleasePtr(document);
}

ConfigurationRead DataSetConfiguration::Read(const KitNamedValue& configuration)
{
    imageTargetCount = 0;
    tracking = nullptr;
    KitReleasePtr(document);
    locator.Assign(configuration);
    document = LoadKitXmlDocument(locator, 0);
    if (document == nullptr) {
        return ConfigurationRead::kUnreadable;
    }
    const TiXmlElement* root = document->FirstChildElement("ZEDIConfig");
    if (root == nullptr) {
        KitReleasePtr(document);
        return ConfigurationRead::kNoRoot;
    }
    tracking = root->FirstChildElement("Tracking");
    if (tracking == nullptr) {
        return ConfigurationRead::kNoTracking;
    }
    for (const TiXmlElement* target = tracking->FirstChildElement("ImageTarget"); target != nullptr;
         target = target->NextSiblingElement("ImageTarget")) {
        ++imageTargetCount;
    }
    if (const char* file = tracking->Attribute("file")) {
        if (!KitPathStaysInside(file)) {
            return ConfigurationRead::kArchiveOutside;
        }
        archiveFileName = KitString(file);
    } else {
        archiveFileName = KitString::Concatenate(NamePrefix(), ".dat");
    }
    return ConfigurationRead::kRead;
}

KitNamedValue DataSetConfiguration::ArchiveLocator() const
{
    KitString path = KitString::Copy(locator.Text());
    path.DirectoryPart(1);
    path.AppendString(archiveFileName);
    return KitNamedValue(path, locator.Tag());
}

KitString DataSetConfiguration::NamePrefix() const
{
    return locator.Text().BaseName();
}

bool LoadDataSetFiles(const KitNamedValue& locator, const DataSetConfiguration& configuration,
                      KitMemoryStream* checkedArchive,
                      const std::function<bool()>& readConfiguration,
                      const std::function<bool(const KitNamedValue& archive)>& readArchive)
{
    auto* zip = static_cast<KitZipStorage*>(GetKitStorageManager()->FindStorage("ZIP"));
    if (zip == nullptr) {
        return false;
    }
    if (KitStorage::Exists(locator) == 0) {
        GetKitLogger()->ErrorFormat("Dataset file %s not found", locator.Text().CStr());
        return false;
    }
    if (!readConfiguration()) {
        return false;
    }
    if (configuration.imageTargetCount == 0) {
        return true;
    }
    const KitNamedValue archive = configuration.ArchiveLocator();
    if ((checkedArchive != nullptr ? zip->MountMemory(archive, checkedArchive) : zip->Mount(archive, 0)) == 0) {
        return false;
    }
    const bool read = readArchive(archive);
    if (zip->Unmount(archive) == 0) {
        GetKitLogger()->ErrorFormat("Failed to unmount DAT file '%s'", archive.Text().CStr());
    }
    return read;
}
