// zedi-marker-render: draws frame, simple-ID and template markers at given
// poses through a given camera into one frame or a sequence, and writes the
// ground truth beside the pictures as "truth.csv" (zedi-track's columns). With
// --aruco the same scene is drawn again with ArUco markers in place of the
// frame and simple-ID markers, the pictures in the folder "aruco" (same names,
// same truth), so that a tracker run over the folder sees only ours.

#include "Tools/Common/ToolUsage.h"
#include "Tools/MarkerRender/Library/ArucoMarker.h"
#include "Tools/MarkerRender/Library/GreyPicture.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "Tools/MarkerRender/Library/ToolArguments.h"
#include "Tools/MarkerRender/Library/TrackCsv.h"
#include "Tools/MarkerRender/Library/PictureFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const ToolUsage kUsage = {
    "zedi-marker-render",
    "--out DIR [--size W,H] [--focal FX,FY] [--principal CX,CY] [--radial K1[,K2[,K3]]]\n"
    "         (--marker frame:ID:SIZE | --marker simple:ID:SIZE | --marker template:FILE:SIZE |\n"
    "          --marker picture:FILE:SIZE)\n"
    "         --pose TX,TY,TZ,TILT,ROLL[,YAW] [--to TX,TY,TZ,TILT,ROLL[,YAW]] ...\n"
    "         [--frames N] [--blur SIGMA] [--noise SIGMA] [--gradient LEVELS] [--format pgm|png|nv12] [--aruco]",
    "Draws frame markers, or a square picture as a printed image target, into grey, PNG or\n"
    "NV12 frames through the given camera, with blur, noise and a brightness gradient, and\n"
    "writes the true poses and corners beside them in DIR/truth.csv.",
    "  --out DIR             where the frames and truth.csv go (required)\n"
    "  --size W,H            the picture's size (default the library's default camera)\n"
    "  --focal FX,FY, --principal CX,CY, --radial K1[,K2[,K3]]\n"
    "                        the camera (default the library's default calibration, no distortion)\n"
    "  --marker KIND:ID:SIZE a marker (one or more), each followed by its --pose\n"
    "  --pose, --to          the pose in the first frame and, moved to in steps, in the last\n"
    "  --frames N            how many frames (default 1)\n"
    "  --blur, --noise SIGMA, --gradient LEVELS\n"
    "                        blur, noise and brightness gradient (default 0)\n"
    "  --format pgm|png|nv12 the frames' format (default pgm)\n"
    "  --aruco               also draw the scene with ArUco markers (identifiers below 50)\n",
    "zedi-marker-render --out /tmp/seven --marker frame:7:50 --pose 0,0,300,20,0 --format png"};

// Translation in the size unit, angles in degrees as MarkerPose takes them.
struct PoseSpec {
    float values[6] = {0, 0, 0, 0, 0, 0};
};

struct MarkerRequest {
    RenderedMarker marker;
    std::string name;
    PoseSpec from;
    PoseSpec to;
    bool posed = false;
};

struct Options {
    std::string out;
    PinholeCamera camera;
    std::vector<MarkerRequest> markers;
    int32_t frames = 1;
    float blur = 0;
    float noise = 0;
    float gradient = 0;
    PictureFormat format = PictureFormat::Pgm;
    bool aruco = false;
};

bool Fail(const std::string& message)
{
    std::fprintf(stderr, "zedi-marker-render: %s\n", message.c_str());
    return false;
}

// Template and picture markers carry a picture in place of a code.
bool HasPicture(const RenderedMarker& marker)
{
    return marker.kind == RenderedKind::Template || marker.kind == RenderedKind::Picture;
}

bool ReadTemplatePicture(const std::string& path, RenderedMarker& marker)
{
    GreyPicture picture;
    if (!ReadGreyPicture(path, picture)) {
        return Fail("cannot read the template picture " + path);
    }
    if (picture.width != picture.height || picture.width <= 0) {
        return Fail("template picture " + path + " is not square");
    }
    marker.pictureSide = picture.width;
    marker.picture = std::move(picture.pixels);
    return true;
}

