#include "Runtime/Geometry/TextureAtlas.h"

#include "Runtime/Geometry/AtlasTexture.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kRGBA32 = 4;
constexpr int kARGB32 = 5;
constexpr int kDXT1 = 10;
constexpr int kDXT5 = 12;

bool IsBlockFormat(int format)
{
    return format == kDXT1 || format == kDXT5;
}

int LevelBytes(int width, int height, int format)
{
    if (IsBlockFormat(format))
        return (std::max(width, 4) / 4) * (std::max(height, 4) / 4) * (format == kDXT1 ? 8 : 16);
    return width * height * 4;
}

int FullMipCount(int width, int height)
{
    int count = 1;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++count;
    return count;
}

// An in-memory texture: every level filled with one RGBA colour (or, for
// block formats, every block byte set to a marker).
class MemoryTexture : public AtlasTexture
{
public:
    MemoryTexture(std::string name, int width, int height, int format, bool mipMaps, uint32_t rgba)
        : m_Name(std::move(name)), m_RGBA(rgba)
    {
        Allocate(width, height, format, mipMaps);
        FillWithColour();
    }

    const char* GetName() const override { return m_Name.c_str(); }
    int GetImageWidth() const override { return m_Width; }
    int GetImageHeight() const override { return m_Height; }
    bool HasMipLevels() const override { return m_Levels.size() > 1; }
    int GetTextureFormat() const override { return m_Format; }
    int GetMipmapCount() const override { return static_cast<int>(m_Levels.size()); }

    bool GetImageReference(AtlasImage& image, int mipLevel) override
    {
        if (!m_HasCpuImage || mipLevel >= GetMipmapCount())
            return false;
        const int width = std::max(m_Width >> mipLevel, 1);
        const int height = std::max(m_Height >> mipLevel, 1);
        image = AtlasImage{m_Levels[mipLevel].data(), width, height, width * 4, m_Format};
        return true;
    }

    void ReadImageCopy(AtlasImage& image) override
    {
        ++readBacks;
        EXPECT_EQ(kRGBA32, image.format);
        for (int i = 0; i < image.width * image.height; ++i)
            for (int c = 0; c < 4; ++c)
                image.data[i * 4 + c] = static_cast<uint8_t>(m_RGBA >> (24 - 8 * c));
    }

    bool CreateImageStorage(int width, int height, int format, int flags, int imageCount) override
    {
        EXPECT_EQ(1, imageCount);
        storageFlags = flags;
        Allocate(width, height, format, (flags & 1) != 0);
        for (std::vector<uint8_t>& level : m_Levels)
            std::fill(level.begin(), level.end(), 0xCD);
        return true;
    }

    void RebuildMipMap() override { ++mipRebuilds; }
    void SetReadable(bool readable) override { isReadable = readable; }
    void UploadToDevice() override { ++uploads; }

    // Pixel (x, y) of a level as stored (4 bytes), or block byte offset of a block level.
    const uint8_t* Pixel(int level, int x, int y) const
    {
        return m_Levels[level].data() + (static_cast<size_t>(y) * std::max(m_Width >> level, 1) + x) * 4;
    }
    const std::vector<uint8_t>& Level(int level) const { return m_Levels[level]; }

    bool m_HasCpuImage = true;
    int storageFlags = -1;
    int readBacks = 0;
    int mipRebuilds = 0;
    int uploads = 0;
    bool isReadable = true;

private:
    void Allocate(int width, int height, int format, bool mipMaps)
    {
        m_Width = width;
        m_Height = height;
        m_Format = format;
        const int count = mipMaps ? FullMipCount(width, height) : 1;
        m_Levels.assign(count, {});
        for (int level = 0; level < count; ++level)
            m_Levels[level].assign(LevelBytes(std::max(width >> level, 1), std::max(height >> level, 1), format), 0);
    }

