#pragma once
// The GL projection for drawing over the camera picture, from a camera
// model's intrinsics, for a screen turned by 0, 90, 180 or 270 degrees.

#include "ZEDI/Features/KitCameraModel.h"

#include <cstdint>

// Fills out row by row (element 4 r + c); a rotation other than 90, 180 or
// 270 counts as 0. The y axis points up on the screen while image rows go
// down, hence the negated focal terms.
void KitProjectionFromCalibration(float out[16], const KitCameraModel* model, float nearPlane, float farPlane,
                                  int32_t rotationDegrees);
