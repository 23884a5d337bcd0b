#pragma once
// The targets of one image-target data set: the descriptions its XML
// configuration declares, matched by name with the targets of the feature
// file, the search index over the features, and one match list per target
// for the detector's per-frame work.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FeatureMatch.h"
#include "ZEDI/Features/FeatureSet.h"
#include "ZEDI/Features/SearchTree.h"
#include "ZEDI/Features/TargetDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

class KitNamedValue;
class TiXmlElement;

constexpr uint16_t kNoTargetIndex = 0xFFFF;

class TargetSet
{
public:
    TargetSet();
    TargetSet(const TargetSet&) = delete;
    TargetSet& operator=(const TargetSet&) = delete;
    ~TargetSet();

    void Clear();
    // tracking is the configuration's "Tracking" element. With an archive
    // name the files are "config.feat" and "config.src", otherwise those the
    // "Detector" element names; either is looked up under location.
    bool LoadConfiguration(const TiXmlElement& tracking, const KitString& archiveName, const KitNamedValue& location);
    bool MatchConfiguredTargets();
    // Takes the description unless the list is empty (kNoTargetIndex). The
    // index is the new feature-set target's, which its features carry.
    uint16_t AddTarget(std::unique_ptr<TargetDescription> description, const FeatureRecord* records, uint32_t count);

    std::vector<std::unique_ptr<TargetDescription>> descriptions;
    FeatureSet featureSet;
    std::unique_ptr<SearchIndex> searchIndex;
    // Per description (its listIndex): the matches of its last detection.
    std::vector<KitArray<FeatureMatch>> matchLists;

private:
    bool ReadImageTargets(const TiXmlElement& tracking);
    void AssignFeatureTargets();
    bool LoadSearchIndex(const char* searchFile, const KitNamedValue& location);
    void IndexDescriptions();
};
