#pragma once

// Where a film's picture lands on the screen for each scaling mode.

struct MovieRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const MovieRect&) const = default;
};

enum MovieScalingMode
{
    kMovieScalingNone = 0,
    kMovieScalingAspectFit = 1,
    kMovieScalingAspectFill = 2,
    kMovieScalingFill = 3,
};

// The picture's rectangle in screen pixels, centred; aspect fill and a
// picture larger than the screen at its own size reach past the screen's
// edges. An unknown mode is taken as aspect fit.
MovieRect MovieRectOnScreen(int movieWidth, int movieHeight, int screenWidth, int screenHeight, int scalingMode);
