#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/PlatformDependent/CommonWebPlugin/WebStreamTestData.h"
#include "Tests/Support/LoopbackHttpServer.h"

namespace
{
struct CredentialCase
{
    std::string url;
    std::string expectedUrl;
    std::string user;
    std::string password;
};

TEST(RemoveURLCredentials, TakesThemOnlyFromTheAuthority)
{
    const std::vector<CredentialCase> cases = {
        {"http://player:s3cret@127.0.0.1:8080/a.zorvo3d", "http://127.0.0.1:8080/a.zorvo3d", "player", "s3cret"},
        {"https://only@example.org/", "https://example.org/", "only", ""},
        {"http://a:b:c@example.org", "http://example.org", "a", "b:c"},
        // An '@' in the path or the query names no user and keeps the host.
        {"http://a.example/p?to=@b.example", "http://a.example/p?to=@b.example", "", ""},
        {"http://a.example/x@b.example/y", "http://a.example/x@b.example/y", "", ""},
        {"http://a.example#frag@b", "http://a.example#frag@b", "", ""},
        // The last '@' of the authority ends the user part.
        {"http://u@v:w@host/", "http://host/", "u@v", "w"},
        {"user:pw@host/path", "host/path", "user", "pw"},
        {"http://plain.example/path", "http://plain.example/path", "", ""},
    };
    for (const CredentialCase& entry : cases)
    {
        std::string user = "stale";
        std::string password = "stale";
        EXPECT_EQ(RemoveURLCredentials(entry.url, user, password), entry.expectedUrl) << entry.url;
        EXPECT_EQ(user, entry.user) << entry.url;
        EXPECT_EQ(password, entry.password) << entry.url;
    }
}

TEST(RemoveURLCredentials, KeepsAtMost255CharactersOfEach)
{
    const std::string longName(300, 'n');
    const std::string longPassword(260, 'p');
    std::string user;
    std::string password;
    EXPECT_EQ(RemoveURLCredentials("http://" + longName + ":" + longPassword + "@h/", user, password), "http://h/");
    EXPECT_EQ(user, longName.substr(0, 255));
    EXPECT_EQ(password, longPassword.substr(0, 255));
}

TEST(GrownBodyCapacity, GrowsToTheEstimateOrByHalf)
{
    struct Case
    {
        size_t capacity, chunk, estimate, expected;
    };
    const std::vector<Case> cases = {
        {2, 100, 0, 103},            // unknown length: 1.5 x 2 + 100
        {103, 100, 0, 254},          // 154.5 + 100, truncated
        {2, 100, 5000, 5000},        // the announced length at once
        {2, 100, 102, 102},          // an estimate that just holds the chunk
        {2, 100, 101, 103},          // one that does not
        {4000, 3000, 6999, 9000},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(GrownBodyCapacity(entry.capacity, entry.chunk, entry.estimate), entry.expected)
            << entry.capacity << " " << entry.chunk << " " << entry.estimate;
}

// ---------------------------------------------------------------------------
// Downloads from a server on the loopback interface

class iPhoneWWWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A proxy from the environment must not take the loopback requests.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }

    void TearDown() override
    {
        for (WWW* download : m_Downloads)
            download->Release();
    }

    WWW* Start(const std::string& url, const std::string& post = std::string(), const WWW::HeaderMap& headers = {},
               int postLength = -2)
    {
        const int length = postLength != -2 ? postLength : (post.empty() ? -1 : int(post.size()));
        WWW* download = CreateiPhoneWWW(url.c_str(),
                                        post.empty() ? nullptr : reinterpret_cast<const uint8_t*>(post.data()), length,
                                        headers, false, 0);
        EXPECT_EQ(download->Retain(), 1);
        m_Downloads.push_back(download);
        return download;
    }