    void FillWithColour()
    {
        for (std::vector<uint8_t>& level : m_Levels)
        {
            for (size_t i = 0; i < level.size(); ++i)
            {
                if (IsBlockFormat(m_Format))
                    level[i] = static_cast<uint8_t>(m_RGBA);
                else if (m_Format == kRGBA32)
                    level[i] = static_cast<uint8_t>(m_RGBA >> (24 - 8 * (i % 4)));
                else
                {
                    const int channel = static_cast<int>((i + 3) % 4); // ARGB: A then R, G, B
                    level[i] = static_cast<uint8_t>(m_RGBA >> (24 - 8 * channel));
                }
            }
        }
    }

    std::string m_Name;
    uint32_t m_RGBA;
    int m_Width = 0;
    int m_Height = 0;
    int m_Format = 0;
    std::vector<std::vector<uint8_t>> m_Levels;
};

// ARGB32 bytes of an RGBA colour.
std::vector<uint8_t> ARGBBytes(uint32_t rgba)
{
    return {uint8_t(rgba), uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8)};
}

std::vector<uint8_t> PixelAt(const MemoryTexture& atlas, int level, int x, int y)
{
    const uint8_t* p = atlas.Pixel(level, x, y);
    return {p[0], p[1], p[2], p[3]};
}

bool Pack(MemoryTexture& atlas, std::vector<AtlasTexture*> textures, std::vector<Rectf>& rects, int maxSize = 1024,
          int padding = 0, int deviceMax = 4096)
{
    rects.assign(textures.size(), Rectf(-1, -1, -1, -1));
    return PackTextureAtlas(&atlas, maxSize, static_cast<int>(textures.size()), textures.data(), rects.data(), padding,
                            true, false, deviceMax);
}

void ExpectRect(const Rectf& expected, const Rectf& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

class TextureAtlasTest : public testing::Test
{
protected:
    LogRecorder log;
    MemoryTexture atlas{"atlas", 2, 2, kARGB32, false, 0};
    std::vector<Rectf> rects;
};

TEST_F(TextureAtlasTest, RepeatedTexturesShareOneRectangleAndNullGetsEmpty)
{
    MemoryTexture a("a", 64, 64, kRGBA32, false, 0x11223344);
    MemoryTexture b("b", 64, 64, kRGBA32, false, 0x55667788);
    ASSERT_TRUE(Pack(atlas, {&a, nullptr, &a, &b}, rects));
    ExpectRect(rects[0], rects[2]);
    ExpectRect(Rectf(0, 0, 0, 0), rects[1]);
    // Packed once: two 64x64 textures make a 128x64 atlas.
    EXPECT_EQ(128, atlas.GetImageWidth());
    EXPECT_EQ(64, atlas.GetImageHeight());
    EXPECT_NE(rects[0].x, rects[3].x);
}

TEST_F(TextureAtlasTest, FourEqualTexturesFillTheQuarters)
{
    const uint32_t colours[4] = {0x10203040, 0x50607080, 0x90A0B0C0, 0xD0E0F0FF};
    std::vector<MemoryTexture> textures;
    for (int i = 0; i < 4; ++i)
        textures.emplace_back("t" + std::to_string(i), 64, 64, i % 2 ? kARGB32 : kRGBA32, false, colours[i]);
    ASSERT_TRUE(Pack(atlas, {&textures[0], &textures[1], &textures[2], &textures[3]}, rects));
    EXPECT_EQ(128, atlas.GetImageWidth());
    EXPECT_EQ(128, atlas.GetImageHeight());
    EXPECT_EQ(kARGB32, atlas.GetTextureFormat());

    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(0.5f, rects[i].width);
        EXPECT_FLOAT_EQ(0.5f, rects[i].height);
        corners.emplace_back(rects[i].x, rects[i].y);
        const int x = static_cast<int>(rects[i].x * 128);
        const int y = static_cast<int>(rects[i].y * 128);
        EXPECT_EQ(ARGBBytes(colours[i]), PixelAt(atlas, 0, x, y)) << i;
        EXPECT_EQ(ARGBBytes(colours[i]), PixelAt(atlas, 0, x + 63, y + 63)) << i;
    }
    std::sort(corners.begin(), corners.end());
    const std::vector<std::pair<float, float>> quarters = {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}};
    EXPECT_EQ(quarters, corners);
    EXPECT_EQ(0, textures[0].readBacks);
    EXPECT_EQ(1, atlas.mipRebuilds);
    EXPECT_EQ(1, atlas.uploads);
}

