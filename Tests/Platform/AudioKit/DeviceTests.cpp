// The playback device going away while the system runs on it: OpenAL Soft's
// wave writer over /dev/full opens, then loses its device at the first write
// that finds no space. The system tells the host from update, on the host's
// thread, and choosing the default device again opens it afresh. Each case
// runs in a process of its own, so that OpenAL Soft reads that configuration.
// And a process that leaves out the playback backends lists only OpenAL
// Soft's no-output device, unless its environment named backends already.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/Output.h"

namespace
{
using namespace AudioKit;

int g_Notices = 0;
Result g_Reopened = kErrInvalidParam;
std::thread::id g_NoticeThread;

Result ChooseTheDefaultDevice(System* system, int32_t type, void*, void*)
{
    EXPECT_EQ(type, kSystemCallbackDeviceListChanged);
    ++g_Notices;
    g_NoticeThread = std::this_thread::get_id();
    g_Reopened = system->setDriver(0);
    return kOk;
}

// Runs the system on the configured device until the host heard two notices (three seconds at most),
// printing what it heard.
[[noreturn]] void RunOnTheDevice(const std::string& configuration)
{
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", configuration.c_str(), 1);
    System* system = nullptr;
    System_Create(&system);
    system->setCallback(&ChooseTheDefaultDevice);
    const Result init = system->init(8, 0, nullptr);
    for (int i = 0; i < 150 && g_Notices < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        system->update();
    }
    uint32_t hi = 0;
    uint32_t lo = 0;
    system->getDSPClock(&hi, &lo);
    std::fprintf(stderr, "init %d notices %d reopened %d on the host's thread %d clock running %d\n", init,
                 g_Notices, g_Reopened, g_NoticeThread == std::this_thread::get_id(), lo > 0);
    std::fflush(stderr);
    _exit(0);
}

std::string Configuration(const std::string& name, const std::string& file)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << "[wave]\nfile=" << file << "\n";
    return path;
}

TEST(OutputDeviceTest, ALostDeviceIsToldFromUpdateAndTheDefaultDeviceOpensAgain)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string configuration = Configuration("full-device.conf", "/dev/full");
    // The reopened device fills up in turn and is lost again: a second notice.
    EXPECT_EXIT(RunOnTheDevice(configuration), ::testing::ExitedWithCode(0),
                "init 0 notices 2 reopened 0 on the host's thread 1 clock running 1");
}

TEST(OutputDeviceTest, ADeviceThatCannotBeOpenedLeavesTheNoSoundOutputAndIsToldAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string configuration = Configuration("missing-device.conf", "/nonexistent/folder/out.wav");
    // A second notice never comes: the no-sound output in the device's place is not lost again.
    EXPECT_EXIT(RunOnTheDevice(configuration), ::testing::ExitedWithCode(0),
                "init 0 notices 1 reopened 60 on the host's thread 1 clock running 1");
}

// Lists the playback devices after leaving out the backends, with ALSOFT_DRIVERS as given (null: unset).
[[noreturn]] void ListDevicesWithoutBackends(const char* drivers)
{
    if (drivers != nullptr)
        setenv("ALSOFT_DRIVERS", drivers, 1);
    else
        unsetenv("ALSOFT_DRIVERS");
    LeaveOutPlaybackBackends();
    std::string names;
    for (int32_t i = 0; i < CountOutputDevices(); ++i)
        names += "[" + OutputDeviceName(i) + "]";
    std::fprintf(stderr, "output devices %s\n", names.c_str());
    std::fflush(stderr);
    _exit(0);
}

TEST(OutputDeviceTest, LeavingOutThePlaybackBackendsLeavesOnlyTheNoOutputDeviceUnlessTheyAreNamed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ListDevicesWithoutBackends(nullptr), ::testing::ExitedWithCode(0), "output devices \\[No Output\\]\n");
    EXPECT_EXIT(ListDevicesWithoutBackends("alsa"), ::testing::ExitedWithCode(0),
                "output devices \\[ALSA Default\\]\n");
}
} // namespace
