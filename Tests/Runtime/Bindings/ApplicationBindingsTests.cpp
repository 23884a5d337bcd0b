#include <csignal>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Platform/Foundation/PlayerFolderPaths.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/ApplicationBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/CaptureScreenshot.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlayerFolders.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "ApplicationScenarios";

class ApplicationFromScript : public ScriptingTest::ScriptingApiFixture
{
protected:
    void SetUp() override
    {
        ScriptingApiFixture::SetUp();
        m_Persistent = std::make_unique<PathNamePersistentManager>(0, 2);
        SetPlatformFolders({&GetApplicationBundlePath, &GetTemporaryCachePath, &GetPersistentDataPath});
    }

    void TearDown() override
    {
        CallStatic("LogScenarios", "StopRecording", nullptr);
        SetPlatformFolders({});
        m_Persistent.reset();
        ScriptingApiFixture::TearDown();
    }

    static int CallForInt(const char* method, void** arguments)
    {
        MonoObject* result = CallStatic(kScenarios, method, arguments);
        return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -12345;
    }

    static bool CallForBool(const char* method, void** arguments)
    {
        MonoObject* result = CallStatic(kScenarios, method, arguments);
        return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
    }

    static MonoObject* Request(int mode)
    {
        void* arguments[] = {&mode};
        return CallStatic(kScenarios, "Request", arguments);
    }

    static std::string Describe(MonoObject* operation)
    {
        void* arguments[] = {operation};
        return CallStaticForString("AsyncOperationScenarios", "Describe", arguments);
    }

    static std::string Received() { return CallStaticForString("LogScenarios", "Received", nullptr); }

    std::unique_ptr<PathNamePersistentManager> m_Persistent;
};

TEST_F(ApplicationFromScript, PlatformAndBuildFacts)
{
    const std::string playing = IsWorldPlaying() ? "True" : "False";
    EXPECT_EQ(CallStaticForString(kScenarios, "Facts", nullptr),
              "playing=" + playing +
                  " editor=False player=True webPlayer=False platform=8 version=1.6.0 security=False host='' streamed=0");
}

TEST_F(ApplicationFromScript, NumericVersionsPackTheVersionText)
{
    for (const char* version : {"1.6.0", "4.0.1a3", "3.5.7f6", ""})
    {
        void* arguments[] = {CppStringToScripting(version)};
        EXPECT_EQ(CallForInt("NumericVersion", arguments), static_cast<int>(GetNumericVersion(version))) << version;
    }
    void* empty[] = {CppStringToScripting("")};
    EXPECT_EQ(CallForInt("NumericVersion", empty), 0);

    m_Build->m_Version = "3.5.7f6";
    m_Build->AfterLoad(0);
    EXPECT_EQ(CallForInt("BuildVersion", nullptr), static_cast<int>(GetNumericVersion("3.5.7f6")));
    EXPECT_NE(CallForInt("BuildVersion", nullptr), 0);
}

TEST_F(ApplicationFromScript, FoldersAndPageTextsComeFromThePlayer)
{
    const std::string expected = GetApplicationDataPath() + "|" + GetStreamingAssetsPath() + "|" +
                                 GetApplicationPersistentDataPath() + "|" + GetApplicationTemporaryCachePath() + "|" +
                                 m_Player->GetAbsoluteURL() + "|" + m_Player->GetAbsoluteURL() + "|" +
                                 m_Player->GetSrcValue();
    EXPECT_EQ(CallStaticForString(kScenarios, "Folders", nullptr), expected);
}

TEST_F(ApplicationFromScript, LevelsOfTheBuild)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "Levels", nullptr),
              "count=2 canLoad(-1,0,1,2)=False,True,True,False byName=True,False progress(1,2,name)=1,0,1");
    SetLevels({"Assets/Only.level"});
    EXPECT_EQ(CallStaticForString(kScenarios, "Levels", nullptr),
              "count=1 canLoad(-1,0,1,2)=False,True,False,False byName=False,False progress(1,2,name)=0,0,1");
}

