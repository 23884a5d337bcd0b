#pragma once
// Draws frame, simple-ID and template markers into grey images at a pose
// through a pinhole camera with optional radial distortion, so that
// detection and pose can be checked against the ground truth. The marker lies in its plane z = 0, x right, y up, centred on
// its origin; the camera looks along +z with y down.

#include "ZEDI/Markers/PoseMath.h"

#include <cstdint>
#include <vector>

struct PinholeCamera {
    int32_t width = 640;
    int32_t height = 480;
    float fx = 800;
    float fy = 800;
    float cx = 320;
    float cy = 240;
    // Radial distortion of normalised image coordinates:
    // x (1 + k1 r^2 + k2 r^4 + k3 r^6).
    float radial[3] = {0, 0, 0};
};

// Picture: the picture fills the whole square, for markers of other kinds.
enum class RenderedKind { FrameId, SimpleId, Template, Picture };

struct RenderedMarker {
    RenderedKind kind = RenderedKind::FrameId;
    int32_t id = 0;
    float size = 80;
    ZEDI::Kit::Matrix34F pose{};
    // Cells whose printed colour is inverted (canonical cell index 0..35).
    std::vector<int32_t> flippedCells;
    // Template markers: a square grey picture filling the interior inside a
    // border of an eighth of the side, rows from the top.
    std::vector<uint8_t> picture;
    int32_t pictureSide = 0;
};

// Pose of a marker at distance z turned by the given angles (degrees) about
// its own x axis (tilt), then about the camera's view axis (roll); frontal
// and upright when both are 0. The marker faces the camera.
ZEDI::Kit::Matrix34F MarkerPose(float tx, float ty, float z, float tiltDegrees, float rollDegrees,
                           float yawDegrees = 0);

// Image corners of the marker's outer square (top-left, top-right,
// bottom-right, bottom-left as printed), distorted as the camera draws them.
void ProjectMarkerCorners(const PinholeCamera& camera, const RenderedMarker& marker, float out[4][2]);

// Grey pixels, row-major; background 220, black 30, 3 x 3 supersampling,
// then an optional Gaussian blur and Gaussian noise of the given sigmas in
// pixels and grey levels (the seed fixes the noise, so that a frame can be
// drawn again). A brightness gradient adds from -gradient/2 grey levels at
// the left edge to +gradient/2 at the right.
std::vector<uint8_t> RenderMarkers(const PinholeCamera& camera, const std::vector<RenderedMarker>& markers,
                                   float noiseSigma = 0, float blurSigma = 0, float gradient = 0,
                                   uint32_t noiseSeed = 12345);

// The same over a picture of float greys (row-major, the camera's size)
// where no marker covers it.
std::vector<uint8_t> RenderMarkersOnto(const PinholeCamera& camera, std::vector<float> background,
                                       const std::vector<RenderedMarker>& markers, float noiseSigma, float blurSigma,
                                       float gradient, uint32_t noiseSeed);

// The last steps of RenderMarkers on a picture of float greys (row-major,
// blurred in place): blur, gradient, noise, rounding to bytes.
std::vector<uint8_t> FinishCameraPicture(std::vector<float>& image, int32_t width, int32_t height, float noiseSigma,
                                         float blurSigma, float gradient, uint32_t noiseSeed);

// The grey picture as NV12: the grey plane, then interleaved neutral chroma
// at half resolution (width and height rounded up).
std::vector<uint8_t> GreyToNv12(const std::vector<uint8_t>& grey, int32_t width, int32_t height);

// Whether canonical cell i is bright for the identifier (cells 0..8 along the
// top left to right, then down the right side, right to left along the
// bottom, up the left side; for simple-ID markers i = 6 row + column).
bool CodeCellBright(int32_t id, int32_t cell);
