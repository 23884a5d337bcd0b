#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "PlatformDependent/iPhonePlayer/MoviePlayerContext.h"

#include <gtest/gtest.h>

namespace
{
TEST(MovieControlModes, MapToEachPlayersValuesAndOnlyModeTwoCancelsOnTouch)
{
    struct Case
    {
        int mode, oldPlayer, viewController;
        bool cancels;
    };
    const Case cases[] = {{0, 0, 2, false}, {1, 1, 1, false}, {2, 2, 0, true}, {3, 2, 0, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(MovieControlModeForOldPlayer(c.mode), c.oldPlayer) << c.mode;
        EXPECT_EQ(MovieControlStyleForViewControllerPlayer(c.mode), c.viewController) << c.mode;
        EXPECT_EQ(MovieCancelsOnTouch(c.mode), c.cancels) << c.mode;
    }
    // A value outside the enumeration never reads past the table.
    EXPECT_EQ(MovieControlModeForOldPlayer(-1), 0);
    EXPECT_EQ(MovieControlModeForOldPlayer(7), 2);
}

TEST(MovieLocation, RelativePathsAreRawBundleFilesAbsolutePathsAndURLsStayAsTheyAre)
{
    struct Case
    {
        const char* path;
        const char* expected;
        bool isURL;
    };
    const Case cases[] = {
        {"intro.mp4", "/app/Data/Raw/intro.mp4", false},
        {"films/intro.mp4", "/app/Data/Raw/films/intro.mp4", false},
        {"/var/films/intro.mp4", "/var/films/intro.mp4", false},
        {"http://example.org/intro.mp4", "http://example.org/intro.mp4", true},
        {"rtsp://example.org/live", "rtsp://example.org/live", true},
    };
    for (const Case& c : cases)
    {
        bool isURL = !c.isURL;
        EXPECT_EQ(MovieLocation(c.path, "/app", &isURL), c.expected) << c.path;
        EXPECT_EQ(isURL, c.isURL) << c.path;
    }
}

TEST(CancelMovieView, TouchesInTheFirstHalfSecondAreIgnored)
{
    MoviePlayerContext context;
    const CancelMovieView view(Rect{}, context, 10.0);
    EXPECT_FALSE(view.TouchEndsMovie(10.0));
    EXPECT_FALSE(view.TouchEndsMovie(10.49));
    EXPECT_TRUE(view.TouchEndsMovie(10.5));
    EXPECT_TRUE(view.TouchEndsMovie(12.0));
}
} // namespace
