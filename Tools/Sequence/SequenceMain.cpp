// zedi-sequence: renders the demo's camera sequence into OUT/frames (grey
// PNG pictures, one per frame, in name order), the printed image target's
// picture as OUT/stones.png (for zedi-dataset) and the ground truth, one line
// per frame and target, as OUT/truth.csv.

#include "Tools/MarkerRender/Library/PictureFiles.h"
#include "Tools/MarkerRender/Library/ToolArguments.h"
#include "Tools/Sequence/DemoSequence.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "usage: zedi-sequence --out DIR [--frames N]\n";
constexpr int32_t kLargestFrameCount = 1 << kFrameCodeBits;
// A slightly soft, slightly noisy camera.
constexpr float kBlurSigma = 0.6f;
constexpr float kNoiseSigma = 2.0f;

bool Fail(const std::string& message)
{
    std::fprintf(stderr, "zedi-sequence: %s\n", message.c_str());
    return false;
}

bool ParseOptions(int argc, char** argv, std::string& out, int32_t& frames)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return Fail(option + " needs a value");
        }
        const std::string value = argv[++i];
        std::vector<float> numbers;
        if (option == "--out") {
            out = value;
        } else if (option == "--frames") {
            if (!ParseNumbers(value, 1, 1, numbers) || numbers[0] < 2 || numbers[0] > float(kLargestFrameCount) ||
                numbers[0] != float(int32_t(numbers[0]))) {
                return Fail("frames " + value + " is not a count from 2 to " + std::to_string(kLargestFrameCount));
            }
            frames = int32_t(numbers[0]);
        } else {
            return Fail("unknown option " + option);
        }
    }
    return !out.empty() || Fail("--out is required");
}

bool Render(const std::filesystem::path& out, int32_t frameCount)
{
    const std::filesystem::path frames = out / "frames";
    std::error_code error;
    std::filesystem::remove_all(frames, error);
    std::filesystem::create_directories(frames, error);
    if (error) {
        return Fail("cannot make " + frames.string() + ": " + error.message());
    }
    const DemoSequence sequence(frameCount);
    const int32_t side = sequence.TargetPictureSide();
    if (!WritePicture((out / "stones.png").string(), PictureFormat::Png, sequence.TargetPicture(), side, side)) {
        return false;
    }
    const std::string truthPath = (out / "truth.csv").string();
    std::ofstream truth(truthPath);
    truth << kTruthHeader << '\n';
    const PinholeCamera camera = SequenceCamera();
    for (int32_t frame = 0; frame < frameCount; ++frame) {
        const std::vector<SequenceTarget> targets = sequence.TargetsAt(frame);
        std::vector<RenderedMarker> scene;
        for (const SequenceTarget& target : targets) {
            truth << TruthLine(frame, target, CornersInside(camera, target.rendered)) << '\n';
            scene.push_back(target.rendered);
        }
        std::vector<uint8_t> grey = RenderMarkers(camera, scene, kNoiseSigma, kBlurSigma, 0, uint32_t(frame + 1));
        DrawFrameCode(grey, camera.width, frame);
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%04d.png", frame);
        if (!WritePicture((frames / name).string(), PictureFormat::Png, grey, camera.width, camera.height)) {
            return false;
        }
    }
    truth.close();
    return truth.good() || Fail("cannot write " + truthPath);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out;
    int32_t frames = 300;
    if (!ParseOptions(argc, argv, out, frames)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return Render(out, frames) ? 0 : 1;
}
