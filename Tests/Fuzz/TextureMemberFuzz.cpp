// libFuzzer target: any bytes as the tracking texture of a data-set target
// whose keypoint file is valid. A target is built only from a picture whose
// sides are non-zero multiples of 8, and its pyramid holds that picture's
// pixels and its three halvings.
// With ZORVO_DATASET_FUZZ_SEEDS=DIR it writes seed textures there and exits.

#include "DataSetFuzzSetup.h"
#include "Tools/DataSetWriter/TextureWriter.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <cstdlib>
#include <tinyxml.h>

namespace {

// Serves the two members of the target from memory, as a mounted archive would.
class MemberStorage : public KitStorage
{
public:
    void GetName(KitString& out) override { out = KitString("FUZZ"); }
    KitStream* Open(const KitNamedValue& name, uint32_t) override
    {
        const std::string member = name.Text().CStr();
        const std::vector<uint8_t>& bytes = member == "t.tex.jpg" ? texture : member == "t.kpts" ? keypoints : none;
        return bytes.empty() ? nullptr : StreamOver(bytes.data(), bytes.size());
    }

    std::vector<uint8_t> texture;
    std::vector<uint8_t> keypoints;
    const std::vector<uint8_t> none = {};
};

MemberStorage gMembers;
TiXmlDocument gTracking;

std::vector<uint8_t> Pixels(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(i * 29);
    }
    return pixels;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_DATASET_FUZZ_SEEDS")) {
        const std::vector<uint8_t> jpeg = DataSetWriter::EncodeGreyJpeg(Pixels(16, 8).data(), 16, 8, 80);
        WriteFuzzFile(std::string(seeds) + "/t.tex.jpg", jpeg.data(), jpeg.size());
        std::string pgm = "P5\n# seed\n8 16\n255\n";
        const std::vector<uint8_t> pixels = Pixels(8, 16);
        pgm.append(pixels.begin(), pixels.end());
        WriteFuzzFile(std::string(seeds) + "/t.pgm", pgm.data(), pgm.size());
        std::exit(0);
    }
    gMembers.keypoints = EncodeKeypointFile({{1, 1}, {3, 5}});
    GetKitStorageManager()->AddStorage(&gMembers);
    gTracking.Parse("<Tracking><ImageTarget name=\"t\" size=\"1 1\"/></Tracking>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 16)) {
        return 0;
    }
    gMembers.texture.assign(data, data + size);
    TrackerTargetSet set;
    const TargetInfoMap information;
    set.CreateImageTargets(*gTracking.FirstChildElement(), true, KitNamedValue(KitString(), kArchiveMemberKind),
                           information);
    for (const auto& target : set.imageTargets) {
        const KitImage8& texture = target->pyramid[0];
        if (texture.width <= 0 || texture.height <= 0 || texture.width % 8 != 0 || texture.height % 8 != 0 ||
            target->pyramid[3].width != texture.width / 8 || texture.data == nullptr) {
            std::abort();
        }
    }
    return 0;
}
