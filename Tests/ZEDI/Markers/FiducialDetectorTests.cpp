#include "ZEDI/Markers/FiducialDetectorRect.h"

#include "ZEDI/Markers/ContourCorners.h"
#include "Tests/ZEDI/Markers/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

class FiducialDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = FiducialDetectorRect::Create();
        stage->SetOwner(&owner);
        ASSERT_TRUE(stage->Init());
    }
    void TearDown() override { delete stage; }

    // Detects in image; a frame found gives the corners outer, within
    // tolerance; none found leaves its white pixels as they were.
    void ExpectOutlineOrPictureKept(TestImage& image, const char* name, bool found, const int32_t (&outer)[4][2],
                                    int32_t tolerance)
    {
        const int32_t width = image.Get().Width();
        const int32_t pixels = width * image.Get().Height();
        std::vector<bool> white(static_cast<size_t>(pixels));
        for (int32_t k = 0; k < pixels; ++k) {
            white[size_t(k)] = image.At(k % width, k / width) == 255;
        }
        ASSERT_TRUE(stage->Detect(&image.Get(), false, nullptr));
        FiducialList& list = stage->GetFiducials();
        ASSERT_EQ(list.Count() > 0, found) << name;
        if (found) {
            for (int32_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(list[0]->Corner(k).x, outer[k][0], tolerance) << name << " " << k;
                EXPECT_NEAR(list[0]->Corner(k).y, outer[k][1], tolerance) << name << " " << k;
            }
            return;
        }
        for (int32_t k = 0; k < pixels; ++k) {
            ASSERT_EQ(image.At(k % width, k / width) == 255, white[size_t(k)]) << name << " " << k % width << ","
                                                                               << k / width;
        }
    }

    TestOwner owner;
    FiducialDetectorRect* stage = nullptr;
};

TEST(TraceContour, WalksDownTheLeftAndUpTheRight)
{
    TestImage image(24, 20, 255);
    image.FillRect(6, 5, 14, 12, 0);
    Contour contour;
    ASSERT_TRUE(TraceContour(image.Get().Data(), 24, 20, 6, 8, contour));
    const std::vector<std::pair<int, int>> expected = {{6, 8},  {6, 9},  {6, 10}, {6, 11}, {13, 11}, {13, 10}, {13, 9},
                                                        {13, 8}, {13, 7}, {13, 6}, {13, 5}, {6, 5},   {6, 6},   {6, 7}};
    ASSERT_EQ(contour.count, expected.size());
    for (uint32_t k = 0; k < contour.count; ++k) {
        EXPECT_EQ(contour.points[k].x, expected[k].first) << k;
        EXPECT_EQ(contour.points[k].y, expected[k].second) << k;
    }
    EXPECT_EQ(image.At(6, 8), 1);  // walked pixels are marked
    EXPECT_EQ(image.At(8, 8), 0);  // inner pixels are not
    EXPECT_FALSE(ContourSizeInRange(contour, 10, 10000));
}

TEST(TraceContour, BlobsAtTheBorderNeverClose)
{
    TestImage image(30, 30, 255);
    image.FillRect(0, 10, 10, 20, 0);
    Contour contour;
    EXPECT_FALSE(TraceContour(image.Get().Data(), 30, 30, 1, 12, contour));
    TestImage bottom(30, 30, 255);
    bottom.FillRect(10, 20, 20, 30, 0);
    EXPECT_FALSE(TraceContour(bottom.Get().Data(), 30, 30, 10, 24, contour));
}

TEST(TraceContour, LongOutlinesStopAtTheirCap)
{
    // A tall thin stripe: two points per row reach the cap long before it closes.
    TestImage image(20, 1200, 255);
    image.FillRect(5, 2, 9, 1198, 0);
    Contour contour;
    EXPECT_TRUE(TraceContour(image.Get().Data(), 20, 1200, 5, 4, contour));
    EXPECT_EQ(contour.count, Contour::kMaxTraced);
}

