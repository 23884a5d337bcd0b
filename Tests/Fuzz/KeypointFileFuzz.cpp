// libFuzzer target: any bytes as a keypoint file. A file that reads must be
// exactly as long as its count says; one that does not must never have sized
// the list beyond what the bytes could hold.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes seed files there and exits.

#include "DataSetFuzzSetup.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        const std::vector<uint8_t> empty = EncodeKeypointFile({});
        const std::vector<uint8_t> some = EncodeKeypointFile({{1, 2}, {640, 480}, {65535, 0}});
        WriteFuzzFile(std::string(seeds) + "/empty.kpts", empty.data(), empty.size());
        WriteFuzzFile(std::string(seeds) + "/three.kpts", some.data(), some.size());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    KitMemoryMappedStream* stream = StreamOver(data, size);
    if (stream == nullptr) {
        return 0;
    }
    std::vector<KeypointPosition> positions;
    const bool read = ReadKeypointFile(stream, &positions);
    KitRelease(stream);
    if (positions.size() * 4 > size || (read && 28 + positions.size() * 4 > size)) {
        std::abort();
    }
    return 0;
}
