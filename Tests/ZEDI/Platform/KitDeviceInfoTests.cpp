#include "ZEDI/Platform/KitDeviceInfo.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class KitDeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitTakeError();
        KitDeviceProfile profile;
        profile.osName = "iOS";
        profile.manufacturer = "Maker";
        profile.modelName = "iPhone3,1";
        profile.hardwareId = "N90AP";
        profile.systemVersion = "5.1.1";
        profile.uniqueIdentifier = "abc";
        profile.appIdentifier = "com.example.app";
        profile.appVersion = "1.2";
        profile.processorCount = 3;
        KitSetDeviceProfile(profile);
        KitReleaseMarketIdCache();
    }
    void TearDown() override
    {
        KitResetDeviceProfile();
        KitReleaseMarketIdCache();
    }
    static void SetSystemVersion(const char* version)
    {
        KitDeviceProfile profile = KitHostDeviceProfile();
        profile.systemVersion = version;
        KitSetDeviceProfile(profile);
    }
};

TEST_F(KitDeviceInfoTest, StringOutputConvention)
{
    uint32_t length = 0;
    EXPECT_EQ(arInfoGetOSName(nullptr, &length), 0);
    EXPECT_EQ(length, 3u);

    struct Case {
        uint32_t bufferLength;
        const char* text;
        uint32_t lengthAfter;
    };
    for (const Case& c : {Case{10, "iOS", 3}, Case{4, "iOS", 4}, Case{3, "iO", 3}, Case{1, "", 1}}) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        length = c.bufferLength;
        EXPECT_EQ(arInfoGetOSName(buffer, &length), 0);
        EXPECT_STREQ(buffer, c.text) << c.bufferLength;
        EXPECT_EQ(length, c.lengthAfter) << c.bufferLength;
        EXPECT_EQ(buffer[c.bufferLength], 'x') << "wrote past the buffer";
    }
}

TEST_F(KitDeviceInfoTest, ProfileValues)
{
    using Getter = int (*)(char*, uint32_t*);
    struct Case {
        Getter getter;
        const char* expected;
    };
    for (const Case& c : {Case{&arInfoGetModelName, "iPhone3,1"}, Case{&arInfoGetHardwareID, "N90AP"},
                          Case{&arInfoGetKernelVersion, "5.1.1"}, Case{&arInfoGetAppID, "com.example.app"},
                          Case{&arInfoGetAppVersion, "1.2"}, Case{&arInfoGetManufacturer, "Maker"}}) {
        char buffer[64];
        uint32_t length = sizeof buffer;
        ASSERT_EQ(c.getter(buffer, &length), 0) << c.expected;
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(length, std::strlen(c.expected));
    }
    EXPECT_EQ(arInfoGetNumProcessors(), 3);
    EXPECT_EQ(arInfoIsKestrel(), 0);
    EXPECT_EQ(arInfoGetMaxCPUFrequency(), 0);
}

