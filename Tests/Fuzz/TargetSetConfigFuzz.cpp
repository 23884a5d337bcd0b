// libFuzzer target: any bytes as the configuration of an image-target data
// set whose feature and search files are valid. Whatever the document, every
// description is in the list at most once; after a load that succeeds each
// sits at its own list index with the feature-set target it was matched with.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes a seed configuration there and exits.

#include "DataSetFuzzSetup.h"
#include "Tools/DataSetWriter/TargetSetXmlWriter.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Features/TargetSet.h"

#include <cstdlib>
#include <set>
#include <tinyxml.h>

namespace {

std::string gDirectory;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        const std::string xml = DataSetWriter::WriteTargetSetXml(
            {{"third", 10, 20, "false"}, {"first", 5, 5, ""}, {"second", 1, 2, "TRUE"}});
        WriteFuzzFile(std::string(seeds) + "/config.xml", xml.data(), xml.size());
        std::exit(0);
    }
    gDirectory = MakeFuzzFolder("zedi-target-set-fuzz");
    const std::vector<uint8_t> features = FuzzFeatureFile();
    const std::vector<uint8_t> search = FuzzSearchFile(4);
    WriteFuzzFile(gDirectory + "config.feat", features.data(), features.size());
    WriteFuzzFile(gDirectory + "config.src", search.data(), search.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 16)) {
        return 0;
    }
    TiXmlDocument* document = ParseKitXmlBytes(data, size);
    if (document == nullptr) {
        return 0;
    }
    const TiXmlElement* config = document->FirstChildElement("ZEDIConfig");
    const TiXmlElement* tracking = config != nullptr ? config->FirstChildElement("Tracking") : nullptr;
    if (tracking != nullptr) {
        TargetSet targets;
        const bool loaded = targets.LoadConfiguration(*tracking, KitString("data.dat"),
                                  KitNamedValue(KitString(gDirectory.c_str()), kKitStoragePlainPath));
        std::set<const TargetDescription*> seen;
        for (size_t i = 0; i < targets.descriptions.size(); ++i) {
            const TargetDescription* description = targets.descriptions[i].get();
            const int16_t index = description->featureSetTargetIndex;
            const bool placed = description->listIndex == int32_t(i) && index >= 0 &&
                                size_t(index) < targets.featureSet.targets.size();
            if (!seen.insert(description).second || (loaded && !placed)) {
                std::abort();
            }
        }
    }
    KitReleasePtr(document);
    return 0;
}
