// The stored layouts of LOD groups, occlusion areas and portals, and the
// scene's occlusion data surviving a write and a read.

#include <cstring>
#include <vector>

#include "Platform/Occlusion/OcclusionData.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Runtime/Camera/CullingSceneFixture.h"
#include "Tools/OcclusionWriter/OcclusionWriter.h"

namespace
{
class Bytes
{
public:
    Bytes& Int(int32_t value) { return Raw(&value, 4); }
    Bytes& Float(float value) { return Raw(&value, 4); }
    Bytes& Floats(float x, float y, float z) { return Float(x).Float(y).Float(z); }
    Bytes& Byte(uint8_t value) { return Raw(&value, 1); }
    // A null reference: file ID and path ID.
    Bytes& NullReference() { return Int(0).Int(0); }
    std::vector<uint8_t> bytes;

private:
    Bytes& Raw(const void* data, size_t size)
    {
        const auto* raw = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), raw, raw + size);
        return *this;
    }
};

std::vector<uint8_t> Written(Object& object)
{
    dynamic_array<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToBytes(object, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

using CullingSerializationTest = CullingSceneTest;
} // namespace

TEST_F(CullingSerializationTest, AnOcclusionPortalStoresItsFlagThenItsBox)
{
    Transform& door = MakeTransform("Door");
    auto& portal = AddTestComponent<OcclusionPortal>(door);
    portal.SetOpen(false);
    portal.SetCenter(Vector3f(1, 2, 3));
    portal.SetSize(Vector3f(4, 5, 6));
    std::vector<uint8_t> written = Written(portal);
    ASSERT_GE(written.size(), 8u);
    written.erase(written.begin(), written.begin() + 8);  // m_GameObject
    Bytes expected;
    expected.Byte(0).Byte(0).Byte(0).Byte(0)  // m_Open, aligned
        .Floats(1, 2, 3)                      // m_Center
        .Floats(4, 5, 6);                     // m_Size
    EXPECT_EQ(written, expected.bytes);
}

TEST_F(CullingSerializationTest, AnOcclusionAreaStoresItsBoxFlagsAndResolution)
{
    Transform& room = MakeTransform("Room");
    auto& area = AddTestComponent<OcclusionArea>(room);
    area.Reset();
    area.SetSize(Vector3f(10, 20, 30));
    area.SetIsTargetVolume(false);
    area.SetTargetResolution(7);
    std::vector<uint8_t> written = Written(area);
    ASSERT_GE(written.size(), 8u);
    written.erase(written.begin(), written.begin() + 8);
    Bytes expected;
    expected.Floats(10, 20, 30)      // m_Size
        .Floats(0, 0, 0)             // m_Center
        .Byte(1).Byte(0).Byte(0).Byte(0)  // m_IsViewVolume, m_IsTargetVolume, aligned
        .Int(7);                     // m_TargetResolution
    EXPECT_EQ(written, expected.bytes);
    // Data stored under the older name is read into the target resolution.
    const std::set<std::string>* renames = GetFieldRenames("OcclusionArea", "m_TargetResolution");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_Resolution"), 1u);
}

TEST_F(CullingSerializationTest, ALODGroupStoresItsLevelsAndReadsThemBack)
{
    LODGroup& group = AddLODGroup("Group", Vector3f(0, 0, 0), {{nullptr}}, {0.5f, 0.25f});
    group.SetScreenRelativeTransitionHeight(0.125f);
    std::vector<uint8_t> written = Written(group);
    ASSERT_GE(written.size(), 8u);
    std::vector<uint8_t> body(written.begin() + 8, written.end());
    Bytes expected;
    expected.Floats(0, 0, 0)  // m_LocalReferencePoint
        .Float(1)             // m_Size
        .Float(0.125f)        // m_ScreenRelativeTransitionHeight
        .Int(2)               // m_LODs
        .Float(0.5f).Int(1).NullReference()  // screenRelativeHeight, renderers
        .Float(0.25f).Int(0)
        .Byte(1).Byte(0).Byte(0).Byte(0);    // m_Enabled, aligned
    EXPECT_EQ(body, expected.bytes);

    Transform& other = MakeTransform("Copy");
    auto& copy = AddTestComponent<LODGroup>(other);
    dynamic_array<uint8_t> stored;
    stored.assign(written.data(), written.data() + written.size());
    ASSERT_TRUE(ReadObjectFromBytes(copy, stored, 0));
    ASSERT_EQ(copy.GetLODCount(), 2);
    EXPECT_EQ(copy.GetLODs()[1].screenRelativeHeight, 0.25f);
    EXPECT_EQ(copy.GetScreenRelativeTransitionHeight(), 0.125f);
}

TEST_F(CullingSerializationTest, TheSceneKeepsLoadableOcclusionDataAndDropsTheRest)
{
    std::vector<uint8_t> data;
    std::string error;
    ASSERT_TRUE(WriteOcclusionData(nlohmann::json::parse(R"({"version": 1, "objects": [0, 1], "portals": [{"index": 2}]})"),
                                   data, error))
        << error;
    m_Scene->SetOcclusionData(data);
    dynamic_array<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToBytes(*m_Scene, stored, 0));

    auto* copy = static_cast<Zorvo::Scene*>(CreateObjectFromClassID(Zorvo::Scene::kClassID, 0, kMemBaseObject, CreateLocked));
    ASSERT_TRUE(ReadObjectFromBytes(*copy, stored, 0));
    ASSERT_NE(copy->GetOcclusionData(), nullptr);
    EXPECT_EQ(copy->GetOcclusionData()->GetObjectCount(), 2);
    EXPECT_EQ(copy->GetOcclusionData()->GetPortalCount(), 1);

    // Cut bytes are refused, and what is written back is then empty.
    data.pop_back();
    copy->SetOcclusionData(data);
    EXPECT_EQ(copy->GetOcclusionData(), nullptr);
    dynamic_array<uint8_t> rewritten;
    ASSERT_TRUE(WriteObjectToBytes(*copy, rewritten, 0));
    ASSERT_GE(rewritten.size(), 4u);
    int32_t storedLength = -1;
    std::memcpy(&storedLength, rewritten.data(), 4);
    EXPECT_EQ(storedLength, 0);
    Object::Delete(copy);
}
