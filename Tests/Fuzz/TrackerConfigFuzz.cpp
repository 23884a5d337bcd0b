// libFuzzer target: any bytes as the tracking configuration of a data set
// whose texture and keypoint files are valid. Whatever the document, every
// target built has its four pyramid levels and records for its keypoints,
// and every button it carries belongs to it and has its grid or no samples.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes a seed configuration there and exits.

#include "DataSetFuzzSetup.h"
#include "Tools/DataSetWriter/TargetSetXmlWriter.h"
#include "Tools/DataSetWriter/TextureWriter.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <cstdlib>
#include <tinyxml.h>

namespace {

std::string gDirectory;
TargetInfoMap gInformation;

void WriteTarget(const std::string& name, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t((i * 37) ^ (i / size_t(width) * 11));
    }
    const std::vector<uint8_t> texture = DataSetWriter::EncodeGreyJpeg(pixels.data(), width, height, 90);
    const std::vector<uint8_t> keypoints = EncodeKeypointFile({{1, 1}, {uint16_t(width - 2), uint16_t(height / 2)}});
    WriteFuzzFile(gDirectory + name + ".tex.jpg", texture.data(), texture.size());
    WriteFuzzFile(gDirectory + name + ".kpts", keypoints.data(), keypoints.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        const std::string xml = DataSetWriter::WriteTargetSetXml(
            {{"cover", 0.16f, 0.08f, "", {{"play", {-0.02f, 0.02f, 0.02f, -0.02f}, "high"}, {"wide", {-0.08f, 0.01f, 0.08f, 0}, ""}}},
             {"back", 0.1f, 0.1f, "false", {{"tall", {-0.01f, 0.05f, 0.01f, -0.05f}, "Medium"}}}});
        WriteFuzzFile(std::string(seeds) + "/config.xml", xml.data(), xml.size());
        std::exit(0);
    }
    gDirectory = MakeFuzzFolder("zedi-tracker-config-fuzz");
    WriteTarget("cover", 32, 16);
    WriteTarget("back", 16, 16);
    TargetInfo info;
    info.key = info.name = KitString("cover");
    info.targetIdentifier = KitString("c");
    info.unpaddedWidth = 30;
    info.unpaddedHeight = 16;
    gInformation.Put(info);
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
    TrackerTargetSet set;
    set.ExecuteConfiguration(document->FirstChildElement("ZEDIConfig"),
                             KitNamedValue(KitString(gDirectory.c_str()), kKitStoragePlainPath), true, gInformation);
    for (const auto& target : set.imageTargets) {
        if (target->pyramid.size() != 4 || target->localKeypoints.size() != 2 ||
            target->placedKeypoints.size() != 2 || target->targetSet != &set) {
            std::abort();
        }
        for (const VirtualButton* button : target->virtualButtons) {
            const size_t samples = button->samples.size();
            if (button->imageTarget != target.get() || (samples != 0 && samples != 16 && samples != 18) ||
                button->references.size() != samples) {
                std::abort();
            }
        }
    }
    KitReleasePtr(document);
    return 0;
}
