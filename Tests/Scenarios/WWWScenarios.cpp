// Scripts download with WWW from a loopback server through the real player:
// text, a posted form, and an asset bundle, plainly and through the cache.

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/LoopbackHttpsServer.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
constexpr const char* kBundleFile = "CustomAssetBundle-web";

// The player reaches the server directly, whatever proxy the machine names.
class WWWScenarioTest : public ScenarioTest
{
protected:
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }
    void TearDown() override
    {
        unsetenv("ZORVO_SCENARIO_URL");
        unsetenv("ZORVO_SCENARIO_CACHE_VERSION");
    }

    static void PointScriptsAt(const std::string& url) { setenv("ZORVO_SCENARIO_URL", url.c_str(), 1); }

    // The bundle loader's game, plus a bundle file with one text asset, made
    // into a web-stream container.
    std::string MakeBundleGame(const std::string& text = "hello from a downloaded bundle")
    {
        nlohmann::json description = ScriptBundle({"WWWBundleLoader"});
        description["files"].push_back(nlohmann::json::parse(R"({"path": "CustomAssetBundle-web", "objects": [
            {"id": 1, "class": "AssetBundle", "name": "bundle", "preload": [2],
             "container": [["assets/greeting.txt", {"preloadIndex": 0, "preloadSize": 1, "asset": 2}]],
             "main": {"preloadIndex": 0, "preloadSize": 1, "asset": 2}},
            {"id": 2, "class": "TextAsset", "name": "Greeting", "script": ""}]})"));
        description["files"].back()["objects"][1]["script"] = text;
        MakeBundle(description);
        std::ifstream input(DataFolder() + "/" + kBundleFile, std::ios::binary);
        const std::vector<uint8_t> bundle((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bundle.empty());
        const std::vector<uint8_t> container = WriteWebStream({{kBundleFile, bundle}}, WebStreamWriterOptions());
        return std::string(container.begin(), container.end());
    }
};

