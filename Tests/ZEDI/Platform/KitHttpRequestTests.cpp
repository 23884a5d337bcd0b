#include "ZEDI/Platform/KitHttpRequest.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// HTTP server on 127.0.0.1 that records the request it gets and answers
// with the chunks given, 20 ms apart (none: it never answers).
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<std::string> chunks, const std::string& extraHeaders = "")
        : server_([chunks, extraHeaders](const LoopbackHttpRequest&) {
              LoopbackHttpResponse response;
              response.headers = "Content-Type: text/plain; charset=utf-8\r\n" + extraHeaders;
              response.pieces = chunks;
              response.chunked = true;
              response.pauseMilliseconds = 20;
              response.silent = chunks.empty();
              return response;
          })
    {
    }
    std::string Url() const { return server_.Url("/upload"); }
    std::string Request()
    {
        const std::vector<LoopbackHttpRequest> requests = server_.GetRequests();
        return requests.empty() ? std::string() : requests.front().raw;
    }
    bool Connected() { return server_.GetConnectionCount() > 0; }

private:
    LoopbackHttpServer server_;
};

struct Result {
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
    int32_t status = 0;
    std::string body;
    uint32_t length = 0;
    std::string contentType;
    std::string encoding;
    int32_t error = 0;
    ARHttpRequest_t* destroyInCallback = nullptr;

    // Bounded wait for the first callback.
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return calls > 0; });
    }
    int Calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

void OnResult(int32_t status, uint8_t* body, uint32_t length, char* contentType, char* encoding, int32_t error,
              void* user)
{
    auto* result = static_cast<Result*>(user);
    if (result->destroyInCallback != nullptr) {
        KitHttpRequestDestroy(result->destroyInCallback);
    }
    std::lock_guard<std::mutex> lock(result->mutex);
    ++result->calls;
    result->status = status;
    result->body = body == nullptr ? "" : std::string(reinterpret_cast<char*>(body), length);
    result->length = length;
    result->contentType = contentType == nullptr ? "" : contentType;
    result->encoding = encoding == nullptr ? "" : encoding;
    result->error = error;
    KitSystemFree(body);
    KitSystemFree(contentType);
    KitSystemFree(encoding);
    result->changed.notify_all();
}

std::string HeaderValue(const std::string& request, const std::string& name)
{
    const size_t start = request.find("\r\n" + name + ": ");
    if (start == std::string::npos) {
        return "<absent>";
    }
    const size_t value = start + name.size() + 4;
    return request.substr(value, request.find("\r\n", value) - value);
}

