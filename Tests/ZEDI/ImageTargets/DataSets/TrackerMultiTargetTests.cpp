// Multi targets of the tracker's target set: their rotation attributes,
// their "Part" elements and the run-time part operations.

#include "Tests/ZEDI/Features/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <gtest/gtest.h>
#include <cmath>
#include <tinyxml.h>

namespace {

void Rotate(const float r[9], const float v[3], float out[3])
{
    for (int row = 0; row < 3; ++row) {
        out[row] = r[3 * row] * v[0] + r[3 * row + 1] * v[1] + r[3 * row + 2] * v[2];
    }
}

// The image targets cover, back and side, all 1 x 1.
class TrackerMultiTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const float size[2] = {1.0f, 1.0f};
        for (const char* name : {"cover", "back", "side"}) {
            set_.imageTargets.push_back(std::make_unique<TrackerImageTarget>(name, size));
        }
    }

    bool Read(const std::string& xml, TrackerMultiTarget* multiTarget)
    {
        document_.Clear();
        document_.Parse(xml.c_str());
        return multiTarget->ReadConfig(document_.FirstChildElement("MultiTarget"), set_);
    }

    TrackerImageTarget* Target(int index) { return set_.imageTargets[size_t(index)].get(); }

    TrackerTargetSet set_;
    TiXmlDocument document_;
};

} // namespace

TEST(RotationAttribute, AxisAngleListsAndPlainQuaternions)
{
    const float s45 = std::sin(0.7853982f);
    struct Case
    {
        const char* text;
        bool read;
        KitQuatf expected;
    };
    // About x by 90 degrees, then about y by 90 degrees: q_y * q_x.
    const KitQuatf xThenY = {0.5f, 0.5f, -0.5f, 0.5f};
    const Case cases[] = {
        {"AD: 0 0 1 90", true, {0, 0, s45, s45}},
        {"ad: 0 0 1 90", true, {0, 0, s45, s45}},
        {"AD: 1 0 0 90;0 1 0 90", true, xThenY},
        {"AD: 1 0 0 90;0 1 0 90;", true, xThenY},
        {"AR: 1 0 0 1.5707964", true, {s45, 0, 0, s45}},
        {"0 0 0 2", true, {0, 0, 0, 1}},
        {"0 2 0 0", true, {0, 1, 0, 0}},
        // Too short, or an empty list: the quaternion stays.
        {"AD", true, {9, 9, 9, 9}},
        {"AD:", true, {9, 9, 9, 9}},
        // Not a rotation.
        {"AD: 1 0 90", false, {9, 9, 9, 9}},
        {"AD: 0 0 0 90", false, {9, 9, 9, 9}},
        {"AD: 1 0 0 90;;0 1 0 90", false, {9, 9, 9, 9}},
        {"0 0 0 0", false, {9, 9, 9, 9}},
        {"1 2 3", false, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        KitQuatf q = {9, 9, 9, 9};
        EXPECT_EQ(ParseRotationAttribute(&q, c.text), c.read) << c.text;
        EXPECT_NEAR(q.x, c.expected.x, 1e-6f) << c.text;
        EXPECT_NEAR(q.y, c.expected.y, 1e-6f) << c.text;
        EXPECT_NEAR(q.z, c.expected.z, 1e-6f) << c.text;
        EXPECT_NEAR(q.w, c.expected.w, 1e-6f) << c.text;
    }
}

TEST_F(TrackerMultiTargetTest, PartsArePlacedByTheirTranslationAndRotation)
{
    TrackerMultiTarget box;
    CapturedLog log;
    ASSERT_TRUE(Read("<MultiTarget name=\"box\">"
                     "<Part name=\"cover\" translation=\"10\" rotation=\"AD: 0 0 1 90\"/>"
                     "<Part name=\"Back\" translation=\"0 0 0\" rotation=\"0 0 0 1\"/>"
                     "<Part name=\"back\" translation=\"1 2 3\" rotation=\"0 0 0 1\"/>"
                     "<Part name=\"back\" translation=\"0 0 -1\" rotation=\"AD: 0 1 0 180\"/>"
                     "</MultiTarget>",
                     &box));
    EXPECT_NE(log.Take().find("MultiTarget 'box' refers to unknown ImageTarget 'Back'"), std::string::npos);
    EXPECT_STREQ(box.name.CStr(), "box");
    ASSERT_EQ(box.parts.size(), 3u);
    const TrackerMultiTargetPart& cover = *box.parts[0];
    EXPECT_EQ(cover.target, Target(0));
    EXPECT_EQ(cover.pose.t[0], 10.0f);
    EXPECT_EQ(cover.pose.t[1], 0.0f);
    const float x[3] = {1, 0, 0};
    float turned[3];
    Rotate(cover.pose.r, x, turned);
    EXPECT_NEAR(turned[0], 0.0f, 1e-6f);
    EXPECT_NEAR(turned[1], 1.0f, 1e-6f);
    // The inverse maps the placed origin back to the target's.
    float back[3];
    Rotate(cover.inverse.r, cover.pose.t, back);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(back[i] + cover.inverse.t[i], 0.0f, 1e-5f);
    }
    EXPECT_EQ(Target(0)->multiTarget, &box);
    EXPECT_EQ(Target(0)->partTranslation[0], 10.0f);
    // A target named twice takes the later placement.
    EXPECT_EQ(Target(1)->multiTarget, &box);
    EXPECT_EQ(Target(1)->partTranslation[2], -1.0f);
    EXPECT_EQ(box.FindPart(Target(1)), box.parts[1].get());
    EXPECT_EQ(box.FindPart(Target(2)), nullptr);
}

