#include "ZEDI/Profiles/ServiceSettings.h"

#include <gtest/gtest.h>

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
