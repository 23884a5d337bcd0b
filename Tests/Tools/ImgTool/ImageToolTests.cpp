#include "Tools/ImgTool/ImageTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormatNames.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

namespace
{
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

DecodedImage ReadPNG(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DecodedImage image;
    EXPECT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), image)) << path;
    return image;
}

// ARGB32 bytes of pixel (x, y), rows bottom-up.
std::vector<uint8_t> PixelAt(const DecodedImage& image, int x, int y)
{
    const auto* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return std::vector<uint8_t>(p, p + 4);
}
}

class ImageToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClass_Texture2D();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        ResetObjectSystemForTests();
    }
    std::string Path(const char* name) const { return (m_Folder / name).string(); }

    // A 2 x 2 RGBA PNG: bottom row (0x12, 0x34, 0x56, 0xFF), (0, 0, 0, 0); top row white, (0x80, 0, 0, 0xFF).
    std::string MakeInputPNG()
    {
        std::vector<uint8_t> rgba = {0x12, 0x34, 0x56, 0xFF, 0, 0, 0, 0, 255, 255, 255, 255, 0x80, 0, 0, 0xFF};
        ImageReference image(2, 2, 8, kTexFormatRGBA32, rgba.data());
        std::vector<uint8_t> png;
        EXPECT_TRUE(EncodeImageToPNG(image, png));
        WriteFile(Path("in.png"), png);
        return Path("in.png");
    }

    bool Run(const std::vector<std::string>& arguments)
    {
        ImageToolOptions options;
        m_Report.clear();
        m_Error.clear();
        if (!ParseImageToolArguments(arguments, options, m_Error))
            return false;
        return RunImageTool(options, m_Report, m_Error);
    }

    TemporaryFolder m_Temporary;
    std::filesystem::path m_Folder{m_Temporary.Path()};
    std::string m_Report;
    std::string m_Error;
};

TEST_F(ImageToolTest, APNGComesBackAsTheEngineDecodedIt)
{
    ASSERT_TRUE(Run({MakeInputPNG(), Path("out.png"), "--info"})) << m_Error;
    EXPECT_EQ(m_Report, "2x2 ARGB32, 1 mip levels\nwrote " + Path("out.png") + "\n");
    const DecodedImage out = ReadPNG(Path("out.png"));
    ASSERT_EQ(out.width, 2);
    EXPECT_EQ(PixelAt(out, 0, 0), (std::vector<uint8_t>{0xFF, 0x12, 0x34, 0x56}));
    EXPECT_EQ(PixelAt(out, 1, 1), (std::vector<uint8_t>{0xFF, 0x80, 0, 0}));
}

TEST_F(ImageToolTest, ConversionShowsTheFormatsPrecision)
{
    ASSERT_TRUE(Run({MakeInputPNG(), Path("out.png"), "--format", "ARGB4444"})) << m_Error;
    const DecodedImage out = ReadPNG(Path("out.png"));
    // Four bits a channel: 0x12 -> 0x11, 0x34 -> 0x33, 0x56 -> 0x55.
    EXPECT_EQ(PixelAt(out, 0, 0), (std::vector<uint8_t>{0xFF, 0x11, 0x33, 0x55}));
    ASSERT_TRUE(Run({MakeInputPNG(), Path("grey.png"), "--format", "Alpha8"})) << m_Error;
    EXPECT_EQ(PixelAt(ReadPNG(Path("grey.png")), 1, 0), (std::vector<uint8_t>{0, 255, 255, 255}));
}

TEST_F(ImageToolTest, MipLevelsAreTheHalvedImage)
{
    ASSERT_TRUE(Run({MakeInputPNG(), Path("level1.png"), "--mips", "--level", "1", "--info"})) << m_Error;
    EXPECT_EQ(m_Report.substr(0, 25), "2x2 ARGB32, 2 mip levels\n");
    const DecodedImage out = ReadPNG(Path("level1.png"));
    ASSERT_EQ(out.width, 1);
    ASSERT_EQ(out.height, 1);
    // The average of the four pixels, alpha first.
    EXPECT_EQ(PixelAt(out, 0, 0)[0], (0xFF + 0 + 0xFF + 0xFF + 2) / 4);
    EXPECT_FALSE(Run({MakeInputPNG(), Path("level2.png"), "--mips", "--level", "2"}));
    EXPECT_EQ(m_Error, "level 2 does not exist (the texture has 2)");
}

