#pragma once
// A 640 x 480 camera without distortion: focal length 500 pixels on both
// axes, principal point at the image centre (320, 240).

#include "ZEDI/Features/KitCameraModel.h"

inline KitCameraModel CentredCamera()
{
    KitCameraModel camera;
    camera.imageWidth = 640.0f;
    camera.imageHeight = 480.0f;
    camera.fx = camera.fy = 500.0f;
    camera.cx = 320.0f;
    camera.cy = 240.0f;
    return camera;
}
