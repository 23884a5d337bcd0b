#pragma once
// What both of zedi-track's trackers share: failing with a message on
// standard error, handing a picture to a processing graph as the camera's
// frame, and printing a found rectangle as a CSV row.

#include "Tools/MarkerRender/Library/GreyPicture.h"
#include "Tools/MarkerRender/Library/TrackCsv.h"
#include "ZEDI/Features/KitCameraModel.h"

#include <cstdint>
#include <string>

namespace ZEDI::Kit {
class GraphCore;
}

inline constexpr const char* kTrackedCameraName = "camera-back";

// Prints "zedi-track: message" on standard error; always false.
bool Fail(const std::string& message);

// Publishes the picture as the named camera's image at that time; false,
// with the reason, when the picture is not of the calibration's size.
bool PublishPicture(ZEDI::Kit::GraphCore* graph, int64_t frame, const GreyPicture& picture,
                    const KitCameraModel& calibration, double time);

// Fills the row's corners with the projection of a width x height rectangle
// centred at the pose's origin in its x-y plane, then prints the row.
void PrintRectangleRow(TrackCsvRow& row, float width, float height, const KitCameraModel& calibration);
