#pragma once

// Interface orientation of the shell: the orientation the GL view is laid
// out for, the orientation scripts request through the screen manager, and
// the relayout that follows a change. Orientations: 1 portrait, 2 portrait
// upside down, 3 landscape left, 4 landscape right, 5 automatic rotation
// (requested only). Allowed-orientation bits: 1, 2, 4, 8. Main thread only.

#include <functional>

#include "Platform/UI/Geometry.h"

class EAGLView;

// 3 and 4 unchanged (bit 4 or 8), 2 unchanged (bit 2), anything else 1 (bit 1).
int ToScreenOrientation(int interfaceOrientation, int* allowedBit = nullptr);
// The screen manager's requested orientation; 0 without one.
int GetRequestedOrientation();
bool IsOrientationAllowed(int bit);
void SetScreenOrientation(int orientation);
// Makes the next frame with automatic rotation ask the platform to rotate again.
void RequestAutorotationCheck();
// Once per frame from the repaint: lays the GL view out for a requested
// orientation other than automatic rotation.
void ApplyRequestedOrientation();

int GetCurrentInterfaceOrientation();
void SetCurrentInterfaceOrientation(int orientation);

// The GL view's transform and bounds for orientation 1..4 (the main screen's
// bounds, width and height swapped for landscape); index 0 has no entry.
AffineTransform GetOrientationViewTransform(int orientation);
Rect GetOrientationViewBounds(int orientation);

bool IsLandscapeOrientation(int orientation);

// The shell's player-loop step, set once its run loop is prepared: a
// relayout between portrait and landscape runs two frames at once with it.
void SetRelayoutPlayerLoopStep(std::function<void()> step);
// Re-creates the surface for the GL view and, with a player-loop step, runs
// the two suppressed frames and presents.
void RelayoutSurface(EAGLView* glView);

// Forgets the orientation state; for tests.
void ResetOrientationSupport();
