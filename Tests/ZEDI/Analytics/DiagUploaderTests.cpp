#include "ZEDI/Analytics/DiagUploader.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "Tests/ZEDI/ConfigService/ServiceTestServer.h"
#include "ZEDI/Platform/KitHttpRequest.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/DiagStorage.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ZEDI;

using namespace ZEDI::Kit;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPath = "/alu/";
constexpr const char* kOlder = "diag-1600000000.bin";
constexpr const char* kNewest = "diag-1600000100.bin";

int OtherNetwork(uint8_t* status)
{
    *status = 2;
    return 0;
}

int CellularOnly(uint8_t* status)
{
    *status = 1;
    return 0;
}

int NoNetwork(uint8_t* status)
{
    *status = 0;
    return 0;
}

uint8_t ThisMonth()
{
    int32_t month = 0;
    KitLocalDateTime(nullptr, &month, nullptr, nullptr, nullptr, nullptr);
    return uint8_t(month);
}

std::string UploadState(uint8_t month, uint32_t cellular, uint32_t total)
{
    std::string bytes(1, char(month));
    for (const uint32_t value : {cellular, total}) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += char(value >> shift);
        }
    }
    return bytes;
}

class DiagUploaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server_->GetPort(), 0);
        KitHttpSetCaBundle(server_->CaFile().c_str());
        SetServiceDelayScale(0.0);
        SetAnalyticsServiceHost(server_->Host().c_str());
        SetAnalyticsUploadConsent(true);
        SetAnalyticsLibraryVersion(info_, 1, 5, 8);
        info_.appId = "com.example.app";
        info_.deviceId = std::string(40, 'A');
        info_.softwareEnvType = "native";
        requestsBefore_ = server_->GetRequests().size();
        std::filesystem::remove(folders_.Caches() / kDiagUploadStateFile);
        // A finished file of 60000 bytes and the file being written.
        std::string older(60000, 'o');
        older[4] = 0;
        Write(kOlder, older);
        Write(kNewest, std::string(100, '\0'));
        std::string state = "\x05" "1.5.8";
        state += '\0';
        const uint32_t now = DiagNowSeconds();
        for (int shift = 0; shift < 32; shift += 8) {
            state += char(now >> shift);
        }
        for (const char* name : {kOlder, kNewest}) {
            state += char(19);
            state += name;
        }
        Write(kDiagStorageStateFile, state);
    }
    void TearDown() override
    {
        SetAnalyticsUploadConsent(false);
        SetAnalyticsServiceHost(nullptr);
        SetServiceDelayScale(1.0);
        KitHttpSetCaBundle(nullptr);
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        KitFileTestFolders::WriteFile(folders_.Caches() / name, bytes);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folders_.Caches() / name); }
    std::vector<LoopbackHttpsRequest> Requests(size_t count, std::chrono::milliseconds limit = 5s)
    {
        std::vector<LoopbackHttpsRequest> all = server_->WaitForRequests(requestsBefore_ + count, limit);
        return std::vector<LoopbackHttpsRequest>(all.begin() + long(requestsBefore_), all.end());
    }
    void WaitUntilIdle(DiagUploader& uploader)
    {
        for (int wait = 0; wait < 250 && uploader.uploading(); ++wait) {
            std::this_thread::sleep_for(20ms);
        }
    }
    std::unique_ptr<DiagUploader> Uploader(DiagUploader::ConnectivityFunction connectivity)
    {
        EXPECT_TRUE(storage_.Open());
        auto uploader = std::make_unique<DiagUploader>(&config_, &storage_, &info_);
        uploader->SetConnectivityStatus(connectivity);
        return uploader;
    }

    KitFileTestFolders folders_;
    AnalyticsConfig config_;
    AnalyticsDeviceInfo info_;
    DiagStorage storage_{&config_, &info_};
    size_t requestsBefore_ = 0;
    LoopbackHttpsServer* server_ = &ServiceTestServer();
};

}  // namespace

TEST_F(DiagUploaderTest, AcceptedFileIsDeletedAndCounted)
{
    server_->Script(kPath, {LoopbackHttpsReply::Status(200)});
    auto uploader = Uploader(&OtherNetwork);
    uploader->Start();
    const auto requests = Requests(1);
    ASSERT_EQ(requests.size(), 1u);
    WaitUntilIdle(*uploader);
    EXPECT_FALSE(Exists(kOlder));
    EXPECT_TRUE(Exists(kNewest));
    EXPECT_EQ(uploader->monthBytes(), 60000u);
    EXPECT_EQ(uploader->monthCellularBytes(), 0u);
    EXPECT_EQ(uploader->month(), ThisMonth());
    EXPECT_EQ(KitFileTestFolders::ReadFile(folders_.Caches() / kDiagUploadStateFile), UploadState(ThisMonth(), 0, 60000));
    const LoopbackHttpsRequest& request = requests[0];
    EXPECT_EQ(request.path, kPath);
    EXPECT_EQ(request.body.size(), 60000u);
    EXPECT_EQ(request.HeaderValue("Content-Type"), "application/octet-stream");
    EXPECT_EQ(request.HeaderValue("X-Zedi-LogFile-Timestamp"), "1600000000");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Sdk-Version"), "1.5.8");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Device-Id"), std::string(40, 'A'));
    EXPECT_EQ(request.HeaderValue("X-Zedi-Software-Env-Type"), "native");
    EXPECT_EQ(request.HeaderValue("X-Zedi-Sdk-Wrapper-Type"), "<absent>");
    EXPECT_EQ(storage_.files(), std::vector<std::string>{kNewest});
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Requests(1).size(), 1u) << "the file being written is not sent";
}