    // Drives the transfers as the player loop does, once per "frame".
    static bool PumpUntil(const std::function<bool()>& condition, double seconds = 20.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            UpdateWWWConnections();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static std::string Text(WWW* download)
    {
        return std::string(reinterpret_cast<const char*>(download->GetData()), size_t(download->GetSize()));
    }

    std::vector<WWW*> m_Downloads;
};

LoopbackHttpResponse Pieces(std::vector<std::string> pieces, bool chunked, int pause)
{
    LoopbackHttpResponse response;
    response.pieces = std::move(pieces);
    response.chunked = chunked;
    response.pauseMilliseconds = pause;
    return response;
}

TEST_F(iPhoneWWWTest, AnnouncedLengthGivesProgressAndTheWholeBody)
{
    const std::vector<std::string> pieces = {std::string(3000, 'a'), std::string(4000, 'b'), std::string(1000, 'c')};
    LoopbackHttpServer server([&](const LoopbackHttpRequest&) { return Pieces(pieces, false, 30); });
    WWW* download = Start(server.Url("/data.bin"));
    EXPECT_EQ(std::string(download->GetUrl()), server.Url("/data.bin"));
    EXPECT_TRUE(std::isinf(download->GetETA()));
    EXPECT_EQ(download->GetUploadProgress(), 0.0f);
    EXPECT_EQ(download->GetType(), WWW::kPlainDownload);

    std::vector<float> progress;
    ASSERT_TRUE(PumpUntil([&] {
        if (download->GetSize() > 0)
            progress.push_back(download->GetProgress());
        return download->IsDone();
    }));
    EXPECT_EQ(download->GetError(), nullptr);
    EXPECT_TRUE(download->HasDownloadFinished());
    EXPECT_EQ(Text(download), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(download->GetPartialSize(), 8000);
    EXPECT_EQ(download->GetProgress(), 1.0f);
    EXPECT_EQ(download->GetUploadProgress(), 1.0f);
    EXPECT_EQ(download->GetETA(), 0.0);
    EXPECT_EQ(static_cast<iPhoneWWW*>(download)->GetEstimatedSize(), 8000u);
    ASSERT_FALSE(progress.empty());
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    const std::string headers = download->GetResponseHeaders();
    EXPECT_EQ(headers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << headers;
    EXPECT_NE(headers.find("\r\nContent-Length: 8000\r\n"), std::string::npos) << headers;
    EXPECT_EQ(headers.find("\r\n\r\n"), std::string::npos) << "the blank line ending the head is not part of it";
    EXPECT_EQ(server.GetRequests().at(0).method, "GET");
}

TEST_F(iPhoneWWWTest, UnknownLengthReportsNoProgressEvenWhenFinished)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return Pieces({"one-", "two-", "three"}, true, 20); });
    WWW* download = Start(server.Url("/chunked"));
    bool progressSeen = false;
    ASSERT_TRUE(PumpUntil([&] {
        progressSeen = progressSeen || download->GetProgress() != 0.0f;
        return download->IsDone();
    }));
    EXPECT_FALSE(progressSeen);
    EXPECT_EQ(download->GetProgress(), 0.0f);
    EXPECT_EQ(Text(download), "one-two-three");
    EXPECT_EQ(download->GetError(), nullptr);
}

TEST_F(iPhoneWWWTest, ErrorStatusFailsAndKeepsTheBodyReadable)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body("no such bundle");
        response.status = "404 Not Found";
        return response;
    });
    WWW* download = Start(server.Url("/missing.zorvo3d"));
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_STREQ(download->GetError(), "404 Not Found");
    EXPECT_EQ(Text(download), "no such bundle");
    EXPECT_EQ(download->GetWebStream(), nullptr);
}

TEST_F(iPhoneWWWTest, RefusedConnectionFails)
{
    // A port that was just free and has nobody listening.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);

    WWW* download = Start("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x");
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_NE(std::string(download->GetError()), "");
    EXPECT_TRUE(download->HasDownloadFinished());
    EXPECT_EQ(download->GetSize(), 0);
}

