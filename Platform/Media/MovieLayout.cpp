#include "Platform/Media/MovieLayout.h"

#include <algorithm>
#include <cmath>

MovieRect MovieRectOnScreen(int movieWidth, int movieHeight, int screenWidth, int screenHeight, int scalingMode)
{
    if (movieWidth <= 0 || movieHeight <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return MovieRect{};
    int width = movieWidth;
    int height = movieHeight;
    if (scalingMode == kMovieScalingFill)
    {
        width = screenWidth;
        height = screenHeight;
    }
    else if (scalingMode != kMovieScalingNone)
    {
        const double scaleX = static_cast<double>(screenWidth) / movieWidth;
        const double scaleY = static_cast<double>(screenHeight) / movieHeight;
        const double scale = scalingMode == kMovieScalingAspectFill ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
        width = std::max(1, static_cast<int>(std::lround(movieWidth * scale)));
        height = std::max(1, static_cast<int>(std::lround(movieHeight * scale)));
    }
    return MovieRect{(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}
