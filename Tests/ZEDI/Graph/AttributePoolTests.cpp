#include "ZEDI/Graph/AttributePool.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BuiltinTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

// Counts the attributes it makes and the destructions of those attributes.
class CountingBooleanFactory : public AttributeFactory {
public:
    class Counted : public AttributeBoolean {
    public:
        Counted(AttributePool* pool, bool pooled, int* destroyed) : AttributeBoolean(pool, pooled), destroyed_(destroyed)
        {
        }
        ~Counted() override { ++*destroyed_; }

    private:
        int* destroyed_;
    };

    explicit CountingBooleanFactory(int* destroyed) : destroyed_(destroyed) {}
    BaseAttribute* Create(AttributePool* pool, bool pooled) override
    {
        ++created;
        return new Counted(pool, pooled, destroyed_);
    }
    KitTypeId GetType() const override { return AttributeBoolean::GetClassType(); }

    int created = 0;

private:
    int* destroyed_;
};

class AttributePoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory_ = new CountingBooleanFactory(&destroyed_);
        ASSERT_TRUE(pool_.RegisterFactory(factory_));
    }

    AttributeBoolean* Take()
    {
        auto* attribute = pool_.Acquire<AttributeBoolean>();
        attribute->AddRef();
        return attribute;
    }

    int destroyed_ = 0;
    CountingBooleanFactory* factory_ = nullptr;
    AttributePool pool_;
};

TEST_F(AttributePoolTest, ReleasedAttributesAreResetAndReusedLastInFirstOut)
{
    AttributeBoolean* a = Take();
    AttributeBoolean* b = Take();
    a->SetValue(true);
    a->SetName("a");
    KitReleaseObject(a);
    KitReleaseObject(b);
    EXPECT_EQ(destroyed_, 0);
    EXPECT_FALSE(a->GetValue());

    const double before = KitTimeNow();
    AttributeBoolean* again = Take();
    EXPECT_EQ(again, b);
    EXPECT_GE(again->GetCreationTime(), before);
    EXPECT_EQ(again->GetName().Length(), 0u);
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(factory_->created, 2);
    KitReleaseObject(a);
    KitReleaseObject(b);
}

TEST_F(AttributePoolTest, AcquirePreparesARecycledAttribute)
{
    AttributeBoolean* parent = Take();
    AttributeBoolean* child = Take();
    child->SetParent(parent);
    child->SetSource("node");
    child->SetTimeToLive(9.0);
    KitReleaseObject(child);
    // Reset released the parent already: only our own reference remains.
    EXPECT_EQ(parent->GetRefCount(), 1u);
    AttributeBoolean* again = Take();
    EXPECT_EQ(again, child);
    EXPECT_EQ(again->GetParent(), nullptr);
    EXPECT_EQ(again->GetSource().Length(), 0u);
    EXPECT_EQ(again->GetTimeToLive(), 0.0);
    KitReleaseObject(again);
    KitReleaseObject(parent);
}

TEST_F(AttributePoolTest, UnknownTypeAndDuplicateFactoryAreRefused)
{
    EXPECT_EQ(pool_.Acquire(AttributeVec2F::GetClassType()), nullptr);
    const char copied[] = "AttributeBoolean";
    EXPECT_EQ(pool_.Acquire(copied), nullptr);
    int otherDestroyed = 0;
    CountingBooleanFactory second(&otherDestroyed);
    EXPECT_FALSE(pool_.RegisterFactory(&second));
    AttributeBoolean* attribute = Take();
    EXPECT_EQ(factory_->created, 1);
    EXPECT_EQ(second.created, 0);
    KitReleaseObject(attribute);
}

TEST_F(AttributePoolTest, AttributesInUseSurviveClearAndAreDestroyedAtLastRelease)
{
    AttributeBoolean* held = Take();
    AttributeBoolean* freed = Take();
    KitReleaseObject(freed);
    pool_.Clear();
    EXPECT_EQ(destroyed_, 1);
    held->SetValue(true);
    KitReleaseObject(held);
    EXPECT_EQ(destroyed_, 2);
}

TEST_F(AttributePoolTest, ReleaseOfAnAttributeFromElsewhereIsRefused)
{
    CountingBooleanFactory::Counted stranger(&pool_, true, &destroyed_);
    EXPECT_FALSE(pool_.Release(&stranger));
}

TEST(AttributePoolBuiltinTests, EveryBuiltinTypeIsHandedOut)
{
    AttributePool pool;
    EXPECT_EQ(RegisterBuiltinAttributeTypes(&pool), 8);
    EXPECT_EQ(RegisterBuiltinAttributeTypes(&pool), 0);
    for (KitTypeId type : {AttributeBLOB::GetClassType(), AttributeBoolean::GetClassType(),
                           AttributeImage::GetClassType(), AttributePose::GetClassType(), AttributeString::GetClassType(),
                           AttributeVec2F::GetClassType(), AttributeVec3F::GetClassType(),
                           AttributeVec4F::GetClassType()}) {
        BaseAttribute* attribute = pool.Acquire(type);
        ASSERT_NE(attribute, nullptr) << type;
        EXPECT_EQ(attribute->GetType(), type);
        attribute->AddRef();
        KitReleaseObject(attribute);
    }
}

// Keeps another attribute of its pool beyond Reset and drops it only when it
// is destroyed.
class HoldingString : public AttributeString {
public:
    using AttributeString::AttributeString;
    ~HoldingString() override { KitReleaseSlot(held); }
    void Reset() override
    {
        if (onReset) {
            onReset();
        }
        AttributeString::Reset();
    }

    std::function<void()> onReset;
    BaseAttribute* held = nullptr;
};

class HoldingStringFactory : public AttributeFactory {
public:
    BaseAttribute* Create(AttributePool* pool, bool pooled) override { return new HoldingString(pool, pooled); }
    KitTypeId GetType() const override { return AttributeString::GetClassType(); }
};

// The pool is cleared while the holder is on its way back, so the pool
// destroys it; the destructor's release of the other attribute comes back
// into the pool, which must not be locked by then.
TEST(AttributePoolReleaseTest, AttributeDestroyedOnItsWayBackMayReleaseAnotherOfThePool)
{
    // Outlives the pool, whose destruction counts the pooled attribute.
    int destroyed = 0;
    AttributePool pool;
    ASSERT_TRUE(pool.RegisterFactory(new HoldingStringFactory()));
    auto* holder = static_cast<HoldingString*>(pool.Acquire<AttributeString>());
    holder->AddRef();
    holder->onReset = [&] {
        pool.Clear();
        pool.RegisterFactory(new CountingBooleanFactory(&destroyed));
        holder->held = pool.Acquire<AttributeBoolean>();
        holder->held->AddRef();
    };
    std::promise<void> released;
    std::thread releaser([&] {
        KitReleaseObject(holder);
        released.set_value();
    });
    if (released.get_future().wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // The releasing thread waits on the pool's lock for ever; it cannot be joined.
        ADD_FAILURE() << "the pool locked its own mutex twice";
        std::_Exit(1);
    }
    releaser.join();
    EXPECT_EQ(pool.InUseCount(AttributeBoolean::GetClassType()), 0u);
    EXPECT_EQ(pool.FreeCount(AttributeBoolean::GetClassType()), 1u) << "the released one went back to the pool";
    EXPECT_EQ(destroyed, 0);
}

}  // namespace
