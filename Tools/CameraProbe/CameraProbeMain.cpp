// zedi-camera-probe: lists the cameras (image-sequence folders given on the
// command line and video4linux devices) with their modes, and captures
// frames through the AR library's camera capture to PNG files.
//
//   zedi-camera-probe [--sequence DIR]... [--no-v4l2] [--camera N]
//                     [--capture COUNT --out PREFIX] [--width W --height H --fps F]

#include "Platform/Capture/CaptureDeviceList.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <png.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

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

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--no-v4l2") {
            options.video4linux = false;
        } else if (argument == "--sequence" && hasValue) {
            options.sequences.push_back(argv[++i]);
        } else if (argument == "--camera" && hasValue) {
            options.camera = std::atoi(argv[++i]);
        } else if (argument == "--capture" && hasValue) {
            options.captureCount = std::atoi(argv[++i]);
        } else if (argument == "--out" && hasValue) {
            options.prefix = argv[++i];
        } else if (argument == "--width" && hasValue) {
            options.mode.width = std::atoi(argv[++i]);
        } else if (argument == "--height" && hasValue) {
            options.mode.height = std::atoi(argv[++i]);
        } else if (argument == "--fps" && hasValue) {
            options.mode.frameRate = float(std::atof(argv[++i]));
        } else {
            std::fprintf(stderr, "zedi-camera-probe: unknown or incomplete option %s\n", argument.c_str());
            return false;
        }
    }
    return true;
}

void ListCameras()
{
    const std::vector<std::shared_ptr<Capture::Device>> devices = Capture::VideoDevices();
    KitCameraImageSizes sizes = {};
    KitQueryCameraImageSizes(&sizes);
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
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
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
