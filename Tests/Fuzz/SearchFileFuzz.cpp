// libFuzzer target: any bytes as a search file over a fixed feature set of
// 60 features. A tree that loads must answer queries from its leaves alone:
// at most eight features of the set, sorted by distance, without looping.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes seed files of both entry
// widths there and exits.

#include "DataSetFuzzSetup.h"
#include "ZEDI/Features/SearchTree.h"

#include <cstdlib>

namespace {

FeatureSet* FixedFeatures()
{
    static FeatureSet* set = [] {
        auto* features = new FeatureSet;
        const std::vector<uint8_t> bytes = FuzzFeatureFile();
        KitMemoryMappedStream* stream = StreamOver(bytes.data(), bytes.size());
        if (stream == nullptr || !features->Read(stream)) {
            std::abort();
        }
        KitRelease(stream);
        return features;
    }();
    return set;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        for (uint32_t width : {4u, 2u}) {
            const std::vector<uint8_t> bytes = FuzzSearchFile(width);
            WriteFuzzFile(std::string(seeds) + "/config-" + std::to_string(width) + ".src", bytes.data(),
                          bytes.size());
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 35 || size > (1u << 20)) {
        return 0;
    }
    KitMemoryMappedStream* stream = StreamOver(data, size);
    if (stream == nullptr) {
        return 0;
    }
    const FeatureSet* features = FixedFeatures();
    SearchTree tree;
    const bool loaded = tree.Load(features, stream);
    KitRelease(stream);
    if (!loaded) {
        return 0;
    }
    const FeatureRecord* first = features->features.data();
    const FeatureRecord* last = first + features->features.size();
    for (const FeatureRecord& query : features->features) {
        BestMatchList best;
        tree.Query(query, &best, 4.0f);
        if (best.count > kBestMatchCount) {
            std::abort();
        }
        for (uint32_t i = 0; i < best.count; ++i) {
            if (best.entries[i].feature < first || best.entries[i].feature >= last ||
                (i > 0 && best.entries[i].distance < best.entries[i - 1].distance)) {
                std::abort();
            }
        }
    }
    return 0;
}
