// The manager on a playback device that cannot be opened: the kit runs its
// no-sound output in the device's place and tells the manager at the first
// update, whose choice of the default device fails again and is reported.
// The case runs in a process of its own, with OpenAL Soft's wave writer
// configured to a file that cannot be made.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "Tests/Runtime/Audio/AudioFixture.h"

namespace
{
class AudioDeviceTest : public AudioFixture
{
protected:
    // The kit starts in the process of the case alone.
    void SetUp() override {}
};

TEST_F(AudioDeviceTest, ADefaultDeviceThatCannotBeOpenedIsReportedFromTheFirstUpdate)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string configuration = ::testing::TempDir() + "unopenable-device.conf";
    std::ofstream(configuration) << "[wave]\nfile=/nonexistent/folder/out.wav\n";
    const auto run = [&] {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", configuration.c_str(), 1);
        StartAudio(AudioOutputOptions{true, "", ""});
        const size_t before = m_Log->Count("FMOD failed to initialize default device...(Error initializing output device.)");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_Audio->Update();
        m_Audio->Update();
        const size_t after = m_Log->Count("FMOD failed to initialize default device...(Error initializing output device.)");
        std::fprintf(stderr, "reported before the update %zu after it %zu\n", before, after);
        std::fflush(stderr);
        _exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "reported before the update 0 after it 1");
}
} // namespace
