#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "Tests/ZEDI/Features/CentredCamera.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/VirtualButton.h"

#include <cmath>

namespace {

// A 10 x 10 target with an 80 x 80 texture.
class ButtonTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        texture_.Resize(80, 80, 16);
        std::memset(texture_.data, 100, 80 * 80);
        BuildTargetPyramid(&target_, texture_);
    }
    void TearDown() override { texture_.Release(); }

    // Viewed from straight ahead at distance, turned by tilt radians about the camera's y axis.
    void Place(float tilt, float distance, float shiftX = 0.0f)
    {
        const float c = std::cos(tilt);
        const float s = std::sin(tilt);
        target_.trackingState->currentPose = {{c, 0, -s, 0, -1, 0, -s, 0, -c}, {shiftX, 0, distance}};
    }

    VirtualButton* Button(float left, float top, float right, float bottom)
    {
        button_.SetImageTarget(&target_);
        const float rectangle[4] = {left, top, right, bottom};
        EXPECT_TRUE(button_.SetArea(rectangle));
        return &button_;
    }


    bool Prepare(VirtualButton* button, float upperX = 640)
    {
        const float lower[2] = {0, 0};
        const float upper[2] = {upperX, 480};
        return button->PrepareFrame(CentredCamera(), lower, upper);
    }

    static bool VoteIsReset(const VirtualButton& button)
    {
        return !button.pressed && std::count(button.history.begin(), button.history.end(), 1) == 0;
    }

    static void Cover(VirtualButton* button)
    {
        for (size_t i = 0; i < button->history.size(); ++i) {
            button->AddFrameResult(1);
        }
    }

    const float size_[2] = {10, 10};
    TrackerImageTarget target_{"t", size_};
    KitImage8 texture_;
    VirtualButton button_;
};

} // namespace

TEST(VirtualButton, NewButtonHasTheLowSensitivity)
{
    VirtualButton button;
    EXPECT_FLOAT_EQ(button.threshold, 0.8f);
    EXPECT_EQ(button.required, 6);
    EXPECT_EQ(button.history, std::vector<uint8_t>(9, 0));
    EXPECT_EQ(button.centre[0], -1.0f);
    EXPECT_EQ(button.area, 0.0f);
    EXPECT_FALSE(button.pressed);
}

TEST(VirtualButton, SensitivitiesSetThresholdVotesAndHistory)
{
    struct Case
    {
        const char* text;
        int32_t value;
        float threshold;
        int32_t required;
        size_t history;
    };
    const Case cases[] = {{"high", 0, 0.7f, 3, 5}, {"Medium", 1, 0.8f, 4, 7}, {"LOW", 2, 0.8f, 6, 9}};
    for (const Case& c : cases) {
        int32_t value = -1;
        ASSERT_TRUE(ParseSensitivity(c.text, &value));
        EXPECT_EQ(value, c.value);
        VirtualButton button;
        button.AddFrameResult(1);
        EXPECT_TRUE(button.SetSensitivity(value));
        EXPECT_FLOAT_EQ(button.threshold, c.threshold);
        EXPECT_EQ(button.required, c.required);
        EXPECT_EQ(button.history, std::vector<uint8_t>(c.history, 0)) << c.text;
    }
    int32_t value = 7;
    EXPECT_FALSE(ParseSensitivity("normal", &value));
    EXPECT_EQ(value, 7);
}

TEST(VirtualButton, VotesOverTheRememberedFrames)
{
    VirtualButton button;
    button.SetSensitivity(kSensitivityHigh);
    const std::pair<uint8_t, bool> frames[] = {{1, false}, {1, false}, {1, true}, {0, true}, {0, true}, {0, false}};
    for (const auto& [covered, pressed] : frames) {
        EXPECT_EQ(button.AddFrameResult(covered), pressed);
    }
    EXPECT_EQ(button.history, (std::vector<uint8_t>{0, 0, 0, 1, 1}));
    button.history.clear();
    EXPECT_FALSE(button.AddFrameResult(1));
    EXPECT_TRUE(button.history.empty());
}

TEST_F(ButtonTarget, GridFollowsTheRectanglesShape)
{
    struct Case
    {
        float rectangle[4];
        size_t cells;
        float firstX, firstY;
    };
    // Texture pixels per target unit: 8; the texture centre is pixel (40, 40).
    const Case cases[] = {
        {{-5, 1, 5, -1}, 16, 5.0f, 36.0f},     // 80 x 16 pixels: 8 x 2
        {{-1, 5, 1, -5}, 16, 36.0f, 5.0f},     // 16 x 80: 2 x 8
        {{-0.5f, 0.5f, 0.5f, -0.5f}, 16, 37.0f, 37.0f},  // 4 x 4
        {{-2, 1, 2, -0.5f}, 18, 27.0f, 34.0f},  // 32 x 12: 6 x 3
        {{-1, -1, 1, 1}, 16, 33.0f, 44.0f},    // top below bottom: 8 x 2
    };
    for (const Case& c : cases) {
        VirtualButton button;
        ASSERT_TRUE(button.SetImageTarget(&target_));
        ASSERT_TRUE(button.SetArea(c.rectangle));
        EXPECT_EQ(button.samples.size(), c.cells) << c.rectangle[0];
        EXPECT_EQ(button.references.size(), c.cells);
        EXPECT_EQ(button.corners.size(), 4u);
        EXPECT_FLOAT_EQ(button.samples[0].pixelX, c.firstX) << c.rectangle[0];
        EXPECT_FLOAT_EQ(button.samples[0].pixelY, c.firstY) << c.rectangle[0];
    }
}

