// Scripts reach GameCenter through the social API in the real player: the
// local player authenticates against the game service on loopback (and
// fails without one), scores and achievements go there and come back, a bad
// answer of the service fails the request without harm, and the local
// backend answers from its sample data.

#include <algorithm>
#include <cstdlib>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/LoopbackGameService.h"

namespace
{
class SocialScenarioTest : public ScenarioTest
{
protected:
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }

    // Scripts quit once they are done; a request left unanswered ends with the frames.
    ProcessResult RunWithService(const std::string& script, const std::string& frames = "600")
    {
        MakeBundle(ScriptBundle({script}));
        return RunPlayer({"--frames", frames, "--game-service", m_Service.Url()});
    }

    LoopbackGameService m_Service;
};

TEST_F(SocialScenarioTest, TheLocalPlayerAuthenticatesAgainstTheServiceAndLoadsFriendsWithPhotos)
{
    const ProcessResult run = RunWithService("SocialAuthenticator");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("social backend: GameCenterPlatform")) << run.Text();
    EXPECT_TRUE(run.Has("authenticated before: False")) << run.Text();
    EXPECT_TRUE(run.Has("achievements before authentication: 0")) << run.Text();
    EXPECT_TRUE(run.Has("User authenticated (>iOS5)")) << run.Text();
    EXPECT_TRUE(run.Has("authentication done: True")) << run.Text();
    EXPECT_TRUE(run.Has("local player: 'G:1001' 'Ada' authenticated True underage False photo 2x2")) << run.Text();
    EXPECT_TRUE(run.Has("friends loaded: True, 2 friends")) << run.Text();
    EXPECT_TRUE(run.Has("friend: G:1002 Grace friend True photo 2x2")) << run.Text();
    // Alan has no photo: the placeholder stands in.
    EXPECT_TRUE(run.Has("friend: G:1003 Alan friend True photo 76x76")) << run.Text();
    EXPECT_TRUE(run.Has("The user probably does not have a profile photo set up")) << run.Text();
    const long edsger = run.Find("user: G:1004 Edsger friend False");
    EXPECT_GE(edsger, 0) << run.Text();
    EXPECT_GT(run.Find("user: G:1002 Grace friend True"), edsger) << run.Text();
}