TEST_F(TextureAtlasTest, PaddingGrowsAtlasAndLeavesBorderClear)
{
    MemoryTexture t("t", 64, 64, kRGBA32, false, 0xFFFFFFFF);
    ASSERT_TRUE(Pack(atlas, {&t}, rects, 1024, 2));
    EXPECT_EQ(128, atlas.GetImageWidth());
    EXPECT_EQ(128, atlas.GetImageHeight());
    ExpectRect(Rectf(0, 0, 0.5f, 0.5f), rects[0]);
    EXPECT_EQ(ARGBBytes(0xFFFFFFFF), PixelAt(atlas, 0, 63, 63));
    EXPECT_EQ(std::vector<uint8_t>(4, 0), PixelAt(atlas, 0, 64, 0));
    EXPECT_EQ(std::vector<uint8_t>(4, 0), PixelAt(atlas, 0, 127, 127));
}

TEST_F(TextureAtlasTest, CompressedSetsChooseAtlasFormat)
{
    MemoryTexture dxt1a("a", 8, 8, kDXT1, false, 0x11);
    MemoryTexture dxt1b("b", 8, 8, kDXT1, false, 0x22);
    MemoryTexture dxt5("c", 8, 8, kDXT5, false, 0x33);
    MemoryTexture plain("d", 8, 8, kRGBA32, false, 0x44444444);

    ASSERT_TRUE(Pack(atlas, {&dxt1a, &dxt1b}, rects));
    EXPECT_EQ(kDXT1, atlas.GetTextureFormat());
    EXPECT_EQ(0, atlas.mipRebuilds);
    // 16x8 atlas: four blocks per row; each texture's two block columns hold its marker.
    const int x1 = static_cast<int>(rects[1].x * atlas.GetImageWidth()) / 4;
    EXPECT_EQ(0x22, atlas.Level(0)[x1 * 8]);

    ASSERT_TRUE(Pack(atlas, {&dxt1a, &dxt1b, &dxt5}, rects));
    EXPECT_EQ(kDXT5, atlas.GetTextureFormat());
    const int blocksPerRow = atlas.GetImageWidth() / 4;
    const int column = static_cast<int>(rects[0].x * atlas.GetImageWidth()) / 4;
    const int row = static_cast<int>(rects[0].y * atlas.GetImageHeight()) / 4;
    const uint8_t* block = atlas.Level(0).data() + (row * blocksPerRow + column) * 16;
    EXPECT_EQ(std::vector<uint8_t>(8, 0xFF), std::vector<uint8_t>(block, block + 8));
    EXPECT_EQ(std::vector<uint8_t>(8, 0x11), std::vector<uint8_t>(block + 8, block + 16));

    ASSERT_TRUE(Pack(atlas, {&dxt1a, &dxt5, &plain}, rects));
    EXPECT_EQ(kARGB32, atlas.GetTextureFormat());
    EXPECT_EQ(1, dxt1a.readBacks);
}

TEST_F(TextureAtlasTest, MixedMipPresenceGivesUncompressedAtlasWithMips)
{
    MemoryTexture withMips("a", 16, 16, kDXT1, true, 0x11);
    MemoryTexture withoutMips("b", 16, 16, kDXT1, false, 0x22);
    ASSERT_TRUE(Pack(atlas, {&withMips, &withoutMips}, rects));
    EXPECT_EQ(kARGB32, atlas.GetTextureFormat());
    EXPECT_EQ(1, atlas.storageFlags & 1);
    EXPECT_GT(atlas.GetMipmapCount(), 1);
}

