#include "Runtime/Export/WWW.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/PlatformDependent/CommonWebPlugin/WebStreamTestData.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"
#include "Tests/Runtime/GameCode/DelayedCallTestSupport.h"

namespace
{
// A download whose bytes the test hands over chunk by chunk, as a platform
// download would; the base under test does the stream feeding.
class ScriptedDownload : public WWW
{
public:
    explicit ScriptedDownload(bool cached = false, int version = 0) : WWW(cached, version) {}

    void Receive(const std::vector<uint8_t>& bytes, size_t begin, size_t end)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin() + long(begin), bytes.begin() + long(end));
        FeedWebStream(false);
    }
    void Finish()
    {
        m_Finished = true;
        FeedWebStream(true);
    }

    int Retain() override { return ++m_Count; }
    int Release() override
    {
        const int count = --m_Count;
        if (count < 1)
            delete this;
        return count;
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    int GetSize() override { return int(m_Bytes.size()); }
    int GetPartialSize() override { return int(m_Bytes.size()); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override { ++m_Locks; }
    void UnlockPartialData() override { --m_Locks; }
    void Cancel() override {}
    bool IsDone() override { return m_Finished && (m_WebStream == nullptr || m_WebStream->IsFinished()); }
    float GetProgress() override { return 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return "http://127.0.0.1/bundles/scene.zorvo3d"; }
    bool HasDownloadFinished() override { return m_Finished; }
    void BlockUntilDone() override
    {
        if (m_WebStream != nullptr)
            m_WebStream->WaitUntilDone();
    }
    int GetType() override { return kPlainDownload; }

    int m_Locks = 0;
    bool m_Finished = false;

private:
    std::vector<uint8_t> m_Bytes;
    int m_Count = 0;
};

TEST(WWW, ConstructionDefaults)
{
    ScriptedDownload download(true, 7);
    EXPECT_TRUE(download.IsCached());
    EXPECT_EQ(download.GetCacheVersion(), 7);
    EXPECT_EQ(download.GetThreadPriority(), Thread::kNormalPriority);
    EXPECT_EQ(download.GetWebStream(), nullptr);
    EXPECT_EQ(download.GetResponseHeaders(), "");
    EXPECT_EQ(download.GetSecurityPolicy(), WWW::kSecurityPolicyAllowed);
    EXPECT_EQ(download.GetWebStreamFileSize(), 0);
}

TEST(WWW, BodyThatIsNoContainerNeverGetsAStream)
{
    ScriptedDownload download;
    const std::string page = "<html>not a container, and long enough to be judged</html>";
    const std::vector<uint8_t> bytes(page.begin(), page.end());
    download.Receive(bytes, 0, bytes.size());
    download.Finish();
    EXPECT_EQ(download.GetWebStream(), nullptr);
    EXPECT_EQ(download.m_Locks, 0);
    // A later chunk that happens to look like a header is not parsed again.
    const std::vector<uint8_t> container = WriteWebStream(MakeFiles({100}), WebStreamWriterOptions());
    download.Receive(container, 0, container.size());
    EXPECT_EQ(download.GetWebStream(), nullptr);
}

// The header arrives split over small chunks; the stream is made on the
// chunk that completes it and then receives everything from the first byte.
class WWWFeeding : public ::testing::TestWithParam<bool>
{
};

TEST_P(WWWFeeding, SplitHeaderIsRecognisedAndTheStreamGetsEveryByte)
{
    WebStreamWriterOptions options;
    options.compressed = GetParam();
    const std::vector<WebStreamWriterFile> files = MakeFiles({3000, 200000});
    const std::vector<uint8_t> container = WriteWebStream(files, options);
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, container.data(), container.data() + container.size()),
              kWebStreamHeaderComplete);

    ScriptedDownload download;
    download.SetThreadPriority(Thread::kBelowNormalPriority);
    const size_t step = 7;
    size_t received = 0;
    while (received + step < header.headerSize)
    {
        download.Receive(container, received, received + step);
        received += step;
        EXPECT_EQ(download.GetWebStream(), nullptr) << "made before the header was complete, at " << received;
    }
    download.Receive(container, received, header.headerSize + 1);
    ASSERT_NE(download.GetWebStream(), nullptr);
    // Set before the stream existed, applied when it was made; later ones at once.
    EXPECT_EQ(download.GetWebStream()->GetWorkerPriority(), Thread::kBelowNormalPriority);
    download.SetThreadPriority(Thread::kHighestPriority);
    EXPECT_EQ(download.GetWebStream()->GetWorkerPriority(), Thread::kHighestPriority);

    for (size_t at = header.headerSize + 1; at < container.size(); at += 65536)
        download.Receive(container, at, std::min(container.size(), at + 65536));
    download.Finish();
    download.BlockUntilDone();
    ZorvoWebStream* stream = download.GetWebStream();
    EXPECT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_TRUE(stream->IsReady());
    EXPECT_TRUE(download.IsDone());
    EXPECT_TRUE(StorageHoldsFiles(*stream->GetStorage(), files));
    EXPECT_EQ(download.GetWebStreamFileSize(), int(container.size()));
    EXPECT_EQ(download.m_Locks, 0);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, WWWFeeding, ::testing::Values(true, false));

