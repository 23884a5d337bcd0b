// zedi-camera-probe: lists the cameras (image-sequence folders given on the
// command line and video4linux devices) with their modes, and captures
// frames through the AR library's camera capture to PNG files.
//
//   zedi-camera-probe [--sequence DIR]... [--no-v4l2] [--camera N]
//                     [--capture COUNT --out PREFIX] [--width W --height H --fps F]

#include "Platform/Capture/CaptureDeviceList.h"
#include "Tools/Common/ToolUsage.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

const ToolUsage kUsage = {
    "zedi-camera-probe",
    "[--sequence DIR]... [--no-v4l2] [--camera N] [--capture COUNT --out PREFIX] [--width W --height H --fps F]",
    "Lists the cameras (the image-sequence folders given and the video4linux devices) with\n"
    "their modes, and captures frames through the AR library's camera capture to PNG files.",
    "  --sequence DIR  a folder of PNG, JPEG or PGM pictures as a camera (back, then front)\n"
    "  --no-v4l2       leave the video4linux devices out (default: listed)\n"
    "  --camera N      the camera to capture from (default 0)\n"
    "  --capture COUNT capture that many frames (default 0: only list)\n"
    "  --out PREFIX    the captured frames' file prefix (default frame)\n"
    "  --width W, --height H, --fps F\n"
    "                  the capture mode (default 640 x 480 at 30)\n",
    "zedi-camera-probe --sequence build/demo/sequence/frames --no-v4l2 --capture 3 --out /tmp/probe"};

struct Options {
    std::vector<std::string> sequences;
    bool video4linux = true;
    int camera = 0;
    int captureCount = 0;
    std::string prefix = "frame";
    KitCameraMode mode = {640, 480, kKitCameraPixelNv12, 30.0f, 0, nullptr, 0};
};

struct CaptureState {
    std::mutex mutex;
    std::condition_variable written;
    std::string prefix;
    int wanted = 0;
    int count = 0;
    int failures = 0;
};

const char* DirectionName(uint32_t direction)
{
    return direction == kKitCameraDirectionBack    ? "back"
           : direction == kKitCameraDirectionFront ? "front"
                                                   : "unspecified";
}

void ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--no-v4l2") {
            options.video4linux = false;
            continue;
        }
        if (!IsOption(argv[i]))
            RefuseCommandLine(kUsage, "unexpected argument " + argument);
        const char* const valueOptions[] = {"--sequence", "--camera", "--capture", "--out", "--width", "--height", "--fps"};
        if (std::find(std::begin(valueOptions), std::end(valueOptions), argument) == std::end(valueOptions))
            RefuseCommandLine(kUsage, "unknown option " + argument);
        if (i + 1 == argc)
            RefuseCommandLine(kUsage, argument + " needs a value");
        const char* value = argv[++i];
        if (argument == "--sequence") {
            options.sequences.push_back(value);
        } else if (argument == "--camera") {
            options.camera = std::atoi(value);
        } else if (argument == "--capture") {
            options.captureCount = std::atoi(value);
        } else if (argument == "--out") {
            options.prefix = value;
        } else if (argument == "--width") {
            options.mode.width = std::atoi(value);
        } else if (argument == "--height") {
            options.mode.height = std::atoi(value);
        } else {
            options.mode.frameRate = float(std::atof(value));
        }
    }
}

void ListCameras()
{
    const std::vector<std::shared_ptr<Capture::Device>> devices = Capture::VideoDevices();
    KitCameraImageSizes sizes = {};
    KitQueryCameraImageSizes(&sizes);
    if (KitCameraGetCount() == 0)
        std::printf("no cameras\n");
    for (uint32_t index = 0; index < KitCameraGetCount(); ++index) {
        KitCameraDescription description = {};
        KitCameraGetDescriptionByIndex(int32_t(index), &description);
        std::printf("camera %u: %s, %s\n", index, DirectionName(description.direction),
                    devices[index]->GetName().c_str());
        for (uint32_t i = 0; i < sizes.count; ++i) {
            std::printf("  mode %dx%d (%s)\n", sizes.sizes[i].width, sizes.sizes[i].height, sizes.presetNames[i]);
        }
    }
}

void WriteFrame(KitCameraFrame* frame, void* userData)
{
    auto* state = static_cast<CaptureState*>(userData);
    std::unique_lock<std::mutex> lock(state->mutex);
    if (state->count < state->wanted && frame->imageCount == 1) {
        const KitCameraImage& image = *frame->images[0];
        png_image png;
        std::memset(&png, 0, sizeof(png));
        png.version = PNG_IMAGE_VERSION;
        png.width = uint32_t(image.width);
        png.height = uint32_t(image.height);
        png.format = PNG_FORMAT_RGB;
        char path[4096];
        std::snprintf(path, sizeof(path), "%s%03d.png", state->prefix.c_str(), state->count);
        if (png_image_write_to_file(&png, path, 0, image.pixels, image.stride, nullptr) == 0) {
            std::fprintf(stderr, "zedi-camera-probe: cannot write %s\n", path);
            ++state->failures;
        }
        ++state->count;
        state->written.notify_all();
    }
    lock.unlock();
    KitCameraReleaseFrame(frame);
}

bool CaptureFrames(const Options& options)
{
    const KitCameraSelector selector = {options.camera, kKitCameraDirectionDefault};
    const KitCameraHandle handle = KitCameraOpen(&selector, &options.mode);
    if (handle == 0) {
        std::fprintf(stderr, "zedi-camera-probe: camera %d does not open in that mode\n", options.camera);
        return false;
    }
    const ZEDI::Kit::KitScale full = {1.0f, 1.0f};
    const uint32_t rgb = kKitCameraPixelRgb888;
    CameraOutputInfo* output = KitCameraAcquireOutput(handle, &full, &rgb);
    CaptureState state;
    state.prefix = options.prefix;
    state.wanted = options.captureCount;
    bool ok = output != nullptr && KitCameraRegisterCallback(handle, &WriteFrame, &state) == 0 &&
              KitCameraStart(handle) == 0;
    if (ok) {
        std::unique_lock<std::mutex> lock(state.mutex);
        ok = state.written.wait_for(lock, std::chrono::seconds(30), [&] { return state.count == state.wanted; });
    }
    KitCameraStop(handle);
    KitCameraUnregisterCallback(handle, &WriteFrame);
    if (output != nullptr) {
        KitCameraReleaseOutput(output);
    }
    KitCameraClose(handle);
    std::printf("captured %d of %d frames\n", state.count, state.wanted);
    return ok && state.failures == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    AnswerHelp(kUsage, argc, argv);
    ParseOptions(argc, argv, options);
    for (size_t i = 0; i < options.sequences.size(); ++i) {
        const Capture::DevicePosition position = i == 0 ? Capture::DevicePosition::kBack
                                                 : i == 1 ? Capture::DevicePosition::kFront
                                                          : Capture::DevicePosition::kUnspecified;
        if (!Capture::AddImageSequenceDevice(options.sequences[i], position, true)) {
            return 1;
        }
    }
    if (options.video4linux) {
        Capture::AddVideo4LinuxDevices();
    }
    KitCameraModuleCreate();
    ListCameras();
    const bool ok = options.captureCount <= 0 || CaptureFrames(options);
    KitCameraModuleDestroy();
    return ok ? 0 : 1;
}
