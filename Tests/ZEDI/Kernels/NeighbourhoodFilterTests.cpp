#include "ZEDI/Kernels/NeighbourhoodFilters.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Testing::ForEachKernelIsa;
using Testing::RandomBytes;
using Testing::ResultsPerIsa;

std::vector<int16_t> Kernel(int taps, int16_t centre)
{
    std::vector<int16_t> k(static_cast<size_t>(taps), 0);
    k[taps / 2] = centre;
    return k;
}

TEST(SeparableFilter, NearIdentityKernelKeepsTheInterior)
{
    const int w = 20, h = 16;
    std::vector<int16_t> src(w * h, 1000), temp(w * h), dst(w * h);
    const auto k = Kernel(13, 32767);
    SeparableFilter13S16(k.data(), src.data(), w, h, temp.data(), dst.data());
    EXPECT_EQ(dst[8 * w + 10], 1000);
}

TEST(SeparableFilter, HeadAndTailAreCopiedWhileTheMiddleIsScaledTwice)
{
    const int w = 24, h = 24;
    std::vector<int16_t> src(w * h, 400), temp(w * h), dst(w * h);
    const auto k = Kernel(9, 16384);
    SeparableFilter9S16(k.data(), src.data(), w, h, temp.data(), dst.data());
    EXPECT_EQ(dst[0], 400);
    EXPECT_EQ(dst[12 * w + 12], 100);
}

TEST(SeparableFilter, NullBuffersDoNothing)
{
    std::vector<int16_t> src(100, 5), dst(100, 9);
    const auto k = Kernel(11, 32767);
    SeparableFilter11S16(k.data(), src.data(), 10, 10, nullptr, dst.data());
    EXPECT_EQ(dst, std::vector<int16_t>(100, 9));
}

TEST(SeparableFilter, VectorFormsMatchScalarForEveryMemberAndSize)
{
    // Sizes around the 8- and 16-lane blocks, single rows and columns, and
    // images shorter than the copied head and tail.
    const std::pair<int, int> sizes[] = {{37, 29}, {1, 1}, {1, 57}, {61, 1}, {5, 3}, {8, 8}, {16, 16},
                                         {24, 17}, {17, 40}, {64, 48}, {9, 100}, {100, 9}};
    using Member = void (*)(const int16_t*, const int16_t*, int32_t, int32_t, int16_t*, int16_t*);
    const std::pair<int, Member> members[] = {{9, SeparableFilter9S16},   {11, SeparableFilter11S16},
                                              {13, SeparableFilter13S16}, {15, SeparableFilter15S16},
                                              {17, SeparableFilter17S16}};
    for (const auto& [w, h] : sizes)
    {
        const auto bytes = RandomBytes(static_cast<size_t>(w * h * 2), 77);
        std::vector<int16_t> src(static_cast<size_t>(w * h));
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        const auto tapBytes = RandomBytes(17, 5);
        for (const auto& [taps, filter] : members)
        {
            std::vector<int16_t> k(static_cast<size_t>(taps));
            for (int t = 0; t < taps; ++t)
                k[t] = static_cast<int16_t>(tapBytes[t] * 97 - 9000);  // large taps so the 32-bit sums wrap
            const auto results = ResultsPerIsa([&, filter = filter, w = w, h = h] {
                std::vector<int16_t> temp(src.size(), -1), dst(src.size(), -1);
                filter(k.data(), src.data(), w, h, temp.data(), dst.data());
                return std::make_pair(temp, dst);
            });
            for (const auto& r : results)
            {
                EXPECT_EQ(r.first, results.front().first) << taps << " taps, " << w << "x" << h;
                EXPECT_EQ(r.second, results.front().second) << taps << " taps, " << w << "x" << h;
            }
        }
    }
}

