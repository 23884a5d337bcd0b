#include "External/NavMeshLib/Crowd/Include/NavPathQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

class NavPathQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mesh = LoadMesh(SetOf({WallTile()}));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        ASSERT_TRUE(queue.init(256, 4096, mesh.get()));
    }
    // Around the wall, from the lower left to the lower right.
    dtPathQueueRef RequestAroundTheWall()
    {
        return queue.request(PolyAt(*query, 2, 0, 2), PolyAt(*query, 8, 0, 2), start, end, &filter);
    }

    MeshPtr mesh;
    QueryPtr query;
    dtPathQueue queue;
    const dtQueryFilter filter;
    const float start[3] = {2, 0, 2};
    const float end[3] = {8, 0, 2};
};

TEST_F(NavPathQueueTest, ARequestIsSearchedAndCollectedOnce)
{
    const dtPathQueueRef ref = RequestAroundTheWall();
    ASSERT_NE(ref, DT_PATHQ_INVALID);
    EXPECT_EQ(queue.getRequestStatus(ref), 0u) << "not started before the first update";
    queue.update(100);
    ASSERT_TRUE(dtStatusSucceed(queue.getRequestStatus(ref)));

    std::vector<dtPolyRef> path(256);
    int count = 0;
    ASSERT_TRUE(dtStatusSucceed(queue.getPathResult(ref, path.data(), &count, 256)));
    path.resize(count);
    const std::vector<dtPolyRef> expected = {PolyAt(*query, 2, 0, 2), PolyAt(*query, 2, 0, 9),
                                             PolyAt(*query, 5, 0, 9), PolyAt(*query, 8, 0, 9),
                                             PolyAt(*query, 8, 0, 2)};
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(ref))) << "collecting frees the slot";
    EXPECT_TRUE(dtStatusFailed(queue.getPathResult(ref, path.data(), &count, 256)));
}

TEST_F(NavPathQueueTest, TheBudgetSpreadsASearchOverUpdatesAndTheNextWaitsItsTurn)
{
    const dtPathQueueRef first = RequestAroundTheWall();
    const dtPathQueueRef second = RequestAroundTheWall();
    queue.update(1);
    EXPECT_TRUE(dtStatusInProgress(queue.getRequestStatus(first)));
    EXPECT_EQ(queue.getRequestStatus(second), 0u) << "the second waits until the first is done";
    int updates = 1;
    while (!dtStatusSucceed(queue.getRequestStatus(second)) && updates < 50)
    {
        queue.update(1);
        ++updates;
    }
    EXPECT_TRUE(dtStatusSucceed(queue.getRequestStatus(first)));
    EXPECT_TRUE(dtStatusSucceed(queue.getRequestStatus(second)));
    EXPECT_GT(updates, 4) << "one iteration an update cannot finish two searches of five polygons sooner";
}

TEST_F(NavPathQueueTest, ANinthRequestIsRefusedUntilASlotFrees)
{
    std::vector<dtPathQueueRef> refs;
    for (int i = 0; i < dtPathQueue::kMaxQueue; ++i)
        refs.push_back(RequestAroundTheWall());
    for (const dtPathQueueRef ref : refs)
        EXPECT_NE(ref, DT_PATHQ_INVALID);
    EXPECT_EQ(RequestAroundTheWall(), DT_PATHQ_INVALID);

    queue.update(1000);
    dtPolyRef path[256];
    int count = 0;
    ASSERT_TRUE(dtStatusSucceed(queue.getPathResult(refs[3], path, &count, 256)));
    const dtPathQueueRef ninth = RequestAroundTheWall();
    EXPECT_NE(ninth, DT_PATHQ_INVALID);
    for (const dtPathQueueRef ref : refs)
        EXPECT_NE(ninth, ref) << "handles are not reused";
}

TEST_F(NavPathQueueTest, AResultNotCollectedWithinThreeUpdatesIsDropped)
{
    const dtPathQueueRef ref = RequestAroundTheWall();
    queue.update(100);
    queue.update(100);
    queue.update(100);
    EXPECT_TRUE(dtStatusSucceed(queue.getRequestStatus(ref))) << "kept for two updates after it finished";
    queue.update(100);
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(ref)));
    dtPolyRef path[256];
    int count = 0;
    EXPECT_TRUE(dtStatusFailed(queue.getPathResult(ref, path, &count, 256)));
}

TEST_F(NavPathQueueTest, AFailedSearchIsReportedAndAnUnknownHandleFails)
{
    const dtPathQueueRef bad = queue.request(0, PolyAt(*query, 8, 0, 2), start, end, &filter);
    queue.update(100);
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(bad)));
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(DT_PATHQ_INVALID)));
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(12345)));
}

TEST_F(NavPathQueueTest, CancelledSearchesFreeTheirSlots)
{
    for (int i = 0; i < dtPathQueue::kMaxQueue; ++i)
        RequestAroundTheWall();
    queue.update(2);
    queue.cancelAll();
    const dtPathQueueRef fresh = RequestAroundTheWall();
    ASSERT_NE(fresh, DT_PATHQ_INVALID);
    queue.update(100);
    EXPECT_TRUE(dtStatusSucceed(queue.getRequestStatus(fresh)));
}
} // namespace
