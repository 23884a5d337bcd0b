#include "ZEDI/ConfigService/ServiceSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

TEST(ServiceSettings, ServicesStayDisabledUntilNamed)
{
    EXPECT_EQ(ConfigServiceUrl(), "");
    EXPECT_EQ(AnalyticsUploadUrl(), "");
    EXPECT_FALSE(IsConfigServiceUrl("https://anything/arws/config/"));

    SetConfigServiceHost("config.example:8443");
    EXPECT_EQ(ConfigServiceUrl(), "https://config.example:8443/arws/config/");
    EXPECT_TRUE(IsConfigServiceUrl("https://config.example:8443/arws/v2/"));
    EXPECT_FALSE(IsConfigServiceUrl("https://config.example:8443.evil/x/"));
    EXPECT_FALSE(IsConfigServiceUrl("http://config.example:8443/arws/config/"));
    EXPECT_FALSE(IsConfigServiceUrl("https://other.example/arws/config/"));

    SetAnalyticsServiceHost("stats.example");
    EXPECT_EQ(AnalyticsUploadUrl(), "") << "no upload without consent";
    SetAnalyticsUploadConsent(true);
    EXPECT_EQ(AnalyticsUploadUrl(), "https://stats.example/alu/");
    SetAnalyticsUploadConsent(false);
    EXPECT_EQ(AnalyticsUploadUrl(), "");

    SetConfigServiceHost(nullptr);
    SetAnalyticsServiceHost(nullptr);
    EXPECT_EQ(ConfigServiceUrl(), "");
}

TEST(ServiceSettings, DelayScale)
{
    EXPECT_EQ(ScaledServiceDelay(30000), 30000u);
    SetServiceDelayScale(0.01);
    EXPECT_EQ(ScaledServiceDelay(30000), 300u);
    SetServiceDelayScale(-1.0);
    EXPECT_EQ(ScaledServiceDelay(30000), 0u);
    SetServiceDelayScale(1.0);
}

// A host is put between "https://" and the service's path, so only a name or
// address with a port may be one; anything else is refused and leaves the
// service off.
TEST(ServiceSettings, D9_OnlyAHostWithAnOptionalPortIsTaken)
{
    struct Case {
        std::string host;
        bool taken;
    };
    const Case cases[] = {
        {"config.example", true},
        {"127.0.0.1:8443", true},
        {"[::1]:443", true},
        {"xn--bcher-kva.example:1", true},
        {"user:secret@config.example", false},
        {"config.example/arws", false},
        {"config.example\r\nX-Injected: 1", false},
        {"config.example:0", false},
        {"config.example:65536", false},
        {"config.example:", false},
        {"config..example", false},
        {"-config.example", false},
        {"config example", false},
        {"[::1", false},
        {std::string(100000, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.substr(0, 40));
        SetConfigServiceHost("before.example");
        EXPECT_EQ(SetConfigServiceHost(c.host.c_str()), c.taken);
        EXPECT_EQ(ConfigServiceUrl(), c.taken ? "https://" + c.host + "/arws/config/" : "");
        SetAnalyticsUploadConsent(true);
        EXPECT_EQ(SetAnalyticsServiceHost(c.host.c_str()), c.taken);
        EXPECT_EQ(AnalyticsUploadUrl(), c.taken ? "https://" + c.host + "/alu/" : "");
        SetAnalyticsUploadConsent(false);
    }
    SetConfigServiceHost(nullptr);
    SetAnalyticsServiceHost(nullptr);
}
