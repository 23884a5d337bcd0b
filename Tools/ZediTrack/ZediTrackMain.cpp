// zedi-track: runs the frame-marker tracker, or the image tracker over a
// data set, of the tracking library headless over pictures or a camera and
// prints one CSV line per frame and found trackable. Poses are those the
// tracker reports, in the camera frame (x right, y down, z forward), in the
// unit of the marker or target sizes; ms is the time the tracker took over
// the frame.

#include "Tools/MarkerRender/Library/ToolArguments.h"
#include "Tools/MarkerRender/Library/TrackCsv.h"
#include "Tools/ZediTrack/FrameInput.h"
#include "Tools/ZediTrack/ImageTracking.h"
#include "Tools/ZediTrack/TrackedFrames.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerNode.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

const char* const kUsage =
    "usage: zedi-track [--focal FX,FY --principal CX,CY] ([--marker ID:SIZE]... [--config FILE.xml] |\n"
    "                  --dataset NAME.xml [--publisher-key FILE.pem]) (--images DIR | --image FILE | --device PATH)\n";

struct MarkerRequest {
    int32_t id;
    float size;
};

struct Options {
    std::vector<float> focal;
    std::vector<float> principal;
    std::vector<MarkerRequest> markers;
    std::string config;
    std::string dataSet;
    std::string inputKind;
    std::string input;
};

bool ParseMarker(const std::string& text, MarkerRequest& marker)
{
    const size_t colon = text.find(':');
    std::vector<float> id;
    std::vector<float> size;
    if (colon == std::string::npos || !ParseNumbers(text.substr(0, colon), 1, 1, id) ||
        !ParseNumbers(text.substr(colon + 1), 1, 1, size)) {
        return Fail("marker " + text + " is not ID:SIZE");
    }
    if (id[0] < 0 || id[0] > 511 || id[0] != float(int32_t(id[0]))) {
        return Fail("marker " + text + " has no identifier from 0 to 511");
    }
    if (size[0] <= 0) {
        return Fail("marker " + text + " has no positive size");
    }
    marker = {int32_t(id[0]), size[0]};
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return Fail(option + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--focal") {
            if (!ParseNumbers(value, 2, 2, options.focal) || options.focal[0] <= 0 || options.focal[1] <= 0) {
                return Fail("focal lengths " + value + " are not FX,FY above 0");
            }
        } else if (option == "--principal") {
            if (!ParseNumbers(value, 2, 2, options.principal)) {
                return Fail("principal point " + value + " is not CX,CY");
            }
        } else if (option == "--marker") {
            options.markers.emplace_back();
            if (!ParseMarker(value, options.markers.back())) {
                return false;
            }
        } else if (option == "--config") {
            options.config = value;
        } else if (option == "--dataset") {
            options.dataSet = value;
        } else if (option == "--publisher-key") {
            if (KitSetPublisherKeyFile(value.c_str()) != 0) {
                return Fail("no RSA public key in " + value);
            }
        } else if (option == "--images" || option == "--image" || option == "--device") {
            if (!options.inputKind.empty()) {
                return Fail("give only one of --images, --image and --device");
            }
            options.inputKind = option;
            options.input = value;
        } else {
            return Fail("unknown option " + option);
        }
    }
    if (options.inputKind.empty()) {
        return Fail("give --images DIR, --image FILE or --device PATH");
    }
    if (options.focal.empty() != options.principal.empty()) {
        return Fail("give --focal and --principal together");
    }
    const bool markers = !options.markers.empty() || !options.config.empty();
    if (markers && !options.dataSet.empty()) {
        return Fail("give markers or a data set, not both");
    }
    if (!markers && options.dataSet.empty()) {
        return Fail("nothing to track: give --marker ID:SIZE, --config FILE.xml or --dataset NAME.xml");
    }
    return true;
}