TEST_F(TextureAtlasTest, CompressedMipLevelsAreCopiedBlockByBlock)
{
    MemoryTexture a("a", 16, 16, kDXT5, true, 0x5A);
    MemoryTexture b("b", 16, 16, kDXT5, true, 0xA5);
    ASSERT_TRUE(Pack(atlas, {&a, &b}, rects));
    EXPECT_EQ(kDXT5, atlas.GetTextureFormat());
    ASSERT_EQ(32, atlas.GetImageWidth());
    ASSERT_EQ(16, atlas.GetImageHeight());
    // Level 1 is 16x8: 4 x 2 blocks; each texture's 8x8 level fills 2 x 2 of them.
    const MemoryTexture* order[2] = {rects[0].x == 0 ? &a : &b, rects[0].x == 0 ? &b : &a};
    const uint8_t left = order[0] == &a ? 0x5A : 0xA5;
    const uint8_t right = order[1] == &a ? 0x5A : 0xA5;
    const std::vector<uint8_t>& level1 = atlas.Level(1);
    ASSERT_EQ(8u * 16, level1.size());
    for (int blockRow = 0; blockRow < 2; ++blockRow)
        for (int blockColumn = 0; blockColumn < 4; ++blockColumn)
            EXPECT_EQ(blockColumn < 2 ? left : right, level1[(blockRow * 4 + blockColumn) * 16])
                << blockRow << "," << blockColumn;
    // Level 2 (8x4) still holds one block of each; at level 3 the right
    // texture's x (2) is off the block grid and both widths are below 4.
    EXPECT_EQ(left, atlas.Level(2)[0]);
    EXPECT_EQ(right, atlas.Level(2)[16]);
    EXPECT_EQ(std::vector<uint8_t>(atlas.Level(3).size(), 0), atlas.Level(3));
}

TEST_F(TextureAtlasTest, CompressedTextureWithoutCpuImageIsReportedAndLeftOut)
{
    MemoryTexture a("unreadable", 8, 8, kDXT1, false, 0x11);
    a.m_HasCpuImage = false;
    MemoryTexture b("b", 8, 8, kDXT1, false, 0x22);
    ASSERT_TRUE(Pack(atlas, {&a, &b}, rects));
    const std::vector<std::string> errors = log.Messages(LogType_Error);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("Could not read texture data for texture 'unreadable'. Make sure that Read/Write access is enabled in "
              "the texture importer advanced settings\n",
              errors[0]);
    EXPECT_FLOAT_EQ(0.5f, rects[0].width);
    const int column = static_cast<int>(rects[0].x * atlas.GetImageWidth()) / 4;
    EXPECT_EQ(0, atlas.Level(0)[column * 8]);
}

TEST_F(TextureAtlasTest, OversizedTexturesAreHalvedAndReadBackScaled)
{
    MemoryTexture big("big", 256, 32, kDXT1, false, 0x80402010);
    ASSERT_TRUE(Pack(atlas, {&big}, rects, 64));
    EXPECT_EQ(kARGB32, atlas.GetTextureFormat());
    EXPECT_EQ(64, atlas.GetImageWidth());
    EXPECT_EQ(32, atlas.GetImageHeight());
    ExpectRect(Rectf(0, 0, 1, 1), rects[0]);
    EXPECT_EQ(1, big.readBacks);
    EXPECT_EQ(ARGBBytes(0x80402010), PixelAt(atlas, 0, 63, 31));
}

TEST_F(TextureAtlasTest, TexturesShrinkToThreeQuartersWhenNothingFits)
{
    MemoryTexture a("a", 8, 8, kRGBA32, false, 0x01020304);
    MemoryTexture b("b", 8, 8, kRGBA32, false, 0x05060708);
    MemoryTexture small("s", 4, 4, kRGBA32, false, 0x090A0B0C);
    // 8 is the smallest maximum: 8x8 + 8x8 + 4x4 shrink twice (8 -> 6 -> 4).
    ASSERT_TRUE(Pack(atlas, {&a, &b, &small}, rects, 2));
    EXPECT_EQ(8, atlas.GetImageWidth());
    EXPECT_EQ(8, atlas.GetImageHeight());
    for (const Rectf& rect : rects)
    {
        EXPECT_FLOAT_EQ(0.5f, rect.width);
        EXPECT_FLOAT_EQ(0.5f, rect.height);
    }
    EXPECT_EQ(1, a.readBacks);
    EXPECT_EQ(0, small.readBacks);
}

