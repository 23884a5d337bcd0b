#pragma once
// Derived values of the camera model, recomputed after its intrinsics change.

#include "ZEDI/Features/KitCameraModel.h"

#include <cstdint>

// Inverse focal lengths from fx and fy (0 for a zero focal length).
void KitCameraModelUpdateDerived(KitCameraModel* model);

// A valid pinhole calibration (kind 2) of an image of the given size, with
// its derived values.
KitCameraModel KitPinholeCameraModel(float width, float height, float fx, float fy, float cx, float cy);

// Adapts a calibration to the processed image size, which must be the
// calibrated size or half of it in each axis; a size of 0 x 0 keeps the
// model. Each axis is scaled by its own ratio. False, with the model
// unchanged, for any other size.
bool KitCameraModelFitToCaptureSize(KitCameraModel* model, int32_t width, int32_t height);
