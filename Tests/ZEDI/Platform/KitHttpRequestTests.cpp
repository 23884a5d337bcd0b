#include "ZEDI/Platform/KitHttpRequest.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One-connection HTTP server on 127.0.0.1: records the request it gets and
// answers with the chunks given (none: it never answers). It stops by itself
// after a bounded wait.
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<std::string> chunks, const std::string& extraHeaders = "")
        : chunks_(std::move(chunks)), extraHeaders_(extraHeaders)
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }
    std::string Request()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return request_;
    }
    bool Connected()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return connected_;
    }

private:
    static constexpr int kPollMs = 50;
    static constexpr int kMaxPolls = 200;  // 10 s at most

    bool Readable(int socket)
    {
        pollfd entry{socket, POLLIN, 0};
        return poll(&entry, 1, kPollMs) > 0;
    }

    void Serve()
    {
        int polls = 0;
        while (!stop_ && polls++ < kMaxPolls && !Readable(listener_)) {
        }
        if (stop_ || polls > kMaxPolls) {
            return;
        }
        const int connection = accept(listener_, nullptr, nullptr);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            connected_ = true;
        }
        std::string received;
        size_t wanted = std::string::npos;
        while (!stop_ && polls++ < kMaxPolls && received.size() < wanted) {
            if (!Readable(connection)) {
                continue;
            }
            char buffer[4096];
            const ssize_t count = read(connection, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            received.append(buffer, static_cast<size_t>(count));
            const size_t end = received.find("\r\n\r\n");
            const size_t length = received.find("Content-Length: ");
            if (end != std::string::npos && length != std::string::npos && length < end) {
                wanted = end + 4 + std::stoul(received.substr(length + 16));
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            request_ = received;
        }
        if (!chunks_.empty()) {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n" + extraHeaders_ +
                               "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            write(connection, head.data(), head.size());
            for (const std::string& chunk : chunks_) {
                char size[16];
                snprintf(size, sizeof size, "%zx\r\n", chunk.size());
                const std::string framed = size + chunk + "\r\n";
                write(connection, framed.data(), framed.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            write(connection, "0\r\n\r\n", 5);
        } else {
            while (!stop_ && polls++ < kMaxPolls) {
                Readable(connection);
            }
        }
        close(connection);
    }

    std::vector<std::string> chunks_;
    std::string extraHeaders_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string request_;
    bool connected_ = false;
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

TEST(KitHttpRequestTest, CallbackMayDestroyItsRequest)
{
    LoopbackServer server({"bye"});
    Result result;
    ARHttpRequest_t* request = KitHttpRequestCreate(server.Url().c_str(), kKitHttpNoBody, 5000, 0, &OnResult, &result);
    result.destroyInCallback = request;
    ASSERT_EQ(KitHttpRequestSend(request), 0);
    ASSERT_TRUE(result.Wait());
    EXPECT_EQ(result.body, "bye");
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
