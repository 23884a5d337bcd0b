#include "Tools/Sequence/DemoSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the frame number as the demo's reporter script does: each cell's
// centre, and the inverted cell below it, which must differ.
int32_t ReadFrameCode(const std::vector<uint8_t>& grey, int32_t width)
{
    int32_t frame = 0;
    for (int32_t bit = 0; bit < kFrameCodeBits; ++bit) {
        const int32_t x = kFrameCodeCell * (bit + 1) + kFrameCodeCell / 2;
        const bool set = grey[size_t(kFrameCodeCell + kFrameCodeCell / 2) * size_t(width) + size_t(x)] > 128;
        const bool inverted = grey[size_t(2 * kFrameCodeCell + kFrameCodeCell / 2) * size_t(width) + size_t(x)] > 128;
        if (set == inverted) {
            return -1;
        }
        frame = frame * 2 + (set ? 1 : 0);
    }
    return frame;
}

TEST(DemoSequenceTest, EveryPictureCarriesItsFrameNumber)
{
    const PinholeCamera camera = SequenceCamera();
    for (const int32_t frame : {0, 1, 299, 1234, 4095}) {
        std::vector<uint8_t> grey(size_t(camera.width) * size_t(camera.height), 200);
        DrawFrameCode(grey, camera.width, frame);
        EXPECT_EQ(ReadFrameCode(grey, camera.width), frame);
    }
    const std::vector<uint8_t> plain(size_t(camera.width) * size_t(camera.height), 200);
    EXPECT_EQ(ReadFrameCode(plain, camera.width), -1);
}

// Each target is wholly in view at the end and wholly out for a stretch
// between: it leaves and comes back. The marker is in view from the start;
// the image target slides in first, so that it is found after the marker.
TEST(DemoSequenceTest, BothTargetsLeaveThePictureAndComeBack)
{
    const PinholeCamera camera = SequenceCamera();
    for (const int32_t frameCount : {30, 300}) {
        const DemoSequence sequence(frameCount);
        for (size_t target = 0; target < 2; ++target) {
            std::string phases;
            for (int32_t frame = 0; frame < frameCount; ++frame) {
                const int32_t inside = CornersInside(camera, sequence.TargetsAt(frame)[target].rendered);
                const char phase = inside == 4 ? 'i' : inside == 0 ? 'o' : 'p';
                if (phase != 'p' && (phases.empty() || phases.back() != phase)) {
                    phases += phase;
                }
            }
            EXPECT_EQ(phases, sequence.TargetsAt(0)[target].name == "stones" ? "oioi" : "ioi")
                << "target " << target << " of " << frameCount << " frames";
        }
    }
}

TEST(DemoSequenceTest, TheTruthLineHoldsThePoseRowByRow)
{
    SequenceTarget target;
    target.name = "seven";
    target.rendered.pose = MarkerPose(-120, 0, 500, 0, 0);
    EXPECT_EQ(TruthLine(7, target, 4), "7,seven,1,4,1,0,0,-120,0,-1,0,0,0,0,-1,500");
    EXPECT_EQ(TruthLine(7, target, 3).substr(0, 12), "7,seven,0,3,");
}

}  // namespace
