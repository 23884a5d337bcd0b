#include "Tests/Support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int kPollMilliseconds = 50;
// 20 s without any activity ends the server.
constexpr int kIdlePolls = 400;
constexpr size_t kMaxRequestBytes = 16u << 20;

void SendAll(int connection, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t count = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += size_t(count);
    }
}
} // namespace

std::string LoopbackHttpRequest::HeaderValue(const std::string& name) const
{
    const size_t headEnd = raw.find("\r\n\r\n");
    const size_t start = raw.find("\r\n" + name + ": ");
    if (start == std::string::npos || start >= headEnd)
        return "<absent>";
    const size_t value = start + name.size() + 4;
    return raw.substr(value, raw.find("\r\n", value) - value);
}

LoopbackHttpResponse LoopbackHttpResponse::Body(const std::string& body)
{
    LoopbackHttpResponse response;
    response.pieces.push_back(body);
    return response;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_Handler(std::move(handler))
{
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_Listener < 0 || bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_Listener, 8) != 0 || getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_Stop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_Listener >= 0)
        close(m_Listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<LoopbackHttpRequest> LoopbackHttpServer::GetRequests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

int LoopbackHttpServer::GetConnectionCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Connections;
}

bool LoopbackHttpServer::WaitReadable(int socket)
{
    for (int polls = 0; polls < kIdlePolls && !m_Stop; ++polls)
    {
        pollfd entry = {socket, POLLIN, 0};
        if (poll(&entry, 1, kPollMilliseconds) > 0)
            return true;
    }
    return false;
}

void LoopbackHttpServer::Serve()
{
    while (WaitReadable(m_Listener))
    {
        const int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Connections;
        }
        ServeConnection(connection);
        close(connection);
    }
}

void LoopbackHttpServer::ServeConnection(int connection)
{
    LoopbackHttpRequest request;
    size_t wanted = std::string::npos;
    while (request.raw.size() < wanted && request.raw.size() < kMaxRequestBytes && WaitReadable(connection))
    {
        char buffer[4096];
        const ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
        if (count <= 0)
            break;
        request.raw.append(buffer, size_t(count));
        const size_t headEnd = request.raw.find("\r\n\r\n");
        if (headEnd != std::string::npos && wanted == std::string::npos)
        {
            const std::string length = request.HeaderValue("Content-Length");
            wanted = headEnd + 4 + (length == "<absent>" ? 0 : std::strtoul(length.c_str(), nullptr, 10));
        }
    }
    const size_t headEnd = request.raw.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return;
    const size_t methodEnd = request.raw.find(' ');
    const size_t targetEnd = request.raw.find(' ', methodEnd + 1);
    request.method = request.raw.substr(0, methodEnd);
    request.target = request.raw.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    request.body = request.raw.substr(headEnd + 4);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
    }

    const LoopbackHttpResponse response = m_Handler(request);
    if (response.silent)
    {
        while (WaitReadable(connection))
        {
            char buffer[4096];
            if (recv(connection, buffer, sizeof(buffer), 0) <= 0)
                return;
        }
        return;
    }
    std::string head = "HTTP/1.1 " + response.status + "\r\n" + response.headers;
    if (response.chunked)
    {
        head += "Transfer-Encoding: chunked\r\n";
    }
    else
    {
        size_t length = 0;
        for (const std::string& piece : response.pieces)
            length += piece.size();
        head += "Content-Length: " +
                (response.announcedLength >= 0 ? std::to_string(response.announcedLength) : std::to_string(length)) +
                "\r\n";
    }
    SendAll(connection, head + "Connection: close\r\n\r\n");
    for (const std::string& piece : response.pieces)
    {
        if (response.chunked)
        {
            char size[24];
            std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
            SendAll(connection, size + piece + "\r\n");
        }
        else
        {
            SendAll(connection, piece);
        }
        if (response.pauseMilliseconds > 0 && !m_Stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.pauseMilliseconds));
    }
    if (response.chunked)
        SendAll(connection, "0\r\n\r\n");
}
