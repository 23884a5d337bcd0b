#include "Platform/GameKit/GameService.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "Platform/GameKit/GameServiceAnswers.h"

namespace
{
constexpr long kTimeoutSeconds = 15;
constexpr const char* kNoService = "No game service is available on this device";
constexpr const char* kNotAuthenticated = "The local player has not been authenticated";

// Non-zero aborts the transfer: the service is shutting down.
int StopWhenShuttingDown(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

size_t AppendBody(char* data, size_t size, size_t count, void* userData)
{
    static_cast<std::string*>(userData)->append(data, size * count);
    return size * count;
}

std::string JoinEscaped(const std::vector<std::string>& items)
{
    std::string joined;
    for (const std::string& item : items)
        joined += (joined.empty() ? "" : ",") + EscapeGameServiceComponent(item);
    return joined;
}

GameKitError MakeError(int code, const std::string& description)
{
    GameKitError error;
    error.code = code;
    error.localizedDescription = description;
    return error;
}
} // namespace

// Dots too, so that no component reads as "." or "..", which would move the path.
std::string EscapeGameServiceComponent(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : text)
    {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~';
        if (unreserved)
            escaped += static_cast<char>(c);
        else
        {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

GameService& GameService::Shared()
{
    static GameService service;
    return service;
}

GameService::~GameService()
{
    Shutdown();
}

void GameService::Shutdown()
{
    m_Stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Stop = true;
        m_Jobs.clear();
    }
    m_QueueChanged.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void GameService::SetBaseURL(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BaseURL = url;
    while (!m_BaseURL.empty() && m_BaseURL.back() == '/')
        m_BaseURL.pop_back();
}

bool GameService::IsAuthenticated() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated;
}

bool GameService::IsUnderage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated && m_Session.underage;
}

std::string GameService::GetAlias() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated ? m_Session.alias : std::string();
}

std::string GameService::GetPlayerID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated ? m_Session.playerID : std::string();
}

void GameService::Reset()
{
    WaitUntilIdle();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BaseURL.clear();
    m_Session = GameKitSession();
    m_Authenticated = false;
}

void GameService::Enqueue(Job job)
{
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    if (m_Stop)
        return;
    m_Jobs.push_back(std::move(job));
    if (!m_Thread.joinable())
    {
        // curl's global set-up may not run first on a worker: done here, before the worker starts.
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)curlReady;
        m_Thread = std::thread([this] { Run(); });
    }
    m_QueueChanged.notify_all();
}

void GameService::Run()
{
    std::unique_lock<std::mutex> lock(m_QueueMutex);
    for (;;)
    {
        m_QueueChanged.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
        if (m_Stop)
            return;
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Busy = true;
        lock.unlock();
        job();
        lock.lock();
        m_Busy = false;
        m_QueueChanged.notify_all();
    }
}

void GameService::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_QueueMutex);
    m_QueueChanged.wait(lock, [this] { return m_Stop || (m_Jobs.empty() && !m_Busy); });
}

bool GameService::Unavailable(bool needsSession, GameKitError& error) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_BaseURL.empty())
        error = MakeError(kGameKitErrorNotAuthenticated, kNoService);
    else if (needsSession && !m_Authenticated)
        error = MakeError(kGameKitErrorNotAuthenticated, kNotAuthenticated);
    else
        return false;
    return true;
}

GameService::Reply GameService::Send(const std::string& method, const std::string& path, const std::string& body)
{
    std::string url;
    std::string authorization;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        url = m_BaseURL + path;
        if (m_Authenticated)
            authorization = "Authorization: Bearer " + m_Session.token;
    }
    Reply reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        reply.transportError = "the HTTP client could not start";
        return reply;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    if (!authorization.empty())
        headers = curl_slist_append(headers, authorization.c_str());
    if (method == "POST")
    {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenShuttingDown);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_Stopping);
    // The token goes only to the service itself, never to where a redirect points.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK)
        reply.transportError = curl_easy_strerror(result);
    else
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

bool GameService::ReplyFailed(const Reply& reply, GameKitError& error) const
{
    if (!reply.transportError.empty())
    {
        error = MakeError(kGameKitErrorCommunicationsFailure, "The game service could not be reached: " +
                                                                  reply.transportError);
        return true;
    }
    if (reply.status >= 200 && reply.status < 300)
        return false;
    const std::string status = "The game service answered with status " + std::to_string(reply.status);
    if (!ReadErrorAnswer(reply.body, error))
        error = MakeError(kGameKitErrorUnknown, status);
    // A refusal without words of its own would reach the script as an empty error.
    else if (error.localizedDescription.empty())
        error.localizedDescription = status;
    return true;
}

template<class Result, class Read>
void GameService::Request(const std::string& method, const std::string& path, const std::string& body, Read read,
                          Answer<Result> done)
{
    Enqueue([this, method, path, body, read, done] {
        GameKitError error;
        if (Unavailable(true, error))
            return done(nullptr, &error);
        const Reply reply = Send(method, path, body);
        if (ReplyFailed(reply, error))
            return done(nullptr, &error);
        Result result;
        std::string problem;
        if (!read(reply.body, result, problem))
        {
            error = MakeError(kGameKitErrorInvalidAnswer, "The game service's answer to " + path +
                                                              " is not understood: " + problem);
            return done(nullptr, &error);
        }
        done(&result, nullptr);
    });
}

