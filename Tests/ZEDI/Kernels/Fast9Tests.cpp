#include "ZEDI/Kernels/Fast9.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"
#include "ZEDI/Base/KitMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

constexpr int kCircle[16][2] = {{0, 3},  {1, 3},   {2, 2},   {3, 1},   {3, 0},  {3, -1}, {2, -2}, {1, -3},
                                {0, -3}, {-1, -3}, {-2, -2}, {-3, -1}, {-3, 0}, {-3, 1}, {-2, 2}, {-1, 3}};

// The segment test by its definition: some run of nine neighbours, all
// strictly brighter than c + t or all strictly darker than c - t.
bool ReferenceIsCorner(const uint8_t* image, int stride, int x, int y, int t)
{
    const int c = image[y * stride + x];
    for (int polarity = 0; polarity < 2; ++polarity)
        for (int start = 0; start < 16; ++start)
        {
            bool run = true;
            for (int k = 0; k < 9 && run; ++k)
            {
                const int* d = kCircle[(start + k) % 16];
                const int v = image[(y + d[1]) * stride + x + d[0]];
                run = polarity == 0 ? v > c + t : v < c - t;
            }
            if (run)
                return true;
        }
    return false;
}

int ReferenceScore(const uint8_t* image, int stride, int x, int y, int t)
{
    int score = t;
    for (int probe = t; probe <= 254; ++probe)
        if (ReferenceIsCorner(image, stride, x, y, probe))
            score = probe;
    return score;
}

std::vector<std::array<int, 2>> ReferenceCorners(const std::vector<uint8_t>& image, int width, int height, int stride,
                                                 int t, int border)
{
    border = border < 3 ? 3 : border;
    std::vector<std::array<int, 2>> corners;
    for (int y = border; y < height - border; ++y)
        for (int x = border; x < width - border; ++x)
            if (ReferenceIsCorner(image.data(), stride, x, y, t))
                corners.push_back({x, y});
    return corners;
}

std::vector<std::array<int, 2>> KernelCorners(const uint8_t* image, int width, int height, int t, int border,
                                              int capacity, int stride)
{
    std::vector<uint32_t> points(2 * size_t(capacity) + 2, 0xDEADBEEF);
    int32_t count = -1;
    FastDetectKernel(image, width, height, t, border, points.data(), capacity, &count, stride);
    EXPECT_EQ(0xDEADBEEF, points[2 * size_t(capacity)]) << "wrote past the capacity";
    std::vector<std::array<int, 2>> corners;
    for (int i = 0; i < count; ++i)
        corners.push_back({int(points[2 * i]), int(points[2 * i + 1])});
    return corners;
}

