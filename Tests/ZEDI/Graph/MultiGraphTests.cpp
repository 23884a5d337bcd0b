#include "ZEDI/Graph/MultiGraph.h"

#include "GraphTestNodes.h"
#include "ZEDI/Graph/GraphCore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;
using graphtest::CountingNode;

class MultiGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core_ = CreateGraphCore();
        core_->AddRef();
        multi_ = core_->CreateNode("MultiGraph");
        ASSERT_NE(multi_, nullptr);
        multi_->AddRef();
        facade_ = QueryInterfaceAs<IMultiGraph>(multi_);
        ASSERT_NE(facade_, nullptr);
    }

    void TearDown() override
    {
        for (CountingNode* node : driven_) {
            KitReleaseObject(node);
        }
        KitReleaseObject(multi_);
        core_->Clear();
        KitReleaseObject(core_);
    }

    CountingNode* Driven()
    {
        auto* node = new CountingNode("driven");
        node->AddRef();
        node->SetGraph(core_);
        driven_.push_back(node);
        return node;
    }

    MultiGraph* Graph() { return static_cast<MultiGraph*>(multi_->GetNode()); }

    GraphCore* core_ = nullptr;
    INode* multi_ = nullptr;
    IMultiGraph* facade_ = nullptr;
    std::vector<CountingNode*> driven_;
};

TEST_F(MultiGraphTest, NoSlotsReturnsAtOnce)
{
    multi_->GetNode()->Trigger(nullptr);
    EXPECT_EQ(Graph()->GetWorkerCount(), 0u);
    EXPECT_EQ(facade_->GetNodeCount(), 0);
}

TEST_F(MultiGraphTest, OneSlotRunsOnTheCallingThread)
{
    CountingNode* node = Driven();
    std::thread::id ranOn;
    node->action = [&] { ranOn = std::this_thread::get_id(); };
    EXPECT_EQ(facade_->AddNode(node->GetNodeInterface(), nullptr), 0);
    multi_->GetNode()->Trigger(nullptr);
    EXPECT_EQ(node->passes, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(Graph()->GetWorkerCount(), 0u);
}

TEST_F(MultiGraphTest, EverySlotHasFinishedWhenProcessReturns)
{
    std::vector<CountingNode*> nodes;
    std::vector<std::thread::id> threads(3);
    for (int i = 0; i < 3; ++i) {
        CountingNode* node = Driven();
        // Busy work long enough that a missing end barrier shows.
        node->action = [&threads, i] {
            volatile double sink = 0;
            for (int k = 0; k < 200000; ++k) {
                sink = sink + k;
            }
            threads[size_t(i)] = std::this_thread::get_id();
        };
        EXPECT_EQ(facade_->AddNode(node->GetNodeInterface(), nullptr), i);
        nodes.push_back(node);
    }
    for (int frame = 1; frame <= 3; ++frame) {
        multi_->GetNode()->Trigger(nullptr);
        for (CountingNode* node : nodes) {
            EXPECT_EQ(node->passes, frame);
        }
    }
    EXPECT_EQ(Graph()->GetWorkerCount(), 2u);
    EXPECT_NE(threads[0], threads[1]);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[2], std::this_thread::get_id());

    // Removing slot 0 moves the others down; the surplus worker stays idle.
    EXPECT_EQ(facade_->RemoveNode(0), 1);
    EXPECT_EQ(facade_->RemoveNode(2), 0);
    EXPECT_EQ(facade_->RemoveNode(-1), 0);
    multi_->GetNode()->Trigger(nullptr);
    EXPECT_EQ(nodes[0]->passes, 3);
    EXPECT_EQ(nodes[1]->passes, 4);
    EXPECT_EQ(nodes[2]->passes, 4);
    EXPECT_EQ(Graph()->GetWorkerCount(), 2u);
}

TEST_F(MultiGraphTest, NodeWithoutInputCannotBeAdded)
{
    auto* node = new CountingNode("noInput", 0, 1);
    node->AddRef();
    EXPECT_EQ(facade_->AddNode(node->GetNodeInterface(), nullptr), -1);
    EXPECT_EQ(facade_->GetNodeCount(), 0);
    // The failed slot was destroyed and let go of the node.
    EXPECT_EQ(node->GetRefCount(), 1u);
    KitReleaseObject(node);
}

TEST_F(MultiGraphTest, SlotKeepsTheSecondObjectAlive)
{
    CountingNode* node = Driven();
    auto* kept = new CountingNode("kept");
    kept->AddRef();
    ASSERT_EQ(facade_->AddNode(node->GetNodeInterface(), kept), 0);
    EXPECT_EQ(kept->GetRefCount(), 2u);
    KitReleaseObject(kept);
    EXPECT_EQ(kept->GetRefCount(), 1u);
}

TEST(MultiGraphLifetimeTests, DestroyingAGraphWithIdleWorkersEndsThem)
{
    GraphCore* core = CreateGraphCore();
    core->AddRef();
    INode* multi = core->CreateNode("MultiGraph");
    multi->AddRef();
    std::vector<CountingNode*> nodes;
    for (int i = 0; i < 4; ++i) {
        auto* node = new CountingNode("driven");
        node->AddRef();
        QueryInterfaceAs<IMultiGraph>(multi)->AddNode(node->GetNodeInterface(), nullptr);
        nodes.push_back(node);
    }
    multi->GetNode()->Trigger(nullptr);
    EXPECT_EQ(static_cast<MultiGraph*>(multi->GetNode())->GetWorkerCount(), 3u);
    KitReleaseObject(multi);
    core->Clear();
    for (CountingNode* node : nodes) {
        EXPECT_EQ(node->passes, 1);
        EXPECT_EQ(node->GetRefCount(), 1u);
        KitReleaseObject(node);
    }
    KitReleaseObject(core);
}

}  // namespace
