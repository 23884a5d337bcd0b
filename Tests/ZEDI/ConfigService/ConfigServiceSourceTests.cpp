#include "ZEDI/ConfigService/ConfigServiceSource.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "Tests/ZEDI/ConfigService/ServiceTestServer.h"
#include "Tests/ZEDI/ConfigService/ServiceDocuments.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Platform/KitHttpRequest.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/ConfigDocumentCache.h"
#include "ZEDI/ConfigService/SealedDocument.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace ZEDI;

using namespace ZEDI::Kit;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPath = "/arws/config/";

int Offline(uint8_t* status)
{
    *status = 0;
    return 0;
}

class ConfigServiceSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server_->GetPort(), 0);
        ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer_->PublicKeyText().c_str()));
        KitHttpSetCaBundle(server_->CaFile().c_str());
        SetServiceDelayScale(0.0);
        cache_.SetHandlerFactory(&factory_);
        requestsBefore_ = server_->GetRequests().size();
    }
    void TearDown() override
    {
        SetServiceDelayScale(1.0);
        KitHttpSetCaBundle(nullptr);
        SetSealedDocumentKeys(nullptr, nullptr);
    }

    std::unique_ptr<ConfigServiceSource> Source(bool asynchronous)
    {
        auto source = std::make_unique<ConfigServiceSource>(server_->Url(kPath), asynchronous);
        source->SetCache(&cache_);
        source->SetConnectivityStatus(nullptr);
        return source;
    }
    std::string SealedProfileText(const char* device = "Phone") const
    {
        const Bytes sealed = SealedBytes(*sealer_, CompactServiceProfile({3.0f, device, 7, nullptr}));
        return std::string(sealed.begin(), sealed.end());
    }
    // The requests that arrived during this test once count of them are in.
    std::vector<LoopbackHttpsRequest> Requests(size_t count)
    {
        std::vector<LoopbackHttpsRequest> all = server_->WaitForRequests(requestsBefore_ + count, 5s);
        return std::vector<LoopbackHttpsRequest>(all.begin() + long(requestsBefore_), all.end());
    }
    std::string Cached(const std::string& name) const { return KitFileTestFolders::ReadFile(folders_.Caches() / name); }

    KitFileTestFolders folders_;
    ConfigHandlerFactory factory_;
    ConfigDocumentCache cache_{""};
    size_t requestsBefore_ = 0;
    LoopbackHttpsServer* server_ = &ServiceTestServer();
    const TestSealer* sealer_ = &ServiceTestSealer();
};

}  // namespace

TEST_F(ConfigServiceSourceTest, SynchronousAnswerIsKeptAndCached)
{
    const std::string sealed = SealedProfileText();
    server_->Script(kPath, {LoopbackHttpsReply::Body(sealed)});
    auto source = Source(false);
    source->AddHeader("X-Zedi-Sdk-Version", "1.5.8");
    source->AddHeader("X-Zedi-App-Id", "first");
    source->AddHeader("X-Zedi-App-Id", "second");
    EXPECT_EQ(source->headers().begin()->first, "X-Zedi-App-Id");
    ASSERT_TRUE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    std::unique_ptr<ConfigDocument> document(source->TakeDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->type, kConfigTypeDeviceProfile);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document->data->Data()), document->data->Length()), sealed);
    EXPECT_EQ(Cached("somedata1"), sealed);
    EXPECT_FALSE(cache_.IsStale(kConfigTypeDeviceProfile));

    const auto requests = Requests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, kPath);
    EXPECT_EQ(requests[0].HeaderValue("Content-Length"), "0");
    EXPECT_EQ(requests[0].HeaderValue("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].HeaderValue("X-Zedi-App-Id"), "first");
    EXPECT_EQ(requests[0].HeaderValue("X-Zedi-Sdk-Version"), "1.5.8");
}

TEST_F(ConfigServiceSourceTest, SynchronousFailuresAreNotRetried)
{
    const struct {
        const char* label;
        LoopbackHttpsReply reply;
    } cases[] = {
        {"500", LoopbackHttpsReply::Status(500)},
        {"204", LoopbackHttpsReply::Status(204)},
        {"dropped", LoopbackHttpsReply::Dropped()},
        {"stops mid-transfer", [this] {
             LoopbackHttpsReply reply = LoopbackHttpsReply::Body(SealedProfileText());
             reply.truncate = 40;
             return reply;
         }()},
    };
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        server_->Script(kPath, {c.reply, LoopbackHttpsReply::Body(SealedProfileText())});
        auto source = Source(false);
        EXPECT_FALSE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
        EXPECT_FALSE(source->HasDocuments());
        EXPECT_EQ(Requests(++expected).size(), expected);
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Requests(expected).size(), expected);
    EXPECT_FALSE(std::filesystem::exists(folders_.Caches() / "somedata1"));
}

TEST_F(ConfigServiceSourceTest, OfflineSynchronousLoadSendsNothing)
{
    auto source = Source(false);
    source->SetConnectivityStatus(&Offline);
    EXPECT_FALSE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server_->GetRequests().size(), requestsBefore_);
}

