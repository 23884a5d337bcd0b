#include "Platform/Occlusion/OcclusionQuery.h"

#include "Tests/Platform/Occlusion/TwoRoomScene.h"

#include <cstdlib>

using namespace Occlusion;

namespace
{
// World-to-clip of a camera at position looking along +x (toward the doors)
// or -x; the camera looks down its own -z axis.
Matrix4x4f WorldToClip(const Vector3f& position, bool lookTowardDoors)
{
    const float s = lookTowardDoors ? 1.0f : -1.0f;
    const Matrix4x4f view(0.0f, 0.0f, s, -s * position.z,
                          0.0f, 1.0f, 0.0f, -position.y,
                          -s, 0.0f, 0.0f, s * position.x,
                          0.0f, 0.0f, 0.0f, 1.0f);
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    return projection * view;
}

class OcclusionQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bytes = WriteOrFail(TwoRoomDescription());
        m_Data = OcclusionData::Load(m_Bytes.data(), m_Bytes.size());
        ASSERT_NE(m_Data, nullptr);
        m_Query = std::make_unique<OcclusionQuery>(*m_Data);
        ASSERT_EQ(m_Data->GetPortalStateBufferSize(), sizeof m_States);
        SetPortalGate(m_States, 0, true);
        SetPortalGate(m_States, 1, true);
        m_Query->AttachPortalStates(m_States);
    }

    std::vector<int> Query(const CullingCamera& camera, int capacity = 6)
    {
        int storage[6] = {-1, -1, -1, -1, -1, -1};
        IndexList list = MakeIndexList(storage, capacity);
        m_Query->QueryPortalVisibility(0, list, camera);
        return std::vector<int>(storage, storage + list.size);
    }
    static CullingCamera Camera(const Vector3f& position, bool lookTowardDoors)
    {
        return MakeCullingCamera(WorldToClip(position, lookTowardDoors), position, nullptr, 0);
    }

    std::vector<uint8_t> m_Bytes;
    std::unique_ptr<OcclusionData> m_Data;
    std::unique_ptr<OcclusionQuery> m_Query;
    uint32_t m_States[1] = {0};
};