TEST(SeparableFilter, ResultInPlaceOfTheSourceOrTheTemporaryInEveryForm)
{
    const int w = 40, h = 24;
    const auto bytes = RandomBytes(static_cast<size_t>(w * h), 19);
    const std::vector<int16_t> src(bytes.begin(), bytes.end());
    const auto k = Kernel(13, 20000);
    std::vector<int16_t> temp(src.size()), expected(src.size());
    ForceKernelIsa(KernelIsa::Scalar);
    SeparableFilter13S16(k.data(), src.data(), w, h, temp.data(), expected.data());
    ForceKernelIsa(BestSupportedKernelIsa());
    for (const auto& results : ResultsPerIsa([&] {
             std::vector<int16_t> inPlace = src, scratch(src.size()), shared(src.size());
             SeparableFilter13S16(k.data(), inPlace.data(), w, h, scratch.data(), inPlace.data());
             SeparableFilter13S16(k.data(), src.data(), w, h, shared.data(), shared.data());
             return std::make_pair(inPlace, shared);
         }))
    {
        EXPECT_EQ(results.first, expected);
        EXPECT_EQ(results.second, expected);
    }
}

TEST(SeparableFilter, ExtremeSamplesWrapAlikeInEveryForm)
{
    // -32768 pairs with the most negative tap make the multiply-add overflow.
    const int w = 40, h = 24;
    std::vector<int16_t> src(w * h);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = i % 3 == 0 ? int16_t(-32768) : int16_t(32767);
    const std::vector<int16_t> k(13, int16_t(-32768));
    const auto results = ResultsPerIsa([&] {
        std::vector<int16_t> temp(src.size()), dst(src.size());
        SeparableFilter13S16(k.data(), src.data(), w, h, temp.data(), dst.data());
        return dst;
    });
    for (const auto& r : results)
        EXPECT_EQ(r, results.front());
}

TEST(Convolve3x3, ClampsAndShiftsAndLeavesTheBorder)
{
    struct Case
    {
        int8_t tap;
        uint8_t value;
        uint8_t expected;
    };
    for (const Case c : {Case{2, 200, 225}, Case{3, 255, 255}, Case{-1, 100, 0}})
    {
        std::vector<int8_t> k(9, c.tap);
        std::vector<uint8_t> src(5 * 4, c.value), dst(5 * 4, 7);
        Convolve3x3U8(k.data(), src.data(), 5, 4, dst.data());
        EXPECT_EQ(dst[1 * 5 + 2], c.expected);
        EXPECT_EQ(dst[0], 7);
        EXPECT_EQ(dst[1 * 5 + 4], 7);
    }
}

TEST(Convolve3x3, MatchesTheDefinitionOnRandomImagesInEveryForm)
{
    // Widths around the 16- and 32-pixel vectors, and images with no interior.
    const std::pair<int, int> sizes[] = {{27, 9}, {1, 1}, {2, 5}, {3, 3}, {5, 1}, {1, 7}, {17, 4},
                                         {18, 3}, {33, 5}, {34, 6}, {35, 4}, {66, 3}, {97, 11}};
    const int8_t kernels[][9] = {{-3, 7, 1, 12, -20, 5, 0, 9, -1},
                                 {127, 127, 127, 127, 127, 127, 127, 127, 127},
                                 {-128, -128, -128, -128, -128, -128, -128, -128, -128},
                                 {-128, 127, -128, 127, -128, 127, -128, 127, 1}};
    for (const auto& [w, h] : sizes)
        for (const auto& k : kernels)
        {
            const auto src = RandomBytes(static_cast<size_t>(w * h), 31 + w);
            std::vector<uint8_t> expected(static_cast<size_t>(w * h), 0);
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                {
                    int s = 0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j)
                            s += k[3 * i + j] * src[(y + i - 1) * w + x + j - 1];
                    expected[y * w + x] = static_cast<uint8_t>(s < 0 ? 0 : (s > 4095 ? 255 : s >> 4));
                }
            for (const auto& dst : ResultsPerIsa([&, w = w, h = h] {
                     std::vector<uint8_t> out(static_cast<size_t>(w * h), 0);
                     Convolve3x3U8(k, src.data(), w, h, out.data());
                     return out;
                 }))
                EXPECT_EQ(dst, expected) << w << "x" << h << " tap " << int(k[0]);
        }
}

