#pragma once
// The library side of the engine plug-in's declarations: what the plug-in
// tells the library about itself through the private hints, and the
// life-cycle state the exports and tests read.

#include "ZEDI/Include/ZEDI.h"

#include <cstdint>
#include <string>

namespace ZEDI
{
namespace Kit
{
class ActiveDeviceProfile;
}

constexpr uint32_t kHintPlayerType = 0xCCCCC000u;
constexpr uint32_t kHintEngineVersion = 0xCCCCC001u;
constexpr uint32_t kHintWrapperType = 0xCCCCC002u;
constexpr uint32_t kHintExtensionVersion = 0xCCCCC003u;
// The values the plug-in sends to say "the engine's player" and "the
// engine's wrapper"; the codes start elsewhere.
constexpr int32_t kPlayerTypeGuard = 0x5A4F5256;
constexpr int32_t kWrapperTypeGuard = 0x5A575250;

// View rotation codes of the platform layer.
constexpr int32_t kViewRotationPortrait = 0x10005011;
constexpr int32_t kViewRotationPortraitUpsideDown = 0x10005012;
constexpr int32_t kViewRotationLandscapeRight = 0x10005013;
constexpr int32_t kViewRotationLandscapeLeft = 0x10005014;

// a.b.c as a*2^24 + b*2^16 + c*2^8.
constexpr uint32_t EncodeVersion(uint32_t major, uint32_t minor, uint32_t change)
{
    return (major << 24) | ((minor & 0xFFu) << 16) | ((change & 0xFFu) << 8);
}
std::string DecodeVersion(uint32_t encoded);

struct WrapperInfo
{
    int32_t playerType = 0;
    std::string engineVersion = "0.0.0";
    int32_t wrapperType = 0;
    std::string extensionVersion = "0.0.0";

    const char* playerTypeName() const { return playerType == kPlayerTypeGuard ? "zorvoPlayer" : "native"; }
    const char* wrapperTypeName() const { return wrapperType == kWrapperTypeGuard ? "zorvoWrapper" : "noWrapper"; }
};
WrapperInfo& GetWrapperInfo();

int32_t GetInitParameters();
bool IsInitialised();
// The profile held since start-up; null while not started.
const Kit::ActiveDeviceProfile* GetHeldDeviceProfile();
// The GL surface size last reported while started (0 x 0 before).
struct SurfaceSize
{
    int32_t width = 0;
    int32_t height = 0;
};
SurfaceSize GetSurfaceSize();
}