TEST_F(DiagUploaderTest, RetriesAndRefusals)
{
    const struct {
        const char* label;
        std::vector<LoopbackHttpsReply> replies;
        size_t requests;
        bool deleted;
    } cases[] = {
        {"503 then 200", {LoopbackHttpsReply::Status(503), LoopbackHttpsReply::Status(200)}, 2, true},
        {"a dropped connection, then 200", {LoopbackHttpsReply::Dropped(), LoopbackHttpsReply::Status(200)}, 2, true},
        {"503 twice", {LoopbackHttpsReply::Status(503), LoopbackHttpsReply::Status(500), LoopbackHttpsReply::Status(200)}, 2, false},
        {"404", {LoopbackHttpsReply::Status(404), LoopbackHttpsReply::Status(200)}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        DiagStorage storage(&config_, &info_);
        ASSERT_TRUE(storage.Open());
        server_->Script(kPath, c.replies);
        DiagUploader uploader(&config_, &storage, &info_);
        uploader.SetConnectivityStatus(&OtherNetwork);
        uploader.Start();
        EXPECT_EQ(Requests(c.requests).size(), c.requests);
        WaitUntilIdle(uploader);
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(Requests(c.requests).size(), c.requests);
        EXPECT_EQ(!Exists(kOlder), c.deleted);
        EXPECT_EQ(uploader.monthBytes(), c.deleted ? 60000u : 0u);
    }
}

TEST_F(DiagUploaderTest, CellularUploadsWaitForAFullStorage)
{
    server_->Script(kPath, {LoopbackHttpsReply::Status(200)});
    {
        auto uploader = Uploader(&CellularOnly);
        uploader->Start();
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(server_->GetRequests().size(), requestsBefore_);
        storage_.Stop();
    }
    config_.maxLogSize = 50000;
    auto uploader = Uploader(&CellularOnly);
    ASSERT_EQ(storage_.state(), kDiagFull);
    uploader->Start();
    EXPECT_EQ(Requests(2).size(), 2u) << "a full storage lets its last file go too";
    WaitUntilIdle(*uploader);
    EXPECT_EQ(uploader->monthBytes(), 60100u);
    EXPECT_EQ(uploader->monthCellularBytes(), 60100u);
    EXPECT_FALSE(Exists(kOlder));
    EXPECT_FALSE(Exists(kNewest));
}

TEST_F(DiagUploaderTest, QuotasMonthsAndSettings)
{
    server_->Script(kPath, {LoopbackHttpsReply::Status(200)});
    Write(kDiagUploadStateFile, UploadState(ThisMonth(), 1000000, 1000000));
    config_.maxLogSize = 50000;
    auto cellular = Uploader(&CellularOnly);
    cellular->Start();
    EXPECT_FALSE(cellular->WithinQuota(kOlder)) << "1060000 bytes are over the cellular quota";
    cellular->SetConnectivityStatus(&OtherNetwork);
    EXPECT_TRUE(cellular->WithinQuota(kOlder)) << "the total quota holds it";
    cellular->SetConnectivityStatus(&CellularOnly);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(server_->GetRequests().size(), requestsBefore_);
    EXPECT_EQ(cellular->monthCellularBytes(), 1000000u);
    cellular->Stop();

    auto offline = std::make_unique<DiagUploader>(&config_, &storage_, &info_);
    offline->SetConnectivityStatus(&NoNetwork);
    Write(kDiagUploadStateFile, UploadState(uint8_t(ThisMonth() % 12 + 1), 1000000, 1000000));
    offline->Start();
    EXPECT_EQ(offline->monthCellularBytes(), 0u) << "a new month starts from zero";
    EXPECT_EQ(KitFileTestFolders::ReadFile(folders_.Caches() / kDiagUploadStateFile), UploadState(ThisMonth(), 0, 0));
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(server_->GetRequests().size(), requestsBefore_) << "nothing goes out without a network";

    SetAnalyticsUploadConsent(false);
    auto withoutConsent = std::make_unique<DiagUploader>(&config_, &storage_, &info_);
    withoutConsent->SetConnectivityStatus(&OtherNetwork);
    withoutConsent->Start();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(server_->GetRequests().size(), requestsBefore_);
    EXPECT_FALSE(withoutConsent->uploading()) << "a request that cannot be sent leaves no run behind";
}

TEST_F(DiagUploaderTest, PauseCancelsTheUpload)
{
    LoopbackHttpsReply slow = LoopbackHttpsReply::Status(200);
    slow.delayMilliseconds = 600;
    server_->Script(kPath, {slow});
    auto uploader = Uploader(&OtherNetwork);
    uploader->Start();
    Requests(1);
    uploader->Pause();
    EXPECT_FALSE(uploader->uploading());
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(Exists(kOlder)) << "a cancelled upload deletes nothing";
    EXPECT_EQ(uploader->monthBytes(), 0u);
}