TEST(Morphology3x3, DilationSpreadsABrightPixelErosionRemovesIt)
{
    const int w = 7, h = 7;
    std::vector<uint8_t> src(w * h, 10), dilated(w * h, 0), eroded(w * h, 0);
    src[3 * w + 3] = 250;
    Dilate3x3U8(src.data(), w, h, dilated.data());
    Erode3x3U8(src.data(), w, h, eroded.data());
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
        {
            const bool near = std::abs(x - 3) <= 1 && std::abs(y - 3) <= 1;
            EXPECT_EQ(dilated[y * w + x], near ? 250 : 10);
            EXPECT_EQ(eroded[y * w + x], 10);
        }
    EXPECT_EQ(dilated[0], 0);
    EXPECT_EQ(eroded[w * h - 1], 0);
}


// Against the definition, the minimum over the square of the maximum over
// the square, both clamped at the borders, in every form, on random images of
// sizes around the radius (one row, fewer rows than the rings hold, taller
// images) and of widths around the vector widths of 16, 32 and 64 pixels, where
// the vector loops hand their tails to the narrower forms.
TEST(SquareFilters, ClosingMatchesTheDefinitionUpToTheBorders)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> grey(0, 255);
    const int sizes[][2] = {{1, 1}, {3, 2}, {5, 7}, {17, 9}, {40, 33}, {9, 40}, {15, 4}, {16, 3}, {31, 6},
                            {32, 5}, {33, 8}, {47, 3}, {48, 6}, {63, 5}, {70, 7}, {64, 3}, {120, 4},
                            {127, 5}, {128, 3}, {141, 6}};
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const auto& size : sizes)
        {
            const int w = size[0], h = size[1];
            for (const int radius : {0, 1, 2, 3, 4})
            {
                std::vector<uint8_t> src(size_t(w * h)), scratch(CloseSquareScratchSize(w, radius)),
                    closed(src.size());
                for (uint8_t& v : src)
                    v = uint8_t(grey(random));
                CloseSquareU8(src.data(), w, h, radius, scratch.data(), closed.data());
                const auto square = [&](const std::vector<uint8_t>& image, int x, int y, bool maximum) {
                    uint8_t picked = maximum ? 0 : 255;
                    for (int j = std::max(y - radius, 0); j <= std::min(y + radius, h - 1); ++j)
                        for (int i = std::max(x - radius, 0); i <= std::min(x + radius, w - 1); ++i)
                            picked = maximum ? std::max(picked, image[size_t(j * w + i)])
                                             : std::min(picked, image[size_t(j * w + i)]);
                    return picked;
                };
                std::vector<uint8_t> maxima(src.size());
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        maxima[size_t(y * w + x)] = square(src, x, y, true);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(closed[size_t(y * w + x)], square(maxima, x, y, false))
                            << w << "x" << h << " r" << radius << " at " << x << "," << y << " level " << int(isa);
            }
        }
    });
}

