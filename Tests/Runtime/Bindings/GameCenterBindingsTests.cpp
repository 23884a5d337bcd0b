#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>

#include "Platform/GameKit/GameService.h"
#include "Platform/UI/Device.h"
#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterBridge.h"
#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterOperations.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Mono/MonoManager.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "SocialScenarios";

int CallForInt(const char* method)
{
    return *static_cast<int*>(mono_object_unbox(CallStatic(kScenarios, method, nullptr)));
}

// A boxed record of the common class, filled by the bridge, described by the script.
template<class Fill>
std::string DescribeRecord(CommonScriptingEntry entry, const char* method, Fill fill)
{
    MonoObject* record = mono_object_new(mono_domain_get(), GetMonoManager().GetCommonClasses().GetClass(entry));
    fill(mono_object_unbox(record));
    void* arguments[] = {mono_object_unbox(record)};
    return CallStaticForString(kScenarios, method, arguments);
}

// Textures (photos, placeholders) are made over a recording device.
class GameCenterBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        GameCenterState::ResetForTests();
        GameCenterState::Get();
    }
    void TearDown() override
    {
        GameCenterState::ResetForTests();
        ResetGameCenterOperationsForTests();
        GameService::Shared().Reset();
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice m_Device;
};

TEST_F(GameCenterBridgeTest, QueuedResultsArriveOnePerFrameOldestFirst)
{
    QueueGameCenterCallbackWithValue("ClearUsers", 1);
    QueueGameCenterCallbackWithValue("ClearUsers", 2);
    QueueGameCenterCallbackWithValue("ClearUsers", 3);
    for (int frame = 1; frame <= 3; ++frame)
    {
        DispatchGameCenterCallback();
        EXPECT_EQ(CallForInt("UserListLength"), frame);
        EXPECT_EQ(GetQueuedGameCenterCallbackCount(), size_t(3 - frame));
    }
    DispatchGameCenterCallback();
    EXPECT_EQ(CallForInt("UserListLength"), 3);
}

TEST_F(GameCenterBridgeTest, AnEntryWithoutArgumentCallsTheParameterlessMethodAndAnUnknownNameIsConsumed)
{
    CallStatic(kScenarios, "ListenForUsers", nullptr);
    QueueGameCenterCallbackWithValue("ClearUsers", 0);
    QueueGameCenterCallback("NoSuchCallback");
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    LogRecorder log;
    DispatchGameCenterCallback();
    DispatchGameCenterCallback();
    EXPECT_EQ(log.Count("Couldn't call method NoSuchCallback in class GameCenterPlatform because it wasn't found."),
              1u);
    EXPECT_EQ(CallStaticForString(kScenarios, "Heard", nullptr), "");
    DispatchGameCenterCallback();
    EXPECT_EQ(CallStaticForString(kScenarios, "Heard", nullptr), "users 0");
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0u);
}

// Results that carry managed objects are delivered on the thread they arrive on, attached for the call.
TEST_F(GameCenterBridgeTest, AnImmediateCallFromAnotherThreadAttachesIt)
{
    std::thread handler([] { CallGameCenterIntCallback("ClearFriends", 4); });
    handler.join();
    EXPECT_EQ(CallForInt("FriendListLength"), 4);
}

TEST_F(GameCenterBridgeTest, RecordsAreFilledByFieldNameAndConvertToTheGenericObjects)
{
    GameKitScore score;
    score.category = "arcade";
    score.value = 9007199254740993LL;
    score.date = 86400.9;
    score.formattedValue = "lots";
    score.playerID = "G:1";
    score.rank = 3;
    EXPECT_EQ(DescribeRecord(kCommonGcScoreData, "DescribeScore", [&](void* record) { FillScoreData(record, score); }),
              "arcade 9007199254740993 by G:1 rank 3 'lots' 1970-01-02 00:00:00");

    GameKitPlayer player{"G:2", "Grace", true};
    EXPECT_EQ(DescribeRecord(kCommonGcUserProfileData, "DescribeUser",
                             [&](void* record) { FillUserProfileData(record, player, CreatePlaceholderPhotoTexture()); }),
              "G:2 Grace friend True presence 3 photo 76x76");

    GameKitAchievement achievement;
    achievement.identifier = "first";
    achievement.percentComplete = 12.5;
    achievement.hidden = true;
    achievement.lastReportedDate = 1e12;
    EXPECT_EQ(DescribeRecord(kCommonGcAchievementData, "DescribeAchievement",
                             [&](void* record) { FillAchievementData(record, achievement); }),
              "first 12.5 completed False hidden True 2038-01-19 03:14:07");
}

TEST_F(GameCenterBridgeTest, WithoutAServiceTheLocalPlayerIsNotAuthenticatedAndHasAFreshPlaceholder)
{
    GameCenterState& state = GameCenterState::Get();
    EXPECT_TRUE(state.IsSupported());
    EXPECT_FALSE(state.IsAuthenticated());
    EXPECT_EQ(state.GetUserName(), "");
    MonoObject* first = state.GetLocalPlayerImage();
    MonoObject* second = state.GetLocalPlayerImage();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);

    LogRecorder log;
    GameCenterLoadFriends();
    EXPECT_EQ(log.CountConsole("Must authenticate first"), 1u);
}

// Systems are compared by number: 4.10 is above 4.9, 4.0 below 4.1.
TEST_F(GameCenterBridgeTest, BelowSystemFourPointOneGameCenterIsUnsupportedAndAnswersAtOnce)
{
    const DeviceProfile before = Device::Current().GetProfile();
    struct Case
    {
        const char* version;
        bool supported;
    };
    for (const Case& c : {Case{"4.0", false}, Case{"4.9", true}, Case{"4.10", true}, Case{"3.2.1", false}})
    {
        DeviceProfile profile = before;
        profile.systemVersion = c.version;
        Device::Current().ApplyProfile(profile);
        GameCenterState::ResetForTests();
        LogRecorder log;
        EXPECT_EQ(GameCenterState::Get().IsSupported(), c.supported) << c.version;
        GameCenterState::Get();
        EXPECT_EQ(log.CountConsole("Warning, GameCenter is not supported on this device"), c.supported ? 0u : 1u)
            << c.version;
    }
    // Unsupported: the answer comes at once, without the service.
    CallStatic(kScenarios, "ListenForAuthentication", nullptr);
    GameCenterAuthenticate();
    EXPECT_EQ(CallStaticForString(kScenarios, "Heard", nullptr), "authenticated False");
    Device::Current().ApplyProfile(before);
}

TEST_F(GameCenterBridgeTest, TheSocialModelsDefaultsRoutingAndLocalBackend)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "Defaults", nullptr),
              "range 1+10 AllTime Global users 0; score rank -1 formatted []; achievement 0 1");
    EXPECT_EQ(CallStaticForString(kScenarios, "Routing", nullptr),
              "GameCenterPlatform LocalSocialBackend score True board True 5 max 5 local 7 loading False");
    // A lower report for a stored achievement adds a second entry; 100 completes.
    EXPECT_EQ(CallStaticForString(kScenarios, "LocalProgress", nullptr),
              "| Achievement02=80| Achievement02=80 Achievement02=50| Achievement02=90 Achievement02=50"
              "| Achievement02=90 Achievement02=50 Achievement03=100! friends after two authentications 6");
    // Grey (128 of 255 in the texture) where x and y share no set bit, white where they do.
    EXPECT_EQ(CallStaticForString(kScenarios, "DummyTexturePixels", nullptr), "32x32 0.5019608 0.5019608 1 0.5019608");
}
} // namespace
