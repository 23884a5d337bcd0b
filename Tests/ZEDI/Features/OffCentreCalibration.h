#pragma once
// A calibration whose principal point sits off the image centre and whose
// focal lengths differ, so a swapped axis or sign in a projection shows:
// 640 x 480, fx 600, fy 540, (300, 250); A = 2 fx / w = 1.875, B = 2 fy / h = 2.25.

#include "ZEDI/Features/KitCameraModel.h"

inline KitCameraModel OffCentreCalibration()
{
    KitCameraModel model;
    model.imageWidth = 640.0f;
    model.imageHeight = 480.0f;
    model.fx = 600.0f;
    model.fy = 540.0f;
    model.cx = 300.0f;
    model.cy = 250.0f;
    return model;
}