TEST_F(ApplicationFromScript, PlayerSettingsRoundTripAndRunningInBackgroundResumes)
{
    SetPlayerPause(kPlayerPaused);
    ASSERT_EQ(GetPlayerPause(), kPlayerPaused);
    MonoBoolean background = true;
    int frameRate = 45;
    int loadingPriority = 4;
    void* arguments[] = {&background, &frameRate, &loadingPriority};
    CallStatic(kScenarios, "SetPlayerSettings", arguments);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning) << "turning background running on resumes the player";
    EXPECT_TRUE(m_Player->runInBackground);
    EXPECT_EQ(GetTargetFrameRateSetting(), 45);
    EXPECT_EQ(GetPreloadManager().GetThreadPriority(), 4);
    EXPECT_EQ(CallStaticForString(kScenarios, "PlayerSettings", nullptr), "background=True frameRate=45 loading=4");

    SetPlayerPause(kPlayerPaused);
    frameRate = -7;
    loadingPriority = 1;
    CallStatic(kScenarios, "SetPlayerSettings", arguments);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused) << "setting the value it already has changes nothing";
    EXPECT_EQ(CallStaticForString(kScenarios, "PlayerSettings", nullptr), "background=True frameRate=-7 loading=1")
        << "the frame rate is stored unchanged";

    background = false;
    CallStatic(kScenarios, "SetPlayerSettings", arguments);
    EXPECT_FALSE(m_Player->runInBackground);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    ResetPlayerStateForTests();
    GetPreloadManager().SetThreadPriority(2);
}

// ThreadPriority has no 3: the values between and past its own are refused by name and the priority kept.
TEST_F(ApplicationFromScript, ALoadingPriorityOutsideItsEnumIsRefusedAndTheOldOneKept)
{
    LogRecorder log;
    Application_Set_BackgroundLoadingPriority(1);
    for (int priority : {3, 5, -1, 77})
    {
        Application_Set_BackgroundLoadingPriority(priority);
        EXPECT_EQ(Application_Get_BackgroundLoadingPriority(), 1) << priority;
        EXPECT_EQ(log.Count("Application.backgroundLoadingPriority must be one of 0, 1, 2, 4, not " +
                            std::to_string(priority) + "; it keeps its value."),
                  1u);
    }
    GetPreloadManager().SetThreadPriority(2);
}

TEST_F(ApplicationFromScript, LoadedLevelAndItsName)
{
    PlayerLevelState& state = GetPlayerLevelState();
    const int previous = state.loadedLevel;
    state.loadedLevel = 1;
    EXPECT_EQ(CallStaticForString(kScenarios, "LoadedLevel", nullptr), "level=1 name='Main Level' loading=False");
    state.loadedLevel = 5;
    EXPECT_EQ(CallStaticForString(kScenarios, "LoadedLevel", nullptr), "level=5 name='' loading=False");
    state.loadedLevel = previous;
}

TEST_F(ApplicationFromScript, LevelsTheBuildDoesNotHoldGiveNullAndTheMessage)
{
    LogRecorder log;
    void* arguments[] = {CppStringToScripting("Nowhere"), nullptr};
    int index = 3;
    arguments[1] = &index;
    EXPECT_EQ(CallStaticForString(kScenarios, "LoadEveryForm", arguments), "null|null|null|null|null|null|null|null");
    const std::string hint = " couldn't be loaded because it has not been added to the build settings.\nTo add a "
                             "level to the build settings use the menu File->Build Settings...";
    EXPECT_EQ(log.Containing("Level '' (3)" + hint).size(), 4u) << "the index forms pass no name";
    EXPECT_EQ(log.Containing("Level 'Nowhere' (-1)" + hint).size(), 4u) << "the name forms pass index -1";
}

TEST_F(ApplicationFromScript, LoadingALevelQueuesAnOperationInTheReturnedHandle)
{
    // The build's second level is the file "level0" of the content folder.
    char folderTemplate[] = "/tmp/zorvo-application-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    const std::string previousBase = GetBaseFolder();
    SetBaseFolder(folder);
    const std::vector<uint8_t> level = WriteSerializedFile({}, {}, DefaultSerializedFileLayout());
    ASSERT_TRUE(WriteBufferToFile(level.data(), static_cast<int>(level.size()), JoinPath(folder, "level0")));

    int index = 1;
    void* arguments[] = {&index};
    MonoObject* operation = CallStatic(kScenarios, "LoadLevelAsync", arguments);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(Describe(operation), "done=False progress=0 priority=0");
    int priority = 7;
    void* priorityArguments[] = {operation, &priority};
    CallStatic("AsyncOperationScenarios", "SetPriority", priorityArguments);
    EXPECT_EQ(Describe(operation), "done=False progress=0 priority=7") << "the handle reaches the queued operation";
    EXPECT_NE(CallStaticForString(kScenarios, "LoadedLevel", nullptr).find("loading=True"), std::string::npos)
        << "the queued operation counts as loading";

    // Stopping drops the operation unrun; the handle keeps it alive.
    GetPreloadManager().Stop();
    EXPECT_NE(CallStaticForString(kScenarios, "LoadedLevel", nullptr).find("loading=False"), std::string::npos);
    EXPECT_EQ(Describe(operation), "done=False progress=0 priority=7");

    SetBaseFolder(previousBase);
    DeletePathRecursively(folder);
}

