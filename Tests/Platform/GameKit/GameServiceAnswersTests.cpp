#include "Platform/GameKit/GameServiceAnswers.h"

#include <gtest/gtest.h>

namespace
{
TEST(GameServiceAnswers, ReadsEachKindOfAnswer)
{
    std::string problem;
    GameKitSession session;
    ASSERT_TRUE(ReadSessionAnswer(R"({"token": "t1", "playerID": "G:1", "alias": "Ada", "underage": true})", session,
                                  problem))
        << problem;
    EXPECT_EQ(session.token, "t1");
    EXPECT_EQ(session.alias, "Ada");
    EXPECT_TRUE(session.underage);

    std::vector<GameKitAchievement> achievements;
    ASSERT_TRUE(ReadAchievementsAnswer(
        R"({"achievements": [{"identifier": "a", "percentComplete": 50.5, "completed": true, "lastReportedDate": 1.5e9}]})",
        achievements, problem))
        << problem;
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_DOUBLE_EQ(achievements[0].percentComplete, 50.5);
    EXPECT_TRUE(achievements[0].completed);
    EXPECT_FALSE(achievements[0].hidden);

    GameKitLeaderboardPage page;
    ASSERT_TRUE(ReadLeaderboardAnswer(R"({"scores": [{"category": "c", "value": 9007199254740993, "rank": 1}],
        "localPlayerScore": {"value": -5, "playerID": "G:1"}, "maxRange": 4294967295, "title": "Board"})",
                                      page, problem))
        << problem;
    ASSERT_EQ(page.scores.size(), 1u);
    EXPECT_EQ(page.scores[0].value, 9007199254740993LL);
    EXPECT_TRUE(page.hasLocalPlayerScore);
    EXPECT_EQ(page.localPlayerScore.value, -5);
    EXPECT_EQ(page.maxRange, 4294967295u);
    EXPECT_EQ(page.title, "Board");

    GameKitError error;
    ASSERT_TRUE(ReadErrorAnswer(R"({"error": {"code": 6, "description": "no session"}})", error));
    EXPECT_EQ(error.code, 6);
    EXPECT_EQ(error.localizedDescription, "no session");
}

// Answers of the wrong shape are refused with what is wrong, never half read.
TEST(GameServiceAnswers, RefusesAnswersOfTheWrongShape)
{
    struct Case
    {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "the answer is not a JSON object"},
        {"[1, 2]", "the answer is not a JSON object"},
        {R"({"scores": 7})", "\"scores\" is not an array"},
        {R"({"title": "no scores"})", "the answer has no \"scores\""},
        {R"({"scores": [3]})", "an element of \"scores\" is not an object"},
        {R"({"scores": [{"value": "many"}]})", "\"value\" is not a whole number"},
        {R"({"scores": [{"value": 1.5}]})", "\"value\" is not a whole number"},
        {R"({"scores": [{"value": 18446744073709551615}]})", "\"value\" is not a whole number in range"},
        {R"({"scores": [{"rank": 3000000000}]})", "\"rank\" is not a whole number in range"},
        {R"({"scores": [], "maxRange": -1})", "\"maxRange\" is not a whole number in range"},
        {R"({"scores": [], "localPlayerScore": "me"})", "\"localPlayerScore\" is not an object"},
        {R"({"scores": [{"playerID": 7}]})", "\"playerID\" is not a string"},
    };
    for (const Case& c : cases)
    {
        GameKitLeaderboardPage page;
        std::string problem;
        EXPECT_FALSE(ReadLeaderboardAnswer(c.text, page, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }

    std::string problem;
    GameKitSession session;
    EXPECT_FALSE(ReadSessionAnswer(R"({"playerID": "G:1"})", session, problem));
    EXPECT_EQ(problem, "the answer has no \"token\"");
    std::vector<GameKitAchievement> achievements;
    EXPECT_FALSE(ReadAchievementsAnswer(R"({"achievements": [{"identifier": "a", "percentComplete": "half"}]})",
                                        achievements, problem));
    EXPECT_EQ(problem, "\"percentComplete\" is not a finite number");
    std::vector<std::string> friends;
    EXPECT_FALSE(ReadFriendsAnswer(R"({"friends": ["G:2", 3]})", friends, problem));
    EXPECT_EQ(problem, "an element of \"friends\" is not a string");
    std::vector<GameKitPlayer> players;
    EXPECT_FALSE(ReadPlayersAnswer(R"({"players": [{"alias": "nobody"}]})", players, problem));
    EXPECT_EQ(problem, "the answer has no \"playerID\"");
    GameKitError error;
    EXPECT_FALSE(ReadErrorAnswer(R"({"error": "bad"})", error));
    EXPECT_FALSE(ReadErrorAnswer("<html>502</html>", error));
}

// The token goes into every later request's Authorization header: one that would break the header, or
// add lines to the request, is refused with the session.
TEST(GameServiceAnswers, ASessionTokenThatCannotStandInAHeaderIsRefused)
{
    struct Case
    {
        const char* token;
        bool accepted;
    };
    // JSON escapes: the answer's text holds them as written here.
    const Case cases[] = {
        {"Az09-._~+/==", true},     {"session-7", true}, {"", false},           {"a\\r\\nX-Other: 1", false},
        {"a\\nb", false},           {"a b", false},      {"a\\u0000b", false},  {"caf\\u00e9", false},
        {"=abc", false},            {"ab=c", false},
    };
    for (const Case& c : cases)
    {
        GameKitSession session;
        std::string problem;
        const std::string answer = std::string(R"({"token": ")") + c.token + R"(", "playerID": "G:1"})";
        EXPECT_EQ(ReadSessionAnswer(answer, session, problem), c.accepted) << answer;
        if (!c.accepted)
        {
            EXPECT_EQ(problem, "\"token\" is not a bearer token") << answer;
        }
    }
}
} // namespace