TEST_F(WWWScenarioTest, ScriptDownloadsTextAndPrintsIt)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.pieces = {"hello from ", "the loopback server"};
        response.pauseMilliseconds = 200;
        return response;
    });
    PointScriptsAt(server.Url("/greeting.txt"));
    MakeBundle(ScriptBundle({"WWWTextPrinter"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long started = run.Find("download started, done: False");
    ASSERT_GE(started, 0) << run.Text();
    EXPECT_GT(run.Find("download done: True, error: none", started), started) << run.Text();
    EXPECT_TRUE(run.Has("downloaded text: hello from the loopback server")) << run.Text();
    EXPECT_EQ(server.GetRequests().size(), 1u);
}

// A script reads a file it ships with through a file URL; a server's redirect
// to a file URL is refused and says so.
TEST_F(WWWScenarioTest, AFileURLReadsALocalFileAndARedirectToOneIsRefused)
{
    MakeBundle(ScriptBundle({"WWWLocalFileReader"}));
    std::ofstream(DataFolder() + "/greeting.txt") << "hello from the bundle's own folder";
    const ProcessResult local = RunPlayer({"--frames", "600"});
    ASSERT_EQ(local.exitStatus, 0) << local.Text();
    EXPECT_TRUE(local.Has("local file done: True, error: none, bytes: 34, progress: 1")) << local.Text();
    EXPECT_TRUE(local.Has("local file text: hello from the bundle's own folder")) << local.Text();

    const std::string secret = m_Folder.File("secret.txt");
    std::ofstream(secret) << "a local secret";
    LoopbackHttpServer server([&](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body("moved");
        response.status = "302 Found";
        response.headers = "Location: file://" + secret + "\r\n";
        return response;
    });
    PointScriptsAt(server.Url("/moved"));
    MakeBundle(ScriptBundle({"WWWTextPrinter"}));
    const ProcessResult redirected = RunPlayer({"--frames", "600"});
    ASSERT_EQ(redirected.exitStatus, 0) << redirected.Text();
    EXPECT_TRUE(redirected.Has("download done: True, error: WWW: the redirect to 'file://" + secret +
                               "' is refused: a download is redirected only to http and https"))
        << redirected.Text();
    EXPECT_FALSE(redirected.Has("a local secret")) << redirected.Text();
}

// A length no download can hold is named as what it is, not as a failed allocation.
TEST_F(WWWScenarioTest, AnAnnouncedLengthBeyondAnyDownloadIsNamedInTheError)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body(std::string(1000, 'x'));
        response.announcedLength = 1000000000000000LL;
        return response;
    });
    PointScriptsAt(server.Url("/lie"));
    MakeBundle(ScriptBundle({"WWWTextPrinter"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("download done: True, error: WWW: the server announces 1000000000000000 bytes, more than a "
                        "download can hold (2147483647)"))
        << run.Text();
}

TEST_F(WWWScenarioTest, ScriptPostsAForm)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest& request) {
        return LoopbackHttpResponse::Body("got " + request.method + " " + request.HeaderValue("Content-Type") + " " +
                                          request.body);
    });
    PointScriptsAt(server.Url("/scores"));
    MakeBundle(ScriptBundle({"WWWFormPoster"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("form answer: got POST application/x-www-form-urlencoded player=Ada+Lovelace&score=1815"))
        << run.Text();
}

// The script's own headers and body reach the server as given.
TEST_F(WWWScenarioTest, ScriptPostsABodyWithItsOwnHeaders)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest& request) {
        return LoopbackHttpResponse::Body("stored " + std::to_string(request.body.size()) + " bytes");
    });
    PointScriptsAt(server.Url("/levels"));
    MakeBundle(ScriptBundle({"WWWHeaderPoster"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("post answer: stored 12 bytes, error: none")) << run.Text();
    const std::vector<LoopbackHttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/levels");
    EXPECT_EQ(requests[0].HeaderValue("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].HeaderValue("X-Zorvo-Probe"), "seven");
    EXPECT_EQ(requests[0].HeaderValue("Content-Length"), "12");
    EXPECT_EQ(requests[0].body, "{\"level\": 7}");
}

// A server whose certificate no trusted authority signed gets no request:
// the download fails on the certificate.
TEST_F(WWWScenarioTest, AnUntrustedCertificateFailsTheDownload)
{
    LoopbackHttpsServer server;
    ASSERT_NE(server.GetPort(), 0);
    server.Script("/secret.txt", {LoopbackHttpsReply::Body("should not be read")});
    PointScriptsAt(server.Url("/secret.txt"));
    MakeBundle(ScriptBundle({"WWWTextPrinter"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("download done: True, error: SSL certificate problem"), 0) << run.Text();
    EXPECT_FALSE(run.Has("downloaded text: should not be read")) << run.Text();
    EXPECT_TRUE(server.GetRequests().empty());
}

TEST_F(WWWScenarioTest, ScriptLoadsADownloadedAssetBundle)
{
    const std::string container = MakeBundleGame();
    LoopbackHttpServer server([&](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        for (size_t at = 0; at < container.size(); at += 4096)
            response.pieces.push_back(container.substr(at, 4096));
        return response;
    });
    PointScriptsAt(server.Url("/bundles/greeting.bundle"));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("bundle download error: none")) << run.Text();
    EXPECT_TRUE(run.Has("bundle text: hello from a downloaded bundle")) << run.Text();
}

TEST_F(WWWScenarioTest, ABundleLoadedThroughTheCacheComesBackWithoutTheServer)
{
    const std::string container = MakeBundleGame();
    std::atomic<bool> serving{true};
    LoopbackHttpServer server([&](const LoopbackHttpRequest&) {
        if (!serving)
        {
            LoopbackHttpResponse gone = LoopbackHttpResponse::Body("gone");
            gone.status = "404 Not Found";
            return gone;
        }
        LoopbackHttpResponse response;
        for (size_t at = 0; at < container.size(); at += 4096)
            response.pieces.push_back(container.substr(at, 4096));
        return response;
    });
    PointScriptsAt(server.Url("/bundles/greeting.bundle"));
    setenv("ZORVO_SCENARIO_CACHE_VERSION", "3", 1);

    const ProcessResult first = RunPlayer({"--frames", "600"});
    ASSERT_EQ(first.exitStatus, 0) << first.Text();
    EXPECT_TRUE(first.Has("cached before: False")) << first.Text();
    EXPECT_TRUE(first.Has("bundle text: hello from a downloaded bundle")) << first.Text();
    EXPECT_TRUE(first.Has("cached after: True")) << first.Text();
    const long refused = first.Find("cached download gives bytes: False");
    EXPECT_GE(refused, 0) << first.Text();
    EXPECT_GE(first.FindPrefix("WWWCached data can only be accessed using the assetBundle property!"), 0) << first.Text();

    serving = false;
    const ProcessResult second = RunPlayer({"--frames", "600"});
    ASSERT_EQ(second.exitStatus, 0) << second.Text();
    EXPECT_TRUE(second.Has("cached before: True")) << second.Text();
    EXPECT_TRUE(second.Has("bundle text: hello from a downloaded bundle")) << second.Text();
    EXPECT_EQ(server.GetRequests().size(), 1u) << "the second run reads the cache only";
}

// Serves the container in pieces, counting the requests.
LoopbackHttpServer::Handler Serving(const std::string& container)
{
    return [container](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        for (size_t at = 0; at < container.size(); at += 4096)
            response.pieces.push_back(container.substr(at, 4096));
        return response;
    };
}

// X1: a bundle of the same file name from another host is its own entry.
TEST_F(WWWScenarioTest, ABundleOfTheSameNameFromAnotherHostIsNotTakenFromTheCache)
{
    LoopbackHttpServer first(Serving(MakeBundleGame("from the first host")));
    LoopbackHttpServer second(Serving(MakeBundleGame("from the second host")));
    setenv("ZORVO_SCENARIO_CACHE_VERSION", "1", 1);

    PointScriptsAt(first.Url("/publisherA/level.bundle"));
    const ProcessResult firstRun = RunPlayer({"--frames", "600"});
    ASSERT_EQ(firstRun.exitStatus, 0) << firstRun.Text();
    EXPECT_TRUE(firstRun.Has("bundle text: from the first host")) << firstRun.Text();

    PointScriptsAt(second.Url("/otherpublisher/level.bundle"));
    const ProcessResult secondRun = RunPlayer({"--frames", "600"});
    ASSERT_EQ(secondRun.exitStatus, 0) << secondRun.Text();
    EXPECT_TRUE(secondRun.Has("cached before: False")) << secondRun.Text();
    EXPECT_TRUE(secondRun.Has("bundle text: from the second host")) << secondRun.Text();
    EXPECT_EQ(second.GetRequests().size(), 1u);

    // Each is now cached under its own address.
    PointScriptsAt(first.Url("/publisherA/level.bundle"));
    const ProcessResult thirdRun = RunPlayer({"--frames", "600"});
    EXPECT_TRUE(thirdRun.Has("cached before: True")) << thirdRun.Text();
    EXPECT_TRUE(thirdRun.Has("bundle text: from the first host")) << thirdRun.Text();
    EXPECT_EQ(first.GetRequests().size(), 1u);
}

// A signed, time-stamped URL names the same bundle with a new query on every
// request: the second download is served from the cache.
TEST_F(WWWScenarioTest, ASignedURLWithANewQueryIsTakenFromTheCache)
{
    LoopbackHttpServer server(Serving(MakeBundleGame("signed and cached")));
    setenv("ZORVO_SCENARIO_CACHE_VERSION", "2", 1);

    PointScriptsAt(server.Url("/bundles/level.bundle?expires=1767225600&signature=c2lnbmVk"));
    const ProcessResult firstRun = RunPlayer({"--frames", "600"});
    ASSERT_EQ(firstRun.exitStatus, 0) << firstRun.Text();
    EXPECT_TRUE(firstRun.Has("cached before: False")) << firstRun.Text();
    EXPECT_TRUE(firstRun.Has("bundle text: signed and cached")) << firstRun.Text();

    PointScriptsAt(server.Url("/bundles/level.bundle?expires=1767229200&signature=YWdhaW4"));
    const ProcessResult secondRun = RunPlayer({"--frames", "600"});
    ASSERT_EQ(secondRun.exitStatus, 0) << secondRun.Text();
    EXPECT_TRUE(secondRun.Has("cached before: True")) << secondRun.Text();
    EXPECT_TRUE(secondRun.Has("bundle text: signed and cached")) << secondRun.Text();
    EXPECT_EQ(server.GetRequests().size(), 1u) << "the second run reads the cache only";
}
}