TEST(WWW, VersionOneContainersDeclareNoFileSize)
{
    WebStreamWriterOptions options;
    options.formatVersion = 1;
    const std::vector<uint8_t> container = WriteWebStream(MakeFiles({500}), options);
    ScriptedDownload download;
    download.Receive(container, 0, container.size());
    download.Finish();
    download.BlockUntilDone();
    ASSERT_NE(download.GetWebStream(), nullptr);
    EXPECT_EQ(download.GetWebStreamFileSize(), 0);
}

// ---------------------------------------------------------------------------
// Waiting for a download from a coroutine

struct WaitRecord
{
    std::vector<int> resumedInFrames;
    int cleanups = 0;
    int frame = 0;
};

void Resume(Object*, void* userData)
{
    auto* record = static_cast<WaitRecord*>(userData);
    record->resumedInFrames.push_back(record->frame);
}

void CleanupWait(void* userData)
{
    ++static_cast<WaitRecord*>(userData)->cleanups;
}

class WWWCallWhenDone : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override { RegisterClass_DelayedCallManager(); }

    void SetUp() override
    {
        SceneFixture::SetUp();
        m_Manager = InstallDelayedCallManager(m_Clock, m_Objects);
        ASSERT_NE(m_Manager, nullptr);
        m_Waiting = MakeGameObject("waiting", true);
    }

    void TearDown() override
    {
        m_Manager->ClearAll();
        SetDelayedCallTimeSource(nullptr);
        SceneFixture::TearDown();
    }

    // One frame's passes: the update pass and the fixed pass.
    void RunFrame()
    {
        ++m_Clock.frame;
        m_Clock.time = m_Clock.frame * 0.02;
        m_Record.frame = m_Clock.frame;
        m_Manager->Update(kRunFixedFrameRate);
        m_Manager->Update(kRunDynamicFrameRate);
    }

    ManualClock m_Clock;
    DelayedCallManager* m_Manager = nullptr;
    Zorvo::GameObject* m_Waiting = nullptr;
    WaitRecord m_Record;
};

TEST_F(WWWCallWhenDone, ResumesInTheFirstUpdatePassAfterTheDownloadIsDone)
{
    auto* download = new ScriptedDownload();
    download->Retain();
    WWW::CallWhenDone(download, &Resume, m_Waiting, &m_Record, &CleanupWait);
    // The wait holds its own reference.
    EXPECT_EQ(download->Retain(), 3);
    download->Release();

    // Done already, but never in the frame in which the wait started.
    download->Finish();
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(m_Record.resumedInFrames.empty());
    download->m_Finished = false;
    RunFrame();
    RunFrame();
    EXPECT_TRUE(m_Record.resumedInFrames.empty());
    download->m_Finished = true;
    RunFrame();
    RunFrame();
    EXPECT_EQ(m_Record.resumedInFrames, std::vector<int>({3}));
    EXPECT_EQ(m_Record.cleanups, 1);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
    // The wait's reference is gone: this release is the last one.
    EXPECT_EQ(download->Release(), 0);
}