// A file URL is read as the platform's loader reads it: the whole file, its
// length known, and a missing file an error; other schemes are not fetched.
TEST_F(iPhoneWWWTest, AFileURLReadsTheLocalFile)
{
    TemporaryFolder folder;
    const std::string contents = "bundled text\n" + std::string(100000, 'z');
    folder.Write("local.txt", contents);
    folder.Write("empty.txt", "");
    WWW* local = Start("file://" + folder.File("local.txt"));
    WWW* empty = Start("file://" + folder.File("empty.txt"));
    WWW* missing = Start("file://" + folder.File("missing.txt"));
    WWW* other = Start("gopher://127.0.0.1/");
    ASSERT_TRUE(PumpUntil([&] { return local->IsDone() && empty->IsDone() && missing->IsDone() && other->IsDone(); }));
    EXPECT_EQ(local->GetError(), nullptr) << local->GetError();
    EXPECT_EQ(local->GetSize(), int(contents.size()));
    EXPECT_TRUE(Text(local) == contents) << "the bytes differ";
    EXPECT_EQ(local->GetProgress(), 1.0f);
    EXPECT_EQ(local->GetUploadProgress(), 1.0f);
    EXPECT_EQ(empty->GetError(), nullptr) << empty->GetError();
    EXPECT_EQ(empty->GetSize(), 0);
    EXPECT_EQ(empty->GetUploadProgress(), 1.0f);
    EXPECT_NE(missing->GetError(), nullptr);
    EXPECT_EQ(missing->GetSize(), 0);
    EXPECT_NE(other->GetError(), nullptr);
}

TEST_F(iPhoneWWWTest, RedirectsAreFollowedOnlyToWebSchemes)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest& request) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body("moved");
        response.status = "302 Found";
        if (request.target == "/old")
            response.headers = "Location: /new\r\n";
        else if (request.target == "/to-file")
            response.headers = "Location: file:///etc/hostname\r\n";
        else
            response = LoopbackHttpResponse::Body("arrived");
        return response;
    });
    WWW* followed = Start(server.Url("/old"));
    WWW* refused = Start(server.Url("/to-file"));
    ASSERT_TRUE(PumpUntil([&] { return followed->IsDone() && refused->IsDone(); }));
    EXPECT_EQ(followed->GetError(), nullptr);
    EXPECT_EQ(Text(followed), "arrived");
    EXPECT_EQ(followed->GetResponseHeaders().find("Location"), std::string::npos) << "only the final response's headers";
    EXPECT_EQ(followed->GetResponseHeaders().rfind("HTTP/1.1 200 OK", 0), 0u);
    ASSERT_NE(refused->GetError(), nullptr);
    EXPECT_STREQ(refused->GetError(),
                 "WWW: the redirect to 'file:///etc/hostname' is refused: a download is redirected only to http and https");
    std::ifstream local("/etc/hostname");
    const std::string hostname((std::istreambuf_iterator<char>(local)), std::istreambuf_iterator<char>());
    if (!hostname.empty())
    {
        EXPECT_EQ(Text(refused).find(hostname), std::string::npos);
    }
}

// The latest response's head is kept; its reason ends at the first line
// break, a stray CR included (found by fuzzing).
TEST(WWWResponse, KeepsTheLatestHeadAndAReasonWithoutLineBreaks)
{
    WWWResponse response;
    EXPECT_EQ(response.AddHeadLine("HTTP/1.1 302 Found\r\n"), WWWResponse::HeadLine::kStatus);
    EXPECT_EQ(response.AddHeadLine("Location: /b\r\n"), WWWResponse::HeadLine::kHeader);
    EXPECT_EQ(response.AddHeadLine("\r\n"), WWWResponse::HeadLine::kEnd);
    EXPECT_EQ(response.AddHeadLine("HTTP/1.1 404 Not\rFound\r\n"), WWWResponse::HeadLine::kStatus);
    EXPECT_EQ(response.AddHeadLine("X: y\n"), WWWResponse::HeadLine::kHeader);
    EXPECT_EQ(response.GetStatusText(), "404 Not");
    EXPECT_EQ(response.GetHeaders(), "HTTP/1.1 404 Not\rFound\r\nX: y\n");
}

