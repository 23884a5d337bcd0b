#include "ZEDI/Analytics/DiagStorage.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Platform/KitDeviceInfo.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/AnalyticsEvents.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

using Bytes = std::vector<uint8_t>;

AnalyticsDeviceInfo TestDeviceInfo()
{
    AnalyticsDeviceInfo info;
    SetAnalyticsLibraryVersion(info, 1, 5, 8);
    info.osName = "LinuxTest";
    info.osVersion = "6.1";
    info.appId = "a";
    info.appVersion = "2.0";
    info.deviceIdKind = 1;
    info.deviceIdRaw = Bytes(20, 0xAB);
    info.manufacturer = "Maker";
    info.modelName = "TestModel";
    info.softwareEnvType = "native";
    return info;
}

std::string StateFile(const std::string& libraryVersion, const std::string& appVersion, uint32_t lastUpload,
                      const std::vector<std::string>& names)
{
    std::string bytes;
    for (const std::string* text : {&libraryVersion, &appVersion}) {
        bytes += char(text->size());
        bytes += *text;
    }
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += char(lastUpload >> shift);
    }
    for (const std::string& name : names) {
        bytes += char(name.size());
        bytes += name;
    }
    return bytes;
}

class DiagStorageTest : public ::testing::Test {
protected:
    std::string Read(const std::string& name) const { return KitFileTestFolders::ReadFile(folders_.Caches() / name); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        KitFileTestFolders::WriteFile(folders_.Caches() / name, bytes);
    }
    uint8_t FlagsOf(const std::string& name) const { return uint8_t(Read(name).at(4)); }

    KitFileTestFolders folders_;
    AnalyticsConfig config_;
    AnalyticsDeviceInfo info_ = TestDeviceInfo();
};

}  // namespace

TEST_F(DiagStorageTest, HeaderLayout)
{
    const Bytes header = DiagFileHeader(info_);
    ASSERT_EQ(header.size(), 64u);
    EXPECT_EQ(Bytes(header.begin(), header.begin() + 6), (Bytes{0x01, 0x05, 0x08, 0x00, 0x00, 9}));
    EXPECT_EQ(header[25], 1) << "id kind";
    EXPECT_EQ(header[26], 0xAB);
    EXPECT_EQ(Bytes(header.end() - 2, header.end()), (Bytes{0, 0}));
    EXPECT_TRUE(IsDiagFileName("diag-1700000000.bin"));
    for (const char* name : {"diag-170000000.bin", "../diag-1700000000", "diag-17000000x0.bin", "diag-1700000000.txt"}) {
        EXPECT_FALSE(IsDiagFileName(name)) << name;
    }
}

TEST_F(DiagStorageTest, FirstRunCreatesAnOpenFile)
{
    DiagStorage storage(&config_, &info_);
    const uint32_t before = DiagNowSeconds();
    ASSERT_TRUE(storage.Open());
    EXPECT_EQ(storage.state(), kDiagLogging);
    ASSERT_EQ(storage.files().size(), 1u);
    const std::string name = storage.files()[0];
    EXPECT_TRUE(IsDiagFileName(name));
    EXPECT_GE(uint32_t(std::stoul(name.substr(5, 10))), before);
    EXPECT_EQ(FlagsOf(name), kDiagFlagOpen);
    EXPECT_EQ(Read(kDiagStorageStateFile), StateFile("1.5.8", "2.0", storage.lastUploadTime(), {name}));
    EXPECT_FALSE(storage.Open()) << "already logging";
    EXPECT_EQ(storage.NextUploadFile(), "") << "the file being written is not uploaded";

    const Bytes block(100, 0x42);
    storage.Write(block.data(), uint32_t(block.size()));
    EXPECT_EQ(storage.TotalSize(), 164u);
    ASSERT_TRUE(storage.Pause());
    EXPECT_EQ(FlagsOf(name), 0);
    ASSERT_TRUE(storage.Resume());
    EXPECT_EQ(storage.files(), std::vector<std::string>{name}) << "a small file goes on";
    EXPECT_EQ(FlagsOf(name), kDiagFlagOpen);
    EXPECT_TRUE(storage.Stop());
    EXPECT_EQ(FlagsOf(name), 0);
    EXPECT_FALSE(storage.Resume()) << "a stopped storage is opened, not resumed";
}

