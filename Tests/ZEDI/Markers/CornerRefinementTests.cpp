#include "ZEDI/Markers/CornerRefinement.h"

#include "Tests/ZEDI/Markers/TestImages.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

class Refinement : public ::testing::Test {
protected:
    void SetUp() override { converter.Init(&memory); }

    // The marker drawn alone into image, its true corners, and those corners
    // pushed outwards by a distance, as traced outlines often lie.
    static void DrawAlone(const PinholeCamera& camera, const RenderedMarker& marker, float blur, float outwards,
                          TestImage& image, float truth[4][2], PointF corners[4])
    {
        const std::vector<uint8_t> pixels = RenderMarkers(camera, {marker}, 2, blur);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        ProjectMarkerCorners(camera, marker, truth);
        PushOutwards(truth, outwards, corners);
    }

    static void PushOutwards(const float truth[4][2], float outwards, PointF corners[4])
    {
        const float cx = (truth[0][0] + truth[1][0] + truth[2][0] + truth[3][0]) / 4;
        const float cy = (truth[0][1] + truth[1][1] + truth[2][1] + truth[3][1]) / 4;
        for (int k = 0; k < 4; ++k) {
            const float dx = truth[k][0] - cx;
            const float dy = truth[k][1] - cy;
            const float length = std::hypot(dx, dy);
            corners[k] = PointF{truth[k][0] + outwards * dx / length, truth[k][1] + outwards * dy / length};
        }
    }

    // A marker about 12 pixels along its foreshortened side on a sheet cut a
    // pixel or two beyond the frame, on a ground of that grey (-1: the paper
    // reaching on).
    static EvaluationView SheetCutClose(float surround, float tilt, float roll, float blur)
    {
        EvaluationView view;
        view.marker.id = 300;
        view.marker.size = 100;
        view.marker.pose = MarkerPose(200, -100, 6400 * std::cos(tilt * 3.14159265f / 180), tilt, roll);
        view.blur = blur;
        view.surround = surround;
        view.seed = 7;
        return view;
    }

    // The view's picture drawn into image, and its marker's true corners.
    static void DrawView(const PinholeCamera& camera, const EvaluationView& view, TestImage& image,
                         float truth[4][2])
    {
        const std::vector<uint8_t> pixels = RenderEvaluationView(camera, view, &view.marker);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        ProjectMarkerCorners(camera, view.marker, truth);
    }

    // A fitted outline's size against the true one's within sizeTolerance,
    // its corners within a third of a pixel on average.
    static void ExpectTrueSizeAndPlace(const PointF corners[4], const float truth[4][2], float sizeTolerance,
                                       const std::string& name)
    {
        float fittedArea = 0;
        float trueArea = 0;
        float error = 0;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            fittedArea += (corners[k].x * corners[n].y - corners[n].x * corners[k].y) / 2;
            trueArea += (truth[k][0] * truth[n][1] - truth[n][0] * truth[k][1]) / 2;
            error += std::hypot(corners[k].x - truth[k][0], corners[k].y - truth[k][1]) / 4;
        }
        EXPECT_NEAR(std::sqrt(fittedArea / trueArea), 1, sizeTolerance) << name;
        EXPECT_LT(error, 0.3f) << name;
    }

    MemoryManager memory;
    GreyConverter converter;
};

TEST_F(Refinement, LinesThroughTwoPointsAndAlongAnAxis)
{
    const PointF two[2] = {{1, 2}, {4, 6}};
    const LineF line = FitLine(two, 2);
    EXPECT_NEAR(line.a * 1 + line.b * 2 + line.c, 0, 1e-5f);
    EXPECT_NEAR(line.a * 4 + line.b * 6 + line.c, 0, 1e-5f);
    EXPECT_NEAR(line.a * line.a + line.b * line.b, 1, 1e-5f);
    const PointF flat[4] = {{0, 5}, {3, 5}, {7, 5}, {9, 5}};
    const LineF horizontal = FitLine(flat, 4);
    EXPECT_FLOAT_EQ(horizontal.a, 0);
    EXPECT_FLOAT_EQ(std::fabs(horizontal.b), 1);
    EXPECT_NEAR(horizontal.b * 5 + horizontal.c, 0, 1e-5f);
    const PointF slanted[5] = {{0, 1}, {1, 3.1f}, {2, 4.9f}, {3, 7}, {4, 9.05f}};
    const LineF fitted = FitLine(slanted, 5);
    for (const PointF& p : slanted) {
        EXPECT_LT(std::fabs(fitted.a * p.x + fitted.b * p.y + fitted.c), 0.1f);
    }
    PointQ16 fixedPoints[5];
    for (int i = 0; i < 5; ++i) {
        fixedPoints[i] = PointQ16{int32_t(slanted[i].x * 65536), int32_t(slanted[i].y * 65536)};
    }
    const LineQ16 fixedLine = FitLineFixed(fixedPoints, 5);
    EXPECT_NEAR(fixedLine.a / 65536.0, fitted.a, 2e-3);
    EXPECT_NEAR(fixedLine.b / 65536.0, fitted.b, 2e-3);
    EXPECT_NEAR(fixedLine.c / 65536.0, fitted.c, 2e-2);
}

