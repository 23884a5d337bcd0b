#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformDependent/iPhonePlayer/InternetReachability.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "PlatformDependent/iPhonePlayer/OpenURL.h"
#include "PlatformDependent/iPhonePlayer/SystemLanguage.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "DeviceServiceScenarios";
constexpr const char* kNotEnabledNote =
    "Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.";

// A device with location and heading hardware whose callbacks the test delivers.
class DeviceWithLocation : public LocationProvider
{
public:
    explicit DeviceWithLocation(int& starts) : m_Starts(starts) {}
    bool LocationServicesEnabled() override { return true; }
    bool HeadingAvailable() override { return true; }
    void StartUpdatingLocation(float, float) override { ++m_Starts; }
    void StopUpdatingLocation() override {}
    void StartUpdatingHeading() override {}
    void StopUpdatingHeading() override {}

private:
    int& m_Starts;
};

std::string Start(int form, float accuracy, float distance)
{
    void* arguments[] = {&form, &accuracy, &distance};
    return CallStaticForString(kScenarios, "LocationStart", arguments);
}

std::string CompassReport(bool enable)
{
    MonoBoolean value = enable;
    void* arguments[] = {&value};
    return CallStaticForString(kScenarios, "CompassReport", arguments);
}

class DeviceServicesFromScript : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetLocationServiceForTests(nullptr);
        ResetSystemLanguageForTests(nullptr);
        SetNetworkInterfaceSource(nullptr);
        SetURLOpenerSpawner(nullptr);
    }
};

TEST_F(DeviceServicesFromScript, LanguageAndReachabilityComeFromTheHost)
{
    // Not through setenv: the managed runtime takes its culture from the same variables.
    ResetSystemLanguageForTests([](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "sv_SE.UTF-8" : nullptr;
    });
    SetNetworkInterfaceSource([](std::vector<NetworkInterfaceState>& interfaces) {
        interfaces = {{"lo", true, true}, {"eth0", true, false}};
        return true;
    });
    EXPECT_EQ(CallStaticForString(kScenarios, "ApplicationServices", nullptr), "Swedish ReachableViaLocalAreaNetwork");
    SetNetworkInterfaceSource([](std::vector<NetworkInterfaceState>& interfaces) {
        interfaces = {{"lo", true, true}};
        return true;
    });
    EXPECT_EQ(CallStaticForString(kScenarios, "ApplicationServices", nullptr), "Swedish NotReachable");
}

TEST_F(DeviceServicesFromScript, OpenURLPassesOnlyWebAndMailLinksToTheOpener)
{
    std::vector<std::vector<std::string>> spawned;
    SetURLOpenerSpawner([&spawned](const std::vector<std::string>& arguments) {
        spawned.push_back(arguments);
        return 0;
    });
    LogRecorder capture;
    void* allowed[] = {CppStringToScripting("https://example.org/?q=$(id)")};
    CallStatic(kScenarios, "Open", allowed);
    void* refused[] = {CppStringToScripting("file:///etc/passwd")};
    CallStatic(kScenarios, "Open", refused);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.org/?q=$(id)"}));
    EXPECT_EQ(capture.Containing("OpenURL refused \"file:///etc/passwd\"").size(), 1u);
}

TEST_F(DeviceServicesFromScript, TheHostLocationServiceFailsOnStartAndHasNoCompass)
{
    ResetLocationServiceForTests(nullptr);
    EXPECT_EQ(Start(0, 0.0f, 0.0f), "Failed");
    LogRecorder capture;
    EXPECT_EQ(CallStaticForString(kScenarios, "Location", nullptr), "same=1 user=0 status=Failed data=0,0,0,0,0,0");
    EXPECT_NE(capture.CountConsole(kNotEnabledNote), 0u);
    EXPECT_EQ(CompassReport(true), "same=1 enabled=0 magnetic=0 true=0 raw=0,0,0 time=0");
}

TEST_F(DeviceServicesFromScript, ScriptsFollowTheServiceFromStartToFixToStop)
{
    int starts = 0;
    ResetLocationServiceForTests(std::make_unique<DeviceWithLocation>(starts));
    EXPECT_EQ(Start(2, 5.0f, 1.0f), "Initializing");
    EXPECT_EQ(Start(1, 5.0f, 0.0f), "Initializing");
    EXPECT_EQ(starts, 2);

    const LocationRecord fix{.timestamp = 1700000000.25, .latitude = 59.5f, .longitude = 18.25f,
                             .altitude = 20.0f, .horizontalAccuracy = 4.0f, .verticalAccuracy = 6.5f};
    LocationServiceDidUpdateLocation(fix);
    {
        LogRecorder capture;
        EXPECT_EQ(CallStaticForString(kScenarios, "Location", nullptr),
                  "same=1 user=1 status=Running data=1700000000.25,59.5,18.25,20,4,6.5");
        EXPECT_EQ(capture.CountConsole(kNotEnabledNote), 0u);
    }
    // Running: a start changes nothing.
    EXPECT_EQ(Start(0, 0.0f, 0.0f), "Running");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(CallStaticForString(kScenarios, "LocationStop", nullptr), "Stopped");

    EXPECT_EQ(CompassReport(true), "same=1 enabled=0 magnetic=0 true=0 raw=0,0,0 time=0");
    const HeadingRecord heading{.magneticHeading = 30.0f, .trueHeading = 31.5f, .rawX = 0.5f,
                                .rawY = -1.0f, .rawZ = 2.0f, .timestamp = 1700000001.5};
    LocationServiceDidUpdateHeading(heading, 3);
    EXPECT_EQ(CompassReport(true), "same=1 enabled=1 magnetic=120 true=121.5 raw=0.5,-1,2 time=1700000001.5");
    EXPECT_EQ(CompassReport(false).substr(0, 17), "same=1 enabled=0 ");
}

TEST(LocationInfoLayout, TheManagedStructMatchesTheNativeRecord)
{
    void* arguments[] = {
        CppStringToScripting("LocationInfo"),
        CppStringToScripting("m_Timestamp,m_Latitude,m_Longitude,m_Altitude,m_HorizontalAccuracy,m_VerticalAccuracy")};
    const std::string expected = std::to_string(sizeof(LocationRecord)) + ":" +
                                 std::to_string(offsetof(LocationRecord, timestamp)) + "," +
                                 std::to_string(offsetof(LocationRecord, latitude)) + "," +
                                 std::to_string(offsetof(LocationRecord, longitude)) + "," +
                                 std::to_string(offsetof(LocationRecord, altitude)) + "," +
                                 std::to_string(offsetof(LocationRecord, horizontalAccuracy)) + "," +
                                 std::to_string(offsetof(LocationRecord, verticalAccuracy));
    EXPECT_EQ(expected, "32:0,8,12,16,20,24");
    EXPECT_EQ(CallStaticForString("MathLayout", "Describe", arguments), expected);
}
} // namespace
