#include "ZEDI/Markers/PgmFile.h"

#include "Tests/ZEDI/Markers/TestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the bytes back through a file.
KitImage* ReadFromBytes(const std::string& bytes)
{
    std::ofstream("pgm_case.pgm", std::ios::binary | std::ios::trunc) << bytes;
    return ReadPgm("pgm_case.pgm");
}

TEST(PgmFile, WriterIsByteExactAndReadsBack)
{
    const uint8_t pixels[6] = {0, 1, 2, 253, 254, 255};
    ASSERT_TRUE(WritePgm("pgm_3x2.pgm", pixels, 3, 2));
    const std::string bytes = ReadAll("pgm_3x2.pgm");
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 38), std::string("P5\n# Created by MarkerTracker\n3 2\n255\n"));
    EXPECT_EQ(bytes.substr(38), std::string(reinterpret_cast<const char*>(pixels), 6));

    KitImage* image = ReadPgm("pgm_3x2.pgm");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_EQ(image->Format(), uint32_t(kKitPixelGrey8));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->Data()), 6),
              std::string(reinterpret_cast<const char*>(pixels), 6));
    KitReleaseObject(image);
    EXPECT_FALSE(WritePgm("no-such-dir/x.pgm", pixels, 3, 2));
}

TEST(PgmFile, WriteImageOnlyForGrey)
{
    TestImage rgb(2, 2, 7, kKitPixelRgb565);
    std::remove("pgm_rgb.pgm");
    EXPECT_FALSE(WritePgmImage("pgm_rgb.pgm", rgb.Get()));
    EXPECT_EQ(std::fopen("pgm_rgb.pgm", "rb"), nullptr);
    TestImage grey(2, 2, 7);
    EXPECT_TRUE(WritePgmImage("pgm_grey.pgm", grey.Get()));
    EXPECT_EQ(ReadAll("pgm_grey.pgm").size(), 38u + 4u);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    int32_t width;  // -1: refused
    int32_t height;
    std::string pixels;
};

TEST(PgmFile, ReaderAcceptsAndRefuses)
{
    const ReadCase cases[] = {
        {"comment-only line skipped", std::string("P5\n# note\n4 1\n255\nabcd"), 4, 1, "abcd"},
        {"comment after the size", std::string("P5\n2 1 # size\n255\nxy"), 2, 1, "xy"},
        {"sides on two lines", std::string("P5\n2\n1\n255\nxy"), 2, 1, "xy"},
        {"maximum 2550", std::string("P5\n2 1\n2550\nxy"), 2, 1, "xy"},
        {"ascii values wrap to bytes", std::string("P2\n3 1\n255\n0 255\n300\n"), 3, 1, std::string("\0\xff\x2c", 3)},
        {"empty image", std::string("P5\n0 0\n255\n"), 0, 0, ""},
        {"other magic", std::string("P6\n1 1\n255\nx"), -1, 0, ""},
        {"no P", std::string("Q5\n1 1\n255\nx"), -1, 0, ""},
        {"maximum 65535", std::string("P5\n2 1\n65535\nxy"), -1, 0, ""},
        {"maximum on the size line", std::string("P5\n2 1 255\nxy"), -1, 0, ""},
        {"short pixels", std::string("P5\n4 4\n255\nabc"), -1, 0, ""},
        {"short ascii", std::string("P2\n3 1\n255\n1 2"), -1, 0, ""},
        {"width line then an empty line", std::string("P5\n2\n\n255\nxy"), -1, 0, ""},
        {"negative width", std::string("P5\n-1 4\n255\nabcd"), -1, 0, ""},
        {"width above 100000", std::string("P5\n100001 1\n255\nx"), -1, 0, ""},
        {"no size", std::string("P5\n"), -1, 0, ""},
        // 2.5 billion pixels claimed by a tiny file: refused from the file
        // size, before any block is taken.
        {"huge claim", std::string("P5\n50000 50000\n255\nxyz"), -1, 0, ""},
    };
    for (const ReadCase& c : cases) {
        KitImage* image = ReadFromBytes(c.bytes);
        if (c.width < 0) {
            EXPECT_EQ(image, nullptr) << c.name;
            KitReleaseObject(image);
            continue;
        }
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->Width(), c.width) << c.name;
        EXPECT_EQ(image->Height(), c.height) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->Data()), c.pixels.size()), c.pixels) << c.name;
        KitReleaseObject(image);
    }
    EXPECT_EQ(ReadPgm("no-such-file.pgm"), nullptr);
}

}  // namespace
