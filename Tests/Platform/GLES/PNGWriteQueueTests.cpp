#include "Platform/GLES/PNGWriteQueue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Tests/Platform/GLES/TestPNG.h"

namespace
{
std::vector<uint8_t> Picture(uint8_t shade, int width, int height)
{
    return std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, shade);
}

// A queue far smaller than the frames submitted: every frame still arrives,
// each with its own pixels, since a full queue makes the submitter wait.
TEST(PNGWriteQueueTest, EveryFrameIsWrittenWithItsOwnPixelsWhenTheQueueIsFull)
{
    constexpr int kFrames = 24;
    std::vector<std::string> paths;
    {
        GLES::PNGWriteQueue queue(3, 2);
        for (int frame = 0; frame < kFrames; ++frame)
        {
            paths.push_back(TestOutputPath("queued-" + std::to_string(frame) + ".png"));
            queue.Submit(paths.back(), Picture(static_cast<uint8_t>(frame * 10), 5, 3), 5, 3);
        }
        EXPECT_TRUE(queue.Flush());
        // Written buffers come back for the next frames.
        EXPECT_FALSE(queue.TakeBuffer().empty());
    }
    for (int frame = 0; frame < kFrames; ++frame)
    {
        const DecodedPNG png = ReadPNGAsRGB(paths[frame]);
        ASSERT_TRUE(png.ok) << paths[frame];
        EXPECT_EQ(png.width, 5);
        EXPECT_EQ(png.rgb.front(), frame * 10) << paths[frame];
        EXPECT_EQ(png.rgb.back(), frame * 10) << paths[frame];
        std::remove(paths[frame].c_str());
    }
}

TEST(PNGWriteQueueTest, AFailedWriteIsReportedByTheNextFlushOnly)
{
    GLES::PNGWriteQueue queue(1, 4);
    queue.Submit("/nonexistent-directory/frame.png", Picture(1, 2, 2), 2, 2);
    EXPECT_FALSE(queue.Flush());
    const std::string path = TestOutputPath("after-failure.png");
    queue.Submit(path, Picture(2, 2, 2), 2, 2);
    EXPECT_TRUE(queue.Flush());
    EXPECT_TRUE(ReadPNGAsRGB(path).ok);
    std::remove(path.c_str());
}

// The frame goes to a pipe that is not read until the writer has filled it:
// the writer is then held inside the file's writing, and the frame's pixel
// buffer must already be back for the next frame to read into.
TEST(PNGWriteQueueTest, AFramesPixelsComeBackBeforeItsFileIsWritten)
{
    const std::string path = TestOutputPath("held-frame.png");
    std::remove(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int pipeBytes = fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(pipeBytes, 0);
    // Noise packs to far more than the pipe holds.
    std::vector<uint8_t> noise = Picture(0, 64, 64);
    std::mt19937 random(7);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());

    GLES::PNGWriteQueue queue(1, 2);
    queue.Submit(path, noise, 64, 64);
    int queued = 0;
    while (ioctl(reader, FIONREAD, &queued) == 0 && queued < pipeBytes)
        std::this_thread::yield();
    EXPECT_EQ(queue.TakeBuffer().size(), noise.size());

    std::vector<char> drained(4096);
    while (read(reader, drained.data(), drained.size()) != 0)
        std::this_thread::yield();
    EXPECT_TRUE(queue.Flush());
    close(reader);
    std::remove(path.c_str());
}

// Frames still queued when the queue goes are written, not dropped.
TEST(PNGWriteQueueTest, DestroyingTheQueueWritesWhatIsQueued)
{
    const std::string path = TestOutputPath("at-exit.png");
    {
        GLES::PNGWriteQueue queue(1, 4);
        for (int frame = 0; frame < 4; ++frame)
            queue.Submit(path, Picture(static_cast<uint8_t>(frame), 64, 64), 64, 64);
    }
    const DecodedPNG png = ReadPNGAsRGB(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.rgb.front(), 3);
    std::remove(path.c_str());
}
}

namespace
{
// The niceness of each of this process's threads of that name, from /proc.
std::vector<int> NicenessOfThreadsNamed(const std::string& name)
{
    std::vector<int> niceness;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName != name)
            continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // After the name in parentheses: state, then fields up to the 19th, the niceness.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 3; i < 19 && fields >> field; ++i)
        {
        }
        int nice = 0;
        if (fields >> nice)
            niceness.push_back(nice);
    }
    return niceness;
}

// Pins the calling thread to its first usable processors for one scope.
class PinnedToProcessors
{
public:
    explicit PinnedToProcessors(int count)
    {
        sched_getaffinity(0, sizeof(m_Before), &m_Before);
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &m_Before))
            {
                CPU_SET(cpu, &pinned);
                ++taken;
            }
        m_Pinned = sched_setaffinity(0, sizeof(pinned), &pinned) == 0;
    }
    ~PinnedToProcessors() { sched_setaffinity(0, sizeof(m_Before), &m_Before); }
    bool Pinned() const { return m_Pinned; }

private:
    cpu_set_t m_Before;
    bool m_Pinned = false;
};

// The writers run below the thread that submits the frames, so a frame's
// work keeps its core when the packing competes for it.
TEST(PNGWriteQueueTest, WritersRunBelowTheSubmittersPriority)
{
    GLES::PNGWriteQueue queue(2, 2);
    const std::string path = TestOutputPath("lowered-writer.png");
    queue.Submit(path, Picture(7, 16, 16), 16, 16);
    ASSERT_TRUE(queue.Flush());
    std::remove(path.c_str());
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    const std::vector<int> writers = NicenessOfThreadsNamed("png-writer");
    ASSERT_EQ(writers.size(), 2u);
    for (const int nice : writers)
        EXPECT_GT(nice, own);
}

// On two usable processors one writer is started, not one per two of the
// machine's: the second core is the frame's and the rasteriser's.
TEST(PNGWriteQueueTest, TheWriterCountFollowsTheUsableProcessorsNotTheMachines)
{
    const PinnedToProcessors pinned(2);
    if (!pinned.Pinned() || std::thread::hardware_concurrency() < 4)
        GTEST_SKIP() << "needs four processors, two of them to pin to";
    GLES::PNGWriteQueue queue;
    EXPECT_EQ(NicenessOfThreadsNamed("png-writer").size(), 1u);
}
}
