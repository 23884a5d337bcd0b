// Real graphs: a source publishing attributes, nodes queued on its run queue
// and drained, the reporter's listener seeing the frame, and the clean-up.

#include "ZEDI/Graph/GraphCore.h"

#include "ZEDI/Base/KitTime.h"
#include "GraphTestNodes.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BuiltinTypes.h"
#include "ZEDI/Graph/ImageSequence.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/Reporter.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Graph/SourceNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;
using graphtest::CountingNode;

class CountingFactory : public NodeFactory {
public:
    explicit CountingFactory(const char* name, uint32_t outputs = 1) : name_(name), outputs_(outputs) {}
    BaseNode* Create() override { return new CountingNode(name_, 1, outputs_); }
    const char* GetName() const override { return name_; }

private:
    const char* name_;
    uint32_t outputs_;
};

// Remembers what it saw of each frame.
class FrameListener : public ReportListener {
public:
    void onReport(AttributeStore* store, int32_t userValue) override
    {
        AttributeList* list = store->Query(AttributeFilter::Name("camera-image"));
        frameSizes.push_back(int32_t(list->GetCount()));
        userValues.push_back(userValue);
        KitReleaseObject(list);
    }
    std::vector<int32_t> frameSizes;
    std::vector<int32_t> userValues;
};

class GraphPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core_ = CreateGraphCore();
        core_->AddRef();
        ASSERT_TRUE(core_->RegisterNodeFactory(new CountingFactory("Counting")));
        ASSERT_TRUE(core_->RegisterNodeFactory(new CountingFactory("Fan", 2)));
    }

    void TearDown() override
    {
        core_->Clear();
        for (INode* node : held_) {
            KitReleaseObject(node);
        }
        KitReleaseObject(core_);
    }

    INode* Make(const char* type)
    {
        INode* node = core_->CreateNode(type);
        EXPECT_NE(node, nullptr) << type;
        node->AddRef();
        held_.push_back(node);
        return node;
    }

    static CountingNode* Counting(INode* node) { return static_cast<CountingNode*>(node->GetNode()); }
    static ISourceNode* Source(INode* node) { return QueryInterfaceAs<ISourceNode>(node); }
    static IReporter* ReporterOf(INode* node) { return QueryInterfaceAs<IReporter>(node); }

    static void Connect(INode* from, uint32_t output, INode* to)
    {
        ASSERT_TRUE(from->GetOutput(output)->Connect(to->GetInput(0)));
    }

    AttributeVec2F* PublishFrame(const char* source)
    {
        auto* attribute = core_->GetAttributePool()->Acquire<AttributeVec2F>();
        attribute->SetName("camera-image");
        attribute->SetSource(source);
        // Past its time to live already, so the clean-up may drop it at once.
        attribute->SetCreationTime(KitTimeNow() - 1.0);
        core_->GetAttributeStore()->Push(attribute);
        return attribute;
    }

    GraphCore* core_ = nullptr;
    std::vector<INode*> held_;
};

TEST_F(GraphPipelineTest, FrameRunsDownstreamReachesTheListenerAndIsReleased)
{
    INode* source = Make("SourceNode");
    INode* tracker = Make("Counting");
    INode* reporter = Make("Reporter");
    ASSERT_EQ(ConnectFirstPorts(source, tracker), 1);
    ASSERT_EQ(ConnectFirstPorts(tracker, reporter), 1);
    FrameListener listener;
    ReporterOf(reporter)->AddListener(&listener, 5);
    ASSERT_TRUE(core_->AddSourceNode(Source(source)));

    AttributeVec2F* frame = PublishFrame("SourceNode");
    ASSERT_TRUE(RunSource(Source(source)));
    EXPECT_EQ(Counting(tracker)->passes, 1);
    EXPECT_EQ(listener.frameSizes, std::vector<int32_t>{1});
    EXPECT_EQ(listener.userValues, std::vector<int32_t>{5});
    // Every node had seen the frame: the store dropped it and the pool has it back.
    EXPECT_EQ(core_->GetAttributeStore()->GetCount(), 0u);
    AttributeVec2F* reused = core_->GetAttributePool()->Acquire<AttributeVec2F>();
    reused->AddRef();
    EXPECT_EQ(reused, frame);
    KitReleaseObject(reused);
    EXPECT_EQ(Source(source)->GetRunQueue()->GetQueuedCount(), 0u);

    PublishFrame("SourceNode");
    ASSERT_TRUE(RunSource(Source(source)));
    EXPECT_EQ(Counting(tracker)->passes, 2);
    EXPECT_EQ(listener.frameSizes, (std::vector<int32_t>{1, 1}));
}

