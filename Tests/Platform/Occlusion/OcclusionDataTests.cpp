#include "Platform/Occlusion/OcclusionData.h"

#include "Platform/Occlusion/OcclusionFormat.h"
#include "Tests/Platform/Occlusion/TwoRoomScene.h"
#include "Tests/Support/LogRecorder.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace Occlusion;

namespace
{
class OcclusionDataTest : public ::testing::Test
{
protected:
    LogRecorder m_Log;
};

// Offsets in the two-room data: 6 objects (one visibility word), 2 portals, 3 cells.
constexpr size_t kObjects = kHeaderSize;
constexpr size_t kPortalIndices = kObjects + 6 * 4;
constexpr size_t kPortalGeometry = kPortalIndices + 2 * 4;
constexpr size_t kCells = kPortalGeometry + 2 * kPortalGeometrySize;
constexpr size_t kCellSize = kBoxSize + 4;
constexpr size_t kTotal = kCells + 3 * kCellSize;

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(bytes, offset, bits);
}

TEST_F(OcclusionDataTest, LoadsCountsRecordedIndicesAndGeometry)
{
    const std::vector<uint8_t> bytes = WriteOrFail(TwoRoomDescription());
    ASSERT_EQ(bytes.size(), kTotal);
    const std::unique_ptr<OcclusionData> data = OcclusionData::Load(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVersion(), kVersionCellsAndPortals);
    EXPECT_EQ(data->GetObjectCount(), 6);
    EXPECT_EQ(data->GetPortalCount(), 2);
    EXPECT_EQ(data->GetCellCount(), 3);
    for (int object = 0; object < 6; ++object)
        EXPECT_EQ(data->GetObjectRecordedIndex(object), 10 + object);
    EXPECT_EQ(data->GetPortalRecordedIndex(0), 6);
    EXPECT_EQ(data->GetPortalRecordedIndex(1), 7);
    EXPECT_EQ(data->GetPortal(1).cells[0], 1);
    EXPECT_EQ(data->GetPortal(1).cells[1], 2);
    EXPECT_FLOAT_EQ(data->GetPortal(0).bounds.GetMin().x, 9.9f);
    EXPECT_FLOAT_EQ(data->GetCell(2).bounds.GetMax().x, 30.0f);
    EXPECT_EQ(data->GetCell(1).visibleObjects, std::vector<uint32_t>{0x0Cu});
    EXPECT_EQ(data->GetSerializedBytes(), bytes);
    EXPECT_TRUE(m_Log.Logs().empty());
}

TEST_F(OcclusionDataTest, VersionOneKeepsObjectsAndPortalsWithoutCells)
{
    const std::vector<uint8_t> bytes = WriteOrFail(nlohmann::json::parse(
        R"({"version": 1, "objects": [3, 4], "portals": [{"index": 2}]})"));
    ASSERT_EQ(bytes.size(), kHeaderSize + 3 * 4);
    const std::unique_ptr<OcclusionData> data = OcclusionData::Load(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetObjectCount(), 2);
    EXPECT_EQ(data->GetObjectRecordedIndex(1), 4);
    EXPECT_EQ(data->GetPortalCount(), 1);
    EXPECT_EQ(data->GetPortalRecordedIndex(0), 2);
    EXPECT_EQ(data->GetCellCount(), 0);
}

TEST_F(OcclusionDataTest, PortalStateBufferHoldsOneBitPerPortalInWholeWords)
{
    const struct { int portals; size_t bytes; } cases[] = {{0, 0}, {1, 4}, {32, 4}, {33, 8}, {64, 8}, {65, 12}};
    for (const auto& c : cases)
    {
        nlohmann::json description = {{"version", 1}, {"portals", nlohmann::json::array()}};
        for (int k = 0; k < c.portals; ++k)
            description["portals"].push_back({{"index", k}});
        const std::vector<uint8_t> bytes = WriteOrFail(description);
        const std::unique_ptr<OcclusionData> data = OcclusionData::Load(bytes.data(), bytes.size());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetPortalStateBufferSize(), c.bytes) << c.portals << " portals";
    }
}

