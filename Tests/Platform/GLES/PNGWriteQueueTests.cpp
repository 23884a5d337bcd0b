#include "Platform/GLES/PNGWriteQueue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
