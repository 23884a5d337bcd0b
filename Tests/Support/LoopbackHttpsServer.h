#pragma once

// An HTTPS server on 127.0.0.1 for tests, run as a Python process the test
// starts and stops, under a certificate authority made when it starts. The
// test scripts the replies of each path and reads back the requests it
// received, with their headers and stored bodies.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct LoopbackHttpsReply
{
    int status = 200;
    // Sent as the body; empty for none.
    std::string body;
    // The connection is closed without an answer.
    bool drop = false;
    // When not negative: the full length is announced, only this many bytes follow.
    int truncate = -1;
    int delayMilliseconds = 0;

    static LoopbackHttpsReply Status(int status);
    static LoopbackHttpsReply Body(std::string body);
    static LoopbackHttpsReply Dropped();
};

struct LoopbackHttpsRequest
{
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // "<absent>" when the request has no such header; names compare without case.
    std::string HeaderValue(const std::string& name) const;
};

class LoopbackHttpsServer
{
public:
    LoopbackHttpsServer();
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    // 0 when the server did not start.
    int GetPort() const { return m_Port; }
    // "127.0.0.1:<port>".
    std::string Host() const;
    std::string Url(const std::string& path) const;
    // The PEM file of the authority that signed the server's certificate.
    std::string CaFile() const;

    // Replaces the replies of a path; the last reply stays for later requests.
    void Script(const std::string& path, const std::vector<LoopbackHttpsReply>& replies);
    std::vector<LoopbackHttpsRequest> GetRequests() const;
    // Waits until at least count requests arrived; the requests received.
    std::vector<LoopbackHttpsRequest> WaitForRequests(size_t count, std::chrono::milliseconds limit);

private:
    std::string m_Folder;
    int m_Pid = -1;
    int m_Port = 0;
    int m_ScriptedFiles = 0;
};
