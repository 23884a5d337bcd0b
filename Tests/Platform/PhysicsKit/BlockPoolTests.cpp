#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "Platform/PhysicsKit/BlockPool.h"

using namespace PhysicsKit;

namespace
{
// Of a size that is no multiple of 16, counting its destructions.
struct Probe
{
    explicit Probe(int* destroyed) : destroyed(destroyed) {}
    ~Probe() { ++*destroyed; }
    int* destroyed;
    char payload[92] = {};
};
static_assert(sizeof(Probe) % 16 != 0);

std::ptrdiff_t Distance(const Probe* from, const Probe* to)
{
    return reinterpret_cast<const std::byte*>(to) - reinterpret_cast<const std::byte*>(from);
}
} // namespace

// Objects made in turn lie in turn, one room apart and aligned to 16, across
// more than one block; giving one back destroys it, and its room is the next taken.
TEST(BlockPoolTest, ObjectsLieSideBySideAndReleasedRoomIsTakenFirst)
{
    int destroyed = 0;
    BlockPool pool(sizeof(Probe));
    std::vector<Pooled<Probe>> probes;
    for (int i = 0; i < 300; ++i)
        probes.emplace_back(new (pool.allocate()) Probe(&destroyed), PoolReturn<Probe>{&pool});
    const std::ptrdiff_t room = (sizeof(Probe) + 15) / 16 * 16;
    int sideBySide = 0;
    for (size_t i = 0; i < probes.size(); ++i)
    {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(probes[i].get()) % 16, 0u) << i;
        if (i > 0 && Distance(probes[i - 1].get(), probes[i].get()) == room)
            ++sideBySide;
    }
    // Only the first object of each new block may lie elsewhere.
    EXPECT_GE(sideBySide, 296);

    Probe* released = probes[150].get();
    probes[150].reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.allocate(), static_cast<void*>(released));
    pool.release(released);
    probes.clear();
    EXPECT_EQ(destroyed, 300);
}
