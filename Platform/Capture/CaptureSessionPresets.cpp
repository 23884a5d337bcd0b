#include "Platform/Capture/CaptureSessionPresets.h"

namespace Capture
{
std::optional<FrameSize> PresetFrameSize(const std::string& preset, const FrameSource& source)
{
    struct FixedPreset
    {
        const char* name;
        FrameSize size;
    };
    static constexpr FixedPreset kFixedPresets[] = {
        {kSessionPreset640x480, {640, 480}}, {kSessionPreset1280x720, {1280, 720}},
        {kSessionPreset1920x1080, {1920, 1080}}, {kSessionPresetMedium, {480, 360}},
        {kSessionPresetLow, {192, 144}},
    };
    for (const FixedPreset& fixed : kFixedPresets)
        if (preset == fixed.name)
            return fixed.size;
    if (preset == kSessionPresetHigh || preset == kSessionPresetPhoto)
        return source.GetLargestFrameSize();
    return std::nullopt;
}
} // namespace Capture
