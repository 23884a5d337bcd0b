#pragma once
// What diagnostic files and their uploads say about the application, the
// device and the library, gathered once per process from the platform's
// information functions (all of them, or none) and from the library's start.

#include <cstdint>
#include <string>
#include <vector>

namespace ZEDI::Kit {

struct AnalyticsDeviceInfo {
    // Reads the platform texts when every information function is there.
    AnalyticsDeviceInfo();

    std::string libraryVersion;
    uint32_t libraryVersionNumber = 0;
    std::string appVersion;
    std::string appId;
    std::string marketId;
    std::string osName;
    std::string osVersion;
    std::string kernelVersion;
    // The platform's per-install identifier digest, in hexadecimal.
    std::string deviceId;
    int32_t deviceIdKind = 0;
    std::vector<uint8_t> deviceIdRaw;
    std::string manufacturer;
    std::string modelName;
    std::string softwareEnvType;
    std::string softwareEnvVersion;
    std::string wrapperType;
    std::string wrapperVersion;
};

// Created on first use; filled by the library's start, read afterwards.
AnalyticsDeviceInfo* GetAnalyticsDeviceInfo();

// "1.5.8" and 0x01050800 for (1, 5, 8).
void SetAnalyticsLibraryVersion(AnalyticsDeviceInfo& info, int major, int minor, int patch);

}  // namespace ZEDI::Kit