// Blocky noise: many corners of both polarities.
std::vector<uint8_t> CornerRichImage(int stride, int height, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> image(size_t(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x)
            image[size_t(y) * stride + x] = uint8_t(((x / 3 + y / 2 * 7) % 5) * 40 + int(rng() % 60));
    return image;
}

// A 7x7 patch whose centre is `centre` and whose circle pixels are `ring`.
struct Patch
{
    std::array<uint8_t, 49> pixels;
    const uint8_t* Centre() const { return &pixels[3 * 7 + 3]; }
};

Patch MakePatch(int centre, const std::array<int, 16>& ring)
{
    Patch patch;
    patch.pixels.fill(uint8_t(centre));
    for (int k = 0; k < 16; ++k)
        patch.pixels[(3 + kCircle[k][1]) * 7 + 3 + kCircle[k][0]] = uint8_t(ring[k]);
    return patch;
}

std::array<int, 16> RingWithArc(int background, int arcValue, int first, int length)
{
    std::array<int, 16> ring;
    ring.fill(background);
    for (int k = 0; k < length; ++k)
        ring[(first + k) % 16] = arcValue;
    return ring;
}

TEST(Fast9, OffsetsFollowTheCircleOrder)
{
    const FastCircleOffsets circle = MakeFastCircleOffsets(100);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(kCircle[k][0] + kCircle[k][1] * 100, circle.offsets[k]) << k;
}

TEST(Fast9, SegmentTestAndScoreOnSingleCircles)
{
    const FastCircleOffsets circle = MakeFastCircleOffsets(7);
    struct Case { const char* name; int centre; std::array<int, 16> ring; int threshold; bool corner; int score; };
    std::array<int, 16> mixed = RingWithArc(100, 150, 0, 9);
    mixed[4] = 40;
    const Case cases[] = {
        {"nine brighter", 100, RingWithArc(100, 150, 0, 9), 20, true, 49},
        {"nine darker", 100, RingWithArc(100, 40, 3, 9), 20, true, 59},
        {"arc at exactly c + t", 100, RingWithArc(100, 120, 0, 9), 20, false, 20},
        {"arc at c + t + 1", 100, RingWithArc(100, 121, 0, 9), 20, true, 20},
        {"arc at exactly c - t", 100, RingWithArc(100, 80, 5, 12), 20, false, 20},
        {"eight brighter", 100, RingWithArc(100, 200, 2, 8), 20, false, 20},
        {"brighter and darker mixed", 100, mixed, 20, false, 20},
        {"arc wrapping from 15 to 0", 100, RingWithArc(100, 150, 12, 9), 20, true, 49},
        {"full ring", 10, RingWithArc(10, 255, 0, 16), 0, true, 244},
        {"bright centre above 255 - t", 250, RingWithArc(250, 255, 0, 16), 10, false, 10},
    };
    for (const Case& c : cases)
    {
        const Patch patch = MakePatch(c.centre, c.ring);
        EXPECT_EQ(c.corner, FastSegmentTest(patch.Centre(), circle, c.threshold)) << c.name;
        EXPECT_EQ(c.score, FastCornerScore(patch.Centre(), circle, c.threshold)) << c.name;
    }
}

TEST(Fast9, SegmentTestAndScoreAgreeWithTheDefinitionOnRandomCircles)
{
    const FastCircleOffsets circle = MakeFastCircleOffsets(7);
    std::mt19937 rng(1);
    for (int trial = 0; trial < 40000; ++trial)
    {
        const int centre = int(rng() % 256);
        const int threshold = int(rng() % 64);
        std::array<int, 16> ring;
        // Values clustered around the two thresholds, where verdicts change.
        for (int& v : ring)
        {
            const int pick = int(rng() % 3);
            const int base = pick == 0 ? centre + threshold : pick == 1 ? centre - threshold : centre;
            v = std::clamp(base + int(rng() % 5) - 2, 0, 255);
        }
        const Patch patch = MakePatch(centre, ring);
        const bool expected = ReferenceIsCorner(patch.pixels.data(), 7, 3, 3, threshold);
        ASSERT_EQ(expected, FastSegmentTest(patch.Centre(), circle, threshold)) << "trial " << trial;
        if (trial % 8 == 0)
        {
            const int expectedScore = ReferenceScore(patch.pixels.data(), 7, 3, 3, threshold);
            for (int score : Testing::ResultsPerIsa([&] { return FastCornerScore(patch.Centre(), circle, threshold); }))
                ASSERT_EQ(expectedScore, score) << "trial " << trial;
        }
    }
}

TEST(Fast9, HighThresholdsScoreTheThresholdItself)
{
    const FastCircleOffsets circle = MakeFastCircleOffsets(7);
    const Patch patch = MakePatch(0, RingWithArc(0, 255, 0, 16));
    EXPECT_EQ(254, FastCornerScore(patch.Centre(), circle, 254));
    EXPECT_EQ(255, FastCornerScore(patch.Centre(), circle, 255));
    EXPECT_FALSE(FastSegmentTest(patch.Centre(), circle, 255));
}

struct ImageSize
{
    int width, height, stride;
};

TEST(Fast9, EveryKernelFormFindsTheReferenceCornersInRasterOrder)
{
    const ImageSize sizes[] = {{7, 7, 7},   {8, 9, 8},     {17, 11, 17}, {37, 8, 40},  {64, 7, 64},
                               {70, 12, 70}, {101, 33, 128}, {255, 9, 255}, {640, 24, 640}};
    for (const ImageSize& size : sizes)
    {
        const std::vector<uint8_t> image = CornerRichImage(size.stride, size.height, uint32_t(size.width));
        for (int threshold : {0, 10, 40})
            for (int border : {0, 3, 5})
            {
                const auto expected = ReferenceCorners(image, size.width, size.height, size.stride, threshold, border);
                const int capacity = size.width * size.height;
                const auto perForm = Testing::ResultsPerIsa([&] {
                    return KernelCorners(image.data(), size.width, size.height, threshold, border, capacity,
                                         size.stride == size.width ? 0 : size.stride);
                });
                for (size_t form = 0; form < perForm.size(); ++form)
                    ASSERT_EQ(expected, perForm[form]) << size.width << "x" << size.height << " t " << threshold
                                                       << " border " << border << " form " << form;
            }
    }
}

TEST(Fast9, EveryFormTellsArcsOfEightFromArcsOfNineAtEveryStart)
{
    // Arcs of 8, 9 and 10 from every start, both polarities, one 7x7 tile
    // each on a flat row wide enough for the vectors: every form must find
    // exactly the arcs of nine or more.
    std::vector<std::array<int, 16>> rings;
    std::vector<int> lengths;
    for (const int arcValue : {160, 40})
        for (int length = 8; length <= 10; ++length)
            for (int first = 0; first < 16; ++first)
            {
                rings.push_back(RingWithArc(100, arcValue, first, length));
                lengths.push_back(length);
            }
    constexpr int kPitch = 64;
    const int width = kPitch * int(rings.size()), height = 7;
    std::vector<uint8_t> image(size_t(width) * height, 100);
    for (size_t tile = 0; tile < rings.size(); ++tile)
    {
        const Patch patch = MakePatch(100, rings[tile]);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                image[size_t(y) * width + kPitch * tile + x] = patch.pixels[y * 7 + x];
    }
    const auto expected = ReferenceCorners(image, width, height, width, 20, 3);
    for (size_t tile = 0; tile < rings.size(); ++tile)
    {
        const std::array<int, 2> centre = {3 + kPitch * int(tile), 3};
        const bool found = std::find(expected.begin(), expected.end(), centre) != expected.end();
        ASSERT_EQ(found, lengths[tile] >= 9) << "tile " << tile;
    }
    for (const auto& corners :
         Testing::ResultsPerIsa([&] { return KernelCorners(image.data(), width, height, 20, 3, width, 0); }))
        EXPECT_EQ(corners, expected);
}

TEST(Fast9, SmallImagesAndBordersBelowThree)
{
    const std::vector<uint8_t> image = CornerRichImage(26, 26, 5);
    EXPECT_TRUE(KernelCorners(image.data(), 26, 26, 5, 13, 100, 0).empty());
    const auto atThree = KernelCorners(image.data(), 26, 26, 5, 3, 1000, 0);
    ASSERT_FALSE(atThree.empty());
    for (int border : {0, 1, 2})
        EXPECT_EQ(atThree, KernelCorners(image.data(), 26, 26, 5, border, 1000, 0)) << border;
    EXPECT_TRUE(KernelCorners(image.data(), 6, 26, 0, 0, 1000, 26).empty());
    EXPECT_TRUE(KernelCorners(image.data(), 26, 6, 0, 0, 1000, 0).empty());
}

TEST(Fast9, KernelStopsAtItsCapacity)
{
    const std::vector<uint8_t> image = CornerRichImage(64, 20, 9);
    const auto all = KernelCorners(image.data(), 64, 20, 10, 3, 64 * 20, 0);
    ASSERT_GT(all.size(), 3u);
    const auto results = Testing::ResultsPerIsa([&] { return KernelCorners(image.data(), 64, 20, 10, 3, 3, 0); });
    for (const auto& firstThree : results)
        EXPECT_EQ(std::vector(all.begin(), all.begin() + 3), firstThree);
}

TEST(Fast9, CombinedKernelsScoreEveryCorner)
{
    const int width = 48, height = 30;
    const std::vector<uint8_t> image = CornerRichImage(width, height, 12);
    std::vector<uint32_t> points(2 * width * height);
    std::vector<int32_t> scores(width * height, -1);
    int32_t count = 0;
    FastDetectAndScoreKernel(image.data(), width, height, 15, 3, points.data(), scores.data(), width * height, &count,
                             0);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ(ReferenceScore(image.data(), width, points[2 * i], points[2 * i + 1], 15), scores[i]);
        EXPECT_GE(scores[i], 15);
    }
    std::vector<uint8_t> clearMask((width + 7) / 8 * height, 0);
    std::vector<uint32_t> maskedPoints(points.size());
    std::vector<int32_t> maskedScores(scores.size());
    int32_t maskedCount = 0;
    FastDetectMaskedAndScoreKernel(image.data(), width, height, 15, 3, maskedPoints.data(), maskedScores.data(),
                                   width * height, &maskedCount, 0, clearMask.data(), width, height);
    ASSERT_EQ(count, maskedCount);
    EXPECT_TRUE(std::equal(points.begin(), points.begin() + 2 * count, maskedPoints.begin()));
    EXPECT_TRUE(std::equal(scores.begin(), scores.begin() + count, maskedScores.begin()));
}

