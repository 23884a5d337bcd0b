#include "Runtime/Allocator/PointerRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const void* Address(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

TEST(PointerRegistry, ExactMembershipAtEightByteGranularity)
{
    PointerRegistry registry;
    const uintptr_t base = 0x7f12'3456'7800;
    ASSERT_TRUE(registry.Insert(Address(base)));
    EXPECT_TRUE(registry.Contains(Address(base)));
    EXPECT_FALSE(registry.Contains(Address(base + 4)));
    EXPECT_FALSE(registry.Contains(Address(base + 8)));
    EXPECT_FALSE(registry.Contains(Address(base - 8)));
    // Same low bits, different high bits: the upper levels must not alias.
    EXPECT_FALSE(registry.Contains(Address(base ^ (uintptr_t(1) << 40))));
    EXPECT_FALSE(registry.Contains(Address(base ^ (uintptr_t(1) << 20))));
}

TEST(PointerRegistry, NodesAreReleasedWhenTheLastAddressGoes)
{
    PointerRegistry registry;
    EXPECT_EQ(registry.GetNodeBytes(), 0u);
    const std::vector<uintptr_t> addresses = {0x1000, 0x1008, 0x7fff'ffff'fff8, 0x5555'0000'0010, 0x5555'0100'0010};
    for (uintptr_t address : addresses)
        ASSERT_TRUE(registry.Insert(Address(address)));
    const size_t fullBytes = registry.GetNodeBytes();
    EXPECT_GT(fullBytes, 0u);

    registry.Erase(Address(0x1008));
    EXPECT_EQ(registry.GetNodeBytes(), fullBytes) << "0x1000 still shares the leaf";
    EXPECT_TRUE(registry.Contains(Address(0x1000)));

    for (uintptr_t address : addresses)
        registry.Erase(Address(address));
    EXPECT_EQ(registry.GetNodeBytes(), 0u);
    for (uintptr_t address : addresses)
        EXPECT_FALSE(registry.Contains(Address(address)));
}

TEST(PointerRegistry, RepeatedInsertAndForeignEraseKeepCounts)
{
    PointerRegistry registry;
    ASSERT_TRUE(registry.Insert(Address(0x2000)));
    ASSERT_TRUE(registry.Insert(Address(0x2000)));
    registry.Erase(Address(0x2010)); // never registered, same leaf
    registry.Erase(Address(0x9000'0000)); // never registered, no nodes
    EXPECT_TRUE(registry.Contains(Address(0x2000)));
    registry.Erase(Address(0x2000));
    EXPECT_FALSE(registry.Contains(Address(0x2000)));
    EXPECT_EQ(registry.GetNodeBytes(), 0u);
}

TEST(PointerRegistry, RefusesAddressesItCannotRepresent)
{
    PointerRegistry registry;
    EXPECT_FALSE(registry.Insert(Address(0x1004)));
    EXPECT_FALSE(registry.Insert(Address(uintptr_t(1) << 48)));
    EXPECT_FALSE(registry.Contains(Address(uintptr_t(1) << 48)));
    EXPECT_EQ(registry.GetNodeBytes(), 0u);
}
}