TEST_F(Refinement, EdgePointsSitWhereTheThresholdIsCrossed)
{
    // Dark (0) for x < 10, bright (200) from x = 10 on.
    TestImage image(30, 30, 200);
    image.FillRect(0, 0, 10, 30, 0);
    PointQ16 points[3];
    // Start inside the dark part, march down, step outwards along +x.
    ASSERT_TRUE(FindEdgePoints(PointQ16{8 << 16, 5 << 16}, PointQ16{0, 1 << 16}, PointQ16{1 << 16, 0}, image.Get(),
                               converter, 100, points, 3));
    // Halfway between the bracketing samples, up to the 16.16 reciprocal's rounding.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i].x / 65536.0, 9.5, 2e-3) << i;
        EXPECT_EQ(points[i].y, (6 + i) << 16);
    }
    // No crossing within six steps.
    EXPECT_FALSE(FindEdgePoints(PointQ16{1 << 16, 5 << 16}, PointQ16{0, 1 << 16}, PointQ16{-(1 << 16), 0}, image.Get(),
                                converter, 100, points, 1));
    // Leaving the image.
    EXPECT_FALSE(FindEdgePoints(PointQ16{8 << 16, 28 << 16}, PointQ16{0, 1 << 16}, PointQ16{1 << 16, 0}, image.Get(),
                                converter, 100, points, 3));
    EXPECT_TRUE(FindEdgePoints(PointQ16{0, 0}, PointQ16{0, 0}, PointQ16{0, 0}, image.Get(), converter, 100, points, 0));
}

// A dark square of side 60 turned by 20 degrees about the centre of a
// 120 x 120 picture, drawn with 4 x 4 supersampling.
struct TurnedSquare {
    TurnedSquare(uint8_t background, uint8_t dark) : image(120, 120, background)
    {
        const float c = std::cos(0.349f), s = std::sin(0.349f);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float px = x - 0.5f + (sx + 0.5f) / 4 - 60, py = y - 0.5f + (sy + 0.5f) / 4 - 60;
                        const float u = c * px + s * py, v = -s * px + c * py;
                        inside += std::fabs(u) < 30 && std::fabs(v) < 30;
                    }
                }
                image.At(x, y) = uint8_t(background - inside * (background - dark) / 16);
            }
        }
        const float model[4][2] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
        for (int k = 0; k < 4; ++k) {
            exact[k] = PointF{60 + c * model[k][0] - s * model[k][1], 60 + s * model[k][0] + c * model[k][1]};
            rough[k] = KitPointInt{int32_t(exact[k].x), int32_t(exact[k].y)};
        }
    }

    TestImage image;
    PointF exact[4];
    KitPointInt rough[4];
};

TEST_F(Refinement, CornersOfARotatedSquareComeToSubPixelPlaces)
{
    TurnedSquare square(220, 30);
    PointF refined[4];
    RefineCorners(square.rough, refined, square.image.Get(), converter, 125);
    PointQ16 fixed[4];
    EXPECT_TRUE(RefineCornersFixed(square.rough, fixed, square.image.Get(), converter, 125));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(refined[k].x, square.exact[k].x, 0.25f) << k;
        EXPECT_NEAR(refined[k].y, square.exact[k].y, 0.25f) << k;
        EXPECT_NEAR(fixed[k].x / 65536.0, square.exact[k].x, 0.3) << k;
        EXPECT_NEAR(fixed[k].y / 65536.0, square.exact[k].y, 0.3) << k;
    }
}

// The local form finds its own level at each corner, halfway between the
// dark and bright greys there, in a bright and in a dim picture alike.
TEST_F(Refinement, LocalLevelsPutCornersOnTheOutlineAtAnyBrightness)
{
    const uint8_t levels[][2] = {{220, 30}, {250, 140}, {90, 10}};
    for (const auto& level : levels) {
        TurnedSquare square(level[0], level[1]);
        PointF refined[4];
        RefineCornersLocalThreshold(square.rough, refined, square.image.Get(), converter);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(refined[k].x, square.exact[k].x, 0.25f) << int(level[0]) << " corner " << k;
            EXPECT_NEAR(refined[k].y, square.exact[k].y, 0.25f) << int(level[0]) << " corner " << k;
        }
    }
}