TEST_F(ImageToolTest, HandMadeCompressedBlocksDecode)
{
    // One DXT1 block of pure blue (565 0x001F), indices 0.
    WriteFile(Path("blue.dxt"), {0x1F, 0x00, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Run({Path("blue.dxt"), Path("blue.png"), "--raw", "DXT1", "4x4"})) << m_Error;
    const DecodedImage out = ReadPNG(Path("blue.png"));
    ASSERT_EQ(out.width, 4);
    EXPECT_EQ(PixelAt(out, 3, 3), (std::vector<uint8_t>{255, 0, 0, 255}));

    // PVRTC 4-bit, 8 x 8: four blocks with opaque white colour A and no modulation.
    std::vector<uint8_t> pvrtc;
    for (int block = 0; block < 4; ++block)
        pvrtc.insert(pvrtc.end(), {0, 0, 0, 0, 0xFE, 0xFF, 0, 0});
    WriteFile(Path("white.pvr"), pvrtc);
    ASSERT_TRUE(Run({Path("white.pvr"), Path("white.png"), "--raw", "PVRTC_RGB4", "8x8"})) << m_Error;
    EXPECT_EQ(PixelAt(ReadPNG(Path("white.png")), 5, 6), (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST_F(ImageToolTest, ShortRawInputAndCompressedTargetsAreRefused)
{
    WriteFile(Path("short.dxt"), {0x1F, 0x00, 0, 0});
    EXPECT_FALSE(Run({Path("short.dxt"), Path("x.png"), "--raw", "DXT1", "4x4"}));
    EXPECT_EQ(m_Error, Path("short.dxt") + " holds 4 bytes, a 4x4 DXT1 image needs 8");
    EXPECT_FALSE(Run({MakeInputPNG(), Path("x.png"), "--format", "DXT5"}));
    EXPECT_EQ(m_Error, "cannot convert to DXT5: only uncompressed 8-bit formats are written");
    EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
    EXPECT_FALSE(Run({Path("missing.png"), "--info"}));
    EXPECT_EQ(m_Error, "cannot read " + Path("missing.png"));
}

struct ArgumentCase
{
    std::vector<std::string> arguments;
    const char* error;
};

class ImageToolArgumentTest : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(ImageToolArgumentTest, UnusableArgumentsAreNamed)
{
    ImageToolOptions options;
    std::string error;
    EXPECT_FALSE(ParseImageToolArguments(GetParam().arguments, options, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageToolArgumentTest,
    ::testing::Values(ArgumentCase{{}, "give an input, and an output unless --info is asked for"},
                      ArgumentCase{{"in.png"}, "give an input, and an output unless --info is asked for"},
                      ArgumentCase{{"a", "b", "c"}, "give an input, and an output unless --info is asked for"},
                      ArgumentCase{{"a", "b", "--raw", "DXT9", "4x4"}, "--raw needs a format and a size such as 8x8"},
                      ArgumentCase{{"a", "b", "--raw", "DXT1", "4y4"}, "--raw needs a format and a size such as 8x8"},
                      ArgumentCase{{"a", "b", "--format", "RGB48"}, "unknown format RGB48"},
                      ArgumentCase{{"a", "b", "--level", "-1"}, "--level needs a level number"},
                      ArgumentCase{{"a", "b", "--level"}, "--level needs a value"},
                      ArgumentCase{{"a", "b", "--flip"}, "unknown option --flip"}));

TEST(ImageToolFormats, NamesAndCodesBothWork)
{
    EXPECT_EQ(ParseTextureFormatName("PVRTC_RGBA2"), kTexFormatPVRTC_RGBA2);
    EXPECT_EQ(ParseTextureFormatName("5"), kTexFormatARGB32);
    EXPECT_EQ(ParseTextureFormatName("21"), 0);
    EXPECT_EQ(ParseTextureFormatName("rgba32"), 0);
    EXPECT_STREQ(GetTextureFormatName(kTexFormatRGB565), "RGB565");
}
