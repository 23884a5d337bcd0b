#include "ZEDI/Graph/BaseNode.h"

#include "GraphTestNodes.h"
#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Graph/SourceNode.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>
#include <thread>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;
using graphtest::CountingNode;

// Nodes on the stack of a test: the test holds the first reference.
class Held {
public:
    explicit Held(BaseNode* node) : node_(node) { node_->AddRef(); }
    ~Held() { KitReleaseObject(node_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    BaseNode* node_;
};

TEST(BaseNodeTests, InterfacesAndPorts)
{
    auto* node = new CountingNode("n", 2, 3);
    Held hold(node);
    EXPECT_EQ(QueryInterfaceAs<INode>(node), node->GetNodeInterface());
    EXPECT_EQ(node->GetInterfaceCount(), 1u);
    EXPECT_EQ(node->GetInterfaceType(0), INode::GetClassType());
    EXPECT_EQ(node->GetInterfaceName(0), INode::GetClassType());
    Object* untouched = reinterpret_cast<Object*>(1);
    EXPECT_FALSE(node->QueryInterface(ISourceNode::GetClassType(), &untouched));
    EXPECT_EQ(untouched, reinterpret_cast<Object*>(1));
    EXPECT_EQ(node->GetInputCount(), 2u);
    EXPECT_EQ(node->GetOutputCount(), 3u);
    EXPECT_NE(node->GetOutput(2), nullptr);
    EXPECT_EQ(node->GetOutput(3), nullptr);
    EXPECT_EQ(node->GetInput(2), nullptr);
    EXPECT_TRUE(node->IsKindOf(BaseNode::GetClassType()));
    EXPECT_TRUE(node->IsKindOf(Object::GetClassType()));
    EXPECT_TRUE(node->GetNodeInterface()->IsKindOf(Interface::GetClassType()));
    // Ports and the facade count on the node.
    node->GetInput(1)->AddRef();
    EXPECT_EQ(node->GetRefCount(), 2u);
    node->GetInput(1)->Release();
    KitString label("renamed");
    node->GetNodeInterface()->SetLabel(label);
    EXPECT_STREQ(node->GetLabel().CStr(), "renamed");
    EXPECT_STREQ(node->GetName().CStr(), "n");
}

TEST(BaseNodeTests, ConnectFirstPortsNeedsBothPorts)
{
    auto* source = new SourceNode();
    auto* noInput = new CountingNode("n", 0, 1);
    auto* target = new CountingNode();
    Held a(source), b(noInput), c(target);
    EXPECT_EQ(ConnectFirstPorts(source->GetNodeInterface(), nullptr), 0);
    EXPECT_EQ(ConnectFirstPorts(source->GetNodeInterface(), noInput->GetNodeInterface()), 0);
    EXPECT_EQ(ConnectFirstPorts(target->GetNodeInterface(), source->GetNodeInterface()), 0);
    EXPECT_EQ(ConnectFirstPorts(source->GetNodeInterface(), target->GetNodeInterface()), 1);
    // The connection holds the downstream node.
    EXPECT_EQ(target->GetRefCount(), 2u);
    EXPECT_EQ(ConnectFirstPorts(source->GetNodeInterface(), target->GetNodeInterface()), 1);
    EXPECT_EQ(target->GetRefCount(), 2u);
    INode* downstream = GetDownstreamNode(source->GetNodeInterface(), 0);
    EXPECT_EQ(downstream, target->GetNodeInterface());
    KitReleaseObject(downstream);
    EXPECT_EQ(GetDownstreamNode(source->GetNodeInterface(), 1), nullptr);
}

TEST(BaseNodeTests, ReceiveWithoutItemQueuesNothing)
{
    auto* node = new CountingNode();
    Held hold(node);
    EXPECT_FALSE(node->Receive(nullptr));
}

TEST(BaseNodeTests, WorkerStartsOnceAndStops)
{
    auto* node = new CountingNode();
    Held hold(node);
    EXPECT_TRUE(node->StartStopWorker(true));
    EXPECT_FALSE(node->StartStopWorker(true));
    EXPECT_TRUE(node->StartStopWorker(false));
    EXPECT_FALSE(node->StartStopWorker(false));
    EXPECT_EQ(node->GetRefCount(), 1u);
    // The switch does the same by default.
    EXPECT_TRUE(node->SwitchWorker(true));
    EXPECT_FALSE(node->SwitchWorker(true));
    EXPECT_TRUE(node->SwitchWorker(false));
    EXPECT_FALSE(node->SwitchWorker(false));
    EXPECT_EQ(node->GetRefCount(), 1u);
}

TEST(BaseNodeTests, NodeWithWorkerProcessesOnItsThreadAndPassesTheQueueOn)
{
    GraphCore* core = CreateGraphCore();
    core->AddRef();
    auto* source = new SourceNode();
    auto* worker = new CountingNode("worker");
    auto* after = new CountingNode("after");
    {
        Held a(source), b(worker), c(after);
        source->SetGraph(core);
        worker->SetGraph(core);
        after->SetGraph(core);
        ConnectFirstPorts(source->GetNodeInterface(), worker->GetNodeInterface());
        ConnectFirstPorts(worker->GetNodeInterface(), after->GetNodeInterface());
        ASSERT_TRUE(core->AddSourceNode(source->GetSourceInterface()));

        std::promise<std::thread::id> processedOn;
        worker->action = [&] { processedOn.set_value(std::this_thread::get_id()); };
        ASSERT_TRUE(worker->StartStopWorker(true));
        // A node with a running worker is driven by Receive only.
        worker->Trigger(nullptr);
        EXPECT_TRUE(RunSource(source->GetSourceInterface()));
        EXPECT_NE(processedOn.get_future().get(), std::this_thread::get_id());
        EXPECT_EQ(after->passes, 1);
        EXPECT_TRUE(worker->StartStopWorker(false));
        EXPECT_EQ(worker->passes, 1);
        core->Clear();
    }
    KitReleaseObject(core);
}

TEST(BaseNodeTests, TriggerFindingTheNodeBusyIsDropped)
{
    auto* node = new CountingNode();
    Held hold(node);
    std::promise<void> entered;
    std::promise<void> leave;
    std::shared_future<void> leaveSignal = leave.get_future().share();
    node->action = [&] {
        if (node->passes == 1) {
            entered.set_value();
            leaveSignal.wait();
        }
    };
    EXPECT_FALSE(node->WaitIdle());
    std::thread busy([&] { node->Trigger(nullptr); });
    entered.get_future().wait();
    node->Trigger(nullptr);
    EXPECT_EQ(node->passes, 1);
    leave.set_value();
    busy.join();
    EXPECT_EQ(node->passes, 1);
    node->Trigger(nullptr);
    EXPECT_EQ(node->passes, 2);
}

TEST(BaseNodeTests, StopAllStopsEveryWorkerDownstream)
{
    auto* first = new CountingNode("first");
    auto* second = new CountingNode("second");
    auto* third = new CountingNode("third");
    Held a(first), b(second), c(third);
    ConnectFirstPorts(first->GetNodeInterface(), second->GetNodeInterface());
    ConnectFirstPorts(second->GetNodeInterface(), third->GetNodeInterface());
    ASSERT_TRUE(second->StartStopWorker(true));
    ASSERT_TRUE(third->StartStopWorker(true));
    first->StopAll();
    EXPECT_FALSE(second->StartStopWorker(false));
    EXPECT_FALSE(third->StartStopWorker(false));
    EXPECT_EQ(third->GetRefCount(), 2u);
}

TEST(BaseNodeTests, DataSetInterfaceTable)
{
    BaseDataSet dataSet;
    auto* node = new CountingNode();
    Held hold(node);
    dataSet.AddInterface(INode::GetClassType(), INode::GetClassType(), node->GetNodeInterface());
    EXPECT_EQ(dataSet.GetInterfaceCount(), 1u);
    EXPECT_EQ(QueryInterfaceAs<INode>(&dataSet), node->GetNodeInterface());
    EXPECT_EQ(QueryInterfaceAs<ISourceNode>(&dataSet), nullptr);
    EXPECT_TRUE(dataSet.IsKindOf(BaseDataSet::GetClassType()));
}

}  // namespace

namespace {

TEST(BaseNodeTests, TheNameChangesAndTheKindNameStays)
{
    auto* node = new CountingNode("Tracker");
    Held hold(node);
    EXPECT_STREQ(node->GetKindName().CStr(), "Tracker");
    EXPECT_STREQ(node->GetName().CStr(), "Tracker") << "the name starts as the kind name";
    node->SetName(KitString("a much longer name"));
    EXPECT_STREQ(node->GetName().CStr(), "a much longer name");
    node->SetName(KitString("ab"));
    EXPECT_STREQ(node->GetName().CStr(), "ab") << "the whole name is replaced";
    EXPECT_STREQ(node->GetKindName().CStr(), "Tracker");
}

TEST(BaseNodeTests, GraphMarkSuspensionAndPassStampStartClearAndHoldWhatIsSet)
{
    auto* node = new CountingNode();
    Held hold(node);
    EXPECT_FALSE(node->GetGraphMark());
    EXPECT_FALSE(node->IsGraphMarked());
    node->SetGraphMark(true);
    EXPECT_TRUE(node->IsGraphMarked());
    node->SetGraphMark(false);
    EXPECT_FALSE(node->IsGraphMarked());

    EXPECT_EQ(node->GetSuspended(), 0);
    EXPECT_TRUE(node->SetSuspended(-7));
    EXPECT_EQ(node->GetSuspended(), -7);
    EXPECT_TRUE(node->SetSuspended(0));

    const std::array<uint32_t, 2> stamp = node->GetPassStamp();
    EXPECT_EQ(stamp[0], 0u);
    EXPECT_EQ(stamp[1], 0u);
    node->OnIdle();
    EXPECT_EQ(node->passes, 0) << "idle does nothing by default";
}

// Counts the passes that found nothing to do and answers worker requests itself.
class IdleCountingNode : public CountingNode {
public:
    void OnIdle() override
    {
        if (++idlePasses == 1) {
            firstIdle.set_value();
        }
    }
    bool SwitchWorker(bool start) override
    {
        switchRequests.push_back(start);
        return false;
    }