// KIND:ID:SIZE, or template:FILE:SIZE, or picture:FILE:SIZE (the square
// picture alone, without the template's black border).
bool ParseMarker(const std::string& text, MarkerRequest& request)
{
    const size_t first = text.find(':');
    const size_t last = text.rfind(':');
    if (first == std::string::npos || first == last) {
        return Fail("marker " + text + " is not KIND:ID:SIZE");
    }
    const std::string kind = text.substr(0, first);
    const std::string middle = text.substr(first + 1, last - first - 1);
    std::vector<float> size;
    if (!ParseNumbers(text.substr(last + 1), 1, 1, size) || size[0] <= 0) {
        return Fail("marker " + text + " has no positive size");
    }
    request.marker.size = size[0];
    if (kind == "template" || kind == "picture") {
        request.marker.kind = kind == "template" ? RenderedKind::Template : RenderedKind::Picture;
        request.name = std::filesystem::path(middle).stem().string();
        return ReadTemplatePicture(middle, request.marker);
    }
    std::vector<float> id;
    if (!ParseNumbers(middle, 1, 1, id) || id[0] < 0 || id[0] > 511 || id[0] != float(int32_t(id[0]))) {
        return Fail("marker " + text + " has no identifier from 0 to 511");
    }
    request.marker.id = int32_t(id[0]);
    if (kind == "frame") {
        request.marker.kind = RenderedKind::FrameId;
    } else if (kind == "simple") {
        request.marker.kind = RenderedKind::SimpleId;
    } else {
        return Fail("marker kind " + kind + " is not frame, simple, template or picture");
    }
    request.name = kind + "-" + std::to_string(request.marker.id);
    return true;
}

bool ParsePose(const std::string& text, PoseSpec& pose)
{
    std::vector<float> values;
    if (!ParseNumbers(text, 5, 6, values) || values[2] <= 0) {
        return Fail("pose " + text + " is not TX,TY,TZ,TILT,ROLL[,YAW] with TZ > 0");
    }
    std::copy(values.begin(), values.end(), pose.values);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--aruco") {
            options.aruco = true;
            continue;
        }
        const char* const valueOptions[] = {"--out", "--size", "--focal", "--principal", "--radial", "--marker",
                                            "--pose", "--to", "--frames", "--blur", "--noise", "--gradient",
                                            "--format"};
        if (std::find(std::begin(valueOptions), std::end(valueOptions), option) == std::end(valueOptions)) {
            return Fail((IsOption(argv[i]) ? "unknown option " : "unexpected argument ") + option);
        }
        const std::string value = TakeValue(kUsage, argc, argv, i);
        std::vector<float> numbers;
        if (option == "--out") {
            options.out = value;
        } else if (option == "--size") {
            if (!ParseNumbers(value, 2, 2, numbers) || numbers[0] < 1 || numbers[1] < 1 || numbers[0] > 8192 ||
                numbers[1] > 8192) {
                return Fail("size " + value + " is not W,H from 1 to 8192");
            }
            options.camera.width = int32_t(numbers[0]);
            options.camera.height = int32_t(numbers[1]);
        } else if (option == "--focal") {
            if (!ParseNumbers(value, 2, 2, numbers) || numbers[0] <= 0 || numbers[1] <= 0) {
                return Fail("focal lengths " + value + " are not FX,FY above 0");
            }
            options.camera.fx = numbers[0];
            options.camera.fy = numbers[1];
        } else if (option == "--principal") {
            if (!ParseNumbers(value, 2, 2, numbers)) {
                return Fail("principal point " + value + " is not CX,CY");
            }
            options.camera.cx = numbers[0];
            options.camera.cy = numbers[1];
        } else if (option == "--radial") {
            if (!ParseNumbers(value, 1, 3, numbers)) {
                return Fail("radial distortion " + value + " is not K1[,K2[,K3]]");
            }
            std::copy(numbers.begin(), numbers.end(), options.camera.radial);
        } else if (option == "--marker") {
            options.markers.emplace_back();
            if (!ParseMarker(value, options.markers.back())) {
                return false;
            }
        } else if (option == "--pose" || option == "--to") {
            if (options.markers.empty()) {
                return Fail(option + " comes before any --marker");
            }
            MarkerRequest& request = options.markers.back();
            if (!ParsePose(value, option == "--pose" ? request.from : request.to)) {
                return false;
            }
            if (option == "--pose") {
                request.to = request.from;
                request.posed = true;
            }
        } else if (option == "--frames") {
            if (!ParseNumbers(value, 1, 1, numbers) || numbers[0] < 1 || numbers[0] > 100000) {
                return Fail("frames " + value + " is not a count from 1 to 100000");
            }
            options.frames = int32_t(numbers[0]);
        } else if (option == "--blur" || option == "--noise" || option == "--gradient") {
            if (!ParseNumbers(value, 1, 1, numbers) || (option != "--gradient" && numbers[0] < 0)) {
                return Fail(option + " " + value + " is not a number of 0 or more");
            }
            (option == "--blur" ? options.blur : option == "--noise" ? options.noise : options.gradient) = numbers[0];
        } else if (option == "--format") {
            if (!ParsePictureFormat(value, options.format)) {
                return Fail("format " + value + " is not pgm, png or nv12");
            }
        }
    }
    if (options.out.empty()) {
        return Fail("--out is required");
    }
    if (options.markers.empty()) {
        return Fail("no --marker given");
    }
    for (const MarkerRequest& request : options.markers) {
        if (!request.posed) {
            return Fail("marker " + request.name + " has no --pose");
        }
        if (options.aruco && !HasPicture(request.marker) && request.marker.id >= 50) {
            return Fail("marker " + request.name + " has no ArUco twin: identifiers below 50 only");
        }
    }
    return true;
}

