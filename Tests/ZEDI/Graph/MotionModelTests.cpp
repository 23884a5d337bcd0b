#include "ZEDI/Graph/MotionModelConstantVelocity.h"

#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/Reporter.h"
#include "ZEDI/Graph/RunQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

struct Prediction {
    float pose[12];
    double dataTime;
};

class MotionModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core_ = CreateGraphCore();
        core_->AddRef();
        node_ = core_->CreateNode("MotionModelConstantVelocity");
        ASSERT_NE(node_, nullptr);
        node_->AddRef();
        model_ = static_cast<MotionModelConstantVelocity*>(node_->GetNode());
    }

    void TearDown() override
    {
        KitReleaseObject(node_);
        core_->Clear();
        KitReleaseObject(core_);
    }

    void PushPose(const char* name, double dataTime, float x, float y = 0.0f, float z = 0.0f,
                  uint32_t flags = MotionModelConstantVelocity::kInputPoseFlags)
    {
        auto* pose = core_->GetAttributePool()->Acquire<AttributePose>();
        const float values[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z};
        pose->SetPose(values);
        pose->SetName(name);
        pose->SetFlags(flags);
        pose->SetDataTime(dataTime);
        core_->GetAttributeStore()->Push(pose);
    }

    // Runs one pass and answers the predictions it published; the store is
    // emptied afterwards.
    std::vector<Prediction> Run()
    {
        const uint64_t before = core_->GetAttributeStore()->GetSequence();
        node_->GetNode()->Trigger(nullptr);
        std::vector<Prediction> predictions;
        AttributeList* list = core_->GetAttributeStore()->Query(AttributeFilter::Source("MotionModelConstantVelocity"));
        BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            auto* pose = static_cast<AttributePose*>(item);
            if (pose->GetSequenceNumber() <= before) {
                KitReleaseObject(item);
                continue;
            }
            EXPECT_EQ(pose->GetFlags(), MotionModelConstantVelocity::kPredictionFlags);
            Prediction prediction{};
            std::copy(pose->GetPose(), pose->GetPose() + 12, prediction.pose);
            prediction.dataTime = pose->GetDataTime();
            predictions.push_back(prediction);
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        core_->GetAttributeStore()->Clear();
        return predictions;
    }

    GraphCore* core_ = nullptr;
    INode* node_ = nullptr;
    MotionModelConstantVelocity* model_ = nullptr;
};

TEST_F(MotionModelTest, FirstPoseAwayFromOriginIsRejectedAndTheSecondStartsTheTrack)
{
    PushPose("target", 1.0, 10.0f);
    EXPECT_TRUE(Run().empty());
    ASSERT_EQ(model_->GetTrackCount(), 1u);
    PushPose("target", 2.0, 10.5f);
    const std::vector<Prediction> predictions = Run();
    ASSERT_EQ(predictions.size(), 1u);
    // A fresh track predicts its accepted pose itself, at the input's data time.
    EXPECT_FLOAT_EQ(predictions[0].pose[9], 10.5f);
    EXPECT_FLOAT_EQ(predictions[0].pose[0], 1.0f);
    EXPECT_EQ(predictions[0].dataTime, 2.0);
}

TEST_F(MotionModelTest, JumpLimitIsInclusive)
{
    struct Case {
        float previous;
        float current;
        bool accepted;
    };
    // ratio = |current - previous| / |current|
    const Case cases[] = {{9.0f, 10.0f, true}, {8.99f, 10.0f, false}, {10.0f, 10.5f, true}, {10.0f, 12.0f, false}};
    double time = 1.0;
    for (const Case& test : cases) {
        PushPose("jump", time, test.previous);
        time += 1.0;
        Run();
        PushPose("jump", time, test.current);
        time += 1.0;
        EXPECT_EQ(Run().size(), test.accepted ? 1u : 0u) << test.previous << " -> " << test.current;
    }
}

