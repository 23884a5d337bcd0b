#include "Platform/Capture/CaptureImageSequenceSource.h"

#include "Platform/Capture/CapturePixelPacking.h"
#include "Tests/Platform/Capture/TestImageSequence.h"

#include <fstream>

namespace
{
using namespace Capture;

TEST(CaptureImageSequence, ListsPicturesInNameOrderAndReadsPngAndPgm)
{
    const std::string folder = MakeSequenceFolder("mixed", 0, 0, 0);
    WriteGreyPng(folder + "/b.png", 8, 6, 100);
    WriteGreyPgm(folder + "/a.PGM", 8, 6, 50);
    std::ofstream(folder + "/notes.txt") << "not a picture";

    ImageSequenceOptions options;
    options.folder = folder;
    options.loop = false;
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetFiles().size(), 2u);
    EXPECT_EQ(source->GetLargestFrameSize(), (FrameSize{8, 6}));
    ASSERT_TRUE(source->Begin({8, 6}, {}));

    std::vector<uint8_t> frame;
    int64_t sequence = -1;
    for (uint8_t expected : {uint8_t(50), uint8_t(100)})
    {
        ASSERT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kFrame);
        ASSERT_EQ(frame.size(), 8u * 6u * 4u);
        EXPECT_EQ(frame[0], expected);
        EXPECT_EQ(frame[3], 255);
    }
    EXPECT_EQ(sequence, 1);
    EXPECT_EQ(source->ReadFrame(kPixelFormatBGRA, frame, sequence), ReadResult::kEnd);
}

TEST(CaptureImageSequence, LoopsAndResamplesToTheBegunSize)
{
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("looping", 2, 16, 12);
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Begin({32, 24}, {}));
    std::vector<uint8_t> frame;
    int64_t sequence = 0;
    for (int k = 0; k < 5; ++k)
    {
        ASSERT_EQ(source->ReadFrame(kPixelFormatNV12, frame, sequence), ReadResult::kFrame);
        ASSERT_EQ(frame.size(), PackedFrameBytes(kPixelFormatNV12, 32, 24));
        EXPECT_EQ(sequence, k);
        EXPECT_EQ(frame[32 * 24 - 1], GreyLuma(FrameGreyLevel(k % 2))) << "frame " << k;
        EXPECT_EQ(frame[32 * 24], 128); // grey has no colour
    }
}

TEST(CaptureImageSequence, RefusesFoldersWithoutPicturesAndOddOrHugeSizes)
{
    ImageSequenceOptions options;
    options.folder = MakeSequenceFolder("empty", 0, 0, 0);
    EXPECT_EQ(ImageSequenceSource::Create(options), nullptr);
    options.folder = "/nonexistent/folder";
    EXPECT_EQ(ImageSequenceSource::Create(options), nullptr);

    options.folder = MakeSequenceFolder("sizes", 1, 8, 8);
    const std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->SupportsFrameSize({641, 480}));
    EXPECT_FALSE(source->SupportsFrameSize({0, 480}));
    EXPECT_FALSE(source->SupportsFrameSize({16384, 480}));
    EXPECT_TRUE(source->SupportsFrameSize({1920, 1080}));
}

TEST(CaptureImageSequence, DamagedPicturesAreRefused)
{
    const std::string folder = MakeSequenceFolder("damaged", 0, 0, 0);
    std::ofstream(folder + "/a.png") << "\x89PNG\r\n\x1a\n truncated";
    std::ofstream(folder + "/b.pgm") << "P5\n4 4\n255\nab"; // fewer pixels than 4 x 4
    std::ofstream(folder + "/c.jpg") << "not a jpeg";
    for (const char* name : {"/a.png", "/b.pgm", "/c.jpg"})
    {
        BgraPicture picture;
        EXPECT_FALSE(ReadImageFile(folder + name, picture)) << name;
    }
}

struct PackingCase
{
    uint8_t r, g, b;
    uint8_t y, cb, cr;
};

TEST(CapturePixelPacking, BgraToNv12UsesVideoRange)
{
    const PackingCase cases[] = {
        {0, 0, 0, 16, 128, 128},
        {255, 255, 255, 235, 128, 128},
        {255, 0, 0, 82, 90, 240},
        {0, 0, 255, 41, 240, 110},
    };
    for (const PackingCase& c : cases)
    {
        std::vector<uint8_t> bgra;
        for (int i = 0; i < 4; ++i)
            bgra.insert(bgra.end(), {c.b, c.g, c.r, 255});
        std::vector<uint8_t> nv12(6);
        BgraToNv12(bgra.data(), {2, 2}, nv12.data());
        EXPECT_EQ(nv12[0], c.y);
        EXPECT_EQ(nv12[3], c.y);
        EXPECT_EQ(nv12[4], c.cb);
        EXPECT_EQ(nv12[5], c.cr);
    }
}

TEST(CapturePixelPacking, YuyvSplitsIntoPlanesAndAveragesChromaRows)
{
    // 2 x 2: row 0 (Y 10, 11; Cb 100, Cr 200), row 1 (Y 20, 21; Cb 110, Cr 210).
    const uint8_t yuyv[] = {10, 100, 11, 200, 20, 110, 21, 210};
    uint8_t nv12[6] = {};
    YuyvToNv12(yuyv, {2, 2}, nv12);
    EXPECT_EQ(std::vector<uint8_t>(nv12, nv12 + 6), (std::vector<uint8_t>{10, 11, 20, 21, 105, 205}));

    const uint8_t grey[] = {126, 128, 126, 128};
    uint8_t bgra[8] = {};
    YuyvToBgra(grey, {2, 1}, bgra);
    EXPECT_EQ(bgra[0], bgra[2]);
    EXPECT_NEAR(bgra[1], 128, 1);
    EXPECT_EQ(bgra[3], 255);
}
} // namespace