TEST(Fast9, EveryFormScoresWhileDetecting)
{
    // Rows shorter than a vector, rows with a tail, every polarity of
    // threshold handling; scores checked against the definition.
    for (const int width : {20, 53, 101})
        for (const int threshold : {0, 7, 15, 40, 254, 255})
        {
            const int height = 23;
            const std::vector<uint8_t> image = CornerRichImage(width, height, uint32_t(width + threshold));
            const auto expected = ReferenceCorners(image, width, height, width, threshold, 3);
            for (const auto& [points, scores] : Testing::ResultsPerIsa([&] {
                     std::vector<uint32_t> points(2 * width * height);
                     std::vector<int32_t> scores(width * height, -1);
                     int32_t count = 0;
                     FastDetectAndScoreKernel(image.data(), width, height, threshold, 3, points.data(), scores.data(),
                                              width * height, &count, 0);
                     points.resize(2 * size_t(count));
                     scores.resize(size_t(count));
                     return std::make_pair(points, scores);
                 }))
            {
                ASSERT_EQ(expected.size(), scores.size()) << width << " t " << threshold;
                for (size_t i = 0; i < expected.size(); ++i)
                {
                    ASSERT_EQ(expected[i][0], int(points[2 * i]));
                    ASSERT_EQ(expected[i][1], int(points[2 * i + 1]));
                    ASSERT_EQ(ReferenceScore(image.data(), width, expected[i][0], expected[i][1], threshold),
                              scores[i])
                        << width << " t " << threshold << " corner " << i;
                }
            }
        }
}

