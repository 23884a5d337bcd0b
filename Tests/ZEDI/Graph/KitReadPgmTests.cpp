#include "ZEDI/Graph/KitReadPgm.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

KitNamedValue WrittenPgm(const std::string& bytes)
{
    const std::string path = (std::filesystem::path(testing::TempDir()) / "read.pgm").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return KitNamedValue(KitString(path.c_str()), kKitStoragePlainPath);
}

}  // namespace

TEST(KitReadPgmTest, HeaderAndValuesAreReadLineByLine)
{
    const struct {
        const char* name;
        std::string bytes;
        int32_t width;
        int32_t height;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {"raw with a comment line", "P5\n# made by hand\n4 2\n255\n" + std::string("abcdefgh"), 4, 2,
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
        {"sides on two lines", "P5\n4\n2\n255\nabcdefgh", 4, 2, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
        {"maximum of which three characters count", "P5\n2 1\n2550\nxy", 2, 1, {'x', 'y'}},
        {"plain values with commas and line feeds", "P2\n3 1\n255\n1,20\n300", 3, 1, {1, 20, 44}},
        {"plain first value missing", "P2\n3 1\n255\n 7 8", 3, 1, {0, 7, 8}},
        {"plain run of 17 digits is 15 digits and 2", "P2\n2 1\n255\n12345678901234567", 2, 1,
         {uint8_t(123456789012345ULL & 0xFF), 67}},
        {"comments around the sides", "P5\n# a\n\n#b\n2 # w\n1\n255 # max\nxy", 2, 1, {'x', 'y'}},
        {"empty image", "P5\n0 0\n255\n", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KitImage8 image = {};
        ASSERT_EQ(KitReadPgm(WrittenPgm(c.bytes), &image), 1);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.ownsData, 1);
        EXPECT_EQ(image.alignment, LowestSetBitFlag(reinterpret_cast<uintptr_t>(image.data)));
        EXPECT_EQ(std::vector<uint8_t>(image.data, image.data + c.pixels.size()), c.pixels);
        KitBufferFree(image.data);
    }
}

TEST(KitReadPgmTest, FaultyHeadersAndShortDataLeaveTheImageAsItWas)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"width line then an empty line", "P5\n4\n\n255\nabcdefgh"},
        {"maximum 65535", "P5\n2 1\n65535\nxy"},
        {"raw one byte short", "P5\n4 2\n255\nabcdefg"},
        {"plain one value short", "P2\n3 1\n255\n1 2"},
        {"width 100001", "P5\n100001 1\n255\n"},
        {"sides claiming more than the file holds", "P5\n100000 100000\n255\nab"},
        {"plain sides claiming more than the file holds", "P2\n100000 100000\n255\n1 2"},
        {"side with more digits than any int", "P5\n99999999999999999999 1\n255\na"},
        {"negative side", "P5\n-1 2\n255\n"},
        {"not a grey map", "P6\n1 1\n255\nabc"},
        {"comment between sides and maximum", "P5\n1 1\n# no\n255\na"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t before = 9;
        KitImage8 image = {};
        image.data = &before;
        image.width = 1;
        image.height = 1;
        EXPECT_EQ(KitReadPgm(WrittenPgm(c.bytes), &image), 0);
        EXPECT_EQ(image.data, &before);
        EXPECT_EQ(image.width, 1);
        EXPECT_EQ(image.ownsData, 0);
    }
}