// The given intrinsics, else the calibration of the device profile's back
// camera for a mode of the frame's size.
bool MakeCalibration(const Options& options, int32_t width, int32_t height, KitCameraModel& calibration)
{
    calibration = KitCameraModel{};
    calibration.kind = 2;
    calibration.valid = 1;
    calibration.imageWidth = float(width);
    calibration.imageHeight = float(height);
    if (!options.focal.empty()) {
        calibration.fx = options.focal[0];
        calibration.fy = options.focal[1];
        calibration.cx = options.principal[0];
        calibration.cy = options.principal[1];
        KitCameraModelUpdateDerived(&calibration);
        return true;
    }
    ActiveDeviceProfile* profile = CreateBuiltInDeviceProfile();
    profile->AddRef();
    bool found = false;
    DeviceProfileCamera* camera = profile->getCameraEntryAt(0);
    for (uint32_t i = 0; camera != nullptr && !found && camera->getMode(i) != nullptr; ++i) {
        const DeviceProfileCalibration* record = camera->getMode(i)->getCalibrationRecord();
        if (record->width == width && record->height == height) {
            calibration.fx = record->focalLength[0];
            calibration.fy = record->focalLength[1];
            calibration.cx = record->principalPoint[0];
            calibration.cy = record->principalPoint[1];
            std::copy(record->distortion, record->distortion + 4, calibration.distortion);
            found = true;
        }
    }
    KitReleaseObject(profile);
    if (!found) {
        return Fail("the device profile has no calibration for " + std::to_string(width) + " x " +
                    std::to_string(height) + " frames: give --focal and --principal");
    }
    KitCameraModelUpdateDerived(&calibration);
    return true;
}

// The identifier of a frame or simple-ID marker; -1 for a template marker.
int32_t MarkerIdOf(const MarkerHandle& handle)
{
    Target* target = handle.GetTarget();
    if (target == nullptr || !target->IsKindOf(TargetSingleMarker::GetClassType())) {
        return -1;
    }
    const Marker* marker = static_cast<TargetSingleMarker*>(target)->GetMarker();
    if (marker->IsKindOf(MarkerFrameSimpleId::GetClassType())) {
        return static_cast<const MarkerFrameSimpleId*>(marker)->id;
    }
    if (marker->IsKindOf(MarkerSimpleId::GetClassType())) {
        return static_cast<const MarkerSimpleId*>(marker)->id;
    }
    return -1;
}

class MarkerTracking {
public:
    MarkerTracking() : graph_(CreateGraphCore())
    {
        graph_->AddRef();
        graph_->RegisterNodeFactory(new MarkerTrackerNodeFactory());
        facade_ = graph_->CreateNode("MarkerTracker");
        if (facade_ != nullptr) {
            facade_->AddRef();
            node_ = static_cast<MarkerTrackerNode*>(facade_->GetNode());
        }
    }
    ~MarkerTracking()
    {
        KitReleaseObject(facade_);
        graph_->Clear();
        KitReleaseObject(graph_);
    }
    MarkerTracking(const MarkerTracking&) = delete;
    MarkerTracking& operator=(const MarkerTracking&) = delete;

    bool Start(const Options& options, const KitCameraModel& calibration)
    {
        if (node_ == nullptr) {
            return Fail("the graph has no marker tracker node");
        }
        node_->SetCameraName(kTrackedCameraName);
        if (!node_->SetCalibration(&calibration) || !node_->CreateStages()) {
            return Fail("the tracker refused the camera calibration");
        }
        if (!options.config.empty() && !node_->ReadMarkerConfig(options.config.c_str())) {
            return Fail("cannot read the marker configuration " + options.config);
        }
        for (const MarkerRequest& marker : options.markers) {
            const std::string name = "frame-" + std::to_string(marker.id);
            const float size[2] = {marker.size, marker.size};
            if (node_->CreateFrameMarker(name.c_str(), marker.id, size) == nullptr) {
                return Fail("the tracker refused marker " + std::to_string(marker.id));
            }
        }
        calibration_ = calibration;
        return true;
    }

