#include "ZEDI/Base/KitRefCounted.h"

#include "ZEDI/Base/KitObject.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using ZEDI::Kit::Interface;
using ZEDI::Kit::Object;

// Records its destruction so tests see exactly when the protocol deletes.
class Tracked : public Object {
public:
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Puts itself back into a pool instead of being deleted.
class Recycled : public KitRefCounted {
public:
    int OnLastRelease() override
    {
        ++recycled;
        return 1;
    }
    int recycled = 0;
};

// A node with two interface objects that share its count and lifetime.
class TwoFacedNode : public Tracked {
public:
    explicit TwoFacedNode(int* destroyed) : Tracked(destroyed), first(new Interface(this)), second(new Interface(this)) {}
    ~TwoFacedNode() override
    {
        delete first;
        delete second;
    }
    Interface* first;
    Interface* second;
};

TEST(KitRefCountedTest, StartsAtZeroAndCountsReferences)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->GetRefCount(), 0u);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->GetOwner(), object);

    Tracked* holder = object;
    KitReleaseSlot(holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->GetRefCount(), 1u);

    holder = object;
    KitReleaseSlot(holder);
    EXPECT_EQ(destroyed, 1);
}

TEST(KitRefCountedTest, ReleaseOfAnEmptySlotDoesNothing)
{
    Object* empty = nullptr;
    KitReleaseSlot(empty);
    EXPECT_EQ(empty, nullptr);
}

TEST(KitRefCountedTest, RecyclingObjectIsNotDeletedOnItsLastRelease)
{
    Recycled pooled;
    pooled.AddRef();
    Recycled* slot = &pooled;
    KitReleaseSlot(slot);
    EXPECT_EQ(pooled.recycled, 1);
    EXPECT_EQ(pooled.GetRefCount(), 0u);
    EXPECT_EQ(slot, nullptr);
}

TEST(KitRefCountedTest, InterfaceObjectsShareTheirNodesCount)
{
    int destroyed = 0;
    auto* node = new TwoFacedNode(&destroyed);
    node->AddRef();
    EXPECT_EQ(node->first->AddRef(), 2u);
    EXPECT_EQ(node->second->AddRef(), 3u);
    EXPECT_EQ(node->GetRefCount(), 3u);
    EXPECT_EQ(node->first->GetRefCount(), 3u);
    EXPECT_EQ(node->first->GetOwner(), node);
    EXPECT_TRUE(node->first->IsKindOf(Interface::GetClassType()));
    KitReleaseObject(node->first);
    KitReleaseObject(node->second);
    EXPECT_EQ(destroyed, 0);
    KitReleaseObject(node);
    EXPECT_EQ(destroyed, 1);
}

TEST(KitRefCountedTest, LastReleaseThroughAnInterfaceDeletesTheNode)
{
    int destroyed = 0;
    auto* node = new TwoFacedNode(&destroyed);
    Interface* first = node->first;
    Interface* second = node->second;
    first->AddRef();
    second->AddRef();
    KitReleaseSlot(first);
    EXPECT_EQ(destroyed, 0);
    KitReleaseSlot(second);
    EXPECT_EQ(destroyed, 1);
}

TEST(KitRefCountedTest, CountsStayExactUnderConcurrentUse)
{
    int destroyed = 0;
    auto* node = new TwoFacedNode(&destroyed);
    node->AddRef();
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([node, t] {
            Interface* face = t % 2 == 0 ? node->first : node->second;
            for (int i = 0; i < kRounds; ++i) {
                face->AddRef();
                face->Release();
                node->AddRef();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(node->GetRefCount(), 1u + kThreads * kRounds);
    for (int i = 0; i < kThreads * kRounds; ++i) {
        node->Release();
    }
    Object* slot = node;
    KitReleaseSlot(slot);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