TEST_F(KitDeviceInfoTest, NullLengthAndMissingValues)
{
    char buffer[8];
    EXPECT_EQ(arInfoGetModelName(buffer, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(arInfoGetDeviceID(buffer, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(arConnectivityGetStatus(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);

    KitDeviceProfile empty;
    KitSetDeviceProfile(empty);
    uint32_t length = sizeof buffer;
    EXPECT_EQ(arInfoGetAppVersion(buffer, &length), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(arInfoGetOSVersion(buffer, &length), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
}

TEST_F(KitDeviceInfoTest, MajorSystemVersion)
{
    struct Case {
        const char* version;
        uint32_t bufferLength;
        const char* text;
        uint32_t lengthAfter;
    };
    for (const Case& c : {Case{"5.1.1", 8, "5", 1}, Case{"12", 8, "12", 2}, Case{"12.4", 1, "", 2},
                          Case{"6.1.0-18-amd64", 8, "6", 1}}) {
        SetSystemVersion(c.version);
        char buffer[8];
        uint32_t length = c.bufferLength;
        ASSERT_EQ(arInfoGetOSVersion(buffer, &length), 0);
        EXPECT_STREQ(buffer, c.text) << c.version;
        EXPECT_EQ(length, c.lengthAfter) << c.version;
    }
    SetSystemVersion("10.3");
    uint32_t length = 0;
    ASSERT_EQ(arInfoGetOSVersion(nullptr, &length), 0);
    EXPECT_EQ(length, 2u);
}

TEST_F(KitDeviceInfoTest, DeviceIdentifierIsTheHexDigest)
{
    uint32_t length = 0;
    ASSERT_EQ(arInfoGetDeviceID(nullptr, &length), 0);
    EXPECT_EQ(length, 40u);

    // SHA-1("abc") = a9993e36...
    char text[41];
    length = sizeof text;
    ASSERT_EQ(arInfoGetDeviceID(text, &length), 0);
    EXPECT_STREQ(text, "A9993E364706816ABA3E25717850C26C9CD0D89D");

    uint8_t raw[20];
    uint32_t rawLength = sizeof raw;
    int32_t flag = 0;
    ASSERT_EQ(arInfoGetDeviceIDRaw(raw, &rawLength, &flag), 0);
    EXPECT_EQ(rawLength, 20u);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(raw[0], 0xA9);
    EXPECT_EQ(raw[19], 0x9D);

    uint8_t small[16];
    std::memset(small, 0, sizeof small);
    uint32_t smallLength = sizeof small;
    EXPECT_EQ(arInfoGetDeviceIDRaw(small, &smallLength, nullptr), -1);
    EXPECT_EQ(smallLength, 16u);
    EXPECT_EQ(small[0], 0);
}

TEST_F(KitDeviceInfoTest, HostIdentifierIsStablePerInstall)
{
    KitFileTestFolders folders;
    const std::string first = KitHostDeviceProfile().uniqueIdentifier;
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(KitHostDeviceProfile().uniqueIdentifier, first);
    std::filesystem::remove(folders.Caches() / "install-id");
    EXPECT_NE(KitHostDeviceProfile().uniqueIdentifier, first);
}

TEST_F(KitDeviceInfoTest, MarketIdentifierFromTheBundle)
{
    KitFileTestFolders folders;
    char buffer[32];
    uint32_t length = sizeof buffer;
    EXPECT_EQ(arInfoGetMarketID(buffer, &length), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorNone);
    EXPECT_EQ(arInfoGetMarketID(buffer, &length), -1);

    KitFileTestFolders::WriteFile(folders.Bundle() / "iTunesMetadata.plist",
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                  "<key>artistName</key><string>Someone</string>"
                                  "<key>itemId</key><integer>284910350</integer></dict></plist>\n");
    ASSERT_EQ(arInfoGetMarketID(buffer, &length), 0);
    EXPECT_STREQ(buffer, "284910350");
    EXPECT_EQ(length, 9u);

    // Kept until released, then read again.
    KitFileTestFolders::WriteFile(folders.Bundle() / "iTunesMetadata.plist",
                                  "<plist><dict><key>itemId</key><string>77</string></dict></plist>");
    length = sizeof buffer;
    ASSERT_EQ(arInfoGetMarketID(buffer, &length), 0);
    EXPECT_STREQ(buffer, "284910350");
    KitReleaseMarketIdCache();
    length = sizeof buffer;
    ASSERT_EQ(arInfoGetMarketID(buffer, &length), 0);
    EXPECT_STREQ(buffer, "77");
}

TEST(KitConnectivityTest, FlagsFromInterfaces)
{
    const char* wifi[] = {"wlan0"};
    const char* cellular[] = {"wwan0", "ppp0"};
    const char* both[] = {"wwan0", "eth0"};
    EXPECT_EQ(KitConnectivityFromInterfaces(wifi, 1), kKitConnectivityOther);
    EXPECT_EQ(KitConnectivityFromInterfaces(cellular, 2), kKitConnectivityCellular);
    EXPECT_EQ(KitConnectivityFromInterfaces(both, 2), kKitConnectivityOther);
    EXPECT_EQ(KitConnectivityFromInterfaces(nullptr, 0), 0);

    uint8_t status = 0xFF;
    EXPECT_EQ(arConnectivityGetStatus(&status), 0);
    EXPECT_LE(status, 2);
}

}  // namespace