TEST_F(TextureAtlasTest, GivesUpAfterHundredShrinkSteps)
{
    std::vector<MemoryTexture> textures;
    for (int i = 0; i < 5; ++i)
        textures.emplace_back("t", 4, 4, kRGBA32, false, 0);
    std::vector<AtlasTexture*> inputs = {&textures[0], &textures[1], &textures[2], &textures[3], &textures[4], nullptr};
    EXPECT_FALSE(Pack(atlas, inputs, rects, 8));
    ExpectRect(Rectf(-1, -1, -1, -1), rects[0]);
    ExpectRect(Rectf(0, 0, 0, 0), rects[5]);
    EXPECT_EQ(0, atlas.uploads);
}

TEST_F(TextureAtlasTest, MaximumIsRoundedDownToPowerOfTwoAndDeviceLimitApplies)
{
    // With a maximum of 1000 doubling would never land on it: the atlas
    // would grow past it. It stays a power of two within the limit.
    MemoryTexture t("t", 600, 600, kRGBA32, false, 0x11111111);
    ASSERT_TRUE(Pack(atlas, {&t}, rects, 1000));
    EXPECT_EQ(512, atlas.GetImageWidth());
    EXPECT_EQ(512, atlas.GetImageHeight());
    EXPECT_FLOAT_EQ(300.0f / 512.0f, rects[0].width);

    ASSERT_TRUE(Pack(atlas, {&t}, rects, 2048, 0, 256));
    EXPECT_EQ(256, atlas.GetImageWidth());
}

TEST_F(TextureAtlasTest, NoUploadKeepsDeviceTextureAndReadableFlag)
{
    MemoryTexture t("t", 8, 8, kRGBA32, false, 0);
    AtlasTexture* inputs[1] = {&t};
    Rectf rect;
    ASSERT_TRUE(PackTextureAtlas(&atlas, 64, 1, inputs, &rect, 0, false, true, 4096));
    EXPECT_EQ(4, atlas.storageFlags);
    EXPECT_EQ(0, atlas.uploads);
    EXPECT_TRUE(atlas.isReadable);

    ASSERT_TRUE(PackTextureAtlas(&atlas, 64, 1, inputs, &rect, 0, true, true, 4096));
    EXPECT_EQ(0, atlas.storageFlags);
    EXPECT_EQ(1, atlas.uploads);
    EXPECT_FALSE(atlas.isReadable);
}

TEST_F(TextureAtlasTest, NegativePaddingPacksAsZero)
{
    MemoryTexture a("a", 16, 16, kRGBA32, false, 0);
    MemoryTexture b("b", 16, 16, kRGBA32, false, 0);
    ASSERT_TRUE(Pack(atlas, {&a, &b}, rects, 64, -3));
    EXPECT_FLOAT_EQ(0.5f, rects[0].width);
    EXPECT_NE(rects[0].x, rects[1].x);
}

TEST(InsertIntoAtlasNode, SplitsAlongTheLargerSpareSideAndAligns)
{
    TextureAtlasNode root;
    root.width = 32;
    root.height = 16;
    EXPECT_EQ(nullptr, InsertIntoAtlasNode(root, 6, 16, 1, true)) << "padding must fit too";
    TextureAtlasNode* leaf = InsertIntoAtlasNode(root, 6, 15, 1, true);
    ASSERT_NE(nullptr, leaf);
    EXPECT_FLOAT_EQ(0, leaf->x);
    ASSERT_TRUE(root.secondChild);
    // step = 6 + 1 = 7, rounded up to 8.
    EXPECT_FLOAT_EQ(8, root.secondChild->x);
    EXPECT_FLOAT_EQ(24, root.secondChild->width);

    TextureAtlasNode* next = InsertIntoAtlasNode(root, 6, 15, 1, true);
    ASSERT_NE(nullptr, next);
    EXPECT_FLOAT_EQ(8, next->x);
    EXPECT_EQ(nullptr, InsertIntoAtlasNode(root, 30, 4, 0, false));

    TextureAtlasNode used;
    used.width = used.height = 8;
    used.used = true;
    EXPECT_EQ(nullptr, InsertIntoAtlasNode(used, 1, 1, 0, false));
}
}