TEST_F(DiagStorageTest, WhenANewFileBegins)
{
    const std::string older = "diag-1600000000.bin";
    const uint32_t now = DiagNowSeconds();
    const struct {
        const char* label;
        std::string state;
        uint32_t size;
        uint8_t flags;
        bool newFile;
    } cases[] = {
        {"same versions, small file", StateFile("1.5.8", "2.0", now, {older}), 100, 0, false},
        {"another application version", StateFile("1.5.8", "1.9", now, {older}), 100, 0, true},
        {"another library version", StateFile("1.5.7", "2.0", now, {older}), 100, 0, true},
        {"file left open", StateFile("1.5.8", "2.0", now, {older}), 100, kDiagFlagOpen, true},
        {"large enough to upload", StateFile("1.5.8", "2.0", now, {older}), 51200, 0, true},
        {"no upload for a week", StateFile("1.5.8", "2.0", now - 604800, {older}), 100, 0, true},
        {"truncated state file", StateFile("1.5.8", "2.0", now, {}).substr(0, 9), 100, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Write(kDiagStorageStateFile, c.state);
        std::string file(c.size, '\0');
        file[4] = char(c.flags);
        Write(older, file);
        DiagStorage storage(&config_, &info_);
        ASSERT_TRUE(storage.Open());
        const std::vector<std::string> files = storage.files();
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.back() != older, c.newFile);
        if (c.newFile && c.state.size() > 9) {
            EXPECT_EQ(files.front(), older) << "earlier files stay listed for upload";
            EXPECT_EQ(storage.NextUploadFile(), older);
        }
        storage.Stop();
        std::filesystem::remove_all(folders_.Caches());
    }
}

TEST_F(DiagStorageTest, NamesFromTheStateFileMustBeDiagnosticFiles)
{
    Write(kDiagStorageStateFile, StateFile("1.5.8", "2.0", DiagNowSeconds(), {"../../etc/passwd", "diag-1600000000.bin"}));
    Write("diag-1600000000.bin", std::string(10, '\0'));
    DiagStorage storage(&config_, &info_);
    ASSERT_TRUE(storage.Open());
    EXPECT_EQ(storage.files(), std::vector<std::string>{"diag-1600000000.bin"});
}

TEST_F(DiagStorageTest, FullStorage)
{
    Write(kDiagStorageStateFile, StateFile("1.5.8", "2.0", DiagNowSeconds(), {"diag-1600000000.bin"}));
    Write("diag-1600000000.bin", std::string(204801, '\0'));
    DiagStorage storage(&config_, &info_);
    ASSERT_TRUE(storage.Open());
    EXPECT_EQ(storage.state(), kDiagFull);
    EXPECT_EQ(storage.files().size(), 1u);
    EXPECT_EQ(storage.NextUploadFile(), "diag-1600000000.bin") << "a full storage lets its only file go";
    storage.RemoveUploaded("diag-1599999999.bin");
    EXPECT_EQ(storage.files().size(), 1u);
    storage.RemoveUploaded("diag-1600000000.bin");
    EXPECT_TRUE(storage.files().empty());
    EXPECT_FALSE(std::filesystem::exists(folders_.Caches() / "diag-1600000000.bin"));
    ASSERT_TRUE(storage.Resume());
    EXPECT_EQ(storage.state(), kDiagLogging);
    EXPECT_EQ(storage.files().size(), 1u);
}

TEST_F(DiagStorageTest, WritingPastTheCapMarksTheFileFull)
{
    config_.maxLogSize = 1000;
    DiagStorage storage(&config_, &info_);
    ASSERT_TRUE(storage.Open());
    const std::string name = storage.files()[0];
    const Bytes block(1000, 1);
    storage.Write(block.data(), uint32_t(block.size()));
    EXPECT_EQ(storage.state(), kDiagFull);
    EXPECT_EQ(FlagsOf(name), kDiagFlagFull);
    storage.Write(block.data(), uint32_t(block.size()));
    EXPECT_EQ(Read(name).size(), 1064u) << "nothing is written while full";
}

namespace {

class AnalyticsLoggerTest : public DiagStorageTest {
protected:
    void SetUp() override
    {
        DestroyAnalyticsLogger();
        *GetAnalyticsDeviceInfo() = TestDeviceInfo();
        loaded_.loaded = 1;
        loaded_.version = 1.0f;
    }
    void TearDown() override
    {
        DestroyAnalyticsLogger();
        KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions());
    }
    AnalyticsConfig loaded_;
};

}  // namespace

TEST_F(AnalyticsLoggerTest, ConfigurationWithoutDocumentKeepsAnalyticsOff)
{
    AnalyticsLogger* logger = GetAnalyticsLogger();
    AnalyticsConfig defaults;
    EXPECT_EQ(logger->Start(nullptr), 0);
    EXPECT_EQ(logger->Start(&defaults), 1);
    EXPECT_FALSE(logger->IsLogging());
    for (const auto& entry : std::filesystem::directory_iterator(folders_.Root())) {
        EXPECT_EQ(entry.path().filename().string().rfind("diag-", 0), std::string::npos) << entry.path();
    }
    EXPECT_FALSE(std::filesystem::exists(folders_.Caches() / kDiagStorageStateFile));
    const uint8_t record[6] = {1, 0x70, 6, 0, 0, 0xFF};
    EXPECT_EQ(logger->Append(record, 6), 0);
}

