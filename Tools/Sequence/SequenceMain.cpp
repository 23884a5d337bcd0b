// zedi-sequence: renders the demo's camera sequence into OUT/frames (grey
// PNG pictures in name order), the printed image target's picture as
// OUT/stones.png (for zedi-dataset) and the ground truth, one line per frame
// and target, as OUT/truth.csv. With --repeat N each frame's picture is
// written N times over, so that a player slower than the camera's frame rate
// still sees every frame.

#include "Tools/Common/TerminalProgress.h"
#include "Tools/Common/ToolUsage.h"
#include "Tools/MarkerRender/Library/PictureFiles.h"
#include "Tools/MarkerRender/Library/ToolArguments.h"
#include "Tools/Sequence/DemoSequence.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const ToolUsage kUsage = {
    "zedi-sequence", "--out DIR [--frames N] [--repeat N]",
    "Renders the demo's camera sequence: a printed picture and frame marker 7 moving, tilting,\n"
    "leaving the picture and coming back, seen through the library's default calibration,\n"
    "each frame's number drawn into its top left corner; writes DIR/frames, the printed picture\n"
    "DIR/stones.png and the true poses DIR/truth.csv.",
    "  --out DIR     where everything goes (required)\n"
    "  --frames N    the sequence's length, 2 to 65536 (default 300)\n"
    "  --repeat N    how many camera frames show each picture, 1 to 10 (default 1)\n",
    "zedi-sequence --out build/demo/sequence --frames 900 --repeat 3"};
constexpr int32_t kLargestFrameCount = 1 << kFrameCodeBits;
constexpr int32_t kLargestRepeat = 10;
constexpr unsigned kLargestWorkerCount = 4;
// A slightly soft, slightly noisy camera.
constexpr float kBlurSigma = 0.6f;
constexpr float kNoiseSigma = 2.0f;

bool Fail(const std::string& message)
{
    std::fprintf(stderr, "zedi-sequence: %s\n", message.c_str());
    return false;
}

struct Options {
    std::string out;
    int32_t frames = 300;
    int32_t repeat = 1;
};

// A whole number from low to high.
bool ParseCount(const std::string& option, const std::string& value, int32_t low, int32_t high, int32_t& count)
{
    std::vector<float> numbers;
    if (!ParseNumbers(value, 1, 1, numbers) || numbers[0] < float(low) || numbers[0] > float(high) ||
        numbers[0] != float(int32_t(numbers[0]))) {
        return Fail(option + " " + value + " is not a count from " + std::to_string(low) + " to " +
                    std::to_string(high));
    }
    count = int32_t(numbers[0]);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option != "--out" && option != "--frames" && option != "--repeat") {
            return Fail((IsOption(argv[i]) ? "unknown option " : "unexpected argument ") + option);
        }
        const std::string value = TakeValue(kUsage, argc, argv, i);
        if (option == "--out") {
            options.out = value;
        } else if (option == "--frames") {
            if (!ParseCount(option, value, 2, kLargestFrameCount, options.frames)) {
                return false;
            }
        } else if (!ParseCount(option, value, 1, kLargestRepeat, options.repeat)) {
            return false;
        }
    }
    return !options.out.empty() || Fail("--out is required");
}

// One frame's pictures, written repeat times over.
bool RenderFrame(const DemoSequence& sequence, const PinholeCamera& camera, int32_t frame, int32_t repeat,
                 const std::filesystem::path& frames)
{
    std::vector<RenderedMarker> scene;
    for (const SequenceTarget& target : sequence.TargetsAt(frame)) {
        scene.push_back(target.rendered);
    }
    std::vector<uint8_t> grey = RenderMarkers(camera, scene, kNoiseSigma, kBlurSigma, 0, uint32_t(frame + 1));
    DrawFrameCode(grey, camera.width, frame);
    const auto file = [&](int32_t copy) {
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%04d-%d.png", frame, copy);
        return frames / name;
    };
    if (!WritePicture(file(0).string(), PictureFormat::Png, grey, camera.width, camera.height)) {
        return false;
    }
    for (int32_t copy = 1; copy < repeat; ++copy) {
        std::error_code error;
        if (!std::filesystem::copy_file(file(0), file(copy), error)) {
            return Fail("cannot write " + file(copy).string() + ": " + error.message());
        }
    }
    return true;
}

bool Render(const Options& options)
{
    const std::filesystem::path out(options.out);
    const std::filesystem::path frames = out / "frames";
    std::error_code error;
    std::filesystem::remove_all(frames, error);
    std::filesystem::create_directories(frames, error);
    if (error) {
        return Fail("cannot make " + frames.string() + ": " + error.message());
    }
    const DemoSequence sequence(options.frames);
    const int32_t side = sequence.TargetPictureSide();
    if (!WritePicture((out / "stones.png").string(), PictureFormat::Png, sequence.TargetPicture(), side, side)) {
        return false;
    }
    const PinholeCamera camera = SequenceCamera();
    const std::string truthPath = (out / "truth.csv").string();
    std::ofstream truth(truthPath);
    truth << kTruthHeader << '\n';
    for (int32_t frame = 0; frame < options.frames; ++frame) {
        for (const SequenceTarget& target : sequence.TargetsAt(frame)) {
            truth << TruthLine(frame, target, CornersInside(camera, target.rendered)) << '\n';
        }
    }
    truth.close();
    if (!truth) {
        return Fail("cannot write " + truthPath);
    }
    // Frames stand alone, so they are drawn side by side.
    const int32_t workers = int32_t(std::clamp(std::thread::hardware_concurrency(), 1u, kLargestWorkerCount));
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> rendered{0};
    std::atomic<bool> failed{false};
    TerminalProgress progress("zedi-sequence: frames rendered", size_t(options.frames));
    std::vector<std::thread> threads;
    for (int32_t k = 0; k < workers; ++k) {
        threads.emplace_back([&] {
            for (int32_t frame = next++; frame < options.frames && !failed; frame = next++) {
                if (!RenderFrame(sequence, camera, frame, options.repeat, frames)) {
                    failed = true;
                }
                progress.Show(size_t(++rendered));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return !failed;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    AnswerHelp(kUsage, argc, argv);
    if (!ParseOptions(argc, argv, options)) {
        ExitWithUsageLine(kUsage);
    }
    return Render(options) ? 0 : 1;
}
