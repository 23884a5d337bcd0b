#include "PlatformDependent/iPhonePlayer/LocationService.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/RunLoop.h"
#include "PlatformDependent/iPhonePlayer/ScriptedLocationProvider.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace
{
// A provider with hardware: records what the service asks of it; the test delivers the callbacks.
struct ProviderCalls
{
    int locationStarts = 0;
    int locationStops = 0;
    int headingStarts = 0;
    int headingStops = 0;
    float accuracy = 0.0f;
    float filter = 0.0f;
};

class RecordingProvider : public LocationProvider
{
public:
    RecordingProvider(ProviderCalls& calls, bool headingAvailable) : m_Calls(calls), m_HeadingAvailable(headingAvailable) {}
    bool LocationServicesEnabled() override { return true; }
    bool HeadingAvailable() override { return m_HeadingAvailable; }
    void StartUpdatingLocation(float desiredAccuracy, float distanceFilter) override
    {
        ++m_Calls.locationStarts;
        m_Calls.accuracy = desiredAccuracy;
        m_Calls.filter = distanceFilter;
    }
    void StopUpdatingLocation() override { ++m_Calls.locationStops; }
    void StartUpdatingHeading() override { ++m_Calls.headingStarts; }
    void StopUpdatingHeading() override { ++m_Calls.headingStops; }

private:
    ProviderCalls& m_Calls;
    bool m_HeadingAvailable;
};

class LocationServiceTest : public ::testing::Test
{
protected:
    void UseProvider(bool headingAvailable)
    {
        ResetLocationServiceForTests(std::make_unique<RecordingProvider>(m_Calls, headingAvailable));
    }
    void TearDown() override { ResetLocationServiceForTests(nullptr); }

    ProviderCalls m_Calls;
};

TEST_F(LocationServiceTest, TheHostBehavesAsADeviceWithoutLocationOrHeading)
{
    ResetLocationServiceForTests(nullptr);
    EXPECT_FALSE(IsLocationServiceEnabledByUser());
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceStopped);
    StartLocationServiceUpdates();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceFailed);
    // Not running, so stopping changes nothing.
    StopLocationServiceUpdates();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceFailed);
    SetCompassEnabled(true);
    EXPECT_FALSE(IsCompassEnabled());
    const LocationRecord location = GetLastLocation();
    EXPECT_EQ(location.timestamp, 0.0);
    EXPECT_EQ(location.latitude, 0.0f);
    const HeadingRecord heading = GetLastHeading();
    EXPECT_EQ(heading.magneticHeading, 0.0f);
    EXPECT_EQ(heading.timestamp, 0.0);
}

TEST_F(LocationServiceTest, StartInitializesWithTheStoredValuesAndTheFirstFixRuns)
{
    UseProvider(false);
    StartLocationServiceUpdates();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceInitializing);
    EXPECT_EQ(m_Calls.accuracy, 1000.0f);
    EXPECT_EQ(m_Calls.filter, 500.0f);

    // Starting again while initializing applies the new values again.
    SetLocationServiceDesiredAccuracy(25.0f);
    SetLocationServiceDistanceFilter(3.0f);
    StartLocationServiceUpdates();
    EXPECT_EQ(m_Calls.locationStarts, 2);
    EXPECT_EQ(m_Calls.accuracy, 25.0f);
    EXPECT_EQ(m_Calls.filter, 3.0f);

    // Stop does nothing until updates run.
    StopLocationServiceUpdates();
    EXPECT_EQ(m_Calls.locationStops, 0);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceInitializing);

    const LocationRecord fix{.timestamp = 1.5e9, .latitude = 48.5f, .longitude = 2.25f,
                             .altitude = 35.0f, .horizontalAccuracy = 5.0f, .verticalAccuracy = 8.0f};
    LocationServiceDidUpdateLocation(fix);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceRunning);
    const LocationRecord last = GetLastLocation();
    EXPECT_EQ(last.timestamp, 1.5e9);
    EXPECT_EQ(last.latitude, 48.5f);
    EXPECT_EQ(last.verticalAccuracy, 8.0f);

    // While running a start is ignored.
    StartLocationServiceUpdates();
    EXPECT_EQ(m_Calls.locationStarts, 2);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceRunning);

    StopLocationServiceUpdates();
    EXPECT_EQ(m_Calls.locationStops, 1);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceStopped);
    // The last fix outlives the updates.
    EXPECT_EQ(GetLastLocation().longitude, 2.25f);
}

