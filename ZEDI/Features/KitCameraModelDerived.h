#pragma once
// Derived values of the camera model, recomputed after its intrinsics change.

#include "ZEDI/Features/KitCameraModel.h"

// Inverse focal lengths from fx and fy (0 for a zero focal length).
void KitCameraModelUpdateDerived(KitCameraModel* model);
