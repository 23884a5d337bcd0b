#include "Runtime/Player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Player/ScriptingRuntimeShutdown.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Tests/Runtime/Player/PlayerTestFixture.h"
#include "Tests/Runtime/Settings/MemoryPlayerPrefs.h"

namespace
{
using SceneTest::Events;
using Strings = std::vector<std::string>;
using Zorvo::GameObject;

// A component class that answers the application messages.
constexpr int kListenerClassID = 114;

void RecordApplicationMessage(Zorvo::Component*, int messageID, MessageData& data)
{
    Events().push_back(std::string(GameObject::GetMessageHandler().MessageIDToName(messageID)) + ":" +
                       std::to_string(data.data));
}

// Counts the writes to lasting storage.
class CountingPlayerPrefs : public MemoryPlayerPrefs
{
public:
    void Save() override { ++m_Saves; }
    int Saves() const { return m_Saves; }

private:
    int m_Saves = 0;
};

bool s_CancelQuit = false;

void CancelQuitWhenAsked(Zorvo::Component* receiver, int messageID, MessageData& data)
{
    RecordApplicationMessage(receiver, messageID, data);
    if (s_CancelQuit)
        GetInputManager().SetShouldQuit(false);
}

class PlayerPauseTest : public PlayerTest::PlayerFixture
{
protected:
    void RegisterMessageHandlers() override
    {
        GameObject::RegisterMessageHandler(kListenerClassID, kOnApplicationPause, &RecordApplicationMessage,
                                           kMessageParameterBool);
        GameObject::RegisterMessageHandler(kListenerClassID, kOnApplicationQuit, &CancelQuitWhenAsked, 0);
    }

    void SetUp() override
    {
        PlayerFixture::SetUp();
        s_CancelQuit = false;
        m_Host->AddComponentInternal(MakeComponent(kListenerClassID, "listener"));
        LoadGlobalManagers();
        Events().clear();
    }

    static Strings Messages()
    {
        Strings messages;
        for (const std::string& event : Events())
            if (event.rfind("OnApplication", 0) == 0)
                messages.push_back(event);
        return messages;
    }

    CountingPlayerPrefs m_Prefs;
};

struct PauseStep
{
    int request;
    int stateAfter;
    Strings messages;
};

class PlayerPauseSequence : public PlayerPauseTest, public ::testing::WithParamInterface<std::vector<PauseStep>>
{
};

TEST_P(PlayerPauseSequence, StatesAndMessagesFollowTheRequests)
{
    for (const PauseStep& step : GetParam())
    {
        Events().clear();
        SetPlayerPause(step.request);
        EXPECT_EQ(GetPlayerPause(), step.stateAfter) << "after a request for " << step.request;
        EXPECT_EQ(Messages(), step.messages) << "after a request for " << step.request;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PlayerPauseSequence,
    ::testing::Values(
        // Resign twice, become active once.
        std::vector<PauseStep>{{2, 2, {"OnApplicationPause:1"}}, {2, 2, {}}, {0, 0, {"OnApplicationPause:0"}}},
        // A plain pause does not downgrade the system pause.
        std::vector<PauseStep>{{2, 2, {"OnApplicationPause:1"}}, {1, 2, {}}},
        // A plain pause sends nothing; resuming from it still tells the scripts.
        std::vector<PauseStep>{{1, 1, {}}, {0, 0, {"OnApplicationPause:0"}}},
        // From a plain pause to the system pause.
        std::vector<PauseStep>{{1, 1, {}}, {2, 2, {"OnApplicationPause:1"}}}));

TEST_F(PlayerPauseTest, NothingChangesBeforeTheGlobalManagersAreLoaded)
{
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    SetPlayerPause(kPlayerPausedBySystem);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlayerPauseTest, SystemPauseStopsCursorHidingAndLocking)
{
    m_Screen->SetAllowCursorLock(true);
    SetPlayerPause(kPlayerPausedBySystem);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "screen:AllowCursorHide=0"), 1);
    EXPECT_FALSE(m_Screen->GetAllowCursorLock());
}

TEST_F(PlayerPauseTest, PauseChangesAdvanceTheNextFrameByTheDefaultDelta)
{
    // Past the first two updates after a reset, real time drives the frames.
    for (int i = 0; i < 3; ++i)
    {
        ScriptedClock::Advance(0.1);
        m_Time->Update();
    }
    SetPlayerPause(kPlayerPausedBySystem);
    ScriptedClock::Advance(30.0);
    m_Time->Update();
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
}

