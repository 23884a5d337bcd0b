#include "Runtime/Bundles/WWWCached.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "Platform/Foundation/DataFolders.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Bundles/AsyncCachedZorvoWebStream.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/PlatformDependent/iPhonePlayer/PlatformDownloads.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Runtime/Bundles/EngineClassSearchType.h"
#include "Tests/Runtime/Bundles/ScriptLookupStandIn.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
const char* const kBundleDescription = R"({"files": [{"path": "CustomAssetBundle-cached", "objects": [
    {"id": 1, "class": "AssetBundle", "name": "bundle", "preload": [2],
     "container": [["assets/greeting.txt", {"preloadIndex": 0, "preloadSize": 1, "asset": 2}]],
     "main": {"preloadIndex": 0, "preloadSize": 1, "asset": 2}, "classes": [[49, 1234]],
     "scripts": [{"className": "Player", "nameSpace": "Game", "assemblyName": "Assembly-CSharp.dll", "hash": 4660}]},
    {"id": 2, "class": "TextAsset", "name": "Greeting", "script": "hello from the cache"}]}]})";
const char* const kBundleFile = "CustomAssetBundle-cached";

class WWWCachedTest : public BundleTest
{
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        BuildFiles(kBundleDescription, m_Root + "/Built");
        std::ifstream input(m_Root + "/Built/" + kBundleFile, std::ios::binary);
        const std::vector<uint8_t> bundle((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        const std::vector<uint8_t> container = WriteWebStream({{kBundleFile, bundle}}, WebStreamWriterOptions());
        m_Container.assign(container.begin(), container.end());
        Manager();

        m_PreviousDataRoot = GetDataRoot();
        SetDataRoot(m_Root + "/Home");
        m_Server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpRequest& request) {
            // The query is the client's business (a token, say); the path names the bundle.
            if (request.target.substr(0, request.target.find('?')) != "/bundles/scene.zorvo3d")
            {
                LoopbackHttpResponse missing = LoopbackHttpResponse::Body("no such bundle");
                missing.status = "404 Not Found";
                return missing;
            }
            LoopbackHttpResponse response;
            for (size_t at = 0; at < m_Container.size(); at += 4096)
                response.pieces.push_back(m_Container.substr(at, 4096));
            return response;
        });
        m_URL = m_Server->Url("/bundles/scene.zorvo3d");

        CachingManager& caching = GetCachingManager();
        caching.SetEnabled(true);
        for (int attempt = 0; attempt < 2000 && !caching.IsReady(); ++attempt)
            Thread::Sleep(0.005);
        ASSERT_TRUE(caching.IsReady());
        // The disk-cache storage prints from its worker thread as well.
        m_Log.emplace();
    }

    void TearDown() override
    {
        for (WWW* download : m_Downloads)
            download->Release();
        DeletePreloadManager();
        ResetCachingManager();
        m_Server.reset();
        m_Log.reset();
        SetDataRoot(m_PreviousDataRoot);
        BundleTest::TearDown();
    }

    WWWCached* Start(const std::string& url, int version = 3)
    {
        auto* download = new WWWCached(url.c_str(), version);
        download->Retain();
        m_Downloads.push_back(download);
        return download;
    }

    void Drop(WWW* download)
    {
        m_Downloads.erase(std::find(m_Downloads.begin(), m_Downloads.end(), download));
        EXPECT_EQ(download->Release(), 0);
    }

    // The frames of the player loop that move a download on, until it is done.
    static bool RunFramesUntilDone(WWW& download)
    {
        for (int frame = 0; frame < 4000; ++frame)
        {
            if (download.IsDone())
                return true;
            UpdateWWWConnections();
            UpdateAllWebStreams();
            GetPreloadManager().FrameUpdate();
            Thread::Sleep(0.005);
        }
        return false;
    }

    static std::string GreetingOf(AssetBundle* bundle)
    {
        auto* text = static_cast<TextAsset*>(bundle->Load("assets/greeting.txt", EngineClass(TextAsset::kClassID)));
        return text != nullptr ? text->GetScript() : "<missing>";
    }

    std::string m_Container;
    std::string m_URL;
    std::string m_PreviousDataRoot;
    PlatformDownloads m_PlatformDownloads;
    std::unique_ptr<LoopbackHttpServer> m_Server;
    std::vector<WWW*> m_Downloads;
    std::optional<LogRecorder> m_Log;
};

