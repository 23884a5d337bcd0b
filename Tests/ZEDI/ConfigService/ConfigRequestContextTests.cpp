#include "ZEDI/ConfigService/ConfigRequestContext.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "Tests/ZEDI/ConfigService/ServiceTestServer.h"
#include "Tests/ZEDI/ConfigService/ServiceDocuments.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Platform/KitDeviceInfo.h"
#include "ZEDI/Platform/KitHttpRequest.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"
#include "ZEDI/ConfigService/SealedDocument.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ZEDI;

using namespace ZEDI::Kit;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPath = "/arws/config/";
constexpr const char* kModel = "TestModel";

class ConfigRequestContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server_->GetPort(), 0);
        ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer_->PublicKeyText().c_str()));
        KitHttpSetCaBundle(server_->CaFile().c_str());
        SetServiceDelayScale(0.0);
        SetConfigServiceHost(server_->Host().c_str());
        KitDeviceProfile device;
        device.osName = "Linux";
        device.manufacturer = "Maker";
        device.modelName = kModel;
        device.hardwareId = "test-board";
        device.systemVersion = "6.1.0";
        device.uniqueIdentifier = "install-1";
        device.appIdentifier = "com.example.app";
        device.appVersion = "2.0";
        device.processorCount = 4;
        KitSetDeviceProfile(device);
        server_->Script(kPath, {LoopbackHttpsReply::Status(503)});
        requestsBefore_ = server_->GetRequests().size();
    }
    void TearDown() override
    {
        KitResetDeviceProfile();
        SetConfigServiceHost(nullptr);
        SetServiceDelayScale(1.0);
        KitHttpSetCaBundle(nullptr);
        SetSealedDocumentKeys(nullptr, nullptr);
    }

    std::string Combined(const ServiceProfile& profile) const
    {
        const Bytes sealed = SealedBytes(
            *sealer_, CombinedServiceDocument(CompactServiceProfile(profile), CompactServiceAnalytics(1.5f, 100000)));
        return std::string(sealed.begin(), sealed.end());
    }
    std::vector<LoopbackHttpsRequest> Requests(size_t count, std::chrono::milliseconds limit = 5s)
    {
        std::vector<LoopbackHttpsRequest> all = server_->WaitForRequests(requestsBefore_ + count, limit);
        return std::vector<LoopbackHttpsRequest>(all.begin() + long(requestsBefore_), all.end());
    }

    struct Fetched {
        int result = -1;
        ActiveDeviceProfile* profile = nullptr;
        AnalyticsConfig* analytics = nullptr;
        ~Fetched()
        {
            KitReleaseSlot(profile);
            KitReleaseSlot(analytics);
        }
    };
    static void Fetch(ConfigRequestContext& context, Fetched& fetched, bool asynchronous = false)
    {
        fetched.result = context.FetchConfiguration(&fetched.profile, &fetched.analytics, asynchronous);
        ASSERT_NE(fetched.profile, nullptr);
        ASSERT_NE(fetched.analytics, nullptr);
    }

    KitFileTestFolders folders_;
    size_t requestsBefore_ = 0;
    LoopbackHttpsServer* server_ = &ServiceTestServer();
    const TestSealer* sealer_ = &ServiceTestSealer();
};

}  // namespace