// A bit mask of width x height cells, rows of ceil(width / 8) bytes.
struct MaskFixture
{
    int width, height, rowBytes;
    std::vector<uint8_t> bits;

    MaskFixture(int w, int h) : width(w), height(h), rowBytes((w + 7) / 8), bits(size_t(rowBytes) * h, 0) {}
    void Set(int mx, int my) { bits[size_t(my) * rowBytes + mx / 8] |= uint8_t(0x80 >> (mx % 8)); }
    bool Get(int mx, int my) const { return (bits[size_t(my) * rowBytes + mx / 8] >> (7 - mx % 8)) & 1; }
};

TEST(Fast9, MasksExcludeTheirCellsAtEveryScale)
{
    const int width = 48, height = 32;
    const std::vector<uint8_t> image = CornerRichImage(width, height, 3);
    const auto all = ReferenceCorners(image, width, height, width, 8, 3);
    struct Scale { int maskWidth, maskHeight, shift; };
    const Scale scales[] = {{48, 32, 0}, {96, 64, -1}, {24, 16, 1}, {192, 128, -2}, {12, 8, 2}, {384, 256, -3}, {6, 4, 3}};
    for (const Scale& scale : scales)
    {
        MaskFixture mask(scale.maskWidth, scale.maskHeight);
        std::mt19937 rng(scale.maskWidth);
        for (int my = 0; my < mask.height; ++my)
            for (int mx = 0; mx < mask.width; ++mx)
                if (rng() % 3 == 0)
                    mask.Set(mx, my);
        std::vector<std::array<int, 2>> expected;
        for (const auto& corner : all)
        {
            const int mx = scale.shift < 0 ? corner[0] << -scale.shift : corner[0] >> scale.shift;
            const int my = scale.shift < 0 ? corner[1] << -scale.shift : corner[1] >> scale.shift;
            if (!mask.Get(mx, my))
                expected.push_back(corner);
        }
        ASSERT_LT(expected.size(), all.size()) << "the mask should exclude something";
        const auto perForm = Testing::ResultsPerIsa([&] {
            std::vector<uint32_t> points(2 * width * height);
            int32_t count = 0;
            FastDetectMaskedKernel(image.data(), width, height, 8, 3, points.data(), width * height, &count, 0,
                                   mask.bits.data(), mask.width, mask.height);
            std::vector<std::array<int, 2>> corners;
            for (int i = 0; i < count; ++i)
                corners.push_back({int(points[2 * i]), int(points[2 * i + 1])});
            return corners;
        });
        for (const auto& corners : perForm)
            EXPECT_EQ(expected, corners) << "mask " << scale.maskWidth << "x" << scale.maskHeight;

        // The list entry's own scan (width 48 is a multiple of 8, so an
        // unaligned image address forces it) gives the same corners.
        std::vector<uint8_t> shifted(image.size() + 1);
        std::copy(image.begin(), image.end(), shifted.begin() + 1);
        const uint8_t* unaligned = shifted.data() + 1;
        if ((reinterpret_cast<uintptr_t>(unaligned) & 15u) == 0)
            unaligned = nullptr;
        if (unaligned)
        {
            const DetectionMask record{mask.width, mask.height, mask.rowBytes, mask.bits.data()};
            CornerList list;
            FastDetectMaskedToList(&record, unaligned, width, height, 8, 3, &list, 0);
            ASSERT_EQ(expected.size(), list.count);
            for (uint32_t i = 0; i < list.count; ++i)
                EXPECT_EQ(expected[i], (std::array<int, 2>{list.storage[i].x, list.storage[i].y}));
        }
    }
}

