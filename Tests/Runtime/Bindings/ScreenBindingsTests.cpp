// The screen, the quality levels and the gizmos from script over the
// device's screen manager, in-memory preferences and the default levels.

#include <string>

#include <gtest/gtest.h>

#include "PlatformDependent/iPhoneScreen/ScreenManagerIPhone.h"
#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/QualitySettingsBindings.h"
#include "Runtime/Bindings/ScreenBindings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Runtime/Settings/MemoryPlayerPrefs.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "GraphicsScenarios";

const bool s_ClassesRegistered = [] {
    RegisterClass_QualitySettings();
    return true;
}();

class RetinaPhone : public ScreenPlatform
{
public:
    bool GetScreenCanDarken() const override { return canDarken; }
    void SetScreenCanDarken(bool darken) override { canDarken = darken; }
    float GetScreenDPI() const override { return 320.0f; }
    bool canDarken = true;
};

// The requests the bindings record, visible to the test.
class InspectedScreen : public ScreenManagerIPhone
{
public:
    int FullscreenRequest() const { return m_FullscreenRequest; }
    int WidthRequest() const { return m_ResolutionWidthRequest; }
    int RefreshRateRequest() const { return m_RefreshRateRequest; }
};

int s_LODBiasApplications = 0;

class ScreenFromScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ClassesRegistered);
        SetScreenPlatform(&m_Platform);
        SetWindowRectFunction(nullptr);
        m_Screen = new InspectedScreen();
        SetScreenManager(m_Screen);
        m_Screen->SetWidthAndHeight(320, 480);
        for (int bit : {kAutorotateToPortrait, kAutorotateToPortraitUpsideDown, kAutorotateToLandscapeLeft,
                        kAutorotateToLandscapeRight})
            m_Screen->SetAllowedOrientation(bit, true);
        SetGfxDevice(&m_Device);
        m_Quality = static_cast<QualitySettings*>(
            CreateObjectFromClassID(QualitySettings::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Quality->Reset();
        SetManagerInContext(ManagerContext::kQualitySettings, m_Quality);
        QualityReceivers receivers;
        receivers.setLODBias = [](float) { ++s_LODBiasApplications; };
        SetQualityReceivers(receivers);
        s_LODBiasApplications = 0;
    }

    void TearDown() override
    {
        SetQualityReceivers(QualityReceivers());
        SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
        DestroySingleObject(m_Quality);
        SetGfxDevice(nullptr);
        ReleaseScreenManager();
        SetScreenPlatform(nullptr);
    }

    RetinaPhone m_Platform;
    InspectedScreen* m_Screen = nullptr;
    RecordingGfxDevice m_Device;
    MemoryPlayerPrefs m_Prefs;
    QualitySettings* m_Quality = nullptr;
};

TEST_F(ScreenFromScript, TheScreenReportsItsSizeDensityAndOrientation)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "ScreenValues", nullptr),
              "320x480 dpi 320 orientation Portrait current 320x480@60 resolutions 0 0");
}

// The cursor answers are fixed, the sleep timer keeps no value, and a new
// orientation is only a request until the shell turns the view.
TEST_F(ScreenFromScript, SettableMembersReadBackWhatTheDeviceAllows)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "ScreenRequests", nullptr),
              "cursor True False sleep 15 -1 orientation Portrait autorotate TrueTrueFalseTrue");
    EXPECT_EQ(m_Screen->GetRequestedOrientation(), 4);
    EXPECT_EQ(m_Screen->GetAllowedOrientations(), kAutorotateToPortrait | kAutorotateToPortraitUpsideDown |
                                                       kAutorotateToLandscapeRight);
}

TEST_F(ScreenFromScript, ResolutionAndFullScreenChangesAreOnlyRecorded)
{
    Screen_Set_FullScreen(false);
    EXPECT_EQ(m_Screen->FullscreenRequest(), -1);
    Screen_Set_FullScreen(true);
    EXPECT_EQ(m_Screen->FullscreenRequest(), 1);
    EXPECT_FALSE(Screen_Get_FullScreen());
    Screen_SetResolution(640, 960, true, 30);
    EXPECT_EQ(m_Screen->WidthRequest(), 640);
    EXPECT_EQ(m_Screen->RefreshRateRequest(), 30);
    EXPECT_EQ(Screen_Get_Width(), 320);
}

// D6: a size that is no screen size is refused by name; before, -1 x -1
// silently stood for "no request".
TEST_F(ScreenFromScript, ASizeThatIsNoScreenSizeIsRefused)
{
    Screen_SetResolution(640, 960, true, 30);
    const std::pair<int, int> sizes[] = {{-1, -1}, {0, 480}, {320, -5}};
    for (const auto& [width, height] : sizes)
    {
        LogRecorder logs;
        Screen_SetResolution(width, height, false, 60);
        EXPECT_EQ(m_Screen->WidthRequest(), 640) << width << "x" << height;
        EXPECT_EQ(m_Screen->RefreshRateRequest(), 30);
        ASSERT_EQ(logs.Logs().size(), 1u);
        EXPECT_EQ(logs.Logs()[0].message, "Screen.SetResolution: " + std::to_string(width) + " x " +
                                              std::to_string(height) + " is no screen size; the request is ignored.");
    }
}

TEST_F(ScreenFromScript, TheQualityLevelsAreNamedInOrder)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "QualityNames", nullptr),
              "Fastest,Fast,Simple,Good,Beautiful,Fantastic current 3 Good");
}

// Level changes clamp to the levels and are remembered; the settings of the
// current level clamp as they are stored.
TEST_F(ScreenFromScript, QualityChangesClampAndAreRemembered)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "QualityChanges", nullptr),
              "5 5 0 0 Good cascades 2 1 4 projection 1 0 queued -1 10 3 distance 0 lights 7");
    EXPECT_EQ(m_Prefs.Writes().front(), (std::pair<std::string, int>{QualitySettings::kPreferenceKey, 5}));
    EXPECT_EQ(m_Prefs.GetInt(QualitySettings::kPreferenceKey, -1), 3);
    EXPECT_EQ(m_Quality->GetCurrent().pixelLightCount, 7);
}

TEST_F(ScreenFromScript, AnUnchangedLODBiasIsNotAppliedAgain)
{
    QualitySettings_Set_LodBias(QualitySettings_Get_LodBias());
    EXPECT_EQ(s_LODBiasApplications, 0);
    QualitySettings_Set_LodBias(0.5f);
    EXPECT_EQ(s_LODBiasApplications, 1);
    EXPECT_FLOAT_EQ(QualitySettings_Get_LodBias(), 0.5f);
}

// Without quality settings nothing is read or changed, and nothing breaks.
TEST_F(ScreenFromScript, WithoutQualitySettingsTheMembersAnswerZero)
{
    SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
    QualitySettings_SetQualityLevel(2, true);
    QualitySettings_Set_ShadowCascades(4);
    EXPECT_EQ(QualitySettings_GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings_Get_ShadowCascades(), 0);
    EXPECT_EQ(CallStaticForString(kScenarios, "QualityNames", nullptr), " current 0 Fastest");
    SetManagerInContext(ManagerContext::kQualitySettings, m_Quality);
}

TEST_F(ScreenFromScript, GizmosDrawNothingAndReadFixedValues)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "Gizmo", nullptr), "RGBA(1.000, 1.000, 1.000, 1.000) True");
}
} // namespace