ZEDI::Kit::Matrix34F PoseAt(const MarkerRequest& request, float fraction)
{
    float v[6];
    for (int32_t i = 0; i < 6; ++i) {
        v[i] = request.from.values[i] + fraction * (request.to.values[i] - request.from.values[i]);
    }
    return MarkerPose(v[0], v[1], v[2], v[3], v[4], v[5]);
}

std::string FrameFile(const Options& options, const std::filesystem::path& folder, int32_t frame)
{
    char name[64];
    std::snprintf(name, sizeof(name), "frame-%04d.%s", frame, PictureExtension(options.format));
    return (folder / name).string();
}

bool Render(const Options& options)
{
    const std::filesystem::path folder(options.out);
    const std::filesystem::path arucoFolder = folder / "aruco";
    std::error_code error;
    std::filesystem::create_directories(options.aruco ? arucoFolder : folder, error);
    if (error) {
        return Fail("cannot make " + options.out + ": " + error.message());
    }
    const std::string truthPath = (folder / "truth.csv").string();
    std::ofstream truth(truthPath);
    truth << kTrackCsvHeader << '\n';
    const PinholeCamera& camera = options.camera;
    for (int32_t frame = 0; frame < options.frames; ++frame) {
        const float fraction = options.frames > 1 ? float(frame) / float(options.frames - 1) : 0.0f;
        std::vector<RenderedMarker> scene;
        std::vector<RenderedMarker> arucoScene;
        for (const MarkerRequest& request : options.markers) {
            RenderedMarker marker = request.marker;
            marker.pose = PoseAt(request, fraction);
            TrackCsvRow row;
            row.frame = frame;
            row.id = HasPicture(marker) ? -1 : marker.id;
            row.name = request.name;
            row.pose = marker.pose;
            ProjectMarkerCorners(camera, marker, row.corners);
            truth << FormatTrackCsvRow(row) << '\n';
            if (options.aruco) {
                arucoScene.push_back(HasPicture(marker) ? marker : ArucoInPlaceOf(marker, marker.id));
            }
            scene.push_back(std::move(marker));
        }
        const auto draw = [&](const std::vector<RenderedMarker>& markers, const std::filesystem::path& where) {
            const std::vector<uint8_t> grey =
                RenderMarkers(camera, markers, options.noise, options.blur, options.gradient, uint32_t(frame + 1));
            return WritePicture(FrameFile(options, where, frame), options.format, grey, camera.width, camera.height);
        };
        if (!draw(scene, folder) || (options.aruco && !draw(arucoScene, arucoFolder))) {
            return false;
        }
    }
    truth.close();
    if (!truth) {
        return Fail("cannot write " + truthPath);
    }
    return true;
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
