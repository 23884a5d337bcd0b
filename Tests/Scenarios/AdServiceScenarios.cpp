// Ads through the player pointed at a loopback ad service: a banner that
// loads and an interstitial that shows, and the service's refusals.

#include <algorithm>
#include <cstdlib>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/LoopbackHttpServer.h"

namespace
{
class AdServiceScenarioTest : public ScenarioTest
{
protected:
    // The player over the reporter's bundle, pointed at a service that answers with the handler.
    ProcessResult RunWithService(LoopbackHttpServer::Handler handler, std::vector<std::string>& targets)
    {
        LoopbackHttpServer server(std::move(handler));
        // The player reaches the service directly, whatever proxy the machine names.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        MakeBundle(ScriptBundle({"AdServiceReporter"}));
        const ProcessResult run = RunPlayer({"--frames", "400", "--ad-service", server.Url("")});
        for (const LoopbackHttpRequest& request : server.GetRequests())
            targets.push_back(request.method + " " + request.target);
        return run;
    }
};

TEST_F(AdServiceScenarioTest, ABannerLoadsAndAnInterstitialShowsFromTheService)
{
    std::vector<std::string> targets;
    const ProcessResult run = RunWithService(
        [](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("{\"ad\": \"house\"}"); }, targets);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AdServiceReporter banner loaded True, visible True, error none")) << run.Text();
    EXPECT_TRUE(run.Has("AdServiceReporter interstitial loaded True, presented True, visible True, error none"))
        << run.Text();
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"GET /banner", "GET /interstitial"}));
}

TEST_F(AdServiceScenarioTest, TheServicesRefusalIsTheAdsError)
{
    std::vector<std::string> targets;
    const ProcessResult run = RunWithService(
        [](const LoopbackHttpRequest&) {
            LoopbackHttpResponse response = LoopbackHttpResponse::Body(
                "{\"error\": {\"code\": 3, \"description\": \"No ad to show\", \"reason\": \"The inventory is empty\"}}");
            response.status = "503 Service Unavailable";
            return response;
        },
        targets);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AdServiceReporter banner loaded False, visible True, error 3 'No ad to show' "
                        "'The inventory is empty'"))
        << run.Text();
    EXPECT_TRUE(run.Has("AdServiceReporter interstitial loaded False, presented False, visible False, error 3 "
                        "'No ad to show' 'The inventory is empty'"))
        << run.Text();
    EXPECT_EQ(targets.size(), 2u);
}
} // namespace