TEST_F(ApplicationFromScript, ScreenshotRequestsGoToTheDocumentsFolderWithAClampedSize)
{
    struct Case
    {
        const char* name;
        int superSize;
        int expectedSuperSize;
    };
    const Case cases[] = {{"shot.png", -1, 0}, {"big.png", 40, 16}, {"small.png", -3, 0}, {"four.png", 4, 4}};
    for (const Case& c : cases)
    {
        int superSize = c.superSize;
        void* arguments[] = {CppStringToScripting(c.name), &superSize};
        CallStatic(kScenarios, "CaptureScreenshot", arguments);
        ASSERT_TRUE(IsScreenshotPending()) << c.name;
        EXPECT_EQ(LastPathComponent(GetPendingScreenshotPath()), c.name);
        EXPECT_EQ(GetPendingScreenshotSuperSize(), c.expectedSuperSize) << c.name;
    }

    LogRecorder log;
    int superSize = 1;
    void* escaping[] = {CppStringToScripting("../outside.png"), &superSize};
    CallStatic(kScenarios, "CaptureScreenshot", escaping);
    EXPECT_EQ(LastPathComponent(GetPendingScreenshotPath()), "four.png") << "a name leaving the folder is refused";
    EXPECT_EQ(log.Logs().size(), 1u);
    ResetScreenshotStateForTests();
}

TEST_F(ApplicationFromScript, DontDestroyOnLoadKeepsTheObjectAndIgnoresNull)
{
    PlayerLevelState& state = GetPlayerLevelState();
    const std::set<int> previous = state.keepOnLoad;
    state.keepOnLoad.clear();

    // A handle of the time manager, made by hand: the manager has no managed class.
    MonoObject* handle = mono_object_new(mono_domain_get(),
                                         ScriptingTest::Manager().GetCommonClasses().GetClass(kCommonObject));
    ScriptingObjectWrapper* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(handle);
    wrapper->instanceID = m_Time->GetInstanceID();
    wrapper->cachedPtr = m_Time;
    void* arguments[] = {handle};
    CallStatic(kScenarios, "DontDestroyOnLoad", arguments);
    void* none[] = {nullptr};
    CallStatic(kScenarios, "DontDestroyOnLoad", none);
    EXPECT_EQ(state.keepOnLoad, std::set<int>{m_Time->GetInstanceID()});
    state.keepOnLoad = previous;
}

TEST_F(ApplicationFromScript, QuitSetsAndCancelQuitClearsTheRequest)
{
    ASSERT_FALSE(m_Input->GetShouldQuit());
    CallStatic(kScenarios, "Quit", nullptr);
    EXPECT_TRUE(m_Input->GetShouldQuit());
    CallStatic(kScenarios, "CancelQuit", nullptr);
    EXPECT_FALSE(m_Input->GetShouldQuit());
}

TEST_F(ApplicationFromScript, PageCallsOnlyReachTheLogAsPlainMessages)
{
    LogRecorder log;
    CallStatic(kScenarios, "PageCalls", nullptr);
    const char* expected[] = {
        "External Call: f();",
        "External Call: g(1,\"a\\\"b\\nc\\rd\",\"x\",\"\\\"\",[1,2],[3,[4]],\"5\",null,1.5,2.25,\"True\",-3,7,8,9);",
        "External Call: h();",
        "External Call: k();",
        "External Call: ",
    };
    ASSERT_EQ(log.Logs().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(log.Logs()[i].message, expected[i]);
        EXPECT_EQ(log.Logs()[i].mode, kLogFlagLog);
    }
}

TEST_F(ApplicationFromScript, SelfContainingListEndsInTheNullLiteral)
{
    LogRecorder log;
    CallStatic(kScenarios, "SelfContainingList", nullptr);
    ASSERT_EQ(log.Logs().size(), 1u);
    const std::string message = log.Logs()[0].message;
    EXPECT_EQ(message.rfind("External Call: deep([[[[", 0), 0u);
    EXPECT_NE(message.find("[null]"), std::string::npos);
}