TEST(TraceContour, RunsWiderThanAWordEndAtTheirLastInkOrAtTheBorder)
{
    // Blobs on rows 4 to 9 of an image 40 wide: runs of 32 to 38 pixels,
    // ending one or two pixels short of a border or at it. The scans go
    // eight pixels a word, the last ones alone.
    struct Case {
        int x0;
        int x1;  // past the last ink
        int startY;
        bool closes;
        uint32_t points;
    };
    const Case cases[] = {
        {2, 38, 4, true, 12},   // two white columns on either side
        {3, 37, 4, true, 12},
        {1, 38, 4, false, 1},   // the walk left along the row below reaches the first column
        {1, 33, 9, false, 7},   // so does the walk left along the top, a word ending at it
        {8, 40, 4, false, 6},   // the walk right along the bottom reaches the right border
    };
    for (const Case& c : cases) {
        TestImage image(40, 16, 255);
        image.FillRect(c.x0, 4, c.x1, 10, 0);
        Contour contour;
        EXPECT_EQ(TraceContour(image.Get().Data(), 40, 16, c.x0, c.startY, contour), c.closes) << c.x0 << ".." << c.x1;
        ASSERT_EQ(contour.count, c.points) << c.x0 << ".." << c.x1;
        if (c.closes) {
            for (uint32_t k = 0; k < contour.count; ++k) {
                EXPECT_EQ(contour.points[k].x, k < 6 ? c.x0 : c.x1 - 1) << c.x0 << " point " << k;
            }
        }
    }
    // A U: the walk up the inside of its left leg scans 30 pixels of gap to
    // the right leg, and the walk along the bottom of its top 30 pixels of ink.
    TestImage u(40, 16, 255);
    u.FillRect(3, 4, 37, 12, 0);
    u.FillRect(5, 7, 34, 12, 255);
    Contour contour;
    ASSERT_TRUE(TraceContour(u.Get().Data(), 40, 16, 3, 4, contour));
    const std::vector<std::pair<int, int>> expected = {
        {3, 4},  {3, 5},  {3, 6},  {3, 7},   {3, 8},   {3, 9},   {3, 10},  {3, 11}, {4, 11},
        {4, 10}, {4, 9},  {4, 8},  {4, 7},   {34, 7},  {34, 8},  {34, 9},  {34, 10}, {34, 11},
        {36, 11}, {36, 10}, {36, 9}, {36, 8}, {36, 7}, {36, 6}, {36, 5}, {36, 4}};
    ASSERT_EQ(contour.count, expected.size());
    for (uint32_t k = 0; k < contour.count; ++k) {
        EXPECT_EQ(contour.points[k].x, expected[k].first) << k;
        EXPECT_EQ(contour.points[k].y, expected[k].second) << k;
    }
}

TEST_F(FiducialDetectorTest, SquareGivesOneFiducialWithClockwiseCorners)
{
    TestImage image(80, 60, 255);
    image.FillRect(20, 10, 60, 50, 0);
    ASSERT_TRUE(stage->Detect(&image.Get(), false, nullptr));
    FiducialList& list = stage->GetFiducials();
    ASSERT_EQ(list.Count(), 1u);
    const Fiducial& f = *list[0];
    const int expected[4][2] = {{20, 10}, {59, 10}, {59, 49}, {20, 49}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.Corner(k).x, expected[k][0]) << k;
        EXPECT_EQ(f.Corner(k).y, expected[k][1]) << k;
    }
    EXPECT_LT(f.corners[0], f.corners[1]);
    EXPECT_LT(f.corners[1], f.corners[2]);
    EXPECT_LT(f.corners[2], f.corners[3]);
    EXPECT_EQ(f.area, 39 * 39);
    EXPECT_NEAR(f.centreX / 65536.0, 39.5, 0.05);
    EXPECT_NEAR(f.centreY / 65536.0, 29.5, 0.05);
    EXPECT_EQ(f.lastIndex, f.pointCount - 1);
    EXPECT_EQ(image.At(20, 12), 1);
}

