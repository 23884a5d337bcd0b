#pragma once
// Reads the newest calibration attributes of a source ("camera-size",
// "camera-principal-point", "camera-focal-length", "camera-distortion")
// into a camera model.

#include "ZEDI/Features/KitCameraModel.h"

namespace ZEDI::Kit {

class GraphCore;

// False, and the model unchanged, when size, principal point or focal length
// is missing; a missing distortion counts as zero.
bool ReadCameraCalibration(GraphCore* graph, const char* sourceName, KitCameraModel* model);

}  // namespace ZEDI::Kit