TEST_F(AnalyticsLoggerTest, BlocksAreWrittenWhole)
{
    AnalyticsLogger* logger = GetAnalyticsLogger();
    ASSERT_EQ(logger->Start(&loaded_), 1);
    EXPECT_EQ(logger->Start(&loaded_), 0);
    ASSERT_TRUE(logger->IsLogging());
    const std::string name = logger->storage()->files()[0];
    const uint8_t record[6] = {1, 0x70, 6, 0, 0, 0xFF};
    for (int i = 0; i < 341; ++i) {
        ASSERT_EQ(logger->Append(record, 6), 1);
    }
    EXPECT_EQ(logger->blockSize(), 2046u);
    EXPECT_EQ(Read(name).size(), 64u);
    logger->Append(record, 6);
    EXPECT_EQ(logger->blockSize(), 0u);
    EXPECT_EQ(Read(name).size(), 64u + 2052u);

    logger->Append(record, 6);
    ASSERT_EQ(logger->Pause(), 1);
    EXPECT_EQ(Read(name).size(), 64u + 2058u) << "a pause writes the partial block";
    ASSERT_EQ(logger->Pause(), 1);
    EXPECT_EQ(Read(name).size(), 64u + 2058u);
    EXPECT_EQ(logger->Resume(), 1);
    EXPECT_EQ(logger->Stop(), 1);
    EXPECT_FALSE(logger->IsLogging());
    EXPECT_EQ(logger->Stop(), 0);
    ASSERT_EQ(logger->Start(&loaded_), 1) << "a stopped logger starts again";
    EXPECT_EQ(logger->storage()->files().back(), name) << "continuing the small newest file";
}

TEST_F(AnalyticsLoggerTest, LogCallsRecordOnlyWhileLogging)
{
    LogSdkStart(true);
    AnalyticsLogger* logger = GetAnalyticsLogger();
    ASSERT_EQ(logger->Start(&loaded_), 1);
    ASSERT_EQ(LoadAnalyticsEventDefinitions(), 1);
    const std::string name = logger->storage()->files()[0];
    LogSdkStart(true);
    LogCameraStart(0, 640, 480, 7, 10);
    EXPECT_EQ(LogSdkPause(), 1);
    logger->Flush();
    const std::string file = Read(name);
    ASSERT_EQ(file.size(), 64u + 11 + 7 + 13 + 6);
    const Bytes records(file.begin() + 64, file.end());
    EXPECT_EQ(records[0], 0x00) << "a reference record comes first";
    EXPECT_EQ(Bytes(records.begin() + 11, records.begin() + 14), (Bytes{0x01, 0x10, 0x07}));
    EXPECT_EQ(records[16], 1) << "under the engine plug-in";
    EXPECT_EQ(Bytes(records.begin() + 23, records.begin() + 30), (Bytes{0x00, 0x02, 0x80, 0x01, 0xE0, 0x07, 0x0A}));
    logger->Stop();
    EXPECT_EQ(LogSdkPause(), 0);
    EXPECT_EQ(LogSdkStop(), 0);
}

TEST(AnalyticsDeviceInfo, PlatformTextsFillTheHeader)
{
    KitFileTestFolders folders;
    KitDeviceProfile device;
    device.osName = "Linux";
    device.manufacturer = "Maker";
    device.modelName = "Board 7";
    device.systemVersion = "6.1.0";
    device.uniqueIdentifier = "install-2";
    device.appIdentifier = "com.example.app";
    device.appVersion = "3.1";
    KitSetDeviceProfile(device);
    const AnalyticsDeviceInfo info;
    KitResetDeviceProfile();
    EXPECT_EQ(info.osName, "Linux");
    EXPECT_EQ(info.osVersion, "6");
    EXPECT_EQ(info.kernelVersion, "6.1.0");
    EXPECT_EQ(info.manufacturer, "Maker");
    EXPECT_EQ(info.modelName, "Board 7");
    EXPECT_EQ(info.appId, "com.example.app");
    EXPECT_EQ(info.appVersion, "3.1");
    EXPECT_EQ(info.deviceIdKind, 1);
    ASSERT_EQ(info.deviceIdRaw.size(), 20u);
    EXPECT_EQ(info.deviceId.size(), 40u);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", info.deviceIdRaw[0]);
    EXPECT_EQ(info.deviceId.substr(0, 2), hex) << "the text is the digest in hexadecimal";
    const Bytes header = DiagFileHeader(info);
    EXPECT_EQ(header[5], 5) << "\"Linux\"";
    EXPECT_EQ(header.size(), 4u + 1 + 6 + 2 + 16 + 4 + 1 + 20 + 6 + 8 + 2);
}
