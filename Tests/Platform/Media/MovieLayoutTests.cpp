#include "Platform/Media/MovieLayout.h"

#include <gtest/gtest.h>

namespace
{
struct LayoutCase
{
    int movieWidth, movieHeight, screenWidth, screenHeight, mode;
    MovieRect expected;
};

class MovieLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(MovieLayoutTest, PlacesThePictureCentred)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(MovieRectOnScreen(c.movieWidth, c.movieHeight, c.screenWidth, c.screenHeight, c.mode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ScalingModes, MovieLayoutTest,
    ::testing::Values(
        // None: the picture's own size, also when it is larger than the screen.
        LayoutCase{64, 32, 640, 960, kMovieScalingNone, {288, 464, 64, 32}},
        LayoutCase{800, 600, 640, 960, kMovieScalingNone, {-80, 180, 800, 600}},
        // Aspect fit: bars above and below a wide picture on a tall screen.
        LayoutCase{64, 32, 640, 960, kMovieScalingAspectFit, {0, 320, 640, 320}},
        LayoutCase{32, 64, 960, 640, kMovieScalingAspectFit, {320, 0, 320, 640}},
        // Aspect fill: the sides reach past the screen.
        LayoutCase{64, 32, 640, 960, kMovieScalingAspectFill, {-640, 0, 1920, 960}},
        // Fill: the screen, whatever the aspect.
        LayoutCase{64, 32, 640, 960, kMovieScalingFill, {0, 0, 640, 960}},
        // An unknown mode is aspect fit.
        LayoutCase{64, 32, 640, 960, 9, {0, 320, 640, 320}},
        // Nothing to show.
        LayoutCase{0, 32, 640, 960, kMovieScalingFill, {}}, LayoutCase{64, 32, 0, 960, kMovieScalingFill, {}}));
} // namespace
