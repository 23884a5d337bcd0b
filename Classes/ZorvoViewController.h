#pragma once

// The root view controller: accepts the orientations the engine asks for,
// rotates the launch image while it shows, re-creates the surface when the
// view turns between portrait and landscape, and tells other code through
// "kZorvoViewWillRotate" and "kZorvoViewDidRotate" (the controller as object).

#include "Platform/UI/ViewController.h"

inline constexpr const char* kZorvoViewWillRotateNotification = "kZorvoViewWillRotate";
inline constexpr const char* kZorvoViewDidRotateNotification = "kZorvoViewDidRotate";

class ZorvoViewController : public ViewController
{
public:
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    void willRotateToInterfaceOrientation(int orientation, double duration) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;
};