TEST(KitHttpRequestTest, NoBodySendsAnEmptyFormAndTheFirstHeaderValue)
{
    LoopbackServer server({"one", "-two-", "three"}, "Content-Encoding: x-test\r\n");
    KitFileTestFolders folders;
    KitFileTestFolders::WriteFile(folders.Bundle() / "body.bin", "ignored");
    Result result;
    ARHttpRequest_t* request = KitHttpRequestCreate(server.Url().c_str(), kKitHttpNoBody, 5000, 0, &OnResult, &result);
    ASSERT_NE(request, nullptr);
    const KitFileLocation bundle = {kKitLocationBundleResources, 0};
    const KitFilePath body = {"body.bin", &bundle};
    ASSERT_EQ(KitHttpRequestSetBody(request, &body, "application/octet-stream"), 0);
    ASSERT_EQ(KitHttpRequestAddHeader(request, "X-Zedi-Test", "A"), 0);
    ASSERT_EQ(KitHttpRequestAddHeader(request, "X-Zedi-Test", "B"), 0);
    ASSERT_EQ(KitHttpRequestSend(request), 0);
    ASSERT_TRUE(result.Wait());

    const std::string sent = server.Request();
    EXPECT_EQ(sent.rfind("POST /upload HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_EQ(HeaderValue(sent, "Content-Length"), "0");
    EXPECT_EQ(HeaderValue(sent, "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(HeaderValue(sent, "X-Zedi-Test"), "A");
    EXPECT_EQ(sent.find("ignored"), std::string::npos);

    // Three chunks arrive as one body.
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "one-two-three");
    EXPECT_EQ(result.length, 13u);
    EXPECT_EQ(result.contentType, "text/plain");
    EXPECT_EQ(result.encoding, "x-test");
    EXPECT_EQ(KitHttpRequestDestroy(request), 0);
    EXPECT_EQ(result.Calls(), 1);
}

TEST(KitHttpRequestTest, FileBodyIsSentWithItsLengthAndType)
{
    LoopbackServer server({"ok"});
    KitFileTestFolders folders;
    std::string bytes;
    for (int i = 0; i < 1234; ++i) {
        bytes += static_cast<char>('a' + i % 26);
    }
    KitFileTestFolders::WriteFile(folders.Bundle() / "log.bin", bytes);
    Result result;
    ARHttpRequest_t* request = KitHttpRequestCreate(server.Url().c_str(), kKitHttpSendBody, 5000, 0, &OnResult, &result);
    const KitFileLocation bundle = {kKitLocationBundleResources, 0};
    const KitFilePath body = {"log.bin", &bundle};
    ASSERT_EQ(KitHttpRequestSetBody(request, &body, "application/octet-stream"), 0);
    ASSERT_EQ(KitHttpRequestSend(request), 0);
    ASSERT_TRUE(result.Wait());
    const std::string sent = server.Request();
    EXPECT_EQ(HeaderValue(sent, "Content-Length"), "1234");
    EXPECT_EQ(HeaderValue(sent, "Content-Type"), "application/octet-stream");
    ASSERT_GE(sent.size(), 1234u);
    EXPECT_EQ(sent.substr(sent.size() - 1234), bytes);
    EXPECT_EQ(result.body, "ok");
    EXPECT_EQ(KitHttpRequestDestroy(request), 0);
}

TEST(KitHttpRequestTest, SilentServerGivesOneFailureAfterTheTimeLimit)
{
    LoopbackServer server({});
    Result result;
    // 500 units: a one-second limit.
    ARHttpRequest_t* request = KitHttpRequestCreate(server.Url().c_str(), kKitHttpNoBody, 500, 0, &OnResult, &result);
    ASSERT_EQ(KitHttpRequestSend(request), 0);
    ASSERT_TRUE(result.Wait());
    EXPECT_EQ(KitHttpRequestDestroy(request), 0);
    EXPECT_EQ(result.Calls(), 1);
    EXPECT_EQ(result.error, -1);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(server.Connected());
}

TEST(KitHttpRequestTest, CancelDuringTheDelayNeverConnects)
{
    LoopbackServer server({"never"});
    Result result;
    ARHttpRequest_t* request = KitHttpRequestCreate(server.Url().c_str(), kKitHttpNoBody, 5000, 30000, &OnResult, &result);
    ASSERT_EQ(KitHttpRequestSend(request), 0);
    EXPECT_EQ(KitHttpRequestCancel(request), 0);
    EXPECT_EQ(KitHttpRequestDestroy(request), 0);
    EXPECT_EQ(result.Calls(), 0);
    EXPECT_FALSE(server.Connected());
}

// A refused URL calls back at once, maybe before the sender has even stored
// the request's thread.
TEST(KitHttpRequestTest, CallbackMayDestroyItsRequest)
{
    LoopbackServer server({"bye"});
    const struct {
        std::string url;
        std::string body;
        int32_t error;
    } cases[] = {
        {server.Url(), "bye", 0},
        {"file:///etc/hostname", "", -1},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 20; ++round) {
            Result result;
            ARHttpRequest_t* request = KitHttpRequestCreate(c.url.c_str(), kKitHttpNoBody, 5000, 0, &OnResult, &result);
            result.destroyInCallback = request;
            ASSERT_EQ(KitHttpRequestSend(request), 0);
            ASSERT_TRUE(result.Wait()) << c.url;
            EXPECT_EQ(result.body, c.body) << c.url;
            EXPECT_EQ(result.error, c.error) << c.url;
        }
    }
}

TEST(KitHttpRequestTest, OnlyWebUrlsAreFetched)
{
    Result result;
    ARHttpRequest_t* request = KitHttpRequestCreate("file:///etc/hostname", kKitHttpNoBody, 5000, 0, &OnResult, &result);
    ASSERT_EQ(KitHttpRequestSend(request), 0);
    ASSERT_TRUE(result.Wait());
    EXPECT_EQ(result.error, -1);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(KitHttpRequestDestroy(request), 0);
}

TEST(KitHttpRequestTest, BadArguments)
{
    KitTakeError();
    EXPECT_EQ(KitHttpRequestCreate("http://127.0.0.1/", 2, 0, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorOutOfRange);
    EXPECT_EQ(KitHttpRequestCreate(nullptr, 0, 0, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitHttpRequestAddHeader(nullptr, "a", "b"), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitHttpRequestSend(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitHttpRequestDestroy(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);

    ARHttpRequest_t* request = KitHttpRequestCreate("http://127.0.0.1/", 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(KitHttpRequestAddHeader(request, nullptr, "b"), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    KitFileTestFolders folders;
    const KitFileLocation bundle = {kKitLocationBundleResources, 0};
    const KitFilePath missing = {"missing.bin", &bundle};
    EXPECT_EQ(KitHttpRequestSetBody(request, &missing, "application/octet-stream"), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitHttpRequestSetBody(request, nullptr, "text/plain"), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitHttpRequestDestroy(request), 0);
}

}  // namespace
