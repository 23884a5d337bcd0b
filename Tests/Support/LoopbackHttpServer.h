#pragma once

// An HTTP/1.1 server on 127.0.0.1 for tests: a thread accepts one connection
// after another, reads each request (head and a Content-Length body), asks
// the handler for the response and closes the connection after it. Every
// wait is bounded, so a test that goes wrong cannot hang on it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LoopbackHttpRequest
{
    std::string method;
    std::string target;
    // Everything received: request line, headers and body.
    std::string raw;
    std::string body;

    // "<absent>" when the request has no such header.
    std::string HeaderValue(const std::string& name) const;
};

struct LoopbackHttpResponse
{
    // "404 Not Found", say.
    std::string status = "200 OK";
    // Extra header lines, each ending in "\r\n".
    std::string headers;
    // Sent one after another, with the pause between them.
    std::vector<std::string> pieces;
    int pauseMilliseconds = 0;
    // Sent as the Content-Length in place of the pieces' length when not negative.
    long long announcedLength = -1;
    // Transfer-Encoding: chunked instead of a Content-Length.
    bool chunked = false;
    // Never answers; the connection stays open until the server stops.
    bool silent = false;

    static LoopbackHttpResponse Body(const std::string& body);
};

class LoopbackHttpServer
{
public:
    using Handler = std::function<LoopbackHttpResponse(const LoopbackHttpRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // 0 when the socket could not be opened.
    int GetPort() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const;
    std::vector<LoopbackHttpRequest> GetRequests();
    int GetConnectionCount();

private:
    void Serve();
    void ServeConnection(int connection);
    bool WaitReadable(int socket);

    Handler m_Handler;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::mutex m_Mutex;
    std::vector<LoopbackHttpRequest> m_Requests;
    int m_Connections = 0;
    std::thread m_Thread;
};