TEST(Fast9, MaskWithoutScaleRelationFindsNothing)
{
    const std::vector<uint8_t> image = CornerRichImage(24, 20, 8);
    MaskFixture mask(25, 20);
    std::vector<uint32_t> points(2 * 24 * 20);
    int32_t count = -1;
    FastDetectMaskedKernel(image.data(), 24, 20, 0, 3, points.data(), 24 * 20, &count, 0, mask.bits.data(), 25, 20);
    EXPECT_EQ(0, count);
    const DetectionMask record{25, 20, mask.rowBytes, mask.bits.data()};
    CornerList list;
    FastDetectMaskedToList(&record, image.data(), 24, 20, 0, 3, &list, 0);
    EXPECT_EQ(0u, list.count);
    EXPECT_EQ(nullptr, list.storage);
}

// Dark single pixels on a bright background, 8 apart: one corner each.
std::vector<uint8_t> DotImage(int width, int height, int dots)
{
    std::vector<uint8_t> image(size_t(width) * height, 200);
    int placed = 0;
    for (int y = 4; y + 4 < height && placed < dots; y += 8)
        for (int x = 4; x + 4 < width && placed < dots; x += 8, ++placed)
            image[size_t(y) * width + x] = 0;
    EXPECT_EQ(dots, placed);
    return image;
}

TEST(Fast9, OwnScanListGrowsBySixteen)
{
    const int width = 124, height = 100; // not a multiple of 8: the list scans itself
    const std::vector<uint8_t> image = DotImage(width, height, 148);
    CornerList list;
    const int32_t buffersBefore = KitBufferCount();
    FastDetectToList(image.data(), width, height, 30, 3, &list, 0);
    EXPECT_EQ(148u, list.count);
    EXPECT_EQ(160u, list.capacity);
    EXPECT_EQ(buffersBefore + 1, KitBufferCount()) << "each growth releases the block it replaces";
    EXPECT_EQ(ReferenceCorners(image, width, height, width, 30, 3).size(), size_t(list.count));
}

TEST(Fast9, KernelRoadListHoldsAtMostANinthOfThePixels)
{
    const int width = 64, height = 18;
    // 16-byte aligned pixels so the list hands over to the table kernel.
    uint8_t* pixels = static_cast<uint8_t*>(KitBufferAlloc(size_t(width) * height, 16));
    const std::vector<uint8_t> image = CornerRichImage(width, height, 2);
    std::copy(image.begin(), image.end(), pixels);
    const auto all = ReferenceCorners(image, width, height, width, 0, 3);
    const uint32_t n = width * height / 9;
    ASSERT_GT(all.size(), size_t(n));
    CornerList list;
    FastDetectToList(pixels, width, height, 0, 3, &list, 0);
    EXPECT_EQ(n, list.capacity);
    ASSERT_EQ(n, list.count);
    for (uint32_t i = 0; i < n; ++i)
        EXPECT_EQ(all[i], (std::array<int, 2>{list.storage[i].x, list.storage[i].y}));
    KitBufferFree(pixels);
}

TEST(Fast9, ScoreRecordsKeepTheLowSixteenBits)
{
    const int width = 40, height = 20;
    const std::vector<uint8_t> image = CornerRichImage(width, height, 6);
    const auto corners = ReferenceCorners(image, width, height, width, 12, 3);
    ASSERT_FALSE(corners.empty());
    std::vector<uint32_t> points;
    for (const auto& c : corners)
    {
        points.push_back(uint32_t(c[0]));
        points.push_back(uint32_t(c[1]));
    }
    ScoredCorner* records = FastScoreToRecords(image.data(), width, 12, uint32_t(corners.size()), points.data(), 0);
    for (size_t i = 0; i < corners.size(); ++i)
    {
        EXPECT_EQ(corners[i][0], records[i].x);
        EXPECT_EQ(corners[i][1], records[i].y);
        EXPECT_EQ(ReferenceScore(image.data(), width, corners[i][0], corners[i][1], 12), records[i].score);
    }
    std::free(records);
    std::free(FastScoreToRecords(image.data(), width, 12, 0, points.data(), 0));
}

} // namespace
} // namespace ZEDI::Kit
