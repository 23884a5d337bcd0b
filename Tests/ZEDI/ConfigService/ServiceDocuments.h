#pragma once
// Configuration documents the way the configuration service writes them:
// compact device profiles and analytics configurations, the combined layout
// and the sealed form, for tests.

#include "Tests/ZEDI/ConfigService/CompactEncoder.h"
#include "Tests/ZEDI/ConfigService/TestSealer.h"

#include <string>

namespace ZEDI::Kit {

struct ServiceProfile {
    float version = 1.0f;
    const char* device = "Phone";
    int32_t refreshDays = 0;
    const char* requestUrl = nullptr;
};

inline Bytes CompactServiceProfile(const ServiceProfile& profile)
{
    const int children = 2 + (profile.requestUrl != nullptr ? 1 : 0);
    CompactEncoder document;
    document.Element(0, 1).Byte(19).Byte(2).Float(profile.version).Children(1);
    document.Element(1, 0).Children(uint8_t(children));
    document.Element(2, 1).Byte(0).Byte(6).String(profile.device).Children(0).End();
    document.Element(4, 1).Byte(2).Byte(1).Int(profile.refreshDays).Children(0).End();
    if (profile.requestUrl != nullptr) {
        document.Element(5, 1).Byte(3).Byte(6).String(profile.requestUrl).Children(0).End();
    }
    document.End().End();
    return document.Container();
}

inline Bytes CompactServiceAnalytics(float version, int32_t maxLogSize)
{
    CompactEncoder document;
    document.Element(16, 1).Byte(19).Byte(2).Float(version).Children(1);
    document.Element(17, 1).Byte(30).Byte(1).Int(maxLogSize).Children(0).End();
    document.End();
    return document.Container();
}

// "DP", the profile's big-endian length, four unused bytes, both parts.
inline Bytes CombinedServiceDocument(const Bytes& profile, const Bytes& analytics)
{
    Bytes bytes = {'D', 'P', uint8_t(profile.size() >> 8), uint8_t(profile.size()), 0, 0, 0, 0};
    bytes.insert(bytes.end(), profile.begin(), profile.end());
    bytes.insert(bytes.end(), analytics.begin(), analytics.end());
    return bytes;
}

inline Bytes SealedBytes(const TestSealer& sealer, const Bytes& payload)
{
    const std::string text = sealer.Seal(payload, kDocumentKey);
    return Bytes(text.begin(), text.end());
}

}  // namespace ZEDI::Kit
