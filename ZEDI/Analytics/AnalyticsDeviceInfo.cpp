#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"

#include "ZEDI/Host/KitExtensions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ZEDI::Kit {

namespace {

using TextFunction = int (*)(char* buffer, uint32_t* length);
using RawIdFunction = int (*)(uint8_t* buffer, uint32_t* length, int32_t* kind);

constexpr uint32_t kRoom = 256;

const char* const kRequired[] = {
    "arInfoGetAppID",        "arInfoGetMarketID",  "arInfoGetAppVersion",   "arInfoGetDeviceID",
    "arInfoGetDeviceIDRaw",  "arInfoGetHardwareID", "arInfoGetManufacturer", "arInfoGetModelName",
    "arInfoGetOSName",       "arInfoGetOSVersion",  "arInfoGetKernelVersion", "arInfoIsKestrel",
    "arInfoGetNumProcessors",
};

void ReadText(const char* name, std::string& field)
{
    auto function = reinterpret_cast<TextFunction>(LookupExtensionFunction(name));
    char buffer[kRoom] = {};
    uint32_t length = kRoom;
    if (function(buffer, &length) == 0) {
        buffer[kRoom - 1] = '\0';
        field = buffer;
    }
}

}  // namespace

AnalyticsDeviceInfo::AnalyticsDeviceInfo()
{
    const char* extensions = arGetString(kKitStringExtensions);
    if (extensions == nullptr || std::strstr(extensions, kKitExtensionZedi) == nullptr) {
        return;
    }
    for (const char* name : kRequired) {
        if (LookupExtensionFunction(name) == nullptr) {
            return;
        }
    }
    ReadText("arInfoGetAppID", appId);
    ReadText("arInfoGetMarketID", marketId);
    ReadText("arInfoGetAppVersion", appVersion);
    ReadText("arInfoGetDeviceID", deviceId);
    ReadText("arInfoGetManufacturer", manufacturer);
    ReadText("arInfoGetModelName", modelName);
    ReadText("arInfoGetOSName", osName);
    ReadText("arInfoGetOSVersion", osVersion);
    ReadText("arInfoGetKernelVersion", kernelVersion);
    auto rawId = reinterpret_cast<RawIdFunction>(LookupExtensionFunction("arInfoGetDeviceIDRaw"));
    uint8_t buffer[kRoom] = {};
    uint32_t length = kRoom;
    if (rawId(buffer, &length, &deviceIdKind) == 0) {
        deviceIdRaw.assign(buffer, buffer + std::min(length, kRoom));
    } else {
        deviceIdKind = 0;
    }
}

AnalyticsDeviceInfo* GetAnalyticsDeviceInfo()
{
    static auto* info = new AnalyticsDeviceInfo();
    return info;
}

void SetAnalyticsLibraryVersion(AnalyticsDeviceInfo& info, int major, int minor, int patch)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d.%d.%d", major, minor, patch);
    info.libraryVersion = text;
    info.libraryVersionNumber = uint32_t(major) << 24 | uint32_t(minor) << 16 | uint32_t(patch) << 8;
}

}  // namespace ZEDI::Kit
