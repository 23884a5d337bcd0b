#include "ZEDI/Features/TargetFeatureExtraction.h"

#include "ZEDI/Features/ImageRescaler.h"

namespace
{

constexpr uint32_t kLevelAlignment = 16;

// The image of each level is kept only while its features are extracted.
struct OwnedLevel
{
    KitImage8 image;
    ~OwnedLevel() { image.Release(); }
};

} // namespace

void TargetLevelSize(int32_t width, int32_t height, int32_t level, int32_t* levelWidth, int32_t* levelHeight)
{
    float scale = 1.0f;
    for (int32_t i = 0; i < level; ++i)
        scale *= kTargetLevelScaleStep;
    *levelWidth = int32_t(scale * float(width) + 0.5f);
    *levelHeight = int32_t(scale * float(height) + 0.5f);
}

bool ExtractTargetFeatures(const KitImage8& source, const KitImage8& mask, int32_t levels, int32_t setting,
                           TargetFeatureExtractor& extractor, KitArray<FeatureRecord>* out)
{
    if (source.width % 8 != 0 || source.height % 8 != 0)
        return false;
    const uint32_t firstNew = out->Count();
    extractor.Configure(setting);
    const KitImage8* levelMask = mask.width > 0 && mask.height > 0 ? &mask : nullptr;
    for (int32_t level = 0; level < levels; ++level)
    {
        OwnedLevel levelImage;
        if (level == 0)
        {
            if (!levelImage.image.CopyFrom(source, kLevelAlignment))
            {
                out->SetCount(firstNew);
                return false;
            }
        }
        else
        {
            int32_t width = 0;
            int32_t height = 0;
            TargetLevelSize(source.width, source.height, level, &width, &height);
            // Every later level would be empty as well.
            if (width < 1 || height < 1)
                break;
            levelImage.image.Resize(width, height, kLevelAlignment);
            ImageRescaler rescaler;
            rescaler.Prepare(source.width, source.height, width, height, kRescaleLanczos3);
            if (levelImage.image.data == nullptr || !rescaler.Apply(source, &levelImage.image))
            {
                out->SetCount(firstNew);
                return false;
            }
        }
        const uint32_t levelStart = out->Count();
        extractor.Extract(levelImage.image, levelMask, out);
        for (uint32_t i = levelStart; i < out->Count(); ++i)
            (*out)[i].targetIndex = 0;
    }
    return true;
}
