#pragma once

// Readers of the game service's JSON answers. Each is outside data: a
// reader checks every member's type and gives false with a message naming
// what is wrong, never trusting the shape of the text.

#include <string>
#include <vector>

#include "Platform/GameKit/GameKitRecords.h"

// {"token": "...", "playerID": "...", "alias": "...", "underage": false}
bool ReadSessionAnswer(const std::string& text, GameKitSession& session, std::string& problem);
// {"players": [{"playerID": "...", "alias": "...", "isFriend": true}, ...]}
bool ReadPlayersAnswer(const std::string& text, std::vector<GameKitPlayer>& players, std::string& problem);
// {"friends": ["id", ...]}
bool ReadFriendsAnswer(const std::string& text, std::vector<std::string>& identifiers, std::string& problem);
// {"achievements": [{"identifier", "percentComplete", "completed", "hidden", "lastReportedDate"}, ...]}
bool ReadAchievementsAnswer(const std::string& text, std::vector<GameKitAchievement>& achievements,
                            std::string& problem);
// {"descriptions": [{"identifier", "title", "achievedDescription", "unachievedDescription", "hidden",
// "maximumPoints"}, ...]}
bool ReadDescriptionsAnswer(const std::string& text, std::vector<GameKitAchievementDescription>& descriptions,
                            std::string& problem);
// {"scores": [score, ...], "localPlayerScore": score or null, "maxRange": n, "title": "..."}, each score
// {"category", "value", "date", "formattedValue", "playerID", "rank"}
bool ReadLeaderboardAnswer(const std::string& text, GameKitLeaderboardPage& page, std::string& problem);
// {"error": {"code": n, "description": "..."}}: the service's own account of a refusal.
bool ReadErrorAnswer(const std::string& text, GameKitError& error);