TEST_F(ConfigRequestContextTest, DownloadedProfileForThisModelIsUsedAndCached)
{
    server_->Script(kPath, {LoopbackHttpsReply::Body(Combined({3.0f, kModel, 7, nullptr}))});
    {
        ConfigRequestContext context;
        ASSERT_TRUE(context.platformInfoComplete());
        Fetched fetched;
        Fetch(context, fetched);
        EXPECT_EQ(fetched.result, 1);
        EXPECT_FLOAT_EQ(fetched.profile->GetVersion(), 3.0f);
        EXPECT_STREQ(fetched.profile->GetDeviceName().CStr(), kModel);
        EXPECT_EQ(fetched.analytics->loaded, 1);
        EXPECT_FLOAT_EQ(fetched.analytics->version, 1.5f);
        EXPECT_EQ(fetched.analytics->maxLogSize, 100000);
    }
    const auto requests = Requests(1);
    ASSERT_EQ(requests.size(), 1u);
    const LoopbackHttpsRequest& request = requests[0];
    const struct {
        const char* name;
        const char* value;
    } headers[] = {
        {"X-Zedi-Sdk-Version", "1.5.8"},
        {"X-Zedi-App-Id", "com.example.app"},
        {"X-Zedi-App-Version", "2.0"},
        {"X-Zedi-Device-Hardware", "test-board"},
        {"X-Zedi-Device-Manufacturer", "Maker"},
        {"X-Zedi-Device-Model", kModel},
        {"X-Zedi-Os-Type", "Linux"},
        {"X-Zedi-Os-Version", "6"},
        {"X-Zedi-Os-Kernel-Version", "6.1.0"},
        {"X-Zedi-Device-Profile-Version", "0.0"},
        {"X-Zedi-Analytics-Config-Version", "0.0"},
        {"X-Zedi-Market-Id", ""},
        {"X-Zedi-Software-Env-Type", "native"},
        {"X-Zedi-Software-Env-Version", "<absent>"},
        {"X-Zedi-Sdk-Wrapper-Type", "<absent>"},
    };
    for (const auto& header : headers) {
        EXPECT_EQ(request.HeaderValue(header.name), header.value) << header.name;
    }
    EXPECT_EQ(request.HeaderValue("X-Zedi-Device-Id").size(), 40u);
    int zediHeaders = 0;
    for (const auto& header : request.headers) {
        zediHeaders += header.first.rfind("X-Zedi-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(zediHeaders, 14);
    EXPECT_TRUE(std::filesystem::exists(folders_.Caches() / "somedata3"));

    // The next start finds the fresh document in the cache and asks nothing.
    ConfigRequestContext next;
    Fetched cached;
    Fetch(next, cached);
    EXPECT_EQ(cached.result, 1);
    EXPECT_FLOAT_EQ(cached.profile->GetVersion(), 3.0f);
    EXPECT_EQ(next.request(), nullptr);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Requests(1).size(), 1u);
}

TEST_F(ConfigRequestContextTest, FailedFirstFetchFallsBackAndLeavesAnAsynchronousRequest)
{
    server_->Script(kPath, {LoopbackHttpsReply::Dropped(), LoopbackHttpsReply::Body("garbage")});
    ConfigRequestContext context;
    Fetched fetched;
    GetKitLogger()->SetFlags(kKitLogPlatform, 1);
    testing::internal::CaptureStderr();
    Fetch(context, fetched);
    EXPECT_EQ(fetched.result, 0);
    EXPECT_STREQ(fetched.profile->GetDeviceName().CStr(), "default");
    EXPECT_EQ(fetched.analytics->loaded, 0);
    EXPECT_EQ(fetched.analytics->maxLogSize, AnalyticsConfig::kDefaultMaxLogSize);
    ASSERT_NE(context.request(), nullptr);
    EXPECT_TRUE(context.asynchronous());
    ASSERT_NE(context.defaultSettings(), nullptr);
    EXPECT_EQ(context.defaultSettings()->processorCount(), 4);
    EXPECT_EQ(Requests(2).size(), 2u);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Requests(2).size(), 2u) << "garbage is neither stored nor retried";
    EXPECT_FALSE(std::filesystem::exists(folders_.Caches() / "somedata3"));

    // While a request is held no other is made.
    Fetched again;
    Fetch(context, again);
    EXPECT_EQ(Requests(2).size(), 2u);
    const std::string log = testing::internal::GetCapturedStderr();
    GetKitLogger()->SetFlags(kKitLogPlatform, 0);
    const std::string message = "the built-in profile is in use";
    ASSERT_NE(log.find(message), std::string::npos) << log;
    EXPECT_EQ(log.find(message, log.find(message) + 1), std::string::npos) << "said once";
    context.CancelRequest();
    EXPECT_EQ(context.request(), nullptr);
}

TEST_F(ConfigRequestContextTest, NoServiceHostMeansNoRequest)
{
    SetConfigServiceHost(nullptr);
    ConfigRequestContext context;
    context.SetPlatformDefaultProfile(std::make_unique<PlatformDeviceProfileSettings>(1, 0, 0, 0));
    Fetched fetched;
    Fetch(context, fetched);
    EXPECT_EQ(fetched.result, 0);
    ASSERT_NE(context.defaultSettings(), nullptr);
    EXPECT_EQ(context.defaultSettings()->processorCount(), 4) << "the device class of this device";
    DeviceProfile document;
    context.defaultSettings()->BuildPerformanceSets(document, nullptr);
    ASSERT_EQ(document.performanceSets.size(), 3u);
    EXPECT_EQ(document.performanceSets[0]->renderMethod, kRenderMethodNv12Texture) << "still the platform's settings";
    EXPECT_EQ(context.request(), nullptr);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server_->GetRequests().size(), requestsBefore_);
    ActiveDeviceProfile* profile = nullptr;
    EXPECT_EQ(context.FetchConfiguration(&profile, nullptr, false), 0);
    EXPECT_EQ(profile, nullptr);
}

