#include "Runtime/Serialize/PoolAllocator.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/Remapper.h"

namespace
{
TEST(PoolAllocatorTest, MapNodesComeFromThePoolAndLargeArraysFromTheHeap)
{
    MemoryPool pool(false, "test pool", kRemapperNodeSize, kRemapperPoolBubbleSize);
    using Map = std::map<SerializedObjectIdentifier, int, std::less<SerializedObjectIdentifier>,
                         PoolAllocator<std::pair<const SerializedObjectIdentifier, int>>>;
    {
        Map map{std::less<SerializedObjectIdentifier>(), Map::allocator_type(pool)};
        EXPECT_EQ(pool.GetBubbleCount(), 0u);
        const size_t nodes = pool.GetBlocksPerBubble() + 1;
        for (size_t i = 0; i < nodes; ++i)
            map.emplace(SerializedObjectIdentifier{1, static_cast<int32_t>(i)}, static_cast<int>(i));
        EXPECT_EQ(pool.GetBubbleCount(), 2u) << "one block per node";
        EXPECT_EQ(map.at(SerializedObjectIdentifier{1, 5}), 5);
    }
    std::vector<int, PoolAllocator<int>> large(1000, 7, PoolAllocator<int>(pool));
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_EQ(large[999], 7);
}
} // namespace
