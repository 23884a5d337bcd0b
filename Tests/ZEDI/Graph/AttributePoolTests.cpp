#include "ZEDI/Graph/AttributePool.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BuiltinTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace ZEDI;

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

}  // namespace