// Frame markers about 16 pixels across, blurred and noisy, from corners a
// pixel off their outline: the fitted corners lie within a third of a pixel.
TEST_F(Refinement, CornersOfASmallMarkerAreFittedAcrossItsSides)
{
    const float poses[][2] = {{0, 20}, {30, -35}, {50, 70}, {20, 150}};
    const PinholeCamera camera;
    for (const auto& pose : poses) {
        RenderedMarker marker;
        marker.id = 9;
        marker.size = 100;
        marker.pose = MarkerPose(-300, 200, 5000, pose[0], pose[1]);
        TestImage image(camera.width, camera.height, 0);
        float truth[4][2];
        PointF corners[4];
        DrawAlone(camera, marker, 0.7f, 1.0f, image, truth, corners);
        RefineSmallQuad(corners, image.Get(), converter);
        for (int k = 0; k < 4; ++k) {
            EXPECT_LT(std::hypot(corners[k].x - truth[k][0], corners[k].y - truth[k][1]), 0.35f)
                << "tilt " << pose[0] << " roll " << pose[1] << " corner " << k;
        }
    }
}

// Frame markers 12 pixels across whatever the blur: a thin frame's darkest
// never reaches the ink under a wide blur, and an edge taken at a level
// between it and the paper lies further out the wider the blur (the outline
// fitted so came out up to 5% too large). The outline fitted by the ink's
// centre keeps the marker's size and lies within a third of a pixel.
TEST_F(Refinement, TinyMarkersAreFittedAtTheirSizeWhateverTheBlur)
{
    struct Case {
        float blur;
        float tilt;
        float roll;
    };
    const Case cases[] = {{0.4f, 0, 20},   {0.7f, 0, 20},  {1.0f, 0, 20},   {0.4f, 45, -35},
                          {0.7f, 45, -35}, {1.0f, 45, 80}, {0.5f, 60, 150}, {1.0f, 60, 150}};
    const PinholeCamera camera;
    for (const Case& c : cases) {
        RenderedMarker marker;
        marker.id = 300;
        marker.size = 100;
        marker.pose = MarkerPose(200, -100, 6400, c.tilt, c.roll);
        TestImage image(camera.width, camera.height, 0);
        float truth[4][2];
        PointF corners[4];
        DrawAlone(camera, marker, c.blur, 0.5f, image, truth, corners);
        RefineTinyQuad(corners, image.Get(), converter);
        ExpectTrueSizeAndPlace(corners, truth, 0.015f,
                               "blur " + std::to_string(c.blur) + " tilt " + std::to_string(c.tilt));
    }
}

// The same on a sheet cut a pixel or two beyond the frame, on a dark table
// or a mid-grey wall: taken as paper, the surround at a profile's outer end
// made the margin read as negative ink, so that a side's ink came out too
// faint to fit or its line was drawn inwards (in the evaluation's pictures
// the outline came out about a tenth too small). Fitted from the sheet's
// margin in, the outline keeps the marker's size within 3%.
TEST_F(Refinement, TinyMarkersOnASheetCutCloseAreFittedAtTheirSize)
{
    struct Case {
        float surround;
        float blur;
        float tilt;
        float roll;
    };
    const Case cases[] = {{35, 0.6f, 0, 10},   {35, 0.8f, 0, 40},     {35, 0.6f, 45, -35}, {35, 0.8f, 45, 80},
                          {125, 0.6f, 0, 25},  {125, 0.6f, 45, -35},  {125, 0.8f, 60, 20}, {220, 0.6f, 0, 10}};
    const PinholeCamera camera;
    for (const Case& c : cases) {
        const EvaluationView view = SheetCutClose(c.surround, c.tilt, c.roll, c.blur);
        TestImage image(camera.width, camera.height, 0);
        float truth[4][2];
        DrawView(camera, view, image, truth);
        PointF corners[4];
        PushOutwards(truth, 0.5f, corners);
        RefineTinyQuad(corners, image.Get(), converter);
        ExpectTrueSizeAndPlace(corners, truth, 0.03f,
                               "surround " + std::to_string(c.surround) + " tilt " + std::to_string(c.tilt));
    }
}