TEST_F(OcclusionDataTest, GatesSetAndClearTheirOwnBit)
{
    uint32_t states[2] = {0, 0};
    SetPortalGate(states, 33, true);
    SetPortalGate(states, 0, true);
    EXPECT_EQ(states[0], 1u);
    EXPECT_EQ(states[1], 2u);
    EXPECT_TRUE(IsPortalGateOpen(states, 33));
    EXPECT_FALSE(IsPortalGateOpen(states, 32));
    SetPortalGate(states, 33, false);
    EXPECT_EQ(states[1], 0u);
    EXPECT_TRUE(IsPortalGateOpen(states, 0));
}

struct Corruption
{
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

const Corruption kCorruptions[] = {
    {"magic", [](auto& b) { b[0] = 'X'; }},
    {"version 0", [](auto& b) { PutU32(b, 4, 0); }},
    {"version 3", [](auto& b) { PutU32(b, 4, 3); }},
    {"version 1 with cells", [](auto& b) { PutU32(b, 4, 1); b.resize(kPortalGeometry); }},
    {"object count over the limit", [](auto& b) { PutU32(b, 8, kMaxObjects + 1); }},
    {"portal count over the limit", [](auto& b) { PutU32(b, 12, kMaxPortals + 1); }},
    {"cell count over the limit", [](auto& b) { PutU32(b, 16, kMaxCells + 1); }},
    {"object count one more", [](auto& b) { PutU32(b, 8, 7); }},
    {"portal count one less", [](auto& b) { PutU32(b, 12, 1); }},
    {"cell count one more", [](auto& b) { PutU32(b, 16, 4); }},
    {"truncated by one byte", [](auto& b) { b.pop_back(); }},
    {"one byte too many", [](auto& b) { b.push_back(0); }},
    {"header only", [](auto& b) { b.resize(kHeaderSize - 1); }},
    {"negative object index", [](auto& b) { PutU32(b, kObjects + 4 * 5, 0x80000000u); }},
    {"negative portal index", [](auto& b) { PutU32(b, kPortalIndices + 4, 0xFFFFFFFFu); }},
    {"portal box NaN", [](auto& b) { PutFloat(b, kPortalGeometry + 4, kNaN); }},
    {"portal box infinite", [](auto& b) { PutFloat(b, kPortalGeometrySize + kPortalGeometry + 12, kInfinity); }},
    {"portal box inverted", [](auto& b) { PutFloat(b, kPortalGeometry + 0, 11.0f); }},
    {"portal cell a missing", [](auto& b) { PutU32(b, kPortalGeometry + 24, 3); }},
    {"portal cell b missing", [](auto& b) { PutU32(b, kPortalGeometrySize + kPortalGeometry + 28, 0xFFFFFFFFu); }},
    {"cell box NaN", [](auto& b) { PutFloat(b, kCells + 2 * kCellSize + 20, kNaN); }},
    {"cell box inverted", [](auto& b) { PutFloat(b, kCells + kCellSize + 4, 6.0f); }},
    {"visible object past the count", [](auto& b) { PutU32(b, kCells + kBoxSize, 0x40u | 0x3u); }},
    {"visible object in the top bit", [](auto& b) { PutU32(b, kCells + 2 * kCellSize + kBoxSize, 0x80000000u); }},
};

TEST_F(OcclusionDataTest, EveryCorruptedFieldIsRefusedAndLogged)
{
    const std::vector<uint8_t> good = WriteOrFail(TwoRoomDescription());
    ASSERT_EQ(good.size(), kTotal);
    ASSERT_NE(OcclusionData::Load(good.data(), good.size()), nullptr);
    for (const Corruption& corruption : kCorruptions)
    {
        LogRecorder caseLog;
        std::vector<uint8_t> bytes = good;
        corruption.apply(bytes);
        EXPECT_EQ(OcclusionData::Load(bytes.data(), bytes.size()), nullptr) << corruption.name;
        const std::vector<std::string> messages = caseLog.Messages();
        ASSERT_EQ(messages.size(), 1u) << corruption.name;
        EXPECT_NE(messages[0].find("Occlusion data refused"), std::string::npos) << messages[0];
    }
}

TEST_F(OcclusionDataTest, NoBytesAreRefused)
{
    EXPECT_EQ(OcclusionData::Load(nullptr, 0), nullptr);
    EXPECT_EQ(m_Log.Logs().size(), 1u);
}
}
