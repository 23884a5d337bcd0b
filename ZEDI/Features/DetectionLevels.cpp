#include "ZEDI/Features/DetectionCore.h"

#include <algorithm>

namespace {

constexpr uint32_t kLevelAlignment = 16;

} // namespace

DetectionCore::~DetectionCore()
{
    for (uint32_t i = kLevelCount; i > 0; --i) {
        levels[i - 1].Release();
    }
}

bool DetectionCore::SelectPyramidLevels(const KitImage8* pyramid, int32_t pyramidLevels,
                                        const KitImage8* selected[kLevelCount]) const
{
    std::fill(selected, selected + kLevelCount, nullptr);
    const auto width = int32_t(camera.imageWidth);
    const auto height = int32_t(camera.imageHeight);
    for (int32_t i = 0; i < pyramidLevels; ++i) {
        if (pyramid[i].width != width || pyramid[i].height != height) {
            continue;
        }
        selected[0] = &pyramid[i];
        if (i + 1 < pyramidLevels) {
            selected[1] = &pyramid[i + 1];
        }
        if (i + 2 < pyramidLevels && uint32_t(std::max(width, height)) >= thirdLevelMinSize) {
            selected[2] = &pyramid[i + 2];
        }
        return true;
    }
    return false;
}

bool DetectionCore::KeepLevels(const KitImage8* const selected[kLevelCount])
{
    bool copied = true;
    for (uint32_t i = 0; i < kLevelCount; ++i) {
        if (selected[i] != nullptr) {
            copied = levels[i].CopyFrom(*selected[i], kLevelAlignment) && copied;
        } else {
            levels[i].Release();
        }
    }
    return copied;
}
