#include "ZEDI/Kernels/PatchCorrelation.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZEDI::Kit
{
namespace
{

constexpr int kW = 48, kH = 40;

// Smooth texture so that neighbouring candidates correlate well but not perfectly.
std::vector<uint8_t> Texture()
{
    std::vector<uint8_t> image(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image[y * kW + x] = static_cast<uint8_t>(128 + 60 * std::sin(x * 0.7 + y * 0.2) + 50 * std::cos(y * 0.9 - x * 0.3));
    return image;
}

std::vector<uint8_t> TemplateAt(const std::vector<uint8_t>& image, int x, int y)
{
    std::vector<uint8_t> t(64);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            t[r * 8 + c] = image[(y - 4 + r) * kW + (x - 4 + c)];
    return t;
}

struct Search
{
    int32_t result;
    uint16_t x, y;
    int32_t score;
    float ox, oy;
};

Search Disc(const std::vector<uint8_t>& t, const std::vector<uint8_t>& image, int cx, int cy, int r)
{
    Search s{-9, 77, 77, 77, 9.0f, 9.0f};
    s.result = NccSearchDisc8x8(t.data(), image.data(), kW, kH, cx, cy, r, &s.x, &s.y, &s.score, 1, &s.ox, &s.oy);
    return s;
}

TEST(NccSearch, TemplateCutAtTheCentreScores128)
{
    const auto image = Texture();
    const auto t = TemplateAt(image, 24, 20);
    const Search s = Disc(t, image, 24, 20, 5);
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.x, 24);
    EXPECT_EQ(s.y, 20);
    EXPECT_EQ(s.score, 128);
    EXPECT_LT(std::fabs(s.ox), 0.5f);
    EXPECT_LT(std::fabs(s.oy), 0.5f);
}

TEST(NccSearch, FindsAnOffsetTemplateInBothShapes)
{
    const auto image = Texture();
    const auto t = TemplateAt(image, 26, 18);
    const Search disc = Disc(t, image, 24, 20, 4);
    ASSERT_EQ(disc.result, 0);
    EXPECT_EQ(disc.x, 26);
    EXPECT_EQ(disc.y, 18);
    Search square{};
    square.result = NccSearchSquare8x8(t.data(), image.data(), kW, kH, 24, 20, 9, &square.x, &square.y, &square.score, 0,
                                       &square.ox, &square.oy);
    ASSERT_EQ(square.result, 0);
    EXPECT_EQ(square.x, 26);
    EXPECT_EQ(square.y, 18);
    EXPECT_EQ(square.score, 128);
}

TEST(NccSearch, ResultCodesForRadiusBorderAndFlatness)
{
    const auto image = Texture();
    const auto t = TemplateAt(image, 24, 20);
    EXPECT_EQ(Disc(t, image, 24, 20, 10).result, 1);
    const Search border = Disc(t, image, 8, 20, 5);
    EXPECT_EQ(border.result, 2);
    EXPECT_EQ(border.x, 0);
    EXPECT_EQ(border.score, 0);
    EXPECT_EQ(Disc(t, image, 8, 20, 4).result, 0);
    // Radius 9 fits the tables: searched, not overrun.
    EXPECT_EQ(Disc(t, image, 24, 20, 9).result, 0);

    const std::vector<uint8_t> flat(64, 90);
    const Search none = Disc(flat, image, 24, 20, 3);
    EXPECT_EQ(none.result, 3);
    EXPECT_EQ(none.score, 0);
    EXPECT_EQ(none.ox, 9.0f);  // offsets are not written on code 3
}

TEST(NccSearch, NoHorizontalOffsetAtTheDiscEdge)
{
    const auto image = Texture();
    const auto t = TemplateAt(image, 28, 20);  // bx = r = 4
    const Search s = Disc(t, image, 24, 20, 4);
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.x, 28);
    EXPECT_EQ(s.ox, 0.0f);
}

TEST(SadMap, EightByEightImageWritesOneValue)
{
    std::vector<uint8_t> image(64, 10), t(64, 13);
    std::vector<int16_t> out(64, -1);
    SadMap8x8(t.data(), image.data(), 8, 8, 8, out.data());
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(out[i], i == 4 * 8 + 4 ? 64 * 3 : -1) << i;
}

} // namespace
} // namespace ZEDI::Kit