// Tiny markers on a sheet cut a pixel or two beyond the frame: a dark table,
// a mid-grey wall or a ground brighter than the paper lies beyond the
// sheet's margin, at the true corners; the paper reaching on, and noise on
// it, is no surround.
TEST_F(Refinement, ASurroundBeyondATinySheetIsToldDarkerOrBrighter)
{
    struct Case {
        float surround;
        float noise;
        float tilt;
        bool beyond;
    };
    const Case cases[] = {{35, 2, 0, true},     {125, 2, 45, true},   {240, 2, 0, true},
                          {245, 2, 60, true},   {250, 8, 45, true},   {-1, 2, 0, false},
                          {-1, 8, 45, false},   {-1, 8, 60, false},   {220, 8, 0, false}};
    const PinholeCamera camera;
    for (const Case& c : cases) {
        EvaluationView view = SheetCutClose(c.surround, c.tilt, 25, 0.7f);
        view.noise = c.noise;
        TestImage image(camera.width, camera.height, 0);
        float truth[4][2];
        DrawView(camera, view, image, truth);
        PointF corners[4];
        PushOutwards(truth, 0, corners);
        EXPECT_EQ(SurroundBeyondTheSheet(corners, image.Get(), converter), c.beyond)
            << "surround " << c.surround << " noise " << c.noise << " tilt " << c.tilt;
    }
}

TEST_F(Refinement, ShortSidesKeepTheCorner)
{
    TestImage image(20, 20, 200);
    image.FillRect(5, 5, 7, 7, 0);
    // Sides of 1.9 pixels give no edge points: the corner stays where it was.
    PointF corner{5, 5};
    EXPECT_FALSE(RefineCorner(corner, PointF{0, 1.9f}, PointF{1.9f, 0}, image.Get(), converter, 100));
    EXPECT_EQ(corner.x, 5.0f);
    const KitPointInt rough[4] = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    PointQ16 fixed[4];
    EXPECT_FALSE(RefineCornersFixed(rough, fixed, image.Get(), converter, 100));
    EXPECT_EQ(fixed[0].x, 5 << 16);  // unrefined, without the half-pixel offset
    PointF refined[4];
    RefineCorners(rough, refined, image.Get(), converter, 100);
    EXPECT_EQ(refined[2].x, 6.0f);
}

TEST_F(Refinement, BilinearGreyBetweenPixels)
{
    TestImage image(4, 4, 0);
    image.At(1, 1) = 100;
    image.At(2, 1) = 200;
    EXPECT_EQ(SampleGreyBilinear(image.Get(), PointQ16{1 << 16, 1 << 16}, converter), 100);
    EXPECT_EQ(SampleGreyBilinear(image.Get(), PointQ16{(1 << 16) + 0x8000, 1 << 16}, converter), 150);
    EXPECT_EQ(SampleGreyBilinear(image.Get(), PointQ16{(1 << 16) + 0x8000, (1 << 16) + 0x8000}, converter), 75);
    // On the last column the pixel itself is taken.
    image.At(3, 2) = 42;
    EXPECT_EQ(SampleGreyBilinear(image.Get(), PointQ16{(3 << 16) + 0x8000, 2 << 16}, converter), 42);
}

// Many points in one call, each as the rule gives it, in a grey picture and
// in a colour one of the same greys (its own per-pixel conversion).
TEST_F(Refinement, BilinearGreyAtManyPoints)
{
    const uint8_t greys[16] = {0, 0, 0, 0, 0, 100, 200, 0, 0, 40, 80, 42, 0, 0, 0, 7};
    TestImage grey(4, 4, 0);
    TestImage colour(4, 4, 0, kKitPixelRgb888);
    for (int32_t i = 0; i < 16; ++i) {
        grey.Get().Data()[i] = greys[i];
        std::fill_n(colour.Get().Data() + 3 * i, 3, greys[i]);
    }
    constexpr int32_t kHalf = 0x8000;
    const PointQ16 points[] = {{1 << 16, 1 << 16},
                               {(1 << 16) + kHalf, 1 << 16},
                               {(1 << 16) + kHalf, (1 << 16) + kHalf},
                               {(3 << 16) + kHalf, 2 << 16},  // last column: the pixel itself
                               {(2 << 16) + kHalf, (3 << 16) + kHalf},  // last row
                               {(1 << 16) + 0x4000, (2 << 16)},
                               {1 << 16, 1 << 16}};
    const int32_t expected[] = {100, 150, 105, 42, 0, 50, 100};
    for (TestImage* image : {&grey, &colour}) {
        int32_t sampled[std::size(points)];
        std::fill(std::begin(sampled), std::end(sampled), -1);
        SampleGreyBilinear(image->Get(), points, int32_t(std::size(points)) - 1, converter, sampled);
        for (size_t i = 0; i + 1 < std::size(points); ++i) {
            EXPECT_EQ(sampled[i], expected[i]) << i << (image == &grey ? " grey" : " colour");
        }
        EXPECT_EQ(sampled[std::size(points) - 1], -1) << "written past count";
    }
}

}  // namespace