TEST_F(ApplicationFromScript, UserAuthorizationRequestsFinishOnTheReply)
{
    MonoObject* camera = Request(1);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Describe(camera), "done=False progress=0 priority=0");
    EXPECT_EQ(CallForInt("PendingMode", nullptr), 1);
    int cameraMode = 1;
    void* cameraArgument[] = {&cameraMode};
    EXPECT_FALSE(CallForBool("Has", cameraArgument)) << "nothing is granted before the user answers";

    {
        LogRecorder log;
        MonoObject* second = Request(2);
        EXPECT_EQ(Describe(second), "done=True progress=0 priority=0") << "a second request is refused at once";
        EXPECT_EQ(log.Containing("A RequestUserAuthorization is already pending.").size(), 1u);
    }

    MonoBoolean granted = true;
    void* reply[] = {&granted};
    CallStatic(kScenarios, "Reply", reply);
    EXPECT_EQ(Describe(camera), "done=True progress=0 priority=0");
    EXPECT_TRUE(CallForBool("Has", cameraArgument));
    EXPECT_EQ(CallForInt("PendingMode", nullptr), 0);
    EXPECT_EQ(Describe(Request(1)), "done=True progress=0 priority=0") << "nothing left to authorize";

    MonoObject* microphone = Request(2);
    MonoBoolean refused = false;
    void* refusal[] = {&refused};
    CallStatic(kScenarios, "Reply", refusal);
    EXPECT_EQ(Describe(microphone), "done=True progress=0 priority=0");
    int microphoneMode = 2;
    void* microphoneArgument[] = {&microphoneMode};
    EXPECT_FALSE(CallForBool("Has", microphoneArgument));
    int both = 3;
    void* bothArgument[] = {&both};
    EXPECT_FALSE(CallForBool("Has", bothArgument)) << "every bit must be granted";
}

TEST_F(ApplicationFromScript, LogCallbackReceivesEveryMessageUntilUnregistered)
{
    CallStatic("LogScenarios", "Record", nullptr);
    ErrorString("native error");
    ReportMessageCore("with trace", "Frame:Line (at File.cs:3)\n", nullptr, 0, "", 0, kLogFlagWarning, 0, 0);
    void* noContext[] = {nullptr};
    CallStatic("LogScenarios", "LogEveryLevel", noContext);
    EXPECT_EQ(Received(), "Error:native error:|Warning:with trace:Frame:Line (at File.cs:3)\n|Log:plain:|"
                          "Warning:careful:|Error:broken:|Log:Null:|Log:42:");

    CallStatic("LogScenarios", "StopRecording", nullptr);
    CallStatic("LogScenarios", "Record", nullptr);
    CallStatic("LogScenarios", "StopRecording", nullptr);
    LogRecorder log;
    ErrorString("after");
    EXPECT_EQ(Received(), "") << "registering null stops the calls";
    EXPECT_EQ(log.Containing("after").size(), 1u) << "the message itself is still logged";
}

TEST_F(ApplicationFromScript, MessagesLoggedByTheHandlerReachNeitherTheHandlerNorTheConsole)
{
    CallStatic("LogScenarios", "RecordEchoing", nullptr);
    LogRecorder log;
    LogString("first");
    EXPECT_EQ(Received(), "Log:first:");
    EXPECT_EQ(log.CountConsole("echo of first"), 0u);
    EXPECT_NE(log.CountConsole("first"), 0u);
}

TEST_F(ApplicationFromScript, ThreadedHandlerHearsOtherThreadsPlainHandlerDoesNot)
{
    CallStatic("LogScenarios", "Record", nullptr);
    std::thread([] { LogString("from a worker"); }).join();
    EXPECT_EQ(Received(), "") << "a main-thread handler skips other threads' messages";

    CallStatic("LogScenarios", "RecordThreaded", nullptr);
    std::thread([] { LogString("from a worker"); }).join();
    std::thread([] { LogString("from another worker"); }).join();
    EXPECT_EQ(Received(), "Log:from a worker:|Log:from another worker:")
        << "a thread unknown to the runtime attaches for the call";
}

TEST_F(ApplicationFromScript, FatalErrorModeReportsAndReturnsUnknownModesDoNothing)
{
    LogRecorder log;
    int fatal = 1;
    void* fatalArgument[] = {&fatal};
    CallStatic(kScenarios, "CommitSuicide", fatalArgument);
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0].message, "Intentionally caused fatal error");
    EXPECT_EQ(log.Logs()[0].mode, kLogFlagFatalError);

    for (int mode : {3, -1, 100})
    {
        void* argument[] = {&mode};
        CallStatic(kScenarios, "CommitSuicide", argument);
    }
    EXPECT_EQ(log.Logs().size(), 1u);
}

TEST(ApplicationCommitSuicideDeathTest, CrashAndAbortModesEndTheProcess)
{
    EXPECT_EXIT(Application_CommitSuicide(0), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT(Application_CommitSuicide(2), ::testing::KilledBySignal(SIGABRT), "");
}
}
