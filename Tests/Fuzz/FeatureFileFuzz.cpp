// libFuzzer target: any bytes as an image-target feature file. A load that
// succeeds must hold exactly the features and targets its header counts.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes a seed file there and exits.

#include "DataSetFuzzSetup.h"
#include "ZEDI/Features/FeatureSet.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        const std::vector<uint8_t> bytes = FuzzFeatureFile();
        WriteFuzzFile(std::string(seeds) + "/config.feat", bytes.data(), bytes.size());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 20 || size > (1u << 20)) {
        return 0;
    }
    KitMemoryMappedStream* stream = StreamOver(data, size);
    if (stream == nullptr) {
        return 0;
    }
    FeatureSet set;
    const bool loaded = set.Read(stream);
    KitRelease(stream);
    if (loaded) {
        uint32_t featureCount = 0;
        std::memcpy(&featureCount, data + 16, 4);
        if (set.features.size() != featureCount || set.targets.size() != uint32_t(data[14] | (data[15] << 8))) {
            std::abort();
        }
        for (const FeatureRecord& feature : set.features) {
            if (!(feature.inverseNorm > 0.0f && feature.inverseNorm <= 1.0f) || feature.x < -0.51f || feature.x > 0.5f) {
                std::abort();
            }
        }
    }
    return 0;
}