TEST_F(FiducialDetectorTest, RotatedQuadrilateralsAndShapesThatAreNot)
{
    TestImage image(200, 200, 255);
    // A diamond (a square turned 45 degrees).
    for (int y = 20; y <= 80; ++y) {
        const int half = 30 - std::abs(y - 50);
        image.FillRect(50 - half, y, 50 + half + 1, y + 1, 0);
    }
    // A triangle.
    for (int y = 120; y <= 180; ++y) {
        image.FillRect(20, y, 20 + (y - 120), y + 1, 0);
    }
    // A disc.
    for (int y = 100; y <= 180; ++y) {
        for (int x = 100; x <= 180; ++x) {
            if ((x - 140) * (x - 140) + (y - 140) * (y - 140) <= 35 * 35) {
                image.At(x, y) = 0;
            }
        }
    }
    ASSERT_TRUE(stage->Detect(&image.Get(), false, nullptr));
    FiducialList& list = stage->GetFiducials();
    ASSERT_EQ(list.Count(), 1u);
    // The diamond's corners, clockwise on screen from the right one.
    const int expected[4][2] = {{80, 50}, {50, 80}, {20, 50}, {50, 20}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(list[0]->Corner(k).x, expected[k][0], 1) << k;
        EXPECT_NEAR(list[0]->Corner(k).y, expected[k][1], 1) << k;
    }
    EXPECT_GT(list[0]->area, 0);
}

TEST_F(FiducialDetectorTest, AreaAndHalfSizeLimits)
{
    struct Case {
        int side;
        bool halfSize;
        int32_t minArea;
        bool found;
    };
    // A square of side s has corner area (s - 1)^2.
    const Case cases[] = {
        {11, false, 100, true},   // 100
        {10, false, 100, false},  // 81
        {11, false, 101, false},
        {12, true, 484, true},    // 121 against 484 / 4
        {12, false, 484, false},
    };
    for (const Case& c : cases) {
        TestImage image(40, 40, 255);
        image.FillRect(10, 10, 10 + c.side, 10 + c.side, 0);
        stage->SetMinArea(c.minArea);
        ASSERT_TRUE(stage->Detect(&image.Get(), c.halfSize, nullptr));
        ASSERT_EQ(stage->GetFiducials().Count(), c.found ? 1u : 0u) << c.side << " " << c.halfSize;
        if (c.found && c.halfSize) {
            EXPECT_EQ(stage->GetFiducials()[0]->Corner(0).x, 20);  // points doubled
            EXPECT_EQ(stage->GetFiducials()[0]->area, 4 * 121);
        }
    }
}

TEST_F(FiducialDetectorTest, ListsAreEmptiedAndRemovalKeepsOrder)
{
    TestImage image(200, 60, 255);
    image.FillRect(10, 10, 40, 40, 0);
    image.FillRect(60, 10, 90, 40, 0);
    image.FillRect(110, 10, 140, 40, 0);
    ASSERT_TRUE(stage->Detect(&image.Get(), false, nullptr));
    FiducialList& list = stage->GetFiducials();
    ASSERT_EQ(list.Count(), 3u);
    Fiducial* middle = list[1];
    Fiducial* last = list[2];
    EXPECT_TRUE(stage->RemoveFiducial(middle));
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[1], last);
    Fiducial stranger;
    EXPECT_FALSE(stage->RemoveFiducial(&stranger));
    EXPECT_FALSE(stage->Detect(nullptr, false, nullptr));
    EXPECT_EQ(list.Count(), 2u);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], "1:FiducialDetectorRect: can not work with NULL image");
    TestImage blank(200, 60, 255);
    ASSERT_TRUE(stage->Detect(&blank.Get(), false, nullptr));
    EXPECT_EQ(list.Count(), 0u);
}