TEST(WWWResponse, TakesLengthsAndBodiesADownloadCanHold)
{
    WWWResponse response;
    EXPECT_TRUE(response.Announce(-1));
    EXPECT_EQ(response.GetAnnouncedSize(), 0u);
    EXPECT_TRUE(response.Announce(2147483647));
    EXPECT_FALSE(response.Announce(2147483648LL));
    EXPECT_EQ(response.GetError(), "WWW: the server announces 2147483648 bytes, more than a download can hold (2147483647)");

    WWWResponse body;
    const std::string chunk(100, 'x');
    ASSERT_TRUE(body.Append(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size(), 0));
    ASSERT_TRUE(body.Append(reinterpret_cast<const uint8_t*>(chunk.data()), 4, 5000));
    EXPECT_EQ(body.GetSize(), 104u);
    EXPECT_EQ(body.GetCapacity(), 5000u) << "grown to the announced length at once";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.GetData()), body.GetSize()), chunk + "xxxx");
}

// S1: a download that started encrypted is not led onto plain HTTP.
TEST(AllowedRedirectProtocols, AnEncryptedRequestFollowsOnlyEncryptedRedirects)
{
    const std::pair<const char*, std::string> cases[] = {
        {"https://a.example/b", "https"}, {"HTTPS://a.example/b", "https"}, {"http://a.example/b", "http,https"},
        {"a.example/b", "http,https"},   {"httpsx", "http,https"}};
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(AllowedRedirectProtocols(url), expected) << url;
}

// A length no download can hold is refused as what it is, not as a failed allocation.
TEST_F(iPhoneWWWTest, AnAnnouncedLengthBeyondAnyDownloadIsRefusedByName)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body(std::string(1000, 'x'));
        response.announcedLength = 1000000000000000LL;
        return response;
    });
    WWW* download = Start(server.Url("/lie"));
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    ASSERT_NE(download->GetError(), nullptr);
    EXPECT_STREQ(download->GetError(),
                 "WWW: the server announces 1000000000000000 bytes, more than a download can hold (2147483647)");
    EXPECT_EQ(download->GetProgress(), 0.0f);
}

TEST_F(iPhoneWWWTest, CancelStopsTheTransferWithoutFinishingIt)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        return Pieces(std::vector<std::string>(200, std::string(100, 'd')), false, 20);
    });
    WWW* download = Start(server.Url("/slow"));
    ASSERT_TRUE(PumpUntil([&] { return download->GetSize() > 0; }));
    download->Cancel();
    const int sizeAtCancel = download->GetSize();
    for (int frame = 0; frame < 20; ++frame)
    {
        UpdateWWWConnections();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(download->GetSize(), sizeAtCancel);
    EXPECT_FALSE(download->HasDownloadFinished());
    EXPECT_FALSE(download->IsDone());
    EXPECT_EQ(download->GetError(), nullptr);
}

TEST_F(iPhoneWWWTest, CancelAfterTheEndChangesNothing)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("all"); });
    WWW* download = Start(server.Url("/quick"));
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    download->Cancel();
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(Text(download), "all");
}

TEST_F(iPhoneWWWTest, ReleasedWhileRunningStopsTheTransfer)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        return Pieces(std::vector<std::string>(100, std::string(100, 'r')), true, 20);
    });
    WWW* download = Start(server.Url("/dropped"));
    ASSERT_TRUE(PumpUntil([&] { return download->GetSize() > 0; }));
    m_Downloads.clear();
    EXPECT_EQ(download->Release(), 0);
    // The remaining transfers run on without it.
    for (int frame = 0; frame < 10; ++frame)
    {
        EXPECT_FALSE(UpdateWWWConnections());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(iPhoneWWWTest, PostSendsTheBodyLengthAndHeadersInKeyOrder)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest& request) { return LoopbackHttpResponse::Body(request.body); });
    const WWW::HeaderMap headers = {{"X-Zeta", "last"}, {"X-Alpha", "first"}, {"X-Bad", "a\r\nX-Injected: 1"}};
    WWW* download = Start(server.Url("/form"), "score=12&name=ann", headers);
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    EXPECT_EQ(download->GetError(), nullptr);
    EXPECT_EQ(Text(download), "score=12&name=ann");
    const LoopbackHttpRequest request = server.GetRequests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.HeaderValue("Content-Length"), "17");
    EXPECT_EQ(request.HeaderValue("X-Alpha"), "first");
    EXPECT_EQ(request.HeaderValue("X-Zeta"), "last");
    EXPECT_LT(request.raw.find("X-Alpha"), request.raw.find("X-Zeta"));
    EXPECT_EQ(request.HeaderValue("X-Injected"), "<absent>");
    EXPECT_EQ(request.HeaderValue("X-Bad"), "<absent>");
}