TEST_F(GraphPipelineTest, WithoutReleaseOldTheFrameStaysInTheStore)
{
    INode* source = Make("SourceNode");
    INode* reporter = Make("Reporter");
    ConnectFirstPorts(source, reporter);
    ReporterOf(reporter)->SetReleaseOld(0);
    EXPECT_EQ(ReporterOf(reporter)->GetReleaseOld(), 0);
    core_->AddSourceNode(Source(source));
    PublishFrame("SourceNode");
    RunSource(Source(source));
    EXPECT_EQ(core_->GetAttributeStore()->GetCount(), 1u);
}

TEST_F(GraphPipelineTest, ANodeThatHasNotSeenTheFrameKeepsItAlive)
{
    INode* source = Make("SourceNode");
    INode* reporter = Make("Reporter");
    INode* idleSource = Make("SourceNode");
    INode* idle = Make("Counting");
    ConnectFirstPorts(source, reporter);
    ConnectFirstPorts(idleSource, idle);
    core_->AddSourceNode(Source(source));
    core_->AddSourceNode(Source(idleSource));
    PublishFrame("SourceNode");
    RunSource(Source(source));
    EXPECT_EQ(core_->GetAttributeStore()->GetCount(), 1u);
    RunSource(Source(idleSource));
    EXPECT_EQ(idle->GetNode()->GetSeenSequence(), 1u);
    EXPECT_EQ(core_->ReleaseOldAttributes(), 1u);
}

TEST_F(GraphPipelineTest, NodeReachedTwiceIsQueuedAndRunTwiceButFoundOnce)
{
    INode* source = Make("SourceNode");
    INode* fan = Make("Fan");
    INode* left = Make("Counting");
    INode* right = Make("Counting");
    INode* joined = Make("Counting");
    ConnectFirstPorts(source, fan);
    Connect(fan, 0, left);
    Connect(fan, 1, right);
    Connect(left, 0, joined);
    Connect(right, 0, joined);
    core_->AddSourceNode(Source(source));
    // Breadth first: fan, left, right, joined, joined.
    std::vector<std::string> order;
    for (INode* node : {fan, left, right, joined}) {
        const char* label = node == fan ? "fan" : node == left ? "left" : node == right ? "right" : "joined";
        Counting(node)->action = [&order, label] { order.push_back(label); };
    }
    RunSource(Source(source));
    EXPECT_EQ(order, (std::vector<std::string>{"fan", "left", "right", "joined", "joined"}));

    KitArray<INode*> found;
    core_->FindNodes("Counting", found);
    ASSERT_EQ(found.Count(), 3u);
    EXPECT_EQ(found[0], left);
    EXPECT_EQ(found[1], joined);
    EXPECT_EQ(found[2], right);
    for (INode* node : found) {
        EXPECT_FALSE(node->GetNode()->IsGraphMarked()) << "the walk clears its marks";
        KitReleaseObject(node);
    }
    KitArray<INode*> none;
    core_->FindNodes(nullptr, none);
    EXPECT_EQ(none.Count(), 0u);
}

TEST_F(GraphPipelineTest, StatesSwitchProcessingAndForwarding)
{
    struct Case {
        int32_t state;
        int processed;
        int forwarded;
    };
    const Case cases[] = {{0, 1, 1}, {1, 0, 1}, {2, 0, 0}, {-1, 0, 0}};
    for (const Case& test : cases) {
        INode* source = Make("SourceNode");
        INode* middle = Make("Counting");
        INode* last = Make("Counting");
        ConnectFirstPorts(source, middle);
        ConnectFirstPorts(middle, last);
        middle->SetState(test.state);
        core_->AddSourceNode(Source(source));
        RunSource(Source(source));
        EXPECT_EQ(Counting(middle)->passes, test.processed) << test.state;
        EXPECT_EQ(Counting(last)->passes, test.forwarded) << test.state;
    }
}

TEST_F(GraphPipelineTest, SourceRegistrationAndRemoval)
{
    INode* source = Make("SourceNode");
    ISourceNode* facade = Source(source);
    EXPECT_FALSE(core_->RemoveSourceNode(facade));
    EXPECT_TRUE(core_->AddSourceNode(facade));
    EXPECT_FALSE(core_->AddSourceNode(facade));
    EXPECT_FALSE(core_->AddSourceNode(nullptr));
    RunQueue* queue = facade->GetRunQueue();
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->IsActive());
    queue->AddRef();
    EXPECT_TRUE(core_->RemoveSourceNode(facade));
    EXPECT_FALSE(queue->IsActive());
    EXPECT_EQ(facade->GetRunQueue(), nullptr);
    EXPECT_EQ(core_->GetSourceCount(), 0u);
    EXPECT_FALSE(RunSource(facade));
    KitReleaseObject(queue);
}

