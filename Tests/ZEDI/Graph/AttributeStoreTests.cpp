#include "ZEDI/Graph/AttributeStore.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BuiltinTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

class AttributeStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterBuiltinAttributeTypes(&pool_); }
    void TearDown() override { store_.Clear(); }

    template <typename T>
    T* Publish(const char* name, const char* source, double dataTime)
    {
        T* attribute = pool_.Acquire<T>();
        attribute->SetName(name);
        attribute->SetSource(source);
        attribute->SetDataTime(dataTime);
        store_.Push(attribute);
        return attribute;
    }

    std::vector<BaseAttribute*> Items(AttributeList* list)
    {
        std::vector<BaseAttribute*> items;
        BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            items.push_back(item);
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        return items;
    }

    AttributePool pool_;
    AttributeStore store_;
};

TEST_F(AttributeStoreTest, PushNumbersFromOneAndKeepsAReference)
{
    auto* first = Publish<AttributeVec2F>("a", "s", 1.0);
    auto* second = Publish<AttributeVec2F>("b", "s", 1.0);
    EXPECT_EQ(first->GetSequenceNumber(), 1u);
    EXPECT_EQ(second->GetSequenceNumber(), 2u);
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(store_.GetSequence(), 2u);
}

TEST_F(AttributeStoreTest, EmptyQueryAnswersAnEmptyList)
{
    AttributeList* list = store_.Query(AttributeFilter::Name("x"));
    ASSERT_NE(list, nullptr);
    BaseAttribute* item = reinterpret_cast<BaseAttribute*>(1);
    EXPECT_FALSE(list->Next(&item));
    EXPECT_EQ(item, nullptr);
    KitReleaseObject(list);
}

TEST_F(AttributeStoreTest, ReleasedListIsRecycledRewoundAndRefilled)
{
    Publish<AttributeVec2F>("x", "s", 0.0);
    Publish<AttributeVec2F>("y", "s", 0.0);
    // Warm-up: the free-list array itself grows on the first return.
    KitReleaseObject(store_.Query(AttributeFilter::Name("x")));
    AttributeList* list = store_.Query(AttributeFilter::Name("x"));
    BaseAttribute* item = nullptr;
    ASSERT_TRUE(list->Next(&item));
    KitReleaseObject(item);
    // A recycled list keeps its item storage; a deleted one would give it back.
    const int32_t blocks = KitAllocationCount();
    KitReleaseObject(list);
    EXPECT_EQ(KitAllocationCount(), blocks);
    AttributeList* again = store_.Query(AttributeFilter::Name("y"));
    EXPECT_EQ(again, list);
    EXPECT_EQ(KitAllocationCount(), blocks);
    ASSERT_TRUE(again->Next(&item));
    EXPECT_STREQ(item->GetName().CStr(), "y");
    KitReleaseObject(item);
    EXPECT_FALSE(again->Next(&item));
    KitReleaseObject(again);
}

TEST_F(AttributeStoreTest, FiltersSelectByEachKind)
{
    auto* a = Publish<AttributePose>("target", "tracker", 1.0);
    auto* b = Publish<AttributeVec2F>("camera-size", "camera", 2.0);
    auto* c = Publish<AttributeVec2F>("target", "camera", 3.0);
    c->SetParent(b);
    b->SetCreationTime(10.0);
    a->SetCreationTime(20.0);
    c->SetCreationTime(5.0);

    struct Case {
        const char* label;
        AttributeFilter filter;
        std::vector<BaseAttribute*> expected;
    };
    const char copiedPose[] = "AttributePose";
    const Case cases[] = {
        {"name", AttributeFilter::Name("target"), {a, c}},
        {"name prefix is no match", AttributeFilter::Name("targ"), {}},
        {"source", AttributeFilter::Source("camera"), {b, c}},
        {"exact type", AttributeFilter::ExactType(AttributeVec2F::GetClassType()), {b, c}},
        {"exact type by copied text", AttributeFilter::ExactType(copiedPose), {}},
        {"kind of", AttributeFilter::KindOf(BaseAttribute::GetClassType()), {a, b, c}},
        {"data time after", AttributeFilter::Time(kFilterDataTimeAfter, 2.0), {c}},
        {"data time from", AttributeFilter::Time(kFilterDataTimeFrom, 2.0), {b, c}},
        {"data time at", AttributeFilter::Time(kFilterDataTimeAt, 2.0), {b}},
        {"created after", AttributeFilter::Time(kFilterCreatedAfter, 6.0), {a, b}},
        {"parent", AttributeFilter::Parent(b), {c}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Items(store_.Query(test.filter)), test.expected) << test.label;
    }
    EXPECT_EQ(Items(store_.QueryBoth(AttributeFilter::ExactType(AttributeVec2F::GetClassType()),
                                     AttributeFilter::Time(kFilterDataTimeAfter, 2.0))),
              std::vector<BaseAttribute*>{c});
    EXPECT_EQ(Items(store_.QueryBoth(AttributeFilter::Name("target"), AttributeFilter::Source("tracker"))),
              std::vector<BaseAttribute*>{a});
}

TEST_F(AttributeStoreTest, ReleaseOlderThanKeepsNewerPinnedAndLivingAttributes)
{
    auto* old = Publish<AttributeVec2F>("old", "s", 0.0);
    auto* pinned = Publish<AttributeVec2F>("pinned", "s", 0.0);
    auto* living = Publish<AttributeVec2F>("living", "s", 0.0);
    auto* newer = Publish<AttributeVec2F>("newer", "s", 0.0);
    old->SetCreationTime(KitTimeNow() - 10.0);
    pinned->SetCreationTime(KitTimeNow() - 10.0);
    pinned->Pin();
    living->SetTimeToLive(60.0);
    newer->SetCreationTime(KitTimeNow() - 10.0);
    // The store holds the only reference to "old": its release returns it to the pool.
    AttributeList* held = store_.Query(AttributeFilter::Name("newer"));

    EXPECT_EQ(store_.ReleaseOlderThan(3), 1u);
    EXPECT_EQ(store_.GetCount(), 3u);
    EXPECT_EQ(Items(store_.Query(AttributeFilter::Name("old"))).size(), 0u);
    EXPECT_EQ(Items(store_.Query(AttributeFilter::Name("living"))).size(), 1u);
    // Sequence 4 is exactly the limit: not kept for being newer.
    EXPECT_EQ(store_.ReleaseOlderThan(4), 1u);
    EXPECT_EQ(newer->GetRefCount(), 1u);
    KitReleaseObject(held);
    pinned->Unpin();
}

TEST_F(AttributeStoreTest, ListHeldOverClearIsDeletedAtItsLastRelease)
{
    auto* attribute = Publish<AttributeVec2F>("a", "s", 0.0);
    attribute->AddRef();
    AttributeList* held = store_.Query(AttributeFilter::Name("a"));
    store_.Clear();
    EXPECT_EQ(store_.GetCount(), 0u);
    EXPECT_EQ(attribute->GetRefCount(), 2u);
    KitReleaseObject(held);
    EXPECT_EQ(attribute->GetRefCount(), 1u);
    AttributeList* fresh = store_.Query(AttributeFilter::Name("a"));
    EXPECT_NE(fresh, nullptr);
    KitReleaseObject(fresh);
    KitReleaseObject(attribute);
}

}  // namespace