TEST_F(ButtonTarget, AreaIsRefusedWithoutAUsableTargetOrOutsideIt)
{
    const float inside[4] = {-1, 1, 1, -1};
    VirtualButton unbound;
    EXPECT_FALSE(unbound.SetArea(inside));
    const float flat[2] = {0, 4};
    TrackerImageTarget noArea("flat", flat);
    EXPECT_FALSE(unbound.SetImageTarget(&noArea));
    EXPECT_FALSE(unbound.SetImageTarget(nullptr));
    TrackerImageTarget noTexture("bare", size_);
    ASSERT_TRUE(unbound.SetImageTarget(&noTexture));
    EXPECT_FALSE(unbound.SetArea(inside));
    const float outside[][4] = {{-6, 1, 1, -1}, {-1, 5.5f, 1, -1}, {-1, 1, 1, -8}, {-1, 1, NAN, -1}};
    for (const auto& rectangle : outside) {
        VirtualButton button;
        ASSERT_TRUE(button.SetImageTarget(&target_));
        EXPECT_FALSE(button.SetArea(rectangle));
        EXPECT_TRUE(button.samples.empty());
        EXPECT_EQ(button.rectangle[0], 0.0f);
    }
}

TEST_F(ButtonTarget, NeedsTwoSteadyFramesInsideTheImage)
{
    VirtualButton* button = Button(-0.5f, 0.5f, 0.5f, -0.5f);
    Place(0, 20);
    Cover(button);
    EXPECT_FALSE(Prepare(button));
    EXPECT_TRUE(VoteIsReset(*button));
    // Corner pixels 36 and 44 of 80 lie half a pixel right of the centre (39.5).
    EXPECT_FLOAT_EQ(button->centre[0], 320.0f + 500 * 0.0625f / 20);
    Cover(button);
    EXPECT_TRUE(Prepare(button));
    EXPECT_TRUE(button->pressed);
    EXPECT_NEAR(button->area, 625.0f, 0.5f);
    EXPECT_FALSE(button->evaluated);
}

TEST_F(ButtonTarget, EachFailedConditionResetsTheVote)
{
    struct Case
    {
        const char* what;
        float tilt, distance, shiftX, upperX;
        bool judged;
    };
    // Two reference frames straight ahead at distance 20: the first one
    // gives the centre, the second the area.
    const Case cases[] = {
        {"steady", 0, 20, 0, 640, true},
        {"corners past the upper bound", 0, 20, 0, 100, false},
        {"8 pixels of motion", 0, 20, 8 * 20 / 500.0f, 640, true},
        {"9 pixels of motion", 0, 20, 9 * 20 / 500.0f, 640, false},
        {"area grown by more than 7 %", 0, 19, 0, 640, false},
    };
    for (const Case& c : cases) {
        VirtualButton button;
        button.SetImageTarget(&target_);
        const float rectangle[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
        button.SetArea(rectangle);
        Place(0, 20);
        Prepare(&button);
        ASSERT_TRUE(Prepare(&button));
        Place(c.tilt, c.distance, c.shiftX);
        Cover(&button);
        EXPECT_EQ(Prepare(&button, c.upperX), c.judged) << c.what;
        EXPECT_EQ(VoteIsReset(button), !c.judged) << c.what;
    }
}

TEST_F(ButtonTarget, TiltedTargetsAreJudgedOnSecondSight)
{
    VirtualButton* button = Button(-0.5f, 0.5f, 0.5f, -0.5f);
    Place(70 * float(M_PI) / 180, 20);
    EXPECT_FALSE(Prepare(button));
    EXPECT_FALSE(Prepare(button));
    EXPECT_GT(button->area, 150.0f);
    Place(60 * float(M_PI) / 180, 20);
    EXPECT_FALSE(Prepare(button));
    EXPECT_TRUE(Prepare(button));
    Place(0, 20, 100);
    EXPECT_FALSE(Prepare(button, 640));
    EXPECT_EQ(button->centre[0], -1.0f);
    EXPECT_EQ(button->area, 0.0f);
}

TEST(VirtualButton, ButtonWithoutAreaIsNotJudgedAndKeepsItsVote)
{
    VirtualButton button;
    button.SetSensitivity(kSensitivityHigh);
    for (int i = 0; i < 3; ++i) {
        button.AddFrameResult(1);
    }
    const float lower[2] = {0, 0};
    const float upper[2] = {640, 480};
    EXPECT_FALSE(button.PrepareFrame(KitCameraModel{}, lower, upper));
    EXPECT_TRUE(button.pressed);
}
