#include "Runtime/NavMesh/NavMeshLayers.h"

#include <gtest/gtest.h>

#include "Tests/Runtime/NavMesh/NavMeshTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using NavMeshLayersTest = NavMeshClassesTest;

TEST_F(NavMeshLayersTest, DefaultsNameTheBuiltInLayers)
{
    EXPECT_EQ(GetNavMeshLayers(), layers);
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Default"), 0);
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Not Walkable"), 1);
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Jump"), 2);
    EXPECT_EQ(layers->GetNavMeshLayerFromName("jump"), -1);
    EXPECT_EQ(layers->GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers->GetLayerCost(31), 1.0f);
    EXPECT_EQ(layers->GetLayer(0).editType, 2);
    EXPECT_EQ(layers->GetLayer(1).editType, 0);
    EXPECT_EQ(layers->GetLayer(7).editType, 3);
    layers->SetLayerName(5, "Mud");
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Mud"), 5);
}

TEST_F(NavMeshLayersTest, IndicesOutsideTheLayersAreRefused)
{
    LogRecorder log;
    for (int index : {-1, 32, 1 << 30})
    {
        EXPECT_EQ(layers->GetLayerCost(index), 0.0f) << index;
        layers->SetLayerCost(index, 9.0f);
    }
    EXPECT_EQ(log.Count("Index out of bounds"), 6u);
    layers->SetLayerCost(31, 4.5f);
    EXPECT_EQ(layers->GetLayerCost(31), 4.5f);
    EXPECT_EQ(layers->GetLayerCost(30), 1.0f);
}
} // namespace
