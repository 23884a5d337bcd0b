#pragma once
// The demo's camera sequence: a printed image target and a frame marker that
// move, tilt, leave the picture and come back, seen through the library's
// default calibration of a 640 x 480 camera. Each picture carries its own
// frame number, so that whoever reads the camera image knows which frame the
// tracker saw.

#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

struct SequenceTarget {
    std::string name;
    RenderedMarker rendered;
};

// The library's default calibration of the camera the sequence is drawn for.
PinholeCamera SequenceCamera();

// The image target "stones", 150 wide, and frame marker 7, "seven", 60 wide,
// over a sequence of a given length: the motion spans the whole sequence
// whatever its length.
class DemoSequence {
public:
    explicit DemoSequence(int32_t frameCount);

    // The picture printed as the image target: a square grey "dead leaves"
    // picture, the same for every run.
    const std::vector<uint8_t>& TargetPicture() const { return picture_; }
    int32_t TargetPictureSide() const;
    // The targets placed as they are in the given frame.
    std::vector<SequenceTarget> TargetsAt(int32_t frame) const;

private:
    int32_t frameCount_;
    std::vector<uint8_t> picture_;
};

// How many of the target's four corners lie inside the picture.
int32_t CornersInside(const PinholeCamera& camera, const RenderedMarker& target);

// The frame number drawn over the picture's top left corner: kFrameCodeBits
// cells, most significant first, white for 1, and below them the same cells
// inverted, so that a reader can tell a code from whatever else is there.
inline constexpr int32_t kFrameCodeBits = 12;
inline constexpr int32_t kFrameCodeCell = 8;
void DrawFrameCode(std::vector<uint8_t>& grey, int32_t width, int32_t frame);

// The ground truth's line for one target: frame, name, 1 when all four
// corners are inside the picture (else 0), the corners inside, and the 3 x 4
// pose target to camera, row by row.
inline constexpr const char* kTruthHeader =
    "frame,target,visible,corners,r00,r01,r02,tx,r10,r11,r12,ty,r20,r21,r22,tz";
std::string TruthLine(int32_t frame, const SequenceTarget& target, int32_t cornersInside);