TEST_F(LocationServiceTest, AFailureFailsLocationAndCompassAlike)
{
    UseProvider(true);
    StartLocationServiceUpdates();
    SetCompassEnabled(true);
    LocationServiceDidFail();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceFailed);
    EXPECT_FALSE(IsCompassEnabled());
    // A failed compass is not running: enabling starts it again.
    SetCompassEnabled(true);
    EXPECT_EQ(m_Calls.headingStarts, 2);
}

TEST_F(LocationServiceTest, TheCompassRunsFromItsFirstHeadingAndStopsOnlyWhenRunning)
{
    UseProvider(true);
    SetCompassEnabled(false);
    EXPECT_EQ(m_Calls.headingStops, 0);
    SetCompassEnabled(true);
    EXPECT_EQ(m_Calls.headingStarts, 1);
    EXPECT_FALSE(IsCompassEnabled());
    const HeadingRecord heading{.magneticHeading = 10.0f, .trueHeading = 12.0f, .rawX = 1.0f,
                                .rawY = -2.0f, .rawZ = 3.0f, .timestamp = 42.0};
    LocationServiceDidUpdateHeading(heading, 1);
    EXPECT_TRUE(IsCompassEnabled());
    SetCompassEnabled(true);
    EXPECT_EQ(m_Calls.headingStarts, 1);
    const HeadingRecord last = GetLastHeading();
    EXPECT_EQ(last.magneticHeading, 10.0f);
    EXPECT_EQ(last.trueHeading, 12.0f);
    EXPECT_EQ(last.rawY, -2.0f);
    EXPECT_EQ(last.timestamp, 42.0);
    SetCompassEnabled(false);
    EXPECT_EQ(m_Calls.headingStops, 1);
    EXPECT_FALSE(IsCompassEnabled());
}

TEST_F(LocationServiceTest, WithoutHeadingHardwareTheCompassNeverStarts)
{
    UseProvider(false);
    SetCompassEnabled(true);
    EXPECT_EQ(m_Calls.headingStarts, 0);
    EXPECT_FALSE(IsCompassEnabled());
}

struct OrientationCase
{
    int orientation;
    float magnetic;
    float expected;
};

TEST_F(LocationServiceTest, HeadingsTurnWithTheInterfaceOrientationModulo360)
{
    UseProvider(true);
    const OrientationCase cases[] = {
        {0, 10.0f, 10.0f},  {1, 359.5f, 359.5f}, {2, 10.0f, 190.0f}, {2, 200.0f, 20.0f},
        {3, 10.0f, 100.0f}, {3, 300.0f, 30.0f},  {4, 10.0f, 280.0f}, {4, 100.0f, 10.0f},
        {5, 45.0f, 45.0f},
    };
    for (const OrientationCase& c : cases)
    {
        const HeadingRecord heading{.magneticHeading = c.magnetic, .trueHeading = c.magnetic + 1.0f};
        LocationServiceDidUpdateHeading(heading, c.orientation);
        EXPECT_FLOAT_EQ(GetLastHeading().magneticHeading, c.expected) << c.orientation << " " << c.magnetic;
        EXPECT_FLOAT_EQ(GetLastHeading().trueHeading, std::fmod(c.expected + 1.0f, 360.0f));
    }
}
} // namespace

