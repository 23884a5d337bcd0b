// After the first frames a graph runs without allocating: attributes come
// from the pool's free lists, query lists from the store's, and no array grows.

#include "ZEDI/Graph/GraphCore.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/Reporter.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Graph/SourceNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(size_t size)
{
    ++g_allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

// Out of line: inlined into a caller, GCC pairs the replaced new with free
// and warns of a mismatch.
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

class PoseCounter : public ReportListener {
public:
    void onReport(AttributeStore* store, int32_t) override
    {
        AttributeList* list = store->QueryBoth(AttributeFilter::ExactType(AttributePose::GetClassType()),
                                               AttributeFilter::Time(kFilterDataTimeFrom, 0.0));
        BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            ++poses;
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
    }
    long poses = 0;
};

TEST(GraphSteadyStateTests, FramesAfterWarmUpAllocateNothing)
{
    GraphCore* core = CreateGraphCore();
    core->AddRef();
    INode* source = core->CreateNode("SourceNode");
    INode* reporter = core->CreateNode("Reporter");
    source->AddRef();
    reporter->AddRef();
    ConnectFirstPorts(source, reporter);
    PoseCounter counter;
    QueryInterfaceAs<IReporter>(reporter)->AddListener(&counter, 0);
    ISourceNode* sourceFacade = QueryInterfaceAs<ISourceNode>(source);
    ASSERT_TRUE(core->AddSourceNode(sourceFacade));

    auto frame = [&](int index) {
        for (int i = 0; i < 3; ++i) {
            auto* pose = core->GetAttributePool()->Acquire<AttributePose>();
            pose->SetName("target");
            pose->SetDataTime(double(index));
            pose->SetCreationTime(KitTimeNow() - 1.0);
            core->GetAttributeStore()->Push(pose);
        }
        return RunSource(sourceFacade);
    };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(frame(i));
    }
    const long before = g_allocations.load();
    for (int i = 4; i < 20; ++i) {
        ASSERT_TRUE(frame(i));
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(counter.poses, 60);
    EXPECT_EQ(core->GetAttributeStore()->GetCount(), 0u);

    core->Clear();
    KitReleaseObject(source);
    KitReleaseObject(reporter);
    KitReleaseObject(core);
}

}  // namespace