    // Tracks the picture and prints a line per trackable found in it.
    bool Track(int64_t frame, const GreyPicture& picture)
    {
        const double time = double(frame + 1);
        if (!PublishPicture(graph_, frame, picture, calibration_, time)) {
            return false;
        }
        const auto start = std::chrono::steady_clock::now();
        node_->Process();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        PrintPoses(frame, time, milliseconds);
        // Each frame stands alone in the store; what the tracker keeps between
        // frames it keeps itself.
        graph_->GetAttributeStore()->Clear();
        return true;
    }

private:
    MarkerHandle* FindHandle(const char* name) const
    {
        for (int32_t i = 0; i < node_->GetNumMarkers(); ++i) {
            MarkerHandle* handle = node_->GetMarker(i);
            if (handle != nullptr && handle->GetTarget() != nullptr &&
                std::strcmp(handle->GetName().CStr(), name) == 0) {
                return handle;
            }
        }
        return nullptr;
    }

    void PrintPoses(int64_t frame, double time, double milliseconds)
    {
        AttributeList* list =
            graph_->GetAttributeStore()->Query(AttributeFilter::ExactType(AttributePose::GetClassType()));
        BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            auto* pose = static_cast<AttributePose*>(item);
            MarkerHandle* handle = FindHandle(item->GetName().CStr());
            if (pose->GetFlags() == MarkerTrackerNode::kPublishedPoseFlag && item->GetDataTime() == time &&
                handle != nullptr) {
                PrintRow(frame, *handle, pose->GetPose(), milliseconds);
            }
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
    }

    // The pose item holds the rotation by rows, then the translation.
    void PrintRow(int64_t frame, const MarkerHandle& handle, const float* item, double milliseconds) const
    {
        TrackCsvRow row;
        row.frame = frame;
        row.name = handle.GetName().CStr();
        row.id = MarkerIdOf(handle);
        for (int32_t r = 0; r < 3; ++r) {
            for (int32_t c = 0; c < 3; ++c) {
                row.pose.m[r][c] = item[3 * r + c];
            }
            row.pose.m[r][3] = item[9 + r];
        }
        const MarkerSize size = handle.GetSize();
        row.milliseconds = milliseconds;
        PrintRectangleRow(row, size.width, size.height, calibration_);
    }

    GraphCore* graph_;
    INode* facade_ = nullptr;
    MarkerTrackerNode* node_ = nullptr;
    KitCameraModel calibration_;
};

std::unique_ptr<FrameInput> OpenInput(const Options& options)
{
    if (options.inputKind == "--images") {
        return FrameInput::OpenFolder(options.input);
    }
    if (options.inputKind == "--image") {
        return FrameInput::OpenFile(options.input);
    }
    return FrameInput::OpenDevice(options.input);
}

// Starts the tracking with the first frame's calibration, then tracks every
// frame.
template <typename Tracking, typename Starter>
int TrackFrames(const Options& options, FrameInput& input, Tracking& tracking, Starter start)
{
    GreyPicture picture;
    for (int64_t frame = 0;; ++frame) {
        const FrameInput::Next next = input.Read(picture);
        if (next == FrameInput::Next::End) {
            return frame == 0 ? (Fail("no frame to track"), 1) : 0;
        }
        if (next == FrameInput::Next::Failed) {
            return 1;
        }
        if (frame == 0) {
            KitCameraModel calibration;
            if (!MakeCalibration(options, picture.width, picture.height, calibration) || !start(calibration)) {
                return 1;
            }
            std::printf("%s\n", kTrackCsvHeader);
        }
        if (!tracking.Track(frame, picture)) {
            return 1;
        }
        std::fflush(stdout);
    }
}

int Run(const Options& options)
{
    std::unique_ptr<FrameInput> input = OpenInput(options);
    if (!input) {
        return 1;
    }
    if (!options.dataSet.empty()) {
        ImageTracking tracking;
        return TrackFrames(options, *input, tracking,
                           [&](const KitCameraModel& calibration) { return tracking.Start(options.dataSet, calibration); });
    }
    MarkerTracking tracking;
    return TrackFrames(options, *input, tracking,
                       [&](const KitCameraModel& calibration) { return tracking.Start(options, calibration); });
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return Run(options);
}