TEST_F(TrackerMultiTargetTest, FaultyPartsAndEmptyMultiTargets)
{
    TrackerMultiTarget empty;
    EXPECT_TRUE(Read("<MultiTarget name=\"empty\"/>", &empty));
    EXPECT_TRUE(empty.parts.empty());
    EXPECT_FALSE(empty.ReadConfig(nullptr, set_));

    TrackerMultiTarget box;
    CapturedLog log;
    EXPECT_FALSE(Read("<MultiTarget name=\"box\">"
                      "<Part name=\"cover\" translation=\"0 0 0\" rotation=\"0 0 0 1\"/>"
                      "<Part name=\"back\" rotation=\"0 0 0 1\"/>"
                      "</MultiTarget>",
                      &box));
    EXPECT_NE(log.Take().find("Missing essential attribute in MultiTarget's 'Part' element"), std::string::npos);
    EXPECT_EQ(box.parts.size(), 1u);

    TrackerMultiTarget zero;
    CapturedLog zeroLog;
    EXPECT_FALSE(Read("<MultiTarget name=\"zero\"><Part name=\"side\" translation=\"0 0 0\" rotation=\"0 0 0 0\"/>"
                      "</MultiTarget>",
                      &zero));
    EXPECT_NE(zeroLog.Take().find("MultiTarget 'zero': the rotation of part 'side' names no rotation"),
              std::string::npos);
    EXPECT_EQ(Target(2)->multiTarget, nullptr);
}

TEST_F(TrackerMultiTargetTest, PartsAreAddedPlacedAndRemovedAtRunTime)
{
    auto box = std::make_unique<TrackerMultiTarget>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(box->AddPart(Target(i)), uint32_t(i));
    }
    const float pose[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 4, 5, 6};
    EXPECT_TRUE(box->SetPartPose(2, pose));
    EXPECT_FALSE(box->SetPartPose(3, pose));
    EXPECT_EQ(Target(2)->partTranslation[1], 5.0f);
    EXPECT_EQ(box->parts[2]->inverse.r[1], 1.0f);
    EXPECT_FALSE(box->RemovePart(3));
    EXPECT_TRUE(box->RemovePart(0));
    ASSERT_EQ(box->parts.size(), 2u);
    EXPECT_EQ(box->parts[0]->target, Target(1));
    EXPECT_EQ(box->parts[1]->target, Target(2));
    EXPECT_EQ(Target(0)->multiTarget, nullptr);
    // A multi target that goes leaves its parts standing alone.
    box.reset();
    EXPECT_EQ(Target(1)->multiTarget, nullptr);
}

// A part that leaves its multi target, by removal or with the multi target,
// is tracked again in its own frame: no trace of the part pose may remain.
TEST_F(TrackerMultiTargetTest, F1_APartThatLeavesIsPlacedInItsOwnFrameAgain)
{
    KeypointRecord record;
    record.position[0] = 0.25f;
    record.position[1] = -0.125f;
    record.xStep[0] = 0.01f;
    record.yStep[1] = 0.01f;
    record.normal[2] = 1.0f;
    for (int i = 0; i < 2; ++i) {
        Target(i)->SetKeypointRecords({record});
    }
    auto box = std::make_unique<TrackerMultiTarget>();
    const float pose[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 4, 5, 6};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(box->SetPartPose(box->AddPart(Target(i)), pose));
        ASSERT_FLOAT_EQ(Target(i)->placedKeypoints[0].position[2], 6.0f);
    }
    ASSERT_TRUE(box->RemovePart(0));
    box.reset();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "removed" : "its multi target destroyed");
        const TrackerImageTarget& target = *Target(i);
        const KeypointRecord& placed = target.placedKeypoints[0];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(placed.position[k], record.position[k]);
            EXPECT_EQ(placed.xStep[k], record.xStep[k]);
            EXPECT_EQ(placed.yStep[k], record.yStep[k]);
            EXPECT_EQ(placed.normal[k], record.normal[k]);
            EXPECT_EQ(target.partTranslation[k], 0.0f);
        }
        EXPECT_EQ(target.partRotation[1], 0.0f);
        EXPECT_EQ(target.partRotation[0], 1.0f);
    }
}

TEST_F(TrackerMultiTargetTest, TargetSetKeepsTheMultiTargetsItCouldRead)
{
    document_.Parse("<ZEDIConfig><Tracking>"
                    "<MultiTarget name=\"box\"><Part name=\"cover\" translation=\"0 0 0\" rotation=\"0 0 0 1\"/>"
                    "</MultiTarget>"
                    "<MultiTarget name=\"bad\"><Part name=\"back\"/></MultiTarget>"
                    "<MultiTarget name=\"lid\"/>"
                    "</Tracking></ZEDIConfig>");
    CapturedLog log;
    set_.CreateMultiTargets(*document_.FirstChildElement("ZEDIConfig")->FirstChildElement("Tracking"));
    EXPECT_NE(log.Take().find("TrackerNFT4: Creation of MultiTarget 1 failed"), std::string::npos);
    ASSERT_EQ(set_.multiTargets.size(), 2u);
    EXPECT_STREQ(set_.multiTargets[0]->name.CStr(), "box");
    EXPECT_EQ(set_.multiTargets[0]->owner, &set_);
    EXPECT_STREQ(set_.multiTargets[1]->name.CStr(), "lid");
    EXPECT_EQ(Target(1)->multiTarget, nullptr);
}
