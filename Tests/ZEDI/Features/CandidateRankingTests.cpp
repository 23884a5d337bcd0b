#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/DetectionStage.h"
#include "ZEDI/Features/TargetSet.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Pose-verified targets, for a stage of the second kind.
class SpatialTargetDescription : public TargetDescription
{
public:
    using TargetDescription::TargetDescription;
    int32_t GetSubtype() const override { return 1; }
    int32_t GetKind() const override { return 1; }
};

// Answers with scripted results and counts what the core asked of it.
class ScriptedStage : public DetectionStage
{
public:
    explicit ScriptedStage(uint32_t kind) : kind_(kind) {}

    uint32_t Kind() const override { return kind_; }
    void Reset() override { ++resets; }
    StageResult Process(TargetDescription* candidate, TimeBudget*) override
    {
        processed.push_back(candidate->featureSetTargetIndex);
        if (results.empty()) {
            return StageResult::Rejected;
        }
        const StageResult result = results.front();
        results.pop_front();
        return result;
    }

    std::deque<StageResult> results;
    std::vector<int32_t> processed;
    int resets = 0;

private:
    uint32_t kind_;
};

class CandidateRankingTest : public ::testing::Test
{
protected:
    // Targets of 100, 50 and 200 features; the third is verified by pose.
    void SetUp() override
    {
        const uint32_t featureCounts[] = {100, 50, 200};
        for (uint32_t t = 0; t < 3; ++t) {
            std::vector<FeatureRecord> records(featureCounts[t]);
            std::unique_ptr<TargetDescription> description;
            if (t == 2) {
                description = std::make_unique<SpatialTargetDescription>("spatial");
            } else {
                description = std::make_unique<ImageTargetDescription>("image");
            }
            ASSERT_EQ(set_.AddTarget(std::move(description), records.data(), featureCounts[t]), t);
        }
        core_.targetSet = &set_;
        core_.maxCandidates = 5;
    }

    // Votes per target index, as matches of the frame.
    void Vote(std::vector<uint32_t> perTarget)
    {
        features_.clear();
        for (uint32_t t = 0; t < perTarget.size(); ++t) {
            for (uint32_t v = 0; v < perTarget[t]; ++v) {
                FeatureRecord feature{};
                feature.targetIndex = uint16_t(t);
                features_.push_back(feature);
            }
        }
        core_.matches.Clear();
        for (const FeatureRecord& feature : features_) {
            core_.matches.Append(FeatureMatch{&feature, nullptr, 0.0f, 0});
        }
    }

    std::vector<uint32_t> Ranked(uint32_t minVotes)
    {
        core_.RankCandidates(core_.matches, &core_.candidates, minVotes);
        return std::vector<uint32_t>(core_.candidates.begin(), core_.candidates.end());
    }

    TargetSet set_;
    DetectionCore core_;
    std::deque<FeatureRecord> features_;
};

TEST_F(CandidateRankingTest, RanksByShareOfMatchedFeaturesAndCutsAtTheFirstShortTarget)
{
    // Shares 300, 300 and 100 per mille: equal shares put the higher index first.
    Vote({30, 15, 20});
    struct Case {
        uint32_t minVotes;
        uint32_t maxCandidates;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {10, 5, {1, 0, 2}},
        {15, 5, {1, 0, 2}},
        {16, 5, {}}, // target 1 ranks first with only 15 votes and ends the walk
        {10, 2, {1, 0}},
        {31, 5, {}},
    };
    for (const Case& c : cases) {
        core_.maxCandidates = c.maxCandidates;
        EXPECT_EQ(Ranked(c.minVotes), c.expected) << c.minVotes << " " << c.maxCandidates;
    }
}

TEST_F(CandidateRankingTest, TargetsThatAreNotDetectableNeverBecomeCandidates)
{
    Vote({90, 10, 20});
    set_.descriptions[0]->featureSetTargetIndex = -1;
    EXPECT_EQ(Ranked(1), (std::vector<uint32_t>{1, 2}));

    DetectionCore idle;
    idle.candidates.Append(7);
    idle.RankCandidates(core_.matches, &idle.candidates, 1);
    ASSERT_EQ(idle.candidates.Count(), 1u) << "without a target set the list is left as it was";
    EXPECT_EQ(idle.candidates[0], 7u);
}