TEST_F(OcclusionQueryTest, CameraSeesThroughOpenDoorsItLooksAt)
{
    const struct
    {
        const char* name;
        Vector3f position;
        bool lookTowardDoors;
        bool firstDoorOpen, secondDoorOpen;
        std::vector<int> visible;
    } cases[] = {
        {"all doors open", Vector3f(5, 2, 5), true, true, true, {0, 1, 2, 3, 4, 5}},
        {"first door closed hides both far rooms", Vector3f(5, 2, 5), true, false, true, {0, 1}},
        {"second door closed hides the last room", Vector3f(5, 2, 5), true, true, false, {0, 1, 2, 3}},
        {"back to the doors", Vector3f(5, 2, 5), false, true, true, {0, 1}},
        {"from the middle room toward the last", Vector3f(15, 2, 5), true, true, true, {2, 3, 4, 5}},
        {"from the middle room back toward the first", Vector3f(15, 2, 5), false, true, true, {0, 1, 2, 3}},
        {"from the last room, the way back closed", Vector3f(25, 2, 5), false, true, false, {4, 5}},
        {"outside every room nothing is hidden", Vector3f(-5, 2, 5), true, false, false, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases)
    {
        SetPortalGate(m_States, 0, c.firstDoorOpen);
        SetPortalGate(m_States, 1, c.secondDoorOpen);
        EXPECT_EQ(Query(Camera(c.position, c.lookTowardDoors)), c.visible) << c.name;
        EXPECT_FALSE(m_Query->AreObjectResultsFinal()) << c.name;
    }
}

TEST_F(OcclusionQueryTest, WithoutPortalStatesEveryDoorIsOpen)
{
    OcclusionQuery query(*m_Data);
    int storage[6];
    IndexList list = MakeIndexList(storage, 6);
    query.QueryPortalVisibility(0, list, Camera(Vector3f(5, 2, 5), true));
    EXPECT_EQ(list.size, 6);
}

TEST_F(OcclusionQueryTest, ExtraPlanesAlsoGateThePortals)
{
    // Keeps x <= 15: the second door no longer passes.
    const Plane keepNear(-1.0f, 0.0f, 0.0f, 15.0f);
    const Vector3f position(5, 2, 5);
    const CullingCamera camera = MakeCullingCamera(WorldToClip(position, true), position, &keepNear, 1);
    EXPECT_EQ(camera.planeCount, 7);
    EXPECT_EQ(Query(camera), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(OcclusionQueryTest, ExtraPlanesBeyondTheLimitAreDropped)
{
    std::vector<Plane> extras(kMaxCameraPlanes, Plane(0.0f, 1.0f, 0.0f, 0.0f));
    const CullingCamera camera = MakeCullingCamera(Matrix4x4f::identity, Vector3f::zero, extras.data(),
                                                   static_cast<int>(extras.size()));
    EXPECT_EQ(camera.planeCount, kMaxCameraPlanes);
}

TEST_F(OcclusionQueryTest, ListStopsAtItsCapacity)
{
    EXPECT_EQ(Query(Camera(Vector3f(5, 2, 5), true), 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Query(Camera(Vector3f(5, 2, 5), true), 0).empty());
}

TEST_F(OcclusionQueryTest, BoxTestUsesTheFrustumOfTheLastQuery)
{
    alignas(16) static uint8_t block[kWorkMemorySize];
    WorkMemory* memory = InitializeWorkMemory(block, sizeof block);
    ASSERT_NE(memory, nullptr);
    m_Query->AttachWorkMemory(memory);
    Query(Camera(Vector3f(5, 2, 5), true));
    m_Query->DetachWorkMemory();

    EXPECT_TRUE(TestBox(*memory, Vector3f(7, 1, 4), Vector3f(8, 2, 6)));
    EXPECT_FALSE(TestBox(*memory, Vector3f(1, 1, 4), Vector3f(2, 2, 6))) << "behind the camera";
    EXPECT_FALSE(TestBox(*memory, Vector3f(200, 1, 4), Vector3f(201, 2, 6))) << "past the far plane";

    // A detached query leaves the work memory as it was.
    Query(Camera(Vector3f(5, 2, 5), false));
    EXPECT_TRUE(TestBox(*memory, Vector3f(7, 1, 4), Vector3f(8, 2, 6)));
}

TEST_F(OcclusionQueryTest, WorkMemoryMustBeLargeAndAligned)
{
    alignas(16) static uint8_t block[kWorkMemorySize + 16];
    EXPECT_EQ(InitializeWorkMemory(block, kWorkMemorySize - 1), nullptr);
    EXPECT_EQ(InitializeWorkMemory(block + 4, kWorkMemorySize), nullptr);
    EXPECT_EQ(InitializeWorkMemory(nullptr, kWorkMemorySize), nullptr);
    EXPECT_NE(InitializeWorkMemory(block + 16, kWorkMemorySize), nullptr);
}

TEST(OcclusionQueryPlanesOnly, VersionOneReturnsEveryObject)
{
    const std::vector<uint8_t> bytes = WriteOrFail(nlohmann::json::parse(
        R"({"version": 1, "objects": [0, 1, 2], "portals": [{"index": 3}]})"));
    const std::unique_ptr<OcclusionData> data = OcclusionData::Load(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    OcclusionQuery query(*data);
    uint32_t closed[1] = {0};
    query.AttachPortalStates(closed);
    int storage[3];
    IndexList list = MakeIndexList(storage, 3);
    const Vector3f position(5, 2, 5);
    query.QueryPortalVisibility(0, list, MakeCullingCamera(WorldToClip(position, true), position, nullptr, 0));
    ASSERT_EQ(list.size, 3);
    EXPECT_EQ(storage[2], 2);
    EXPECT_FALSE(query.AreObjectResultsFinal());
}
}