TEST(SquareFilters, DarkerThanTheReferenceByTheOffsetAndTheShare)
{
    // Reference 120: a sixth is 20 levels; reference 30: the offset of 8 decides.
    const uint8_t reference[] = {120, 120, 120, 30, 30, 30};
    const uint8_t grey[] = {100, 101, 130, 22, 23, 0};
    uint8_t out[6] = {};
    MarkDarkerThanReference(grey, reference, 6, 8, 1, out);
    const uint8_t expected[] = {0, 255, 255, 0, 255, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

// Every form gives the definition's result for every pair of levels,
// offsets below, at and above the depths, and shares from none to more than
// the whole reference; past the last whole 32-pixel vector a tail long
// enough for a 16-pixel vector and a few pixels more.
TEST(SquareFilters, DarkerThanTheReferenceAlikeInEveryForm)
{
    std::vector<uint8_t> grey;
    std::vector<uint8_t> reference;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            reference.push_back(uint8_t(r));
            grey.push_back(uint8_t(g));
        }
    for (int k = 0; k < 23; ++k) {
        grey.push_back(uint8_t(11 * k));
        reference.push_back(uint8_t(200 - 3 * k));
    }
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const int32_t offset : {-300, -1, 0, 8, 255, 256, 40000})
            for (const int32_t share : {0, 1, 5, 6, 7, 128}) {
                std::vector<uint8_t> out(grey.size());
                MarkDarkerThanReference(grey.data(), reference.data(), grey.size(), offset, share, out.data());
                for (size_t i = 0; i < grey.size(); ++i) {
                    const int32_t depth = int32_t(reference[i]) - int32_t(grey[i]);
                    const uint8_t expected = depth >= offset && 6 * depth >= share * int32_t(reference[i]) ? 0 : 255;
                    ASSERT_EQ(out[i], expected) << offset << " " << share << " at " << i << " level " << int(isa);
                }
            }
    });
}

struct PairCase
{
    const char* name;
    int32_t width;
    std::vector<uint8_t> grey;
    std::vector<uint8_t> reference;  // empty: 120 everywhere, a sixth of which is 20
    std::vector<uint8_t> expected;
};

