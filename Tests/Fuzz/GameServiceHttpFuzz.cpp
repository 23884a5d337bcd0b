// libFuzzer target: the game service's HTTP layer over any answer a service
// may send. The first input byte picks the request (authentication included,
// whose answer's token goes into every later request), the rest is the raw
// HTTP response: status line, headers, body, any framing; an authentication
// is followed by a request for friends, which carries whatever session the
// answer left. The target is the service itself, on a loopback listener at
// the service's base URL, so each request costs one connection, as each
// request of the player does. Every
// request must end in its handler exactly once, with a result or an error,
// and every request the service sends must stay well formed: a request line
// and "Name: value" headers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GameKit/GameService.h"

namespace
{
int g_Listener = -1;
GameService* g_Service = nullptr;

void Fail(const char* what)
{
    std::fprintf(stderr, "game service HTTP fuzz: %s\n", what);
    std::abort();
}

// Waits as long as it takes: on a loaded machine the service's worker may
// be late by seconds, and a request that never ends is libFuzzer's timeout.
bool WaitFor(int socket)
{
    pollfd ready{socket, POLLIN, 0};
    while (poll(&ready, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// The request's headers and its body, as much as its Content-Length names.
std::string ReadRequest(int connection)
{
    std::string request;
    char buffer[4096];
    size_t wanted = std::string::npos;
    while (request.size() < wanted && WaitFor(connection))
    {
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<size_t>(got));
        const size_t end = request.find("\r\n\r\n");
        if (end != std::string::npos && wanted == std::string::npos)
        {
            const size_t length = request.find("Content-Length: ");
            wanted = end + 4 + (length < end ? std::strtoul(request.c_str() + length + 16, nullptr, 10) : 0);
        }
    }
    return request;
}

void CheckWellFormed(const std::string& request)
{
    const size_t end = request.find("\r\n\r\n");
    if (end == std::string::npos)
        Fail("a request without the end of its headers");
    size_t line = request.find("\r\n");
    if (request.compare(0, 4, "GET ") != 0 && request.compare(0, 5, "POST ") != 0)
        Fail("a request without its request line");
    while (line < end)
    {
        const size_t next = request.find("\r\n", line + 2);
        const std::string header = request.substr(line + 2, next - line - 2);
        const size_t colon = header.find(": ");
        if (colon == std::string::npos || colon == 0 || header.find_first_of("\r\n") != std::string::npos)
            Fail(("a malformed header line: " + header).c_str());
        line = next;
    }
}

// Counts the handler's calls and checks that each has a result or an error,
// not both; its pipe turns readable once the handler is called.
class Outcome
{
public:
    Outcome()
    {
        if (pipe(m_Called) != 0)
            Fail("no pipe");
    }
    ~Outcome()
    {
        close(m_Called[0]);
        close(m_Called[1]);
    }
    void Done(bool hasResult, const GameKitError* error)
    {
        if (hasResult == (error != nullptr))
            Fail("a handler without exactly one of result and error");
        if (error != nullptr && error->localizedDescription.empty())
            Fail("an error without a description");
        if (++m_Calls > 1)
            Fail("a handler called twice");
        if (error != nullptr)
            m_Error = *error;
        const char called = 1;
        if (write(m_Called[1], &called, 1) != 1)
            Fail("the handler could not say it was called");
    }
    int Called() const { return m_Called[0]; }
    // Only a service it could not reach ends a request without sending it.
    bool Unreachable() const { return m_Error.code == kGameKitErrorCommunicationsFailure; }
    const std::string& Error() const { return m_Error.localizedDescription; }
    void Wait()
    {
        if (!WaitFor(m_Called[0]))
            Fail("poll");
    }

private:
    int m_Called[2] = {-1, -1};
    std::atomic<int> m_Calls{0};
    GameKitError m_Error;
};

// Answers the one connection the service makes for the request with the
// response bytes; none when the request ended first, which only a connection
// the loaded machine refused may do.
void Serve(const Outcome& outcome, const uint8_t* response, size_t size)
{
    pollfd ready[2] = {{g_Listener, POLLIN, 0}, {outcome.Called(), POLLIN, 0}};
    while (poll(ready, 2, -1) < 0)
        if (errno != EINTR)
            Fail("poll");
    if ((ready[0].revents & POLLIN) == 0)
    {
        if (!outcome.Unreachable())
            Fail(("a request that ended without being sent: " + outcome.Error()).c_str());
        return;
    }
    const int connection = accept(g_Listener, nullptr, nullptr);
    if (connection < 0)
        Fail("accept");
    CheckWellFormed(ReadRequest(connection));
    size_t sent = 0;
    while (sent < size)
    {
        const ssize_t wrote = send(connection, response + sent, size - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            break;
        sent += static_cast<size_t>(wrote);
    }
    close(connection);
}

template<class Result>
GameService::Answer<Result> Expect(const std::shared_ptr<Outcome>& outcome)
{
    return [outcome](const Result* result, const GameKitError* error) { outcome->Done(result != nullptr, error); };
}

GameService::Done ExpectDone(const std::shared_ptr<Outcome>& outcome)
{
    return [outcome](const GameKitError* error) { outcome->Done(error == nullptr, error); };
}

GameService::Bytes ExpectBytes(const std::shared_ptr<Outcome>& outcome)
{
    return [outcome](const std::vector<uint8_t>* bytes, const GameKitError* error) {
        outcome->Done(bytes != nullptr, error);
    };
}

void Start(int request, const std::shared_ptr<Outcome>& outcome)
{
    GameService& service = *g_Service;
    switch (request)
    {
    case 0: return service.Authenticate(ExpectDone(outcome));
    case 1: return service.LoadFriends(Expect<std::vector<std::string>>(outcome));
    case 2: return service.LoadPhoto("G:1", ExpectBytes(outcome));
    case 3: return service.LoadPlayers({"G:1", "G:2"}, Expect<std::vector<GameKitPlayer>>(outcome));
    case 4: return service.LoadAchievements(Expect<std::vector<GameKitAchievement>>(outcome));
    case 5: return service.ReportAchievement("a", 50.0, true, ExpectDone(outcome));
    case 6: return service.ResetAchievements(ExpectDone(outcome));
    case 7: return service.LoadAchievementDescriptions(Expect<std::vector<GameKitAchievementDescription>>(outcome));
    case 8: return service.LoadAchievementImage("a", ExpectBytes(outcome));
    case 9: return service.ReportScore("c", 9, ExpectDone(outcome));
    default:
    {
        auto leaderboard = std::make_shared<GameKitLeaderboard>();
        leaderboard->category = "c";
        return service.LoadScores(leaderboard, Expect<GameKitLeaderboardPage>(outcome));
    }
    }
}

constexpr int kRequestKinds = 11;

void Exchange(int request, const uint8_t* response, size_t size)
{
    auto outcome = std::make_shared<Outcome>();
    Start(request, outcome);
    Serve(*outcome, response, size);
    outcome->Wait();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("no_proxy", "127.0.0.1", 1);
    g_Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (g_Listener < 0 || bind(g_Listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(g_Listener, 4) != 0 || getsockname(g_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fail("no loopback listener");
    g_Service = new GameService;
    g_Service->SetBaseURL("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    // A session first: every other request needs one, and a failed authentication keeps it.
    const std::string body = R"({"token": "t", "playerID": "G:1", "alias": "Ada", "underage": false})";
    const std::string session = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    Exchange(0, reinterpret_cast<const uint8_t*>(session.data()), session.size());
    if (!g_Service->IsAuthenticated())
        Fail("no session");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int request = data[0] % kRequestKinds;
    Exchange(request, data + 1, size - 1);
    if (request == 0)
    {
        static const std::string friends = "HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n{\"friends\": []}";
        Exchange(1, reinterpret_cast<const uint8_t*>(friends.data()), friends.size());
    }
    return 0;
}