class StageRunTest : public CandidateRankingTest
{
protected:
    void SetUp() override
    {
        CandidateRankingTest::SetUp();
        core_.stages.Append(&homography_);
        core_.stages.Append(&pose_);
        for (DetectionStage* stage : core_.stages) {
            stage->SetCore(&core_);
        }
    }

    void Candidates(std::vector<uint32_t> indices)
    {
        core_.candidates.Clear();
        for (uint32_t index : indices) {
            core_.candidates.Append(index);
        }
    }

    ScriptedStage homography_{0};
    ScriptedStage pose_{1};
};

TEST_F(StageRunTest, EachCandidateGoesToTheStageOfItsKindUntilEnoughAreDetected)
{
    Candidates({2, 0, 1});
    pose_.results = {StageResult::Rejected};
    homography_.results = {StageResult::Done, StageResult::Done};
    core_.RunStages(false);
    EXPECT_EQ(pose_.processed, (std::vector<int32_t>{2}));
    EXPECT_EQ(homography_.processed, (std::vector<int32_t>{0})) << "one detection is the most by default";
    ASSERT_EQ(core_.detections.Count(), 1u);
    EXPECT_EQ(core_.detections[0], set_.descriptions[0].get());
    // Reset at the start and after the rejected candidate, not after the detection.
    EXPECT_EQ(homography_.resets, 2);

    core_.detections.Clear();
    core_.maxDetections = 2;
    homography_.processed.clear();
    homography_.results = {StageResult::Done, StageResult::Done};
    Candidates({0, 1});
    core_.RunStages(false);
    EXPECT_EQ(core_.detections.Count(), 2u);
    EXPECT_EQ(homography_.processed, (std::vector<int32_t>{0, 1}));
}

TEST_F(StageRunTest, CandidatesWithoutATargetOrAStageAreRejected)
{
    core_.stages.RemoveAt(1);
    set_.descriptions[1]->featureSetTargetIndex = -1;
    Candidates({1, 2, 0});
    homography_.results = {StageResult::Done};
    core_.RunStages(false);
    EXPECT_EQ(homography_.processed, (std::vector<int32_t>{0}));
    ASSERT_EQ(core_.detections.Count(), 1u);
    EXPECT_EQ(core_.detections[0], set_.descriptions[0].get());
}

TEST_F(StageRunTest, AResumableRunContinuesTheInterruptedCandidateWithoutReset)
{
    Candidates({1, 0});
    homography_.results = {StageResult::Rejected, StageResult::OutOfTime, StageResult::Done};
    core_.RunStages(true);
    EXPECT_EQ(core_.stageResult, StageRunState::Running);
    EXPECT_EQ(core_.stagePosition, 1u);
    EXPECT_EQ(core_.stagePasses, 1u);
    const int resetsBefore = homography_.resets;

    core_.RunStages(true);
    EXPECT_EQ(homography_.resets, resetsBefore) << "the interrupted candidate keeps its step";
    EXPECT_EQ(homography_.processed, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(core_.stageResult, StageRunState::Finished);
    EXPECT_EQ(core_.stagePasses, 2u);
    ASSERT_EQ(core_.detections.Count(), 1u);

    core_.RunStages(true);
    EXPECT_EQ(homography_.processed.size(), 3u) << "a finished run does no more work";
    EXPECT_EQ(core_.stagePasses, 2u);
}

TEST_F(StageRunTest, AResumableRunFinishesWhenTheCandidatesRunOut)
{
    Candidates({0, 1});
    core_.RunStages(true);
    EXPECT_EQ(core_.stageResult, StageRunState::Finished);
    EXPECT_EQ(core_.stagePosition, 2u);
    EXPECT_EQ(core_.detections.Count(), 0u);
}

TEST(TimeBudget, TheFirstCheckAfterARestartPassesOnce)
{
    TimeBudget budget;
    budget.Restart(-1.0f);
    EXPECT_FALSE(budget.TimeIsUp()) << "grace";
    EXPECT_EQ(budget.grace, 0);
    EXPECT_TRUE(budget.TimeIsUp());
    budget.Restart(1000.0f);
    EXPECT_FALSE(budget.TimeIsUp());
    EXPECT_FALSE(budget.TimeIsUp());
}

} // namespace