// Offset 8, a sixth: two pixels side by side, each at least 8 below and
// neither 20 below alone, are marked when together 20 below, the pixels
// just beyond them are less than 8 below and no neighbour of either has a
// reference a sixth above its own.
TEST(SquareFilters, PixelsSideBySideTogetherAsDarkAsOneAloneAreMarked)
{
    const PairCase cases[] = {
        {"split along a row", 4, {120, 108, 108, 120}, {}, {255, 0, 0, 255}},
        {"split along a column", 1, {120, 108, 108, 120}, {}, {255, 0, 0, 255}},
        {"one shallower than the offset", 4, {120, 113, 105, 120}, {}, {255, 255, 255, 255}},
        {"together short of the share", 4, {120, 111, 111, 120}, {}, {255, 255, 255, 255}},
        {"one marked alone keeps its own", 4, {120, 100, 110, 120}, {}, {255, 0, 255, 255}},
        {"the brighter reference sets the share", 4, {120, 108, 138, 150}, {120, 120, 150, 150}, {255, 255, 255, 255}},
        {"corners do not make a pair", 2, {108, 120, 120, 108}, {}, {255, 255, 255, 255}},
        {"no pairs where twice the offset reaches the share", 4, {90, 81, 81, 90}, {90, 90, 90, 90}, {255, 255, 255, 255}},
        {"across the end of a row", 3, {120, 120, 108, 108, 120, 120}, {}, {255, 255, 255, 255, 255, 255}},
        {"along a faint line", 5, {120, 108, 108, 108, 120}, {}, {255, 255, 255, 255, 255}},
        {"beside a line marked alone", 5, {120, 108, 108, 90, 120}, {}, {255, 255, 255, 0, 255}},
        {"at the image's border", 2, {108, 108}, {}, {0, 0}},
        {"at the foot of a step in the references", 4, {160, 160, 160, 160, 120, 108, 108, 120},
         {160, 160, 160, 160, 120, 120, 120, 120}, {255, 255, 255, 255, 255, 255, 255, 255}},
        {"below a step within the share", 4, {140, 140, 140, 140, 120, 108, 108, 120},
         {140, 140, 140, 140, 120, 120, 120, 120}, {255, 255, 255, 255, 255, 0, 0, 255}},
        {"a step beside the pixel past an end", 4, {120, 108, 108, 120, 120, 120, 120, 160},
         {120, 120, 120, 120, 120, 120, 120, 160}, {255, 0, 0, 255, 255, 255, 255, 255}},
    };
    for (const PairCase& c : cases)
    {
        const std::vector<uint8_t> reference = c.reference.empty() ? std::vector<uint8_t>(c.grey.size(), 120) : c.reference;
        const int32_t height = int32_t(c.grey.size()) / c.width;
        std::vector<uint8_t> scratch(DarkPairsScratchSize(c.grey.size()));
        std::vector<uint8_t> out(c.grey.size());
        MarkDarkerThanReferenceWithPairs(c.grey.data(), reference.data(), c.width, height, 8, 1, scratch.data(),
                                         out.data());
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// Every form gives the rule's result, read pixel by pixel from its
// statement, on random levels below random references of widths across the
// vector sizes, sparse and dense in pairs.
TEST(SquareFilters, PixelsSideBySideAlikeInEveryForm)
{
    std::mt19937 random(11);
    for (const int32_t spread : {12, 40})
    for (const int32_t width : {1, 5, 16, 17, 31, 32, 33, 47, 64, 65, 67, 68, 130, 200, 261})
    {
        const int32_t height = 9;
        const size_t count = size_t(width * height);
        std::uniform_int_distribution<int32_t> level(60, 250);
        std::uniform_int_distribution<int32_t> depth(0, spread);
        std::vector<uint8_t> reference(count);
        std::vector<uint8_t> grey(count);
        for (size_t i = 0; i < count; ++i)
        {
            reference[i] = uint8_t(level(random));
            grey[i] = uint8_t(std::max(0, reference[i] - depth(random)));
        }
        const auto depthAt = [&](size_t i) { return int32_t(reference[i]) - int32_t(grey[i]); };
        const auto alone = [&](size_t i) { return depthAt(i) >= 8 && 6 * depthAt(i) >= int32_t(reference[i]); };
        // A pixel with a neighbour along its row or column whose reference
        // lies more than a sixth above its own.
        const auto foot = [&](size_t i) {
            const int32_t x = int32_t(i % size_t(width));
            const int32_t y = int32_t(i / size_t(width));
            bool steep = false;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
                if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                    steep = steep || 6 * (reference[size_t((y + dy) * width + x + dx)] - reference[i]) > reference[i];
            return steep;
        };
        const auto pair = [&](size_t i, size_t j) {
            return !alone(i) && !alone(j) && depthAt(i) >= 8 && depthAt(j) >= 8 && reference[i] > 96 &&
                   reference[j] > 96 && !foot(i) && !foot(j) &&
                   6 * (depthAt(i) + depthAt(j)) >= std::max(reference[i], reference[j]);
        };
        std::vector<uint8_t> expected(count);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                // The pair with the neighbour dx, dy away, whose pixels
                // just beyond its ends are light or outside.
                const auto pairTo = [&](int32_t dx, int32_t dy) {
                    const auto inside = [&](int32_t k) {
                        return x + k * dx >= 0 && x + k * dx < width && y + k * dy >= 0 && y + k * dy < height;
                    };
                    const auto index = [&](int32_t k) { return size_t((y + k * dy) * width + x + k * dx); };
                    const auto light = [&](int32_t k) { return !inside(k) || depthAt(index(k)) < 8; };
                    return inside(1) && light(-1) && light(2) && pair(index(0), index(1));
                };
                const bool marked = alone(size_t(y * width + x)) || pairTo(-1, 0) || pairTo(1, 0) || pairTo(0, -1) ||
                                    pairTo(0, 1);
                expected[size_t(y * width + x)] = marked ? 0 : 255;
            }
        const std::vector<std::vector<uint8_t>> forms = ResultsPerIsa([&] {
            std::vector<uint8_t> scratch(DarkPairsScratchSize(count));
            std::vector<uint8_t> out(count);
            MarkDarkerThanReferenceWithPairs(grey.data(), reference.data(), width, height, 8, 1, scratch.data(),
                                             out.data());
            return out;
        });
        for (const std::vector<uint8_t>& form : forms)
            ASSERT_EQ(form, expected) << spread << " " << width;
    }
}

// Every form gives the rule's result, read pixel by pixel from its
// statement, on random levels below random references, over widths across
// the vector sizes and rows too short for one, with pixels below their
// references everywhere and scattered, on top of the pairs' output.
TEST(SquareFilters, LinesBesideNarrowBandsAlikeInEveryForm)
{
    std::mt19937 random(23);
    for (const int32_t scatter : {1, 24})
    for (const int32_t width : {1, 8, 9, 23, 24, 25, 40, 41, 47, 71, 72, 130, 200})
    {
        const int32_t height = 13;
        const size_t count = size_t(width * height);
        std::uniform_int_distribution<int32_t> level(30, 230);
        std::uniform_int_distribution<int32_t> depth(0, 40);
        std::vector<uint8_t> grey(count);
        std::vector<uint8_t> reference(count);
        for (size_t i = 0; i < count; ++i)
        {
            grey[i] = uint8_t(level(random));
            const int32_t below = depth(random);
            reference[i] = uint8_t(std::min(255, grey[i] + (random() % uint32_t(scatter) == 0 ? below : 0)));
        }
        std::vector<uint8_t> scratch(DarkPairsScratchSize(count));
        std::vector<uint8_t> before(count);
        MarkDarkerThanReferenceWithPairs(grey.data(), reference.data(), width, height, 8, 1, scratch.data(),
                                         before.data());
        const auto at = [&](int32_t x, int32_t y) { return int32_t(grey[size_t(y * width + x)]); };
        // Along the line through (x, y) that steps dx, dy.
        const auto besideBand = [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
            const auto k = [&](int32_t n) { return at(x + n * dx, y + n * dy); };
            const int32_t minus = std::max(k(-1), k(-2));
            const int32_t plus = std::max(k(1), k(2));
            const int32_t g = k(0);
            const bool bandOnMinus = minus < plus;
            const int32_t band = std::min(minus, plus);
            const int32_t brighter = std::max(minus, plus);
            const int32_t ground = bandOnMinus ? std::min(k(-3), k(-4)) : std::min(k(3), k(4));
            return band - g >= 8 && g - ground >= 8 && 3 * (g - ground) >= g && 6 * (brighter - g) >= brighter;
        };
        std::vector<uint8_t> expected = before;
        int32_t marked = 0;
        for (int32_t y = 4; y + 4 < height; ++y)
            for (int32_t x = 4; x + 4 < width; ++x)
            {
                const size_t i = size_t(y * width + x);
                const int32_t d = int32_t(reference[i]) - int32_t(grey[i]);
                if (d >= 8 && 12 * d >= reference[i] && (besideBand(x, y, 1, 0) || besideBand(x, y, 0, 1)) &&
                    expected[i] != 0)
                {
                    expected[i] = 0;
                    ++marked;
                }
            }
        if (width > 24 && scatter == 1)
        {
            EXPECT_GT(marked, 0) << width << ": the random levels hold such lines";
        }
        const std::vector<std::vector<uint8_t>> forms = ResultsPerIsa([&] {
            std::vector<uint8_t> flags(DarkPairsScratchSize(count));
            std::vector<uint8_t> out(count);
            MarkDarkerThanReferenceWithPairs(grey.data(), reference.data(), width, height, 8, 1, flags.data(),
                                             out.data());
            MarkLinesBesideNarrowBands(grey.data(), reference.data(), width, height, 8, 1, flags.data(), out.data());
            return out;
        });
        for (const std::vector<uint8_t>& form : forms)
            ASSERT_EQ(form, expected) << width << " " << scatter;
    }
}

// Pictures of ink '#' and white '.', one string a row.
std::vector<uint8_t> Picture(const std::vector<const char*>& rows)
{
    std::vector<uint8_t> pixels;
    for (const char* row : rows)
        for (const char* p = row; *p != '\0'; ++p)
            pixels.push_back(*p == '#' ? 0 : 255);
    return pixels;
}

struct JoinCase
{
    const char* name;
    std::vector<const char*> before;
    std::vector<const char*> after;
};

TEST(DiagonalSteps, InkMeetingAtACornerGetsThePixelBelowTheUpperInk)
{
    const JoinCase cases[] = {
        {"falling step", {"#..", ".#.", "..."}, {"#..", "##.", "..."}},
        {"rising step", {"..#", ".#.", "..."}, {"..#", ".##", "..."}},
        {"staircase", {"#...", ".#..", "..#.", "...#"}, {"#...", "##..", ".##.", "..##"}},
        {"shared edges stay", {"##.", ".##", "..."}, {"##.", ".##", "..."}},
        {"lone pixels stay", {"#.#", "...", "#.."}, {"#.#", "...", "#.."}},
        {"at the borders", {".#...#.", "#.....#"}, {".#...#.", "##...##"}},
        {"joined ink joins on", {".#.", "..#", "#.."}, {".#.", ".##", "##."}},
    };
    for (const JoinCase& c : cases)
    {
        std::vector<uint8_t> image = Picture(c.before);
        const int32_t width = int32_t(std::char_traits<char>::length(c.before[0]));
        JoinDiagonalSteps(image.data(), width, int32_t(c.before.size()));
        EXPECT_EQ(image, Picture(c.after)) << c.name;
    }
}

// On sparse and sparser random ink over widths across the vector sizes, every form
// alike: after the join no two ink pixels meet only at a corner, and each
// pixel turned to ink lies below ink and beside a pixel that was ink under
// white.
TEST(DiagonalSteps, NoInkMeetsOnlyAtACornerAfterwardsAndEachJoinHasItsStep)
{
    std::mt19937 random(5);
    for (const double share : {0.01, 0.2})
    for (const int32_t width : {1, 2, 3, 16, 17, 18, 33, 34, 35, 50, 66, 130})
    {
        std::bernoulli_distribution ink(share);
        const int32_t height = 24;
        std::vector<uint8_t> before(size_t(width * height));
        for (uint8_t& pixel : before)
            pixel = ink(random) ? 0 : 255;
        const std::vector<std::vector<uint8_t>> forms = ResultsPerIsa([&] {
            std::vector<uint8_t> joined = before;
            JoinDiagonalSteps(joined.data(), width, height);
            return joined;
        });
        for (const std::vector<uint8_t>& form : forms)
            ASSERT_EQ(form, forms[0]) << width;
        const std::vector<uint8_t>& after = forms[0];
        const auto at = [width](const std::vector<uint8_t>& image, int32_t x, int32_t y) {
            return image[size_t(y * width + x)] == 0;
        };
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                if (x + 1 < width && y + 1 < height)
                {
                    const bool falling = at(after, x, y) && at(after, x + 1, y + 1);
                    const bool rising = at(after, x + 1, y) && at(after, x, y + 1);
                    const bool edged = at(after, x + 1, y) || at(after, x, y + 1);
                    const bool edgedRising = at(after, x, y) || at(after, x + 1, y + 1);
                    ASSERT_FALSE(falling && !edged) << width << " at " << x << ", " << y;
                    ASSERT_FALSE(rising && !edgedRising) << width << " at " << x << ", " << y;
                }
                if (at(before, x, y) || !at(after, x, y))
                {
                    ASSERT_EQ(at(before, x, y), at(after, x, y)) << "ink is never taken away";
                    continue;
                }
                const auto step = [&](int32_t dx) {
                    const int32_t side = x + dx;
                    return side >= 0 && side < width && at(before, side, y) && !at(after, side, y - 1);
                };
                ASSERT_TRUE(y > 0 && at(after, x, y - 1) && (step(-1) || step(1)))
                    << width << " at " << x << ", " << y;
            }
    }
}

} // namespace
} // namespace ZEDI::Kit
