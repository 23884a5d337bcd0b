// Once a scene's contacts and overlaps have settled, a step reports them
// without allocating: the event storage lasts from one step to the next.
// Nor do the pairs a moving body meets, each checked against the ignored
// shape pairs.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"

namespace
{
std::atomic<long> g_Allocations{0};
} // namespace

void* operator new(size_t size)
{
    ++g_Allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// Out of line: inlined into a caller, GCC pairs the replaced new with free and warns of a mismatch.
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace
{
using namespace PhysicsKit;

constexpr float kStep = 0.02f;

ShapeDesc Box(float halfExtent, bool trigger = false)
{
    ShapeDesc desc;
    desc.halfExtents = Vec3{halfExtent, halfExtent, halfExtent};
    desc.trigger = trigger;
    return desc;
}

// A row of boxes resting on a kinematic floor, which keeps their contacts found anew every step
// even once they sleep, and static triggers that the boxes reach into.
TEST(PhysicsEventsSteadyStateTest, SettledContactsAndOverlapsReportWithoutAllocating)
{
    Scene scene;
    scene.setGravity(Vec3{0.0f, -9.81f, 0.0f});
    scene.setActorGroupPairFlags(0, 0, kTouchStart | kTouchEnd | kTouching);
    ActorDesc floorDesc;
    floorDesc.dynamic = true;
    floorDesc.bodyFlags = kBodyKinematic;
    floorDesc.position = Vec3{0.0f, -0.5f, 0.0f};
    ShapeDesc floorShape = Box(0.0f);
    floorShape.halfExtents = Vec3{20.0f, 0.5f, 20.0f};
    scene.createActor(floorDesc)->createShape(floorShape);
    constexpr int kBoxes = 16;
    for (int i = 0; i < kBoxes; ++i)
    {
        const float x = -15.0f + 2.0f * float(i);
        ActorDesc desc;
        desc.dynamic = true;
        desc.position = Vec3{x, 0.25f, 0.0f};
        scene.createActor(desc)->createShape(Box(0.25f));
        if (i % 2 == 0)
        {
            ActorDesc zoneDesc;
            zoneDesc.position = Vec3{x + 0.6f, 0.75f, 0.0f};
            scene.createActor(zoneDesc)->createShape(Box(0.5f, true));
        }
    }
    for (int i = 0; i < 100; ++i)
        scene.simulate(kStep);
    const size_t touching = scene.getContactPairs().size(), overlapping = scene.getTriggerPairs().size();
    ASSERT_EQ(touching, size_t(kBoxes));
    ASSERT_EQ(overlapping, size_t(kBoxes / 2));

    const long before = g_Allocations.load();
    for (int i = 0; i < 20; ++i)
        scene.simulate(kStep);
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_EQ(scene.getContactPairs().size(), touching);
    EXPECT_EQ(scene.getTriggerPairs().size(), overlapping);
}

// A kinematic box swept to and fro along a row of static ones, with one pair of shapes ignored.
TEST(PhysicsEventsSteadyStateTest, PairsAMovingBodyMeetsAreCheckedWithoutAllocating)
{
    Scene scene;
    constexpr int kBoxes = 10;
    std::vector<Shape*> row;
    for (int i = 0; i < kBoxes; ++i)
    {
        ActorDesc desc;
        desc.position = Vec3{2.0f * float(i), 0.0f, 0.0f};
        row.push_back(scene.createActor(desc)->createShape(Box(0.5f)));
    }
    scene.setShapePairIgnored(*row[0], *row[1], true);
    ActorDesc moverDesc;
    moverDesc.dynamic = true;
    moverDesc.bodyFlags = kBodyKinematic;
    Actor* mover = scene.createActor(moverDesc);
    mover->createShape(Box(0.5f));
    const auto sweep = [&] {
        for (int i = 0; i <= 4 * kBoxes; ++i)
        {
            mover->moveGlobalPose(Vec3{0.5f * float(i), 0.0f, 0.0f}, Quat{});
            scene.simulate(kStep);
        }
    };
    sweep();
    const long before = g_Allocations.load();
    sweep();
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_NEAR(mover->getGlobalPosition().x, 2.0f * float(kBoxes), 1e-4f);
}
} // namespace
