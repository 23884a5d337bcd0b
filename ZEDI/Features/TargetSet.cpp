#include "ZEDI/Features/TargetSet.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Base/KitTargetSize.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <tinyxml.h>

namespace {

bool SameName(const KitString& a, const KitString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.CStr(), b.CStr(), a.Length()) == 0;
}

KitNamedValue PathUnder(const KitNamedValue& location, const char* fileName)
{
    return KitNamedValue(KitString::Concatenate(location.Text(), fileName), location.Tag());
}

} // namespace

TargetSet::TargetSet() : searchIndex(std::make_unique<SearchTree>()) {}

TargetSet::~TargetSet()
{
    Clear();
}

void TargetSet::Clear()
{
    descriptions.clear();
    featureSet.targets.clear();
    featureSet.features.clear();
    searchIndex->Reset();
    matchLists.clear();
}

bool TargetSet::LoadConfiguration(const TiXmlElement& tracking, const KitString& archiveName,
                                  const KitNamedValue& location)
{
    const char* featuresFile = "config.feat";
    const char* searchFile = "config.src";
    if (archiveName.Length() == 0) {
        const TiXmlElement* detector = tracking.FirstChildElement("Detector");
        featuresFile = detector != nullptr ? detector->Attribute("features-file") : nullptr;
        searchFile = detector != nullptr ? detector->Attribute("search-file") : nullptr;
        if (featuresFile == nullptr || searchFile == nullptr) {
            return false;
        }
    }
    if (!ReadImageTargets(tracking) || !featureSet.Load(PathUnder(location, featuresFile))) {
        return false;
    }
    AssignFeatureTargets();
    if (!MatchConfiguredTargets()) {
        return false;
    }
    const bool result = LoadSearchIndex(searchFile, location);
    IndexDescriptions();
    return result;
}

bool TargetSet::ReadImageTargets(const TiXmlElement& tracking)
{
    KitLogger* logger = GetKitLogger();
    for (const TiXmlElement* element = tracking.FirstChildElement("ImageTarget"); element != nullptr;
         element = element->NextSiblingElement("ImageTarget")) {
        const char* size = element->Attribute("size");
        const char* name = element->Attribute("name");
        const char* enabled = element->Attribute("enabled");
        if (size == nullptr) {
            logger->Error("Missing attribute 'size' in ImageTarget element configuration");
            return false;
        }
        if (name == nullptr) {
            logger->Error("Missing attribute 'name' in ImageTarget element configuration");
            return false;
        }
        auto description = std::make_unique<ImageTargetDescription>(name);
        if (std::sscanf(size, "%f %f", &description->size[0], &description->size[1]) != 2) {
            logger->ErrorFormat("Attribute 'size' in ImageTarget '%s' element configuration has invalid value '%s'",
                                name, size);
            return false;
        }
        if (!KitTargetSizeFits(description->size, name, size)) {
            return false;
        }
        if (enabled != nullptr) {
            if (std::strcmp(enabled, "false") == 0) {
                description->enabled = false;
            } else if (std::strcmp(enabled, "true") != 0) {
                logger->WarningFormat(
                    "Attribute 'enabled' in ImageTarget '%s' element configuration has invalid value '%s'", name,
                    enabled);
            }
        }
        descriptions.push_back(std::move(description));
    }
    return true;
}

// Features are stored grouped by target in target order; when the counts do
// not add up, every feature stays with target 0.
void TargetSet::AssignFeatureTargets()
{
    uint64_t total = 0;
    for (const FeatureSetTarget& target : featureSet.targets) {
        total += target.featureCount;
    }
    if (total != featureSet.features.size()) {
        return;
    }
    uint32_t next = 0;
    for (uint32_t t = 0; t < featureSet.targets.size(); ++t) {
        for (uint32_t k = 0; k < featureSet.targets[t].featureCount; ++k) {
            featureSet.features[next++].targetIndex = uint16_t(t);
        }
    }
}

bool TargetSet::MatchConfiguredTargets()
{
    std::vector<std::unique_ptr<TargetDescription>> configured;
    configured.swap(descriptions);
    const size_t fileTargets = featureSet.targets.size();
    if (configured.size() < fileTargets) {
        GetKitLogger()->Warning("Config file defines fewer targets than available in the featureset file");
    }
    // Only unmatched descriptions are candidates, so a name listed twice in
    // the feature file cannot put one description in the list twice; the
    // index must fit the description's 16-bit field.
    const size_t matchable = std::min<size_t>(fileTargets, std::numeric_limits<int16_t>::max() + size_t(1));
    for (size_t i = 0; i < matchable && !configured.empty(); ++i) {
        const FeatureSetTarget& target = featureSet.targets[i];
        for (std::unique_ptr<TargetDescription>& description : configured) {
            if (description != nullptr && SameName(description->name, target.name)) {
                description->featureCount = int32_t(target.featureCount);
                description->featureSetTargetIndex = int16_t(i);
                descriptions.push_back(std::move(description));
                break;
            }
        }
    }
    bool allMatched = true;
    for (const std::unique_ptr<TargetDescription>& description : configured) {
        if (description != nullptr) {
            GetKitLogger()->ErrorFormat(
                "Config file defines target '%s', which could not be found found in featureset file",
                description->name.CStr());
            allMatched = false;
        }
    }
    return allMatched;
}

bool TargetSet::LoadSearchIndex(const char* searchFile, const KitNamedValue& location)
{
    if (!searchIndex->LoadsFromFile()) {
        return searchIndex->Build(&featureSet);
    }
    if (*searchFile == '\0') {
        return false;
    }
    KitStream* stream = GetKitStorageManager()->Open(PathUnder(location, searchFile), 0);
    const bool loaded = searchIndex->Load(&featureSet, stream);
    KitRelease(stream);
    return loaded;
}

void TargetSet::IndexDescriptions()
{
    matchLists.resize(descriptions.size());
    for (size_t i = 0; i < descriptions.size(); ++i) {
        descriptions[i]->listIndex = int32_t(i);
    }
}

uint16_t TargetSet::AddTarget(std::unique_ptr<TargetDescription> description, const FeatureRecord* records,
                              uint32_t count)
{
    const size_t index = featureSet.targets.size();
    if (count == 0 || index >= size_t(std::numeric_limits<int16_t>::max())) {
        return kNoTargetIndex;
    }
    description->featureSetTargetIndex = int16_t(index);
    description->featureCount = int32_t(count);
    FeatureSetTarget target;
    target.featureCount = count;
    target.name = KitString::Copy(description->name);
    descriptions.push_back(std::move(description));
    featureSet.features.reserve(featureSet.features.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
        featureSet.features.push_back(records[i]);
        featureSet.features.back().targetIndex = uint16_t(index);
    }
    featureSet.targets.push_back(std::move(target));
    IndexDescriptions();
    return uint16_t(index);
}
