// A coroutine that yields a download resumes in the first frame's update
// pass in which the download is done, and not before.

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/PlatformDependent/iPhonePlayer/PlatformDownloads.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Support/LoopbackHttpServer.h"

namespace
{
class CoroutineDownloads : public ScriptingTest::ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ScriptComponentFixture::SetUp();
        m_Behaviour = &AddScript(MakeGameObject("downloads"), "DownloadRecorder");
        RunFrame();
        TakeTrace();
    }

    PlatformDownloads m_PlatformDownloads;
    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(CoroutineDownloads, ResumesAfterTheDownloadIsDone)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.pieces = {"slow ", "answer"};
        response.pauseMilliseconds = 150;
        return response;
    });
    ASSERT_NE(m_Behaviour->StartCoroutineByName("WaitForDownload", (MonoObject*)CppStringToScripting(server.Url("/a").c_str())),
              nullptr);
    EXPECT_EQ(TakeTrace(), "d0");

    std::string frames;
    int framesWaited = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frames.find("d1") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        UpdateWWWConnections();
        RunFrame();
        frames = TakeTrace();
        ++framesWaited;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(frames, "Update,d1 True slow answer") << "resumed in the update pass of one frame";
    EXPECT_GT(framesWaited, 2) << "waited while the answer was paused";
    EXPECT_TRUE(m_Behaviour->GetCoroutines().empty());
}

TEST_F(CoroutineDownloads, ADisposedDownloadResumesOnTheNextFrame)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("unused"); });
    m_Behaviour->StartCoroutineByName("WaitForDisposedDownload", (MonoObject*)CppStringToScripting(server.Url("/b").c_str()));
    EXPECT_EQ(TakeTrace(), "x0");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "Update,x1");
}
}