TEST_F(WWWCachedTest, MissDownloadsIntoTheCacheAndTheNextRequestHitsIt)
{
    WWWCached* first = Start(m_URL);
    EXPECT_EQ(first->GetType(), WWW::kCachedDownload);
    ASSERT_TRUE(RunFramesUntilDone(*first));
    EXPECT_EQ(first->GetError(), nullptr);
    EXPECT_EQ(first->GetProgress(), 1.0f);
    EXPECT_EQ(first->GetETA(), 0.0);
    const std::string console = m_Log->ConsoleText();
    const size_t started = console.find("starting www download: " + m_URL + "\n");
    const size_t loading = console.find("loading from cache: " + m_URL + "\n");
    ASSERT_NE(started, std::string::npos) << console;
    ASSERT_NE(loading, std::string::npos) << console;
    EXPECT_LT(started, loading);
    EXPECT_TRUE(GetCachingManager().IsVersionCached(m_URL, 3));

    AssetBundle* bundle = ExtractAssetBundle(*first);
    ASSERT_NE(bundle, nullptr);
    ASSERT_NE(bundle->GetCachedFiles(), nullptr);
    EXPECT_EQ(bundle->GetCachedFiles()->cacheVersion, 3);
    EXPECT_EQ(bundle->GetCachedFiles()->fileNames, std::vector<std::string>({kBundleFile}));
    EXPECT_EQ(GreetingOf(bundle), "hello from the cache");
    EXPECT_EQ(m_Server->GetRequests().size(), 1u);
    UnloadAssetBundleFiles(bundle, true);
    Drop(first);

    LogRecorder secondLog;
    WWWCached* second = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*second));
    EXPECT_EQ(second->GetError(), nullptr);
    EXPECT_EQ(secondLog.ConsoleText().find("starting www download"), std::string::npos) << secondLog.ConsoleText();
    AssetBundle* cached = second->GetAssetBundle();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(GreetingOf(cached), "hello from the cache");
    EXPECT_EQ(m_Server->GetRequests().size(), 1u);
}

TEST_F(WWWCachedTest, SameBundleTwiceIsANameConflict)
{
    WWWCached* first = Start(m_URL);
    ASSERT_NE(first->GetAssetBundle(), nullptr);
    WWWCached* second = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*second));
    ASSERT_NE(second->GetError(), nullptr);
    EXPECT_STREQ(second->GetError(), AsyncCachedZorvoWebStream::kNameConflictError);
    LogRecorder log;
    EXPECT_EQ(ExtractAssetBundle(*second), nullptr);
    EXPECT_FALSE(log.Containing("You are trying to load data from a www stream which had the following error "
                                "when downloading.\n" +
                                std::string(AsyncCachedZorvoWebStream::kNameConflictError)).empty());
    // The first bundle keeps its files.
    EXPECT_TRUE(Manager().HasOpenStream(kBundleFile));
}