TEST_F(MotionModelTest, ConstantMotionConvergesToTheDampedVelocity)
{
    const float step = 0.5f;
    std::vector<Prediction> last;
    for (int k = 0; k < 60; ++k) {
        PushPose("moving", 1.0 + k, 100.0f + step * float(k), 20.0f, -30.0f);
        last = Run();
        if (k > 0) {
            ASSERT_EQ(last.size(), 1u) << k;
        }
    }
    const double gain = double(0.9f) * double(0.7f) / (1.0 - double(0.9f) * double(0.3f));
    const float current = 100.0f + step * 59.0f;
    EXPECT_NEAR(last[0].pose[9] - current, gain * step, 1e-3);
    EXPECT_NEAR(last[0].pose[10], 20.0f, 1e-3);
    EXPECT_NEAR(last[0].pose[11], -30.0f, 1e-3);
    EXPECT_NEAR(last[0].pose[0], 1.0f, 1e-6);
}

TEST_F(MotionModelTest, MissingPosesResetTheTrackOnceAndCountMisses)
{
    PushPose("target", 1.0, 10.0f);
    Run();
    PushPose("target", 2.0, 10.01f);
    EXPECT_EQ(Run().size(), 1u);
    const MotionTrack* track = model_->GetTrack(0);
    EXPECT_EQ(track->fresh, 0);
    // A prediction (flags 2) is not an input.
    PushPose("target", 3.0, 10.02f, 0.0f, 0.0f, MotionModelConstantVelocity::kPredictionFlags);
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(track->fresh, 1);
    EXPECT_EQ(track->missed, 1);
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(track->missed, 2);
    // The same data time as before is no update either.
    PushPose("target", 2.0, 10.01f);
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(track->missed, 3);
    // After a reset the first accepted pose predicts itself.
    PushPose("target", 4.0, 10.012f);
    const std::vector<Prediction> predictions = Run();
    ASSERT_EQ(predictions.size(), 1u);
    EXPECT_FLOAT_EQ(predictions[0].pose[9], 10.012f);
    EXPECT_EQ(track->missed, 0);
}

TEST_F(MotionModelTest, OnlyTheLatestOfTwoPosesOfOneTargetIsUsed)
{
    PushPose("target", 1.0, 10.0f);
    PushPose("other", 1.0, 0.0f);
    Run();
    PushPose("target", 3.0, 10.0f, 0.01f);
    PushPose("other", 2.0, 0.0f);
    PushPose("target", 2.0, 10.0f, 0.5f);
    const std::vector<Prediction> predictions = Run();
    ASSERT_EQ(predictions.size(), 2u);
    EXPECT_EQ(predictions[0].dataTime, 3.0);
    EXPECT_FLOAT_EQ(predictions[0].pose[10], 0.01f);
    EXPECT_EQ(predictions[1].dataTime, 2.0);
    EXPECT_EQ(model_->GetTrackCount(), 2u);
}

class PredictionListener : public ReportListener {
public:
    void onReport(AttributeStore* store, int32_t) override
    {
        AttributeList* list = store->Query(AttributeFilter::Source("MotionModelConstantVelocity"));
        seen += int(list->GetCount());
        KitReleaseObject(list);
    }
    int seen = 0;
};

TEST_F(MotionModelTest, ReporterBehindTheModelSeesThePredictionInTheSameFrame)
{
    INode* source = core_->CreateNode("SourceNode");
    INode* reporter = core_->CreateNode("Reporter");
    source->AddRef();
    reporter->AddRef();
    ConnectFirstPorts(source, node_);
    ConnectFirstPorts(node_, reporter);
    PredictionListener listener;
    QueryInterfaceAs<IReporter>(reporter)->AddListener(&listener, 0);
    ISourceNode* facade = QueryInterfaceAs<ISourceNode>(source);
    ASSERT_TRUE(core_->AddSourceNode(facade));
    PushPose("target", 1.0, 0.0f);
    RunSource(facade);
    EXPECT_EQ(listener.seen, 1);
    KitReleaseObject(source);
    KitReleaseObject(reporter);
}

}  // namespace
