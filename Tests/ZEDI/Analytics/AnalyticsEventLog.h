#pragma once
// Usage analytics logging into the test's caches, and the events it wrote
// there, read back from where the last read ended (reference records left
// out).

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/AnalyticsEvents.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"
#include "ZEDI/Analytics/DiagStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct AnalyticsEvent {
    int32_t id;
    std::vector<uint8_t> values;
    bool operator==(const AnalyticsEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AnalyticsEvent& event)
{
    out << event.id << "(";
    for (const uint8_t value : event.values) {
        out << int(value) << " ";
    }
    return out << ")";
}

class AnalyticsEventLog {
public:
    // Starts logging; the folders must outlive the log.
    explicit AnalyticsEventLog(const KitFileTestFolders& folders) : folders_(folders)
    {
        using namespace ZEDI::Kit;
        DestroyAnalyticsLogger();
        AnalyticsDeviceInfo& info = *GetAnalyticsDeviceInfo();
        info = AnalyticsDeviceInfo();
        SetAnalyticsLibraryVersion(info, 1, 5, 8);
        AnalyticsConfig config;
        config.loaded = 1;
        EXPECT_EQ(GetAnalyticsLogger()->Start(&config), 1);
        EXPECT_EQ(LoadAnalyticsEventDefinitions(), 1);
    }
    ~AnalyticsEventLog()
    {
        ZEDI::Kit::DestroyAnalyticsLogger();
        KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions());
    }
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // The events written since the last call.
    std::vector<AnalyticsEvent> Take()
    {
        using namespace ZEDI::Kit;
        AnalyticsLogger* logger = GetAnalyticsLogger();
        logger->Flush();
        const std::string file = KitFileTestFolders::ReadFile(folders_.Caches() / logger->storage()->files().back());
        std::vector<AnalyticsEvent> events;
        for (size_t offset = DiagFileHeader(*GetAnalyticsDeviceInfo()).size(); offset + 6 <= file.size();) {
            const uint32_t header = uint32_t(uint8_t(file[offset])) << 16 | uint32_t(uint8_t(file[offset + 1])) << 8 |
                                    uint8_t(file[offset + 2]);
            const size_t length = header & 0xFFF;
            if (offset >= seen_ && (header >> 12) != 0) {
                events.push_back({int32_t(header >> 12), std::vector<uint8_t>(file.begin() + long(offset) + 5,
                                                                               file.begin() + long(offset + length) - 1)});
            }
            offset += length;
        }
        seen_ = file.size();
        return events;
    }

private:
    const KitFileTestFolders& folders_;
    size_t seen_ = 0;
};