// The corner search takes its products of pixel positions in 32 bits: a
// square at the far end of the widest image it searches is found with its
// corners there, and a wider image is refused.
TEST_F(FiducialDetectorTest, ImagesUpTo32768PixelsWideAreSearched)
{
    struct Case {
        int32_t width;
        bool searched;
    };
    for (const Case c : {Case{32768, true}, Case{32769, false}}) {
        TestImage image(c.width, 40, 255);
        image.FillRect(c.width - 40, 10, c.width - 10, 40 - 10, 0);
        ASSERT_EQ(stage->Detect(&image.Get(), false, nullptr), c.searched) << c.width;
        if (c.searched) {
            ASSERT_EQ(stage->GetFiducials().Count(), 1u);
            const Fiducial& found = *stage->GetFiducials()[0];
            for (int32_t k = 0; k < 4; ++k) {
                EXPECT_GE(found.Corner(k).x, c.width - 41) << k;
                EXPECT_LE(found.Corner(k).x, c.width - 10) << k;
            }
        }
    }
}

TEST_F(FiducialDetectorTest, AxisMethodAndUnfilteredBlobs)
{
    TestImage square(80, 60, 255);
    square.FillRect(20, 10, 60, 50, 0);
    stage->SetMethods(FiducialDetectorRect::kMethodAxis);
    ASSERT_TRUE(stage->Detect(&square.Get(), false, nullptr));
    ASSERT_EQ(stage->GetFiducials().Count(), 1u);
    const Fiducial& f = *stage->GetFiducials()[0];
    const int expected[4][2] = {{20, 10}, {59, 10}, {59, 49}, {20, 49}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(f.Corner(k).x, expected[k][0], 1) << k;
        EXPECT_NEAR(f.Corner(k).y, expected[k][1], 1) << k;
    }

    TestImage disc(80, 80, 255);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            if ((x - 40) * (x - 40) + (y - 40) * (y - 40) <= 25 * 25) {
                disc.At(x, y) = 0;
            }
        }
    }
    stage->SetMethods(FiducialDetectorRect::kMethodSideSplitting | FiducialDetectorRect::kMethodKeepUnfiltered);
    ASSERT_TRUE(stage->Detect(&disc.Get(), false, nullptr));
    EXPECT_EQ(stage->GetFiducials().Count(), 0u);
    ASSERT_EQ(stage->GetUnfilteredFiducials().Count(), 1u);
    EXPECT_NEAR(stage->GetUnfilteredFiducials()[0]->centreX / 65536.0, 40.0, 1.0);
    EXPECT_EQ(stage->GetUnfilteredFiducials()[0]->area, 0);
}

// A frame of two-pixel lines whose outline breaks for one pixel, along a
// side or across a corner, still gives the quadrilateral of its outer edge; a
// wider break, or a break in a frame of wide lines, gives none and leaves the
// picture as it was.
TEST_F(FiducialDetectorTest, FramesOfThinLinesBrokenForOnePixelStillGiveTheirOutline)
{
    struct Case {
        const char* name;
        int32_t line;    // the frame's width
        int32_t gap[4];  // the rectangle left white, x0 y0 x1 y1
        bool found;
        int32_t tolerance;  // a corner's missing pixel bevels it
    };
    const Case cases[] = {
        {"whole", 2, {0, 0, 0, 0}, true, 1},
        {"one pixel along the top", 2, {30, 10, 31, 12}, true, 1},
        {"one pixel along the left", 2, {10, 25, 12, 26}, true, 1},
        {"across the top left corner", 2, {10, 10, 12, 12}, true, 2},
        {"two pixels along the top", 2, {30, 10, 32, 12}, false, 0},
        {"one pixel along the top of wide lines", 8, {30, 10, 31, 18}, false, 0},
    };
    const int32_t outer[4][2] = {{10, 10}, {49, 10}, {49, 39}, {10, 39}};
    for (const Case& c : cases) {
        TestImage image(60, 50, 255);
        image.FillRect(10, 10, 50, 40, 0);
        image.FillRect(10 + c.line, 10 + c.line, 50 - c.line, 40 - c.line, 255);
        image.FillRect(c.gap[0], c.gap[1], c.gap[2], c.gap[3], 255);
        ExpectOutlineOrPictureKept(image, c.name, c.found, outer, c.tolerance);
    }
}