// Before system 5.0 players carry placeholder photos and no photo is asked for.
TEST_F(SocialScenarioTest, OnAnOlderSystemPlayersCarryPlaceholderPhotos)
{
    m_Folder.Write("device.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                   "<key>systemVersion</key><string>4.3</string></dict></plist>");
    MakeBundle(ScriptBundle({"SocialAuthenticator"}));
    const ProcessResult run =
        RunPlayer({"--frames", "600", "--game-service", m_Service.Url(), "--device", m_Folder.File("device.plist")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("User authenticated")) << run.Text();
    EXPECT_TRUE(run.Has("local player: 'G:1001' 'Ada' authenticated True underage False photo 76x76")) << run.Text();
    EXPECT_TRUE(run.Has("friend: G:1002 Grace friend True photo 76x76")) << run.Text();
    EXPECT_TRUE(run.Has("friend: G:1003 Alan friend True photo 76x76")) << run.Text();
    for (const std::string& line : m_Service.GetRequestLines())
        EXPECT_EQ(line.find("/photo"), std::string::npos) << line;
}

TEST_F(SocialScenarioTest, WithoutAServiceTheLocalPlayerFailsToAuthenticate)
{
    MakeBundle(ScriptBundle({"SocialAuthenticator"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("Failed to authenticate local user No game service is available"), 0) << run.Text();
    EXPECT_TRUE(run.Has("authentication done: False")) << run.Text();
    EXPECT_TRUE(run.Has("local player: '' '' authenticated False underage False photo 76x76")) << run.Text();
    EXPECT_EQ(m_Service.GetRequestLines().size(), 0u);
}

// A session token that would add lines to every later request is refused with the session.
TEST_F(SocialScenarioTest, ASessionTokenWithALineBreakFailsTheAuthentication)
{
    m_Service.AnswerWith("/authenticate", R"({"token": "t\r\nX-Other: 1", "playerID": "G:1001", "alias": "Ada"})");
    const ProcessResult run = RunWithService("SocialAuthenticator");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("Failed to authenticate local user The game service's answer to /authenticate is not "
                             "understood: \"token\" is not a bearer token"),
              0)
        << run.Text();
    EXPECT_TRUE(run.Has("authentication done: False")) << run.Text();
    EXPECT_TRUE(run.Has("local player: '' '' authenticated False underage False photo 76x76")) << run.Text();
    EXPECT_EQ(m_Service.GetRequestLines(), std::vector<std::string>{"POST /authenticate"});
}

TEST_F(SocialScenarioTest, AReportedScoreAppearsInTheLeaderboardReadBack)
{
    const ProcessResult run = RunWithService("SocialLeaderboard");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("authentication done: True")) << run.Text();
    EXPECT_EQ(run.Count("score reported: True"), 2) << run.Text();
    EXPECT_TRUE(run.Has("leaderboard loading: True")) << run.Text();
    EXPECT_TRUE(run.Has("leaderboard loaded: True title 'Board arcade' max range 2 loading False")) << run.Text();
    const long first = run.Find("score: rank 1 value 1200 by G:1001 '1200 points'");
    EXPECT_GE(first, 0) << run.Text();
    EXPECT_GT(run.Find("score: rank 2 value 800 by G:1001 '800 points'"), first) << run.Text();
    EXPECT_TRUE(run.Has("local score: 1200")) << run.Text();
    EXPECT_TRUE(run.Has("best scores: 1 top 1200")) << run.Text();
    EXPECT_TRUE(run.Has("filtered leaderboard loaded: True, 2 scores")) << run.Text();
    const std::vector<std::string> lines = m_Service.GetRequestLines();
    const auto asked = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // The best score is one score of all time; a filtered query the first ten of its players.
    EXPECT_TRUE(asked("GET /scores?category=arcade&timeScope=2&playerScope=0&from=1&count=1"));
    EXPECT_TRUE(asked("GET /scores?category=arcade&timeScope=2&playerScope=0&from=1&count=10&players=G%3A1001,G%3A1004"));
}

TEST_F(SocialScenarioTest, AchievementsAreReportedOnceAndLoadWithTheirDescriptions)
{
    const ProcessResult run = RunWithService("SocialAchievements");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("progress reported: True")) << run.Text();
    // The cache knows the progress is already there: the service is not asked again.
    EXPECT_TRUE(run.Has("Already reported first.steps")) << run.Text();
    EXPECT_TRUE(run.Has("same progress reported again: False")) << run.Text();
    EXPECT_TRUE(run.Has("achievements loaded: 1")) << run.Text();
    EXPECT_TRUE(run.Has("achievement: first.steps 50% completed False reported this year True")) << run.Text();
    EXPECT_TRUE(run.Has("descriptions loaded: 2")) << run.Text();
    EXPECT_TRUE(run.Has("description: first.steps 'First steps' 10 points hidden False image 2x2")) << run.Text();
    EXPECT_TRUE(run.Has("description: marathon 'Marathon' 50 points hidden True image 2x2")) << run.Text();
    int reports = 0;
    for (const std::string& line : m_Service.GetRequestLines())
        reports += line == "POST /achievements" ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

// Outside data: answers of the wrong shape fail the request with a message, and the player goes on.
TEST_F(SocialScenarioTest, BadAnswersOfTheServiceFailTheRequestsAndAreLogged)
{
    m_Service.AnswerWith("/scores", R"({"scores": 7})");
    m_Service.AnswerWith("/achievements", "not json at all");
    const ProcessResult leaderboard = RunWithService("SocialLeaderboard");
    ASSERT_EQ(leaderboard.exitStatus, 0) << leaderboard.Text();
    EXPECT_GE(leaderboard.FindPrefix("Failed to load scores The game service's answer to /scores"), 0)
        << leaderboard.Text();
    EXPECT_TRUE(leaderboard.Has("leaderboard loaded: False title 'unknownleaderboard' max range 0 loading False"))
        << leaderboard.Text();
    EXPECT_TRUE(leaderboard.Has("best scores: 0")) << leaderboard.Text();
    EXPECT_TRUE(leaderboard.Has("filtered leaderboard loaded: False, 0 scores")) << leaderboard.Text();

    const ProcessResult achievements = RunWithService("SocialAchievements", "90");
    ASSERT_EQ(achievements.exitStatus, 0) << achievements.Text();
    EXPECT_TRUE(achievements.Has("Failed to populate achievement cache")) << achievements.Text();
    EXPECT_FALSE(achievements.Has("progress reported: True")) << achievements.Text();
}

// A refusal that gives no description of its own reaches the script described by its status.
TEST_F(SocialScenarioTest, ARefusalWithoutADescriptionIsReportedByItsStatus)
{
    m_Service.AnswerWith("/scores", R"({"error": {"code": 3}})", "503 Service Unavailable");
    const ProcessResult run = RunWithService("SocialLeaderboard");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("Failed to load scores The game service answered with status 503"), 0) << run.Text();
    EXPECT_TRUE(run.Has("leaderboard loaded: False title 'unknownleaderboard' max range 0 loading False"))
        << run.Text();
}

TEST_F(SocialScenarioTest, TheLocalBackendAnswersFromItsSampleData)
{
    MakeBundle(ScriptBundle({"SocialLocalBackend"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_FALSE(run.Has("called back before authentication")) << run.Text();
    EXPECT_TRUE(run.Has("local authentication: True as Lerpz")) << run.Text();
    EXPECT_TRUE(run.Has("local friends: 3")) << run.Text();
    EXPECT_TRUE(run.Has("local score reported: True")) << run.Text();
    // The stored order stays; the ranks follow the values.
    const long first = run.Find("local score: 300 rank 2");
    EXPECT_GE(first, 0) << run.Text();
    EXPECT_EQ(run.Find("local score: 255 rank 3"), first + 1) << run.Text();
    EXPECT_EQ(run.Find("local score: 55 rank 4"), first + 2) << run.Text();
    EXPECT_EQ(run.Find("local score: 10 rank 5"), first + 3) << run.Text();
    EXPECT_EQ(run.Find("local score: 400 rank 1"), first + 4) << run.Text();
    EXPECT_TRUE(run.Has("local progress reported: True")) << run.Text();
    EXPECT_TRUE(run.Has("unknown progress reported: False")) << run.Text();
    EXPECT_TRUE(run.Has("local achievement: Achievement01 completed True")) << run.Text();
}

TEST_F(SocialScenarioTest, ABannerOnADeviceWithoutAdsReportsTheServiceError)
{
    MakeBundle(ScriptBundle({"AdBannerReporter"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("portrait size: (320.0, 50.0)")) << run.Text();
    EXPECT_TRUE(run.Has("error at first: none")) << run.Text();
    EXPECT_TRUE(run.Has("required sizes: 2, position (0.0, 430.0)")) << run.Text();
    EXPECT_TRUE(run.Has("banner loaded: False, visible True")) << run.Text();
    EXPECT_TRUE(run.Has("banner error: 1 'The operation couldn't be completed. Ad service is not available' "
                        "'This device has no ad network'"))
        << run.Text();
    EXPECT_TRUE(run.Has("interstitial presented: False, error The operation couldn't be completed. Ad service is "
                        "not available"))
        << run.Text();
    EXPECT_TRUE(run.Has("destroyed banner loaded: False, error none")) << run.Text();
}
} // namespace