TEST_F(WWWCachedTest, ACachedFileNamedLikeTheApplicationsOwnIsRefused)
{
    std::ifstream input(m_Root + "/Built/" + kBundleFile, std::ios::binary);
    const std::vector<uint8_t> bundle((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    const std::vector<uint8_t> container =
        WriteWebStream({{kBundleFile, bundle}, {"level1", bundle}}, WebStreamWriterOptions());
    m_Container.assign(container.begin(), container.end());
    LogRecorder log;
    WWWCached* download = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    // Refused from the cache, then from the download itself.
    EXPECT_EQ(ExtractAssetBundle(*download), nullptr);
    EXPECT_FALSE(log.Containing("because its file 'level1' has the name of a file of the application").empty())
        << m_Log->ConsoleText();
    EXPECT_FALSE(Manager().HasOpenStream("level1"));
    EXPECT_FALSE(Manager().HasOpenStream(kBundleFile));
}

TEST_F(WWWCachedTest, TheQueryAndFragmentOfTheURLAreNeverPrinted)
{
    const std::string withToken = m_URL + "?token=SECRET-TOKEN-123#part";
    WWWCached* download = Start(withToken);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    EXPECT_EQ(download->GetError(), nullptr);
    const std::string console = m_Log->ConsoleText();
    EXPECT_NE(console.find("starting www download: " + m_URL + "\n"), std::string::npos) << console;
    EXPECT_NE(console.find("loading from cache: " + m_URL + "\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("SECRET-TOKEN-123"), std::string::npos) << console;
    EXPECT_EQ(console.find("#part"), std::string::npos) << console;
}

TEST_F(WWWCachedTest, WithCachingOffTheBundleComesFromTheDownloadsStream)
{
    GetCachingManager().SetEnabled(false);
    // The password is used for the request but never printed.
    const std::string withCredentials = "http://reader:hunter2@" + m_URL.substr(7);
    WWWCached* download = Start(withCredentials);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    EXPECT_EQ(download->GetError(), nullptr);
    const std::string console = m_Log->ConsoleText();
    EXPECT_NE(console.find("starting www download: " + m_URL + "\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("hunter2"), std::string::npos) << console;
    EXPECT_EQ(console.find("loading from cache"), std::string::npos) << console;
    AssetBundle* bundle = download->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetCachedFiles(), nullptr);
    EXPECT_NE(bundle->GetSourceWebStream(), nullptr);
    EXPECT_EQ(GreetingOf(bundle), "hello from the cache");
    EXPECT_FALSE(GetCachingManager().IsVersionCached(m_URL, 3));
}

TEST_F(WWWCachedTest, DataQueriesPointToTheAssetBundleProperty)
{
    WWWCached* download = Start(m_URL);
    LogRecorder log;
    EXPECT_EQ(download->GetData(), nullptr);
    EXPECT_EQ(download->GetPartialData(), nullptr);
    EXPECT_EQ(download->GetSize(), 0);
    EXPECT_EQ(download->GetPartialSize(), 0);
    EXPECT_EQ(log.Containing(WWWCached::kDataAccessError).size(), 4u);
    EXPECT_EQ(download->GetUploadProgress(), 0.0f);
}

TEST_F(WWWCachedTest, DisposingUnloadsABundleThatWasNeverAskedFor)
{
    WWWCached* download = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    ASSERT_TRUE(Manager().HasOpenStream(kBundleFile));
    download->Cancel();
    EXPECT_TRUE(download->IsDone());
    Drop(download);
    EXPECT_FALSE(Manager().HasOpenStream(kBundleFile));
    // Nothing is left behind that would stop a new load of the same files.
    WWWCached* again = Start(m_URL);
    EXPECT_NE(again->GetAssetBundle(), nullptr);
}

TEST_F(WWWCachedTest, IncompatibleClassesFailButKeepTheBundleUntilDisposed)
{
    auto* settings = static_cast<BuildSettings*>(CreateObjectFromClassID(BuildSettings::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    settings->runtimeClassHashes[49] = 77;
    WWWCached* download = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_EQ(std::string(download->GetError()),
              "The asset bundle '" + m_URL +
                  "' couldn't be loaded because it contains run-time classes of incompatible version. Rebuild the AssetBundle to fix this error.");
    EXPECT_TRUE(Manager().HasOpenStream(kBundleFile));
    download->Cancel();
    EXPECT_FALSE(Manager().HasOpenStream(kBundleFile));
}

TEST_F(WWWCachedTest, IncompatibleScriptsAreReportedBeforeClasses)
{
    // The classes are incompatible too, but the script check runs first and decides the text.
    auto* settings = static_cast<BuildSettings*>(CreateObjectFromClassID(BuildSettings::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    settings->runtimeClassHashes[49] = 77;
    ScriptLookupStandIn scripts;
    scripts.AddScript("Player", "Game", "Assembly-CSharp.dll", 5);
    WWWCached* download = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_EQ(std::string(download->GetError()),
              "The asset bundle '" + m_URL +
                  "' couldn't be loaded because it references scripts that are not compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.");
    download->Cancel();
    EXPECT_FALSE(Manager().HasOpenStream(kBundleFile));
}

TEST_F(WWWCachedTest, BundleTooLargeForTheCacheComesFromMemory)
{
    GetCachingManager().SetMaximumDiskSpace(64);
    WWWCached* download = Start(m_URL);
    ASSERT_TRUE(RunFramesUntilDone(*download));
    EXPECT_EQ(download->GetError(), nullptr);
    const std::string console = m_Log->ConsoleText();
    const size_t first = console.find("starting www download");
    ASSERT_NE(first, std::string::npos) << console;
    EXPECT_NE(console.find("starting www download", first + 1), std::string::npos) << console;
    EXPECT_EQ(console.find("loading from cache"), std::string::npos) << console;
    EXPECT_FALSE(GetCachingManager().IsVersionCached(m_URL, 3));
    AssetBundle* bundle = download->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->GetSourceWebStream(), nullptr);
    EXPECT_EQ(GreetingOf(bundle), "hello from the cache");
    EXPECT_EQ(m_Server->GetRequests().size(), 2u);
}

TEST_F(WWWCachedTest, FailedDownloadEndsWithItsError)
{
    WWWCached* download = Start(m_Server->Url("/bundles/missing.zorvo3d"));
    ASSERT_TRUE(RunFramesUntilDone(*download));
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_STREQ(download->GetError(), "404 Not Found");
    EXPECT_EQ(download->GetAssetBundle(), nullptr);
}
} // namespace
