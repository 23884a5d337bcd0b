#pragma once

// What the game service answers, in the shapes the GameCenter operations
// hand on: players, achievements and their descriptions, scores and a
// leaderboard's page, and the error a request ends with.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kGKErrorDomain = "GKErrorDomain";

// Codes of the GameKit error domain that this layer gives.
enum GameKitErrorCode
{
    kGameKitErrorUnknown = 1,
    kGameKitErrorCommunicationsFailure = 3,
    kGameKitErrorNotAuthenticated = 6,
    kGameKitErrorInvalidAnswer = 7,
};

struct GameKitError
{
    int code = kGameKitErrorUnknown;
    std::string domain = kGKErrorDomain;
    std::string localizedDescription;
};

struct GameKitPlayer
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
};

struct GameKitAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    // Seconds since 1 January 1970.
    double lastReportedDate = 0.0;
};

struct GameKitAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
};

struct GameKitScore
{
    std::string category;
    int64_t value = 0;
    // Seconds since 1 January 1970.
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int rank = 0;
};

// One page of a leaderboard with what the service says about it.
struct GameKitLeaderboardPage
{
    std::vector<GameKitScore> scores;
    bool hasLocalPlayerScore = false;
    GameKitScore localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

// The local player as the service confirmed it.
struct GameKitSession
{
    std::string token;
    std::string playerID;
    std::string alias;
    bool underage = false;
};
