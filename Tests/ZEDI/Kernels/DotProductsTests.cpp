#include "ZEDI/Kernels/DotProducts.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

template <typename Element>
int32_t Reference(const Element* a, const Element* b, int n)
{
    int64_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum += int64_t(a[i]) * b[i];
    return int32_t(sum);
}

TEST(DotProducts, ExtremeValues)
{
    const std::vector<int8_t> max127(36, 127), min128(36, -128);
    EXPECT_EQ(580644, Dot36S8(max127.data(), max127.data()));
    EXPECT_EQ(-585216, Dot36S8(min128.data(), max127.data()));
    const std::vector<uint8_t> full(128, 255);
    EXPECT_EQ(8323200, Dot128U8(full.data(), full.data()));
    EXPECT_EQ(0, DotS8(max127.data(), max127.data(), 0));
}

template <typename Element>
struct Family
{
    int length;
    int32_t (*single)(const Element*, const Element*);
    void (*quad)(const Element*, const Element*, const Element*, const Element*, const Element*, int32_t*);
    void (*scaled)(const Element*, float, const Element*, const Element*, const Element*, const Element*,
                   const float*, float*);
};

template <typename Element>
void CheckFamily(const Family<Element>& family, int32_t (*anyLength)(const Element*, const Element*, int32_t))
{
    const std::vector<uint8_t> bytes = Testing::RandomBytes(5 * 128, uint32_t(family.length));
    const Element* v = reinterpret_cast<const Element*>(bytes.data());
    const Element* b[4] = {v + 128, v + 256, v + 384, v + 512};
    int32_t quad[4];
    family.quad(v, b[0], b[1], b[2], b[3], quad);
    const float scales[4] = {0.5f, 0.25f, 2.0f, 1.0f};
    float scaled[4];
    family.scaled(v, 0.125f, b[0], b[1], b[2], b[3], scales, scaled);
    for (int k = 0; k < 4; ++k)
    {
        const int32_t expected = Reference(v, b[k], family.length);
        EXPECT_EQ(expected, family.single(v, b[k]));
        EXPECT_EQ(expected, quad[k]);
        EXPECT_EQ(expected, anyLength(v, b[k], family.length));
        EXPECT_EQ((0.125f * float(expected)) * scales[k], scaled[k]);
    }
    // Normalised against itself: a cosine of one.
    const float inverseNorm = 1.0f / std::sqrt(float(family.single(v, v)));
    const float norms[4] = {inverseNorm, inverseNorm, inverseNorm, inverseNorm};
    family.scaled(v, inverseNorm, v, v, v, v, norms, scaled);
    EXPECT_NEAR(1.0f, scaled[0], 1e-6f);
}

TEST(DotProducts, EveryFormAgreesWithTheDefinition)
{
    const Family<int8_t> signedFamilies[] = {{36, Dot36S8, Dot36S8Quad, Dot36S8QuadScaled},
                                             {64, Dot64S8, Dot64S8Quad, Dot64S8QuadScaled},
                                             {128, Dot128S8, Dot128S8Quad, Dot128S8QuadScaled}};
    const Family<uint8_t> unsignedFamilies[] = {{36, Dot36U8, Dot36U8Quad, Dot36U8QuadScaled},
                                                {64, Dot64U8, Dot64U8Quad, Dot64U8QuadScaled},
                                                {128, Dot128U8, Dot128U8Quad, Dot128U8QuadScaled}};
    for (const auto& family : signedFamilies)
        CheckFamily(family, DotS8);
    for (const auto& family : unsignedFamilies)
        CheckFamily(family, DotU8);
}

TEST(DotProducts, TemplateRowMatchesTheGridAndTheDefinition)
{
    const int stride = 40;
    const std::vector<uint8_t> image = Testing::RandomBytes(stride * 30, 2);
    const std::vector<uint8_t> templ = Testing::RandomBytes(64, 3);
    const int x = 6, y = 5;
    std::vector<int32_t> grid(11 * 12, -1);
    TemplateDot8x8Grid(templ.data(), x, stride, 0, image.data(), y, grid.data());
    std::vector<int32_t> row(12, -1);
    // Strides use only their low 16 bits.
    TemplateDot8x8Row(templ.data(), image.data(), stride + 65536, 0, x, y, 12, row.data());
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 12; ++j)
        {
            int32_t expected = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    expected += templ[8 * r + c] * image[(y - 4 + i + r) * stride + x - 4 + j + c];
            ASSERT_EQ(expected, grid[12 * i + j]) << i << "," << j;
            if (i == 0)
            {
                EXPECT_EQ(expected, row[j]) << j;
            }
        }
    std::vector<int32_t> untouched(2, -1);
    TemplateDot8x8Row(templ.data(), image.data(), stride, 0, x, y, 0, untouched.data());
    EXPECT_EQ(-1, untouched[0]);
}

} // namespace
} // namespace ZEDI::Kit