TEST_F(PlayerPauseTest, SystemPauseWritesThePreferences)
{
    SetPlayerPausedBySystem(true);
    EXPECT_EQ(GetPlayerPause(), kPlayerPausedBySystem);
    EXPECT_EQ(m_Prefs.Saves(), 1);
    SetPlayerPausedBySystem(false);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(m_Prefs.Saves(), 2);
}

TEST_F(PlayerPauseTest, RunInBackgroundResumesOnlyWhenTurnedOn)
{
    SetPlayerPause(kPlayerPaused);
    SetRunInBackground(false);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused) << "an unchanged value does nothing";
    SetRunInBackground(true);
    EXPECT_TRUE(GetRunInBackground());
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    SetPlayerPause(kPlayerPaused);
    SetRunInBackground(false);
    EXPECT_FALSE(GetRunInBackground());
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
}

TEST_F(PlayerPauseTest, QuitTellsTheScriptsDisconnectsAndReleasesTheCursor)
{
    EXPECT_TRUE(NotifyPlayerQuit(false));
    // Disallowing the cursor lock unlocks the cursor once more.
    const Strings expected = {"OnApplicationQuit:0",      "network:Disconnect",  "masterServer:Disconnect",
                              "screen:ShowCursor=1",      "screen:AllowCursorHide=0", "screen:LockCursor=0",
                              "screen:LockCursor=0"};
    EXPECT_EQ(Events(), expected);
    EXPECT_TRUE(GetInputManager().GetShouldQuit());
    EXPECT_FALSE(m_Screen->GetAllowCursorLock());
}

TEST_F(PlayerPauseTest, ScriptsCanCancelAQuitThatIsNotForced)
{
    s_CancelQuit = true;
    EXPECT_FALSE(NotifyPlayerQuit(false));
    EXPECT_EQ(Events(), Strings{"OnApplicationQuit:0"});
    EXPECT_TRUE(NotifyPlayerQuit(true)) << "a forced quit goes ahead";
}

TEST_F(PlayerPauseTest, CancelledCleanupLeavesThePlayerRunning)
{
    s_CancelQuit = true;
    EXPECT_FALSE(PlayerCleanup(false, false));
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(m_Prefs.Saves(), 0);
}

TEST_F(PlayerPauseTest, QuitBeforeAnythingLoadedGoesAheadSilently)
{
    SetManagerInContext(ManagerContext::kPlayerSettings, nullptr);
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(GetInputManager().GetShouldQuit());
}

TEST_F(PlayerPauseTest, CleanupWithoutPersistentManagerSucceedsAndLeavesThePlayerQuitting)
{
    EXPECT_TRUE(PlayerCleanup(false, true));
    EXPECT_EQ(GetPlayerPause(), kPlayerPausedBySystem);
    EXPECT_EQ(m_Prefs.Saves(), 1);
    EXPECT_EQ(Messages(), Strings{"OnApplicationQuit:0"});
}

int s_ScriptingShutdowns = 0;

TEST_F(PlayerPauseTest, OnlyAFullCleanupEndsTheInstalledScriptingRuntime)
{
    s_ScriptingShutdowns = 0;
    SetScriptingRuntimeShutdown([] { ++s_ScriptingShutdowns; });
    EXPECT_TRUE(PlayerCleanup(false, true));
    EXPECT_EQ(s_ScriptingShutdowns, 0) << "a partial clean-up keeps the runtime";
    ShutdownInstalledScriptingRuntime();
    EXPECT_EQ(s_ScriptingShutdowns, 1);
    SetScriptingRuntimeShutdown(nullptr);
    ShutdownInstalledScriptingRuntime();
    EXPECT_EQ(s_ScriptingShutdowns, 1) << "nothing installed, nothing called";
}

int s_InputShutdowns = 0;

TEST_F(PlayerPauseTest, EveryCleanupThatGoesAheadStopsTheInstalledPlatformInput)
{
    s_InputShutdowns = 0;
    SetPlatformInputShutdown([] { ++s_InputShutdowns; });
    EXPECT_TRUE(PlayerCleanup(false, true));
    EXPECT_EQ(s_InputShutdowns, 1);
    SetPlatformInputShutdown(nullptr);
    EXPECT_TRUE(PlayerCleanup(false, true));
    EXPECT_EQ(s_InputShutdowns, 1) << "nothing installed, nothing called";
}

TEST_F(PlayerPauseTest, CleanupDestroysTheRenderersHiddenIdentityTransform)
{
    const auto transforms = [] { return Object::FindAllDerivedObjects(Transform::kClassID, nullptr, false); };
    const int before = transforms();
    Renderer::CreateHiddenIdentityTransform();
    ASSERT_EQ(transforms(), before + 1);
    EXPECT_TRUE(PlayerCleanup(false, true));
    EXPECT_EQ(transforms(), before);
}
}