void GameService::RequestDone(const std::string& method, const std::string& path, const std::string& body,
                              Done done)
{
    Enqueue([this, method, path, body, done] {
        GameKitError error;
        if (Unavailable(true, error))
            return done(&error);
        const Reply reply = Send(method, path, body);
        done(ReplyFailed(reply, error) ? &error : nullptr);
    });
}

void GameService::RequestBytes(const std::string& path, int missingCode, Bytes done)
{
    Enqueue([this, path, missingCode, done] {
        GameKitError error;
        if (Unavailable(true, error))
            return done(nullptr, &error);
        const Reply reply = Send("GET", path, std::string());
        if (reply.transportError.empty() && reply.status == 404)
        {
            error = MakeError(missingCode, "The game service has no image at " + path);
            return done(nullptr, &error);
        }
        if (ReplyFailed(reply, error))
            return done(nullptr, &error);
        const std::vector<uint8_t> bytes(reply.body.begin(), reply.body.end());
        done(&bytes, nullptr);
    });
}

void GameService::Authenticate(Done done)
{
    Enqueue([this, done] {
        GameKitError error;
        if (Unavailable(false, error))
            return done(&error);
        const Reply reply = Send("POST", "/authenticate", "{}");
        GameKitSession session;
        std::string problem;
        bool failed = ReplyFailed(reply, error);
        if (!failed && !ReadSessionAnswer(reply.body, session, problem))
        {
            error = MakeError(kGameKitErrorInvalidAnswer,
                              "The game service's answer to /authenticate is not understood: " + problem);
            failed = true;
        }
        if (!failed)
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Session = session;
            m_Authenticated = true;
        }
        done(failed ? &error : nullptr);
    });
}

void GameService::LoadFriends(Answer<std::vector<std::string>> done)
{
    Request<std::vector<std::string>>("GET", "/friends", std::string(), ReadFriendsAnswer, std::move(done));
}

void GameService::LoadPhoto(const std::string& playerID, Bytes done)
{
    RequestBytes("/players/" + EscapeGameServiceComponent(playerID) + "/photo", kGameKitErrorCommunicationsFailure,
                 std::move(done));
}

void GameService::LoadPlayers(const std::vector<std::string>& playerIDs, Answer<std::vector<GameKitPlayer>> done)
{
    Request<std::vector<GameKitPlayer>>("GET", "/players?ids=" + JoinEscaped(playerIDs), std::string(),
                                        ReadPlayersAnswer, std::move(done));
}

void GameService::LoadAchievements(Answer<std::vector<GameKitAchievement>> done)
{
    Request<std::vector<GameKitAchievement>>("GET", "/achievements", std::string(), ReadAchievementsAnswer,
                                             std::move(done));
}

void GameService::ReportAchievement(const std::string& identifier, double percentComplete,
                                    bool showsCompletionBanner, Done done)
{
    const nlohmann::json body = {{"identifier", identifier},
                                 {"percentComplete", percentComplete},
                                 {"showsCompletionBanner", showsCompletionBanner}};
    RequestDone("POST", "/achievements", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                std::move(done));
}

void GameService::ResetAchievements(Done done)
{
    RequestDone("POST", "/achievements/reset", "{}", std::move(done));
}

void GameService::LoadAchievementDescriptions(Answer<std::vector<GameKitAchievementDescription>> done)
{
    Request<std::vector<GameKitAchievementDescription>>("GET", "/achievement-descriptions", std::string(),
                                                        ReadDescriptionsAnswer, std::move(done));
}

void GameService::LoadAchievementImage(const std::string& identifier, Bytes done)
{
    RequestBytes("/achievement-descriptions/" + EscapeGameServiceComponent(identifier) + "/image",
                 kGameKitErrorUnknown, std::move(done));
}

void GameService::ReportScore(const std::string& category, int64_t value, Done done)
{
    const nlohmann::json body = {{"category", category}, {"value", value}};
    RequestDone("POST", "/scores", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                std::move(done));
}

void GameService::LoadScores(std::shared_ptr<GameKitLeaderboard> leaderboard, Answer<GameKitLeaderboardPage> done)
{
    leaderboard->loading = true;
    std::string path = "/scores?category=" + EscapeGameServiceComponent(leaderboard->category) +
                       "&timeScope=" + std::to_string(leaderboard->timeScope) +
                       "&playerScope=" + std::to_string(leaderboard->playerScope) +
                       "&from=" + std::to_string(leaderboard->rangeLocation) +
                       "&count=" + std::to_string(leaderboard->rangeLength);
    if (!leaderboard->playerIDs.empty())
        path += "&players=" + JoinEscaped(leaderboard->playerIDs);
    Request<GameKitLeaderboardPage>("GET", path, std::string(), ReadLeaderboardAnswer, std::move(done));
}