TEST_F(ConfigRequestContextTest, ProfileOfAnotherModelIsNotUsed)
{
    const std::string sameHost = server_->Url("/arws/config-v2/");
    server_->Script(kPath, {LoopbackHttpsReply::Body(Combined({2.0f, "OtherModel", 7, sameHost.c_str()}))});
    ConfigRequestContext context;
    Fetched fetched;
    Fetch(context, fetched);
    EXPECT_EQ(fetched.result, 0);
    EXPECT_STREQ(fetched.profile->GetDeviceName().CStr(), "default");
    EXPECT_EQ(fetched.analytics->loaded, 1);
    context.CancelRequest();

    // At the next start the cached profile moves the service within its host.
    ConfigRequestContext next;
    Fetched cached;
    Fetch(next, cached);
    EXPECT_EQ(cached.result, 0);
    EXPECT_EQ(next.serviceUrl(), sameHost);
}

TEST_F(ConfigRequestContextTest, RequestUrlOfAnotherHostIsIgnored)
{
    server_->Script(kPath, {LoopbackHttpsReply::Body(Combined({2.0f, kModel, 7, "https://elsewhere.example/x/"}))});
    {
        ConfigRequestContext context;
        Fetched fetched;
        Fetch(context, fetched);
        EXPECT_EQ(fetched.result, 1);
    }
    ConfigRequestContext next;
    Fetched cached;
    Fetch(next, cached);
    EXPECT_EQ(next.serviceUrl(), "");
}

TEST_F(ConfigRequestContextTest, StaleCacheAsksWithTheHeldVersions)
{
    server_->Script(kPath, {LoopbackHttpsReply::Body(Combined({2.0f, "default", 0, nullptr}))});
    {
        ConfigRequestContext context;
        Fetched fetched;
        Fetch(context, fetched);
        context.CancelRequest();
    }
    // A refresh period of 0 days leaves the stored document stale at once.
    std::this_thread::sleep_for(5ms);
    server_->Script(kPath, {LoopbackHttpsReply::Status(204)});
    ConfigRequestContext context;
    ConfigWrapperInfo wrapper;
    wrapper.playerType = "zorvoPlayer";
    wrapper.wrapperType = "zorvoWrapper";
    wrapper.engineVersion = "5.1.0";
    context.SetWrapperInfo(wrapper);
    Fetched fetched;
    Fetch(context, fetched, true);
    const auto requests = Requests(2);
    ASSERT_EQ(requests.size(), 2u);
    const LoopbackHttpsRequest& request = requests[1];
    EXPECT_EQ(request.HeaderValue("X-Zedi-Device-Profile-Version"), "0.0") << "a default profile counts as none";
    EXPECT_EQ(request.HeaderValue("X-Zedi-Analytics-Config-Version"), "1.5");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Software-Env-Type"), "zorvoPlayer");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Software-Env-Version"), "5.1.0");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Sdk-Wrapper-Type"), "zorvoWrapper");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Sdk-Wrapper-Version"), "0.0.0");
}

TEST(ConfigRequestContext, CameraSurfaceSupport)
{
    const struct {
        const char* model;
        const char* manufacturer;
        const char* osName;
        const char* osVersion;
        bool supported;
    } cases[] = {
        {"X", "motorola", "android", "9", true},     {"SPH-M910", "Other", "Android", "10", true},
        {"X", "Other", "Android", "10", false},      {"X", "Other", "ANDROID", "11", true},
        {"SPH-M910", "Motorola", "Linux", "20", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupportsCameraSurface(c.model, c.manufacturer, c.osName, c.osVersion), c.supported)
            << c.model << "/" << c.manufacturer << "/" << c.osName << "/" << c.osVersion;
    }
}

TEST(ConfigRequestContext, ContextLifetime)
{
    DestroyConfigRequestContext();
    EXPECT_FALSE(HasConfigRequestContext());
    ConfigRequestContext* context = GetConfigRequestContext();
    EXPECT_EQ(GetConfigRequestContext(), context);
    EXPECT_TRUE(HasConfigRequestContext());
    DestroyConfigRequestContext();
    EXPECT_FALSE(HasConfigRequestContext());
}
