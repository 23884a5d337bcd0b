#pragma once
// ArUco markers (4 x 4 bits, the 50-marker dictionary) drawn by OpenCV into
// the shared renderer's picture markers, for comparing against OpenCV's
// detector on the same scenes.

#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <opencv2/aruco.hpp>

#include <cstdint>

const cv::Ptr<cv::aruco::Dictionary>& ArucoDictionary();

// The ArUco marker arucoId in place of the marker: same pose and side, its
// black border on the marker's outer square. arucoId must be below 50.
RenderedMarker ArucoInPlaceOf(const RenderedMarker& marker, int32_t arucoId);