// A frame of one-pixel lines broken for one pixel stops the walk where the
// line ends; on white paper it still gives its outer edge, also when the
// walk spans all of a large frame but the break. Among hatching
// close about it, across a wider break, or with a side under 14 pixels, it
// gives none and leaves the picture as it was.
TEST_F(FiducialDetectorTest, FramesOfOnePixelLinesBrokenOnWhitePaperStillGiveTheirOutline)
{
    struct Case {
        const char* name;
        int32_t frame[4];    // x0 y0 x1 y1 of its outer edge, x1 and y1 beyond it
        int32_t gaps[2][4];  // the rectangles left white, x0 y0 x1 y1
        bool hatched;        // vertical lines every third column left and right of the frame
        bool found;
    };
    const Case cases[] = {
        {"whole", {12, 12, 36, 32}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, false, true},
        {"one pixel along the top", {12, 12, 36, 32}, {{22, 12, 23, 13}, {0, 0, 0, 0}}, false, true},
        {"one pixel along the left", {12, 12, 36, 32}, {{12, 24, 13, 25}, {0, 0, 0, 0}}, false, true},
        {"one pixel along the top among hatching", {12, 12, 36, 32}, {{22, 12, 23, 13}, {0, 0, 0, 0}}, true, false},
        {"two pixels along the top", {12, 12, 36, 32}, {{22, 12, 24, 13}, {0, 0, 0, 0}}, false, false},
        {"one pixel along the top, two along the right",
         {12, 12, 36, 32},
         {{22, 12, 23, 13}, {35, 20, 36, 22}},
         false,
         false},
        {"small, whole", {12, 12, 25, 25}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, false, true},
        {"small, one pixel along the top", {12, 12, 25, 25}, {{18, 12, 19, 13}, {0, 0, 0, 0}}, false, false},
        {"large, one pixel along the top", {6, 8, 55, 47}, {{30, 8, 31, 9}, {0, 0, 0, 0}}, false, true},
        {"large, two pixels along the top", {6, 8, 55, 47}, {{30, 8, 32, 9}, {0, 0, 0, 0}}, false, false},
    };
    for (const Case& c : cases) {
        const int32_t* f = c.frame;
        TestImage image(60, 50, 255);
        image.FillRect(f[0], f[1], f[2], f[3], 0);
        image.FillRect(f[0] + 1, f[1] + 1, f[2] - 1, f[3] - 1, 255);
        for (const int32_t* gap : c.gaps) {
            image.FillRect(gap[0], gap[1], gap[2], gap[3], 255);
        }
        if (c.hatched) {
            for (int32_t x = 1; x < 59; x += 3) {
                if (x < f[0] - 2 || x > f[2] + 1) {
                    image.FillRect(x, 2, x + 1, 48, 0);
                }
            }
        }
        const int32_t outer[4][2] = {{f[2] - 1, f[1]}, {f[2] - 1, f[3] - 1}, {f[0], f[3] - 1}, {f[0], f[1]}};
        ExpectOutlineOrPictureKept(image, c.name, c.found, outer, 1);
    }
}

TEST(ContourCorners, ExtentAndShortOutlines)
{
    Contour contour;
    for (int k = 0; k <= 8; ++k) {
        contour.points[contour.count++] = KitPointInt{10 + k, 10 + k};
    }
    EXPECT_FALSE(ContourExtentAbove(contour, 8));
    contour.points[contour.count++] = KitPointInt{19, 10};
    EXPECT_TRUE(ContourExtentAbove(contour, 8));
    Contour tiny;
    for (int k = 0; k < 7; ++k) {
        tiny.points[tiny.count++] = KitPointInt{k, k % 2};
    }
    EXPECT_FALSE(FindQuadCornersByAxis(tiny, true));
    tiny.count = 3;
    EXPECT_FALSE(FindQuadCorners(tiny));
}

TEST(ContourCorners, AxisWalksEndOnOutlinesWithoutAnAxis)
{
    // Every point at the same place: the axis has zero length and the end
    // searches would never meet a point behind them.
    Contour contour;
    for (int k = 0; k < 40; ++k) {
        contour.points[contour.count++] = KitPointInt{25, 25};
    }
    EXPECT_FALSE(FindQuadCornersByAxis(contour, true));
}

}  // namespace
