#pragma once

// The game service the GameCenter operations talk to in place of GameKit:
// our own HTTP+JSON service at a base URL the player is given. Without a URL
// nothing is contacted and every request fails at once, as on a device
// without an account. Requests run one after another on the service's own
// thread, and so do their completion handlers, as GameKit's run off the
// main thread. Requests other than authentication carry the session token
// the service gave the local player ("Authorization: Bearer TOKEN").
//
// The routes, each answering JSON as GameServiceAnswers.h reads it, or a
// refusal {"error": {"code", "description"}} with an HTTP error status:
//   POST /authenticate                      the session
//   GET  /friends, /players?ids=A,B         friend identifiers, players
//   GET  /players/ID/photo                  PNG bytes (404: no photo)
//   GET  /achievements, POST /achievements  {"identifier", "percentComplete", "showsCompletionBanner"}
//   POST /achievements/reset
//   GET  /achievement-descriptions, /achievement-descriptions/ID/image (PNG)
//   POST /scores                            {"category", "value"}
//   GET  /scores?category=&timeScope=&playerScope=&from=&count=[&players=A,B]

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/GameKit/GameKitRecords.h"

// A leaderboard request: what to ask for, and whether an answer is pending:
// LoadScores sets loading, and whoever handles the answer clears it, so that
// it stays set until the answer has reached its user.
struct GameKitLeaderboard
{
    std::string category;
    std::vector<std::string> playerIDs;
    int timeScope = 2;
    int playerScope = 0;
    int rangeLocation = 1;
    int rangeLength = 10;
    std::atomic<bool> loading{false};
};

class GameService
{
public:
    // Each handler gets a null error on success; the results are valid only during the call.
    using Done = std::function<void(const GameKitError* error)>;
    using Bytes = std::function<void(const std::vector<uint8_t>* bytes, const GameKitError* error)>;
    template<class Result>
    using Answer = std::function<void(const Result* result, const GameKitError* error)>;

    // The player's service; tests may also make one of their own.
    static GameService& Shared();
    GameService() = default;
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // "" for none: nothing is contacted.
    void SetBaseURL(const std::string& url);

    // The local player.
    bool IsAuthenticated() const;
    bool IsUnderage() const;
    std::string GetAlias() const;
    std::string GetPlayerID() const;
    void Authenticate(Done done);
    void LoadFriends(Answer<std::vector<std::string>> done);
    void LoadPhoto(const std::string& playerID, Bytes done);

    void LoadPlayers(const std::vector<std::string>& playerIDs, Answer<std::vector<GameKitPlayer>> done);
    void LoadAchievements(Answer<std::vector<GameKitAchievement>> done);
    void ReportAchievement(const std::string& identifier, double percentComplete, bool showsCompletionBanner,
                           Done done);
    void ResetAchievements(Done done);
    void LoadAchievementDescriptions(Answer<std::vector<GameKitAchievementDescription>> done);
    void LoadAchievementImage(const std::string& identifier, Bytes done);
    void ReportScore(const std::string& category, int64_t value, Done done);
    void LoadScores(std::shared_ptr<GameKitLeaderboard> leaderboard, Answer<GameKitLeaderboardPage> done);

    // Drops the queued requests, cuts short the one under way and ends the
    // service's thread; later requests are dropped too (the player's clean-up).
    void Shutdown();
    // Forgets the session and the URL (tests).
    void Reset();

private:
    struct Reply
    {
        long status = 0;
        std::string body;
        std::string transportError;
    };
    using Job = std::function<void()>;

    void Enqueue(Job job);
    // Waits until every queued request has been answered.
    void WaitUntilIdle();
    void Run();
    // The request on the service thread; a session request carries the token.
    Reply Send(const std::string& method, const std::string& path, const std::string& body);
    // True, with the error it stands for, when the reply is a failure.
    bool ReplyFailed(const Reply& reply, GameKitError& error) const;
    // The JSON answer of a GET or POST read by read(body, result, problem), handed to done.
    template<class Result, class Read>
    void Request(const std::string& method, const std::string& path, const std::string& body, Read read,
                 Answer<Result> done);
    void RequestDone(const std::string& method, const std::string& path, const std::string& body, Done done);
    void RequestBytes(const std::string& path, int missingCode, Bytes done);
    // True, with the error filled, when a request cannot be made.
    bool Unavailable(bool needsSession, GameKitError& error) const;

    mutable std::mutex m_Mutex;
    std::string m_BaseURL;
    GameKitSession m_Session;
    bool m_Authenticated = false;

    std::mutex m_QueueMutex;
    std::condition_variable m_QueueChanged;
    // Read by the transfer under way, which stops when it is set.
    std::atomic<bool> m_Stopping{false};
    std::deque<Job> m_Jobs;
    bool m_Busy = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

// A URL path segment or query value with every byte but letters, digits, "-", "_" and "~" escaped.
std::string EscapeGameServiceComponent(const std::string& text);
