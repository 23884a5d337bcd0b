#pragma once

// The game service on loopback that GameCenter tests point the player at:
// our HTTP+JSON protocol (authentication with a session token, friends and
// players with photos, achievements and their descriptions with images,
// scores and leaderboard pages), holding everything in memory. One local
// player, "G:1001" called "Ada", with two friends.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Tests/Support/LoopbackHttpServer.h"

class LoopbackGameService
{
public:
    LoopbackGameService();

    // "http://127.0.0.1:<port>": what --game-service takes.
    std::string Url() const { return m_Server.Url(""); }
    // Answers the route (a path such as "/scores") with this body and status from now on.
    void AnswerWith(const std::string& path, const std::string& body, const std::string& status = "200 OK");
    // Every request's method and target, in order.
    std::vector<std::string> GetRequestLines();

private:
    struct Achievement
    {
        double percent = 0.0;
        double date = 0.0;
    };
    struct Score
    {
        std::string category;
        long long value = 0;
        std::string playerID;
        double date = 0.0;
    };

    LoopbackHttpResponse Answer(const LoopbackHttpRequest& request);
    std::string ScoresPage(const std::map<std::string, std::string>& query);

    std::mutex m_Mutex;
    struct Override
    {
        std::string body;
        std::string status;
    };
    std::map<std::string, Override> m_Overrides;
    std::map<std::string, Achievement> m_Achievements;
    std::vector<Score> m_Scores;
    std::string m_Token;
    int m_Sessions = 0;
    LoopbackHttpServer m_Server;
};