TEST_F(WWWCallWhenDone, DroppedWaitReleasesTheDownloadAndCleansUp)
{
    auto* download = new ScriptedDownload();
    download->Retain();
    WWW::CallWhenDone(download, &Resume, m_Waiting, &m_Record, &CleanupWait);
    RunFrame();
    Destroy(m_Waiting);
    RunFrame();
    EXPECT_TRUE(m_Record.resumedInFrames.empty());
    EXPECT_EQ(m_Record.cleanups, 1);
    EXPECT_EQ(download->Release(), 0);
}

TEST_F(WWWCallWhenDone, WithoutADownloadItResumesAtTheNextFrame)
{
    WWW::CallWhenDone(nullptr, &Resume, m_Waiting, &m_Record, nullptr);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(m_Record.resumedInFrames.empty());
    RunFrame();
    EXPECT_EQ(m_Record.resumedInFrames, std::vector<int>({1}));
    EXPECT_EQ(m_Record.cleanups, 0);
}

// What the creator was last asked for, and the download it handed back.
struct CreatorCall
{
    std::string url;
    std::string post;
    int postLength = 0;
    WWW::HeaderMap headers;
    bool cached = false;
    int cacheVersion = 0;
};
CreatorCall s_CreatorCall;

WWW* CreateScriptedDownload(const char* url, const uint8_t* postData, int postLength, const WWW::HeaderMap& headers,
                            bool cached, int cacheVersion)
{
    s_CreatorCall = {url, postData != nullptr ? std::string(reinterpret_cast<const char*>(postData), size_t(postLength)) : "",
                     postLength, headers, cached, cacheVersion};
    return new ScriptedDownload(cached, cacheVersion);
}

TEST(WWWCreate, WithoutACreatorADownloadIsDoneAtOnceWithAnError)
{
    WWW::SetCreatorFunction(nullptr);
    WWW* download = WWW::Create("http://127.0.0.1/level.zorvo3d", nullptr, -1, WWW::HeaderMap(), true, 4);
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->Retain(), 1);
    EXPECT_TRUE(download->IsDone());
    EXPECT_TRUE(download->HasDownloadFinished());
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_STREQ(download->GetError(), "WWW: this player has no web downloads");
    EXPECT_STREQ(download->GetUrl(), "http://127.0.0.1/level.zorvo3d");
    EXPECT_EQ(download->GetSize(), 0);
    EXPECT_EQ(download->GetWebStream(), nullptr);
    EXPECT_TRUE(download->IsCached());
    EXPECT_EQ(download->GetCacheVersion(), 4);
    EXPECT_EQ(download->Retain(), 2);
    EXPECT_EQ(download->Release(), 1);
    EXPECT_EQ(download->Release(), 0);
}

TEST(WWWCreate, TheInstalledCreatorMakesEveryDownloadWithTheRequest)
{
    WWW::SetCreatorFunction(&CreateScriptedDownload);
    const std::string post = "a=1";
    WWW* download = WWW::Create("http://127.0.0.1/form", reinterpret_cast<const uint8_t*>(post.data()),
                                int(post.size()), {{"X-Test", "yes"}}, false, 0);
    WWW::SetCreatorFunction(nullptr);
    ASSERT_NE(download, nullptr);
    download->Retain();
    EXPECT_EQ(download->GetError(), nullptr);
    EXPECT_FALSE(download->IsDone());
    EXPECT_EQ(s_CreatorCall.url, "http://127.0.0.1/form");
    EXPECT_EQ(s_CreatorCall.post, "a=1");
    EXPECT_EQ(s_CreatorCall.postLength, 3);
    EXPECT_EQ(s_CreatorCall.headers, (WWW::HeaderMap{{"X-Test", "yes"}}));
    EXPECT_FALSE(s_CreatorCall.cached);
    EXPECT_EQ(download->Release(), 0);
}
} // namespace