TEST_F(iPhoneWWWTest, PostWithoutABodyIsAPlainGet)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("ok"); });
    WWW* download = Start(server.Url("/form"), "ignored", {{"X-Extra", "1"}}, 0);
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    const LoopbackHttpRequest request = server.GetRequests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.HeaderValue("X-Extra"), "<absent>");
    EXPECT_EQ(request.body, "");
}

TEST_F(iPhoneWWWTest, CredentialsOfTheUrlAnswerTheChallenge)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest& request) {
        if (request.HeaderValue("Authorization") == "Basic cGxheWVyOnMzY3JldA==")
            return LoopbackHttpResponse::Body("welcome");
        LoopbackHttpResponse challenge = LoopbackHttpResponse::Body("who are you");
        challenge.status = "401 Unauthorized";
        challenge.headers = "WWW-Authenticate: Basic realm=\"bundles\"\r\n";
        return challenge;
    });
    const std::string plain = server.Url("/private");
    const std::string withCredentials = "http://player:s3cret@" + plain.substr(7);
    WWW* download = Start(withCredentials);
    EXPECT_EQ(std::string(download->GetUrl()), plain);
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    EXPECT_EQ(download->GetError(), nullptr);
    EXPECT_EQ(Text(download), "welcome");
    for (const LoopbackHttpRequest& request : server.GetRequests())
        EXPECT_EQ(request.raw.find("s3cret"), std::string::npos) << "the password travelled in clear text";
}

TEST_F(iPhoneWWWTest, ContainerBodyIsStreamedAndDoneWhenTheStreamIs)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({5000, 400000});
    const std::vector<uint8_t> container = WriteWebStream(files, WebStreamWriterOptions());
    const std::string bytes(container.begin(), container.end());
    std::vector<std::string> pieces;
    for (size_t at = 0; at < bytes.size(); at += 50000)
        pieces.push_back(bytes.substr(at, 50000));
    LoopbackHttpServer server([&](const LoopbackHttpRequest&) { return Pieces(pieces, true, 5); });
    WWW* download = Start(server.Url("/scene.zorvo3d"));
    download->SetThreadPriority(Thread::kBelowNormalPriority);
    ASSERT_TRUE(PumpUntil([&] { return download->GetWebStream() != nullptr; }));
    EXPECT_EQ(download->GetWebStream()->GetWorkerPriority(), Thread::kBelowNormalPriority);
    // Without a length from the server, the size the container's header
    // declares stands in once the stream has read it.
    ASSERT_TRUE(PumpUntil([&] { return download->GetWebStream()->GetStorage() != nullptr; }));
    EXPECT_EQ(static_cast<iPhoneWWW*>(download)->GetEstimatedSize(), container.size());
    download->BlockUntilDone();
    EXPECT_TRUE(download->IsDone());
    ZorvoWebStream* stream = download->GetWebStream();
    EXPECT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_TRUE(StorageHoldsFiles(*stream->GetStorage(), files));
    EXPECT_EQ(download->GetSize(), int(container.size()));
}

TEST_F(iPhoneWWWTest, BlockUntilDoneDrivesAPlainTransfer)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return Pieces({"a", "b", "c"}, true, 20); });
    WWW* download = Start(server.Url("/wait"));
    download->BlockUntilDone();
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(Text(download), "abc");
}
} // namespace
