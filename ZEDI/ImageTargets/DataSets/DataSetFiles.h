#pragma once
// Where the two files of a data set are: the XML configuration, and the
// ".dat" archive its "Tracking" section names (or that shares its base
// name), mounted in the "ZIP" storage while a data set reads from it.

#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitString.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class KitMemoryStream;
class TiXmlDocument;
class TiXmlElement;

namespace ZEDI::Kit {
class BaseDataSet;
class Object;
}

// Registers each port with the data set under its own type name.
void RegisterPorts(ZEDI::Kit::BaseDataSet* dataSet, std::initializer_list<ZEDI::Kit::Object*> ports);

// Storage kind the archive members are named with.
constexpr int32_t kArchiveMemberKind = 5;

// Public storage types 0, 1 and 2 give kinds 3, 2 and 1; false for others.
bool StorageKindForType(int32_t storageType, int32_t* kind);

// The archive beside a configuration: the path up to and with its last '.',
// then "dat" (a path without a '.' gets "dat" appended).
KitString DataSetArchiveName(const char* path);

// Both the configuration and its archive.
bool DataSetFilesExist(const char* path, int32_t storageType);

enum class ConfigurationRead {
    kRead,
    kUnreadable,
    kNoRoot,
    kNoTracking,
    // The "file" attribute is absolute or climbs out of the configuration's folder.
    kArchiveOutside,
};

// The configuration a data set last read. A document that has a root but
// no "Tracking" section is kept until the next read.
class DataSetConfiguration
{
public:
    DataSetConfiguration() = default;
    DataSetConfiguration(const DataSetConfiguration&) = delete;
    DataSetConfiguration& operator=(const DataSetConfiguration&) = delete;
    ~DataSetConfiguration();

    ConfigurationRead Read(const KitNamedValue& locator);
    // The configuration's folder (same kind) followed by the archive name.
    KitNamedValue ArchiveLocator() const;
    // The configuration's file name without its extension.
    KitString NamePrefix() const;

    TiXmlDocument* document = nullptr;
    const TiXmlElement* tracking = nullptr;
    int32_t imageTargetCount = 0;
    KitNamedValue locator;
    KitString archiveFileName;
};

// The loading both halves of a data set share: the configuration must exist
// ("Dataset file %s not found") and be read by readConfiguration; when it
// names targets its archive is mounted in the "ZIP" storage for readArchive
// and unmounted again. True without an archive when it names no target.
// Given checked archive bytes, those are mounted under the archive's name and
// the archive file is not read.
bool LoadDataSetFiles(const KitNamedValue& locator, const DataSetConfiguration& configuration,
                      KitMemoryStream* checkedArchive,
                      const std::function<bool()>& readConfiguration,
                      const std::function<bool(const KitNamedValue& archive)>& readArchive);
