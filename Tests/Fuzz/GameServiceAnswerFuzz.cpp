// Feeds arbitrary text to the readers of the game service's answers; the
// first byte picks the reader, so each input is parsed once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/GameKit/GameServiceAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1u << 20)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string problem;
    switch (data[0] % 7)
    {
    case 0:
    {
        GameKitSession session;
        ReadSessionAnswer(text, session, problem);
        break;
    }
    case 1:
    {
        std::vector<GameKitPlayer> players;
        ReadPlayersAnswer(text, players, problem);
        break;
    }
    case 2:
    {
        std::vector<std::string> friends;
        ReadFriendsAnswer(text, friends, problem);
        break;
    }
    case 3:
    {
        std::vector<GameKitAchievement> achievements;
        ReadAchievementsAnswer(text, achievements, problem);
        break;
    }
    case 4:
    {
        std::vector<GameKitAchievementDescription> descriptions;
        ReadDescriptionsAnswer(text, descriptions, problem);
        break;
    }
    case 5:
    {
        GameKitLeaderboardPage page;
        ReadLeaderboardAnswer(text, page, problem);
        break;
    }
    default:
    {
        GameKitError error;
        ReadErrorAnswer(text, error);
        break;
    }
    }
    return 0;
}
