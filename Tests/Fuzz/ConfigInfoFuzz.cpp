// libFuzzer target: any bytes as a data set's information file. Whatever the
// document, the records put stay sorted by name without repeats, and every
// record has a name and an identifier; the document is kept exactly when
// the read succeeds.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes a seed file there and exits.

#include "DataSetFuzzSetup.h"
#include "Tools/DataSetWriter/ConfigInfoWriter.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/ConfigInfoFile.h"

#include <cstdlib>
#include <tinyxml.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        const std::string text =
            DataSetWriter::WriteConfigInfo({{"cover", "c-1", 640, 480}, {"back", "b-2", 0, 0}, {"cover", "c-3", 0, 0}});
        WriteFuzzFile(std::string(seeds) + "/config.info", text.data(), text.size());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 16)) {
        return 0;
    }
    KitMemoryMappedStream* stream = StreamOver(data, size);
    if (stream == nullptr) {
        return 0;
    }
    TargetInfoMap map;
    TiXmlDocument* document = nullptr;
    const bool read = ReadConfigInfo(stream, &map, &document);
    KitRelease(stream);
    if (read != (document != nullptr)) {
        std::abort();
    }
    KitReleasePtr(document);
    const std::vector<TargetInfo>& entries = map.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name.Length() == 0 || entries[i].targetIdentifier.Length() == 0 ||
            (i > 0 && std::strcmp(entries[i - 1].key.CStr(), entries[i].key.CStr()) >= 0)) {
            std::abort();
        }
    }
    return 0;
}
