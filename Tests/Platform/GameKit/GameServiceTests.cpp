#include "Platform/GameKit/GameService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <future>
#include <thread>

#include "Tests/Support/LoopbackGameService.h"

namespace
{
class GameServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        GameService::Shared().Reset();
    }
    void TearDown() override { GameService::Shared().Reset(); }

    // The error of a request that only succeeds or fails, empty on success.
    template<class Start>
    static std::string Outcome(Start start)
    {
        std::promise<std::string> outcome;
        start([&](const GameKitError* error) { outcome.set_value(error != nullptr ? error->localizedDescription : ""); });
        return outcome.get_future().get();
    }
};

TEST_F(GameServiceTest, WithoutAServiceEveryRequestFailsAtOnceAndNothingIsContacted)
{
    LoopbackGameService service;
    const std::string failure = Outcome([](auto done) { GameService::Shared().Authenticate(done); });
    EXPECT_EQ(failure, "No game service is available on this device");
    EXPECT_FALSE(GameService::Shared().IsAuthenticated());
    EXPECT_EQ(GameService::Shared().GetPlayerID(), "");
    EXPECT_EQ(Outcome([](auto done) { GameService::Shared().ReportScore("arcade", 1, done); }), failure);
    EXPECT_TRUE(service.GetRequestLines().empty());
}

TEST_F(GameServiceTest, AuthenticatesAndSendsItsSessionWithEveryRequest)
{
    LoopbackGameService service;
    GameService::Shared().SetBaseURL(service.Url() + "/");
    // Before authentication nothing but the authentication reaches the service.
    EXPECT_EQ(Outcome([](auto done) { GameService::Shared().ReportScore("arcade", 1, done); }),
              "The local player has not been authenticated");
    EXPECT_TRUE(service.GetRequestLines().empty());

    EXPECT_EQ(Outcome([](auto done) { GameService::Shared().Authenticate(done); }), "");
    EXPECT_TRUE(GameService::Shared().IsAuthenticated());
    EXPECT_EQ(GameService::Shared().GetPlayerID(), "G:1001");
    EXPECT_EQ(GameService::Shared().GetAlias(), "Ada");
    EXPECT_EQ(Outcome([](auto done) { GameService::Shared().ReportScore("arcade & more", 42, done); }), "");

    auto leaderboard = std::make_shared<GameKitLeaderboard>();
    leaderboard->category = "arcade & more";
    leaderboard->playerIDs = {"G:1001", "G:1/2"};
    std::promise<GameKitLeaderboardPage> loaded;
    GameService::Shared().LoadScores(leaderboard, [&](const GameKitLeaderboardPage* page, const GameKitError* error) {
        ASSERT_EQ(error, nullptr) << error->localizedDescription;
        loaded.set_value(*page);
    });
    EXPECT_TRUE(leaderboard->loading);
    const GameKitLeaderboardPage page = loaded.get_future().get();
    ASSERT_EQ(page.scores.size(), 1u);
    EXPECT_EQ(page.scores[0].value, 42);
    EXPECT_EQ(page.title, "Board arcade & more");
    const std::vector<std::string> lines = service.GetRequestLines();
    ASSERT_EQ(lines.size(), 3u);
    // Outside text goes into the address escaped, so it cannot change the route.
    EXPECT_EQ(lines[2], "GET /scores?category=arcade%20%26%20more&timeScope=2&playerScope=0&from=1&count=10"
                        "&players=G%3A1001,G%3A1%2F2");
}

TEST_F(GameServiceTest, RefusalsAndUnreachableServicesBecomeErrors)
{
    {
        LoopbackGameService service;
        service.AnswerWith("/authenticate", R"({"alias": "no token"})");
        GameService::Shared().SetBaseURL(service.Url());
        EXPECT_EQ(Outcome([](auto done) { GameService::Shared().Authenticate(done); }),
                  "The game service's answer to /authenticate is not understood: the answer has no \"token\"");
        EXPECT_FALSE(GameService::Shared().IsAuthenticated());
    }
    // The service is gone: the port no longer answers.
    std::string gone = Outcome([](auto done) { GameService::Shared().Authenticate(done); });
    EXPECT_EQ(gone.rfind("The game service could not be reached: ", 0), 0u) << gone;
}

// A refusal says what went wrong in its own words when it has any, else by its status.
TEST_F(GameServiceTest, ARefusalWithoutWordsOfItsOwnIsDescribedByItsStatus)
{
    struct Case
    {
        const char* body;
        const char* description;
    };
    const Case cases[] = {
        {R"({"error": {"code": 6, "description": "not allowed"}})", "not allowed"},
        {R"({"error": {"code": 6}})", "The game service answered with status 403"},
        {R"({"error": {"code": 6, "description": ""}})", "The game service answered with status 403"},
        {"forbidden", "The game service answered with status 403"},
    };
    for (const Case& refusal : cases)
    {
        LoopbackHttpServer server([&](const LoopbackHttpRequest&) {
            LoopbackHttpResponse response = LoopbackHttpResponse::Body(refusal.body);
            response.status = "403 Forbidden";
            return response;
        });
        GameService::Shared().SetBaseURL(server.Url(""));
        EXPECT_EQ(Outcome([](auto done) { GameService::Shared().Authenticate(done); }), refusal.description)
            << refusal.body;
    }
}

// The clean-up cuts short a request the service does not answer, and takes no more.
TEST(GameServiceShutdown, EndsARequestUnderWayAndDropsLaterOnes)
{
    setenv("no_proxy", "127.0.0.1", 1);
    LoopbackHttpServer silent([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.silent = true;
        return response;
    });
    GameService service;
    service.SetBaseURL(silent.Url(""));
    std::promise<std::string> outcome;
    service.Authenticate([&](const GameKitError* error) { outcome.set_value(error != nullptr ? "failed" : "done"); });
    while (silent.GetConnectionCount() == 0)
        std::this_thread::yield();
    const auto started = std::chrono::steady_clock::now();
    service.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(outcome.get_future().get(), "failed");
    bool called = false;
    service.Authenticate([&](const GameKitError*) { called = true; });
    service.Shutdown();
    EXPECT_FALSE(called);
}

TEST(GameServiceEscaping, EscapesEverythingButLettersDigitsAndThreeMarks)
{
    EXPECT_EQ(EscapeGameServiceComponent("Az09-_~"), "Az09-_~");
    EXPECT_EQ(EscapeGameServiceComponent(".."), "%2E%2E");
    EXPECT_EQ(EscapeGameServiceComponent("a b?c=d&e#f/"), "a%20b%3Fc%3Dd%26e%23f%2F");
    EXPECT_EQ(EscapeGameServiceComponent(std::string("\xC3\xA9\0", 3)), "%C3%A9%00");
}
} // namespace