TEST_F(GraphPipelineTest, SetRunQueueWithTheSameQueueKeepsItsCount)
{
    INode* source = Make("SourceNode");
    core_->AddSourceNode(Source(source));
    RunQueue* queue = Source(source)->GetRunQueue();
    const uint32_t count = queue->GetRefCount();
    Source(source)->SetRunQueue(queue);
    EXPECT_EQ(queue->GetRefCount(), count);
}

// Removing a source while its frame is being drained, with the drain still
// asking the core to clean up: neither side may wait for the other.
TEST_F(GraphPipelineTest, RemovingASourceDuringItsDrainDoesNotDeadlock)
{
    INode* source = Make("SourceNode");
    INode* tracker = Make("Counting");
    INode* after = Make("Counting");
    ConnectFirstPorts(source, tracker);
    ConnectFirstPorts(tracker, after);
    core_->AddSourceNode(Source(source));
    bool removed = false;
    std::thread remover;
    Counting(tracker)->action = [&] {
        remover = std::thread([&] { removed = core_->RemoveSourceNode(Source(source)); });
        while (core_->GetSourceCount() != 0) {
            std::this_thread::yield();
        }
        core_->ReleaseOldAttributes();
    };
    EXPECT_FALSE(RunSource(Source(source)));
    remover.join();
    EXPECT_TRUE(removed);
    EXPECT_EQ(Counting(tracker)->passes, 1);
    // The queue went inactive mid-drain: the node behind was not run.
    EXPECT_EQ(Counting(after)->passes, 0);
}

TEST_F(GraphPipelineTest, FactoriesAndNodeCreation)
{
    EXPECT_EQ(core_->CreateNode("Missing"), nullptr);
    EXPECT_FALSE(core_->RegisterNodeFactory(nullptr));
    CountingFactory duplicate("Counting");
    EXPECT_FALSE(core_->RegisterNodeFactory(&duplicate));
    for (const char* name :
         {"Camera", "ImageSequence", "Reporter", "MotionModelConstantVelocity", "MultiGraph", "SourceNode"}) {
        INode* node = Make(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_STREQ(node->GetName().CStr(), name);
        EXPECT_EQ(node->GetNode()->GetGraph(), core_);
    }
    EXPECT_EQ(RegisterBuiltinNodeTypes(core_), 0);
}

TEST(BuiltinNodeTypesTest, ACoreThatKnowsANameAcceptsTheOthers)
{
    auto* core = new GraphCore();
    core->AddRef();
    ASSERT_TRUE(core->RegisterNodeFactory(new CountingFactory("ImageSequence")));
    EXPECT_EQ(RegisterBuiltinNodeTypes(core), 5);
    INode* sequence = core->CreateNode("ImageSequence");
    ASSERT_NE(sequence, nullptr);
    sequence->AddRef();
    EXPECT_NE(sequence->GetNode()->GetType(), ImageSequence::GetClassType()) << "the first factory of a name stays";
    KitReleaseObject(sequence);
    core->Clear();
    KitReleaseSlot(core);
}

class HiddenFactory : public NodeFactory {
public:
    class Hidden : public graphtest::HiddenNode {
    public:
        explicit Hidden(int* destroyed) : destroyed_(destroyed) {}
        ~Hidden() override { ++*destroyed_; }

    private:
        int* destroyed_;
    };
    BaseNode* Create() override { return new Hidden(&destroyed); }
    const char* GetName() const override { return "Hidden"; }
    int destroyed = 0;
};

TEST_F(GraphPipelineTest, NodeWithoutINodeIsDeleted)
{
    auto* factory = new HiddenFactory();
    ASSERT_TRUE(core_->RegisterNodeFactory(factory));
    EXPECT_EQ(core_->CreateNode("Hidden"), nullptr);
    EXPECT_EQ(factory->destroyed, 1);
}

TEST_F(GraphPipelineTest, ReporterListenersAreCalledPerRegistration)
{
    INode* source = Make("SourceNode");
    INode* reporter = Make("Reporter");
    ConnectFirstPorts(source, reporter);
    core_->AddSourceNode(Source(source));
    FrameListener twice;
    FrameListener never;
    ReporterOf(reporter)->AddListener(&twice, 1);
    ReporterOf(reporter)->AddListener(&twice, 2);
    RunSource(Source(source));
    EXPECT_EQ(twice.userValues, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ReporterOf(reporter)->RemoveListener(&never), 0);
    EXPECT_EQ(ReporterOf(reporter)->RemoveListener(&twice), 2);
    RunSource(Source(source));
    EXPECT_EQ(twice.userValues.size(), 2u);
}

}  // namespace