TEST_F(LocationServiceTest, ALocationFileFeedsOnlyTheUpdatesThatRun)
{
    std::vector<ScriptedEvent> events;
    ASSERT_TRUE(ParseLocationScript("0 fix 1 2 3 4 5\n"
                                    "0.1 fix 10 20 30 40 50\n"
                                    "0.1 heading 10 20 1 2 3\n"
                                    "0.4 locationerror\n",
                                    "walk", events));
    // Landscape left turns headings by a quarter.
    ResetLocationServiceForTests(std::make_unique<ScriptedLocationProvider>(events, [] { return 3; }));
    EXPECT_TRUE(IsLocationServiceEnabledByUser());
    RunLoop::Main().RunFor(0.03);
    // The first fix came while nothing ran.
    EXPECT_EQ(GetLastLocation().latitude, 0.0f);
    StartLocationServiceUpdates();
    SetCompassEnabled(true);
    RunLoop::Main().RunFor(0.15);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceRunning);
    EXPECT_EQ(GetLastLocation().latitude, 10.0f);
    EXPECT_EQ(GetLastLocation().verticalAccuracy, 50.0f);
    EXPECT_GT(GetLastLocation().timestamp, 1.0e9);
    EXPECT_TRUE(IsCompassEnabled());
    EXPECT_EQ(GetLastHeading().magneticHeading, 100.0f);
    EXPECT_EQ(GetLastHeading().trueHeading, 110.0f);
    EXPECT_EQ(GetLastHeading().rawZ, 3.0f);
    RunLoop::Main().RunFor(0.3);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceFailed);
    EXPECT_EQ(GetLastLocation().latitude, 10.0f);
}

// On the frame clock an entry due at n thirtieths of a second arrives as the
// application's frame n begins, however long the frames take, and entries
// arrive in time order whatever their order in the file.
TEST_F(LocationServiceTest, OnTheFrameClockEachEntryArrivesInTheFrameOfItsTime)
{
    std::vector<ScriptedEvent> events;
    ASSERT_TRUE(ParseLocationScript("0 fix 1 2 3 4 5\n"
                                    "0.0333 fix 2 2 3 4 5\n"
                                    "0.1 heading 30 31 1 2 3\n"
                                    "0.05 fix 3 2 3 4 5\n"
                                    "0.2 locationerror\n",
                                    "walk", events));
    for (const double frameSeconds : {0.1, 0.0})
    {
        ResetLocationServiceForTests(std::make_unique<ScriptedLocationProvider>(events, [] { return 1; },
                                                                                ScriptClock::Frames));
        StartLocationServiceUpdates();
        SetCompassEnabled(true);
        std::vector<std::string> log;
        int frame = 0;
        const RunLoop::TimerId frames = RunLoop::Main().ScheduleRepeatingTimer(frameSeconds, [&] {
            const LocationRecord location = GetLastLocation();
            const HeadingRecord heading = GetLastHeading();
            const int status = GetLocationServiceStatus();
            log.push_back("frame " + std::to_string(frame));
            Application::Shared().BeginFrame();
            if (GetLastLocation().timestamp != location.timestamp)
                log.push_back("fix " + std::to_string(int(GetLastLocation().latitude)));
            if (GetLastHeading().timestamp != heading.timestamp)
                log.push_back("heading " + std::to_string(int(GetLastHeading().magneticHeading)));
            if (GetLocationServiceStatus() != status)
                log.push_back("status " + std::to_string(GetLocationServiceStatus()));
            if (++frame == 8)
                RunLoop::Main().Stop();
        });
        RunLoop::Main().Run();
        RunLoop::Main().CancelTimer(frames);
        EXPECT_EQ(log, (std::vector<std::string>{
            "frame 0",
            "fix 1",
            "status 2",
            "frame 1",
            "fix 2",
            "frame 2",
            "fix 3",
            "frame 3",
            "heading 30",
            "frame 4",
            "frame 5",
            "frame 6",
            "status 3",
            "frame 7",
        })) << frameSeconds << " s a frame";
    }
}
