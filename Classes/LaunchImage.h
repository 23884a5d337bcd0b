#pragma once

// The launch image shown while the engine starts, with its optional
// activity indicator. Images are "Default%s%s" in the bundle: an orientation
// part on a tablet ("-Portrait" or "-Landscape") and "@2x" on a screen of
// scale above 1.

#include <string>

class ActivityIndicatorView;
class ImageView;
class View;

std::string LaunchImageName(int orientation);

// Adds the image view for the portrait image to the GL view, with the
// indicator of style "iosShowActivityIndicatorOnLoading" when it is 0 or more.
void CreateLaunchImage(View& glView);
// From engine start until the run loop is prepared.
void StartLaunchActivityIndicator();
// Stops the indicator and removes and releases the image view.
void RemoveLaunchImage();

// Null when not shown.
ImageView* GetLaunchImageView();
ActivityIndicatorView* GetLaunchActivityIndicator();