TEST_F(ConfigServiceSourceTest, OnlyVerifiedHttpsIsAsked)
{
    server_->Script(kPath, {LoopbackHttpsReply::Body(SealedProfileText())});
    KitHttpSetCaBundle(nullptr);
    EXPECT_FALSE(Source(false)->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed))
        << "a server outside the trusted authorities is refused";
    ConfigServiceSource plain("http://" + server_->Host() + kPath, false);
    EXPECT_FALSE(plain.Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
}

// The authorities OpenSSL's programs read from the environment count when
// the library is given none; authorities the library is given come first.
TEST_F(ConfigServiceSourceTest, SslCertFileNamesTheAuthoritiesUnlessTheLibraryIsGivenSome)
{
    server_->Script(kPath, {LoopbackHttpsReply::Body(SealedProfileText())});
    ASSERT_EQ(setenv("SSL_CERT_FILE", server_->CaFile().c_str(), 1), 0);
    KitHttpSetCaBundle(nullptr);
    EXPECT_TRUE(Source(false)->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    KitHttpSetCaBundle("/nonexistent/authorities.pem");
    EXPECT_FALSE(Source(false)->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    unsetenv("SSL_CERT_FILE");
}

TEST_F(ConfigServiceSourceTest, CancelWakesAWaitingSynchronousLoad)
{
    LoopbackHttpsReply slow = LoopbackHttpsReply::Body(SealedProfileText());
    slow.delayMilliseconds = 3000;
    server_->Script(kPath, {slow});
    auto source = Source(false);
    std::thread canceller([&] {
        Requests(1);
        EXPECT_TRUE(source->Cancel());
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    canceller.join();
    EXPECT_FALSE(source->Cancel());
}

TEST_F(ConfigServiceSourceTest, AsynchronousAnswersGoToTheCache)
{
    const std::string sealed = SealedProfileText();
    server_->Script(kPath, {LoopbackHttpsReply::Status(503), LoopbackHttpsReply::Dropped(), LoopbackHttpsReply::Body(sealed)});
    auto source = Source(true);
    source->SetStartDelay(5000);
    ASSERT_TRUE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    EXPECT_EQ(Requests(3).size(), 3u);
    for (int wait = 0; wait < 100 && Cached("somedata1").empty(); ++wait) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(Cached("somedata1"), sealed);
    EXPECT_FALSE(source->HasDocuments()) << "asynchronous answers reach the library at the next fetch";
}

TEST_F(ConfigServiceSourceTest, AsynchronousUnchangedRewritesOnlyTheExpiry)
{
    KitFileTestFolders::WriteFile(folders_.Caches() / "somedata1", "older");
    KitFileTestFolders::WriteFile(folders_.Caches() / "ts1", std::string(8, '\0'));
    cache_.SetRefreshPeriod(60000);
    server_->Script(kPath, {LoopbackHttpsReply::Status(204)});
    auto source = Source(true);
    ASSERT_TRUE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    Requests(1);
    for (int wait = 0; wait < 100 && cache_.IsStale(1); ++wait) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(cache_.IsStale(1));
    EXPECT_EQ(Cached("somedata1"), "older");
}

TEST_F(ConfigServiceSourceTest, AsynchronousRetriesEndAfterFive)
{
    server_->Script(kPath, {LoopbackHttpsReply::Status(404)});
    auto source = Source(true);
    ASSERT_TRUE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    EXPECT_EQ(Requests(6).size(), 6u);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Requests(6).size(), 6u);
}

TEST_F(ConfigServiceSourceTest, AsynchronousAnswersThatAreNeitherStoredNorRetried)
{
    TestSealer stranger;
    const Bytes forged = SealedBytes(stranger, CompactServiceProfile({}));
    const struct {
        const char* label;
        LoopbackHttpsReply reply;
    } cases[] = {
        {"403", LoopbackHttpsReply::Status(403)},
        {"badly signed", LoopbackHttpsReply::Body(std::string(forged.begin(), forged.end()))},
        {"garbage", LoopbackHttpsReply::Body("<html>not a document</html>")},
    };
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        server_->Script(kPath, {c.reply, LoopbackHttpsReply::Body(SealedProfileText())});
        auto source = Source(true);
        ASSERT_TRUE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
        EXPECT_EQ(Requests(++expected).size(), expected);
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(Requests(expected).size(), expected);
    }
    EXPECT_FALSE(std::filesystem::exists(folders_.Caches() / "somedata1"));
}

TEST_F(ConfigServiceSourceTest, CancelStopsTheRetries)
{
    LoopbackHttpsReply slow = LoopbackHttpsReply::Status(503);
    slow.delayMilliseconds = 200;
    server_->Script(kPath, {slow});
    auto source = Source(true);
    ASSERT_TRUE(source->Load(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    Requests(1);
    EXPECT_TRUE(source->Cancel());
    const size_t seen = Requests(1).size();
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(Requests(1).size(), seen);
    EXPECT_FALSE(source->Cancel());
}