    std::atomic<int> idlePasses{0};
    std::promise<void> firstIdle;
    std::vector<bool> switchRequests;
};

TEST(BaseNodeTests, APassThatDoesNotProcessIsIdleAndWorkerRequestsGoThroughTheSwitch)
{
    auto* node = new IdleCountingNode();
    Held hold(node);
    node->SetState(BaseNode::kStatePassThrough);
    node->Trigger(nullptr);
    EXPECT_EQ(node->idlePasses, 1);
    node->SetState(BaseNode::kStateActive);
    node->Trigger(nullptr);
    EXPECT_EQ(node->idlePasses, 1);
    EXPECT_EQ(node->passes, 1);

    EXPECT_FALSE(node->GetNodeInterface()->RequestWorker(true));
    EXPECT_EQ(node->switchRequests, (std::vector<bool>{true}));

    // A suspended node's worker is woken and finds nothing to do.
    ASSERT_TRUE(node->StartStopWorker(true));
    node->SetSuspended(1);
    auto* source = new SourceNode();
    Held sourceHold(source);
    auto* item = new RunQueue(source->GetSourceInterface());
    item->AddRef();
    EXPECT_TRUE(node->Receive(item));
    node->firstIdle.get_future().wait();
    EXPECT_TRUE(node->StartStopWorker(false));
    EXPECT_EQ(node->passes, 1);
    KitReleaseObject(item);
}

TEST(BaseNodeTests, PushRefLeavesTheItemsCountAsItWas)
{
    auto* node = new CountingNode("sender");
    auto* receiver = new CountingNode("receiver");
    Held a(node), b(receiver);
    ASSERT_TRUE(ConnectFirstPorts(node->GetNodeInterface(), receiver->GetNodeInterface()));
    auto* source = new SourceNode();
    Held c(source);
    auto* item = new RunQueue(source->GetSourceInterface());
    item->AddRef();
    const uint32_t before = item->GetRefCount();
    node->PushRef(item);
    EXPECT_EQ(item->GetRefCount(), before);
    KitReleaseObject(item);
}

}  // namespace
