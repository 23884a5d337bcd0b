// zedi-track: runs the tracking library headless, through its public
// interface as the engine plug-in does, over pictures or a camera: frame
// markers, the markers of every kind a marker configuration file names, and
// the image targets and multi targets of a data set. It prints
// one CSV line per frame and trackable found, with the poses, names and ids
// the library's state holds, in the camera frame (x right, y down, z
// forward) and the unit of the marker or target sizes; ms is the time from
// the frame's delivery to its state. A frame marker that leaves the view is
// still printed, at its forecast pose, for its keep-alive time after it was
// last seen, so over pictures how many frames that spans depends on how fast
// they are tracked. Virtual-button changes go to standard error. With
// --alone each picture of the folder is tracked as if given alone, the
// library started afresh for it (one process for many lone pictures).

#include "Platform/Capture/CaptureDevice.h"
#include "Platform/Capture/CaptureDeviceList.h"
#include "Tools/MarkerRender/Library/ToolArguments.h"
#include "Tools/MarkerRender/Library/TrackCsv.h"
#include "Tools/ZediTrack/CalibratedProfile.h"
#include "Tools/ZediTrack/FrameFeed.h"
#include "Tools/ZediTrack/PictureResampling.h"
#include "Tools/ZediTrack/TrackPrinter.h"
#include "ZEDI/Api/MarkerTrackerFront.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Include/CameraDevice.h"
#include "ZEDI/Include/DataSet.h"
#include "ZEDI/Include/ImageTracker.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Include/ZEDI.h"
#include "ZEDI/Markers/MarkerConfigFile.h"
#include "Tools/Common/ToolUsage.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const ToolUsage kUsage = {
    "zedi-track",
    "[--focal FX,FY --principal CX,CY] [--marker ID:SIZE]... [--config FILE.xml]\n"
    "                  [--dataset NAME.xml --publisher-key FILE.pem] (--images DIR [--alone] | --image FILE | --device PATH)",
    "Runs the AR library headless through its public interface, the pictures or device as its\n"
    "camera, and prints one CSV line per frame and found trackable (frame markers, the data\n"
    "set's image and multi targets); virtual-button changes go to standard error.",
    "  --images DIR, --image FILE, --device PATH\n"
    "                          the camera: a folder of pictures in name order, one picture, or a\n"
    "                          video4linux device (one of them is required)\n"
    "  --alone                 each picture of --images DIR tracked alone, the library started\n"
    "                          afresh for each, its rows numbered by its place in the folder\n"
    "  --focal FX,FY --principal CX,CY\n"
    "                          the camera's calibration (default the library's own)\n"
    "  --marker ID:SIZE        a frame marker to track (none by default)\n"
    "  --config FILE.xml       a tracker configuration document\n"
    "  --dataset NAME.xml      the image-target data set to track\n"
    "  --publisher-key FILE    the PEM public key the data set's archive is checked with\n",
    "zedi-track --images /tmp/seven --marker 7:50"};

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
    bool alone = false;
};

// Prints "zedi-track: message" on standard error; always false.
bool Fail(const std::string& message)
{
    std::fprintf(stderr, "zedi-track: %s\n", message.c_str());
    return false;
}

bool ParseMarker(const std::string& text, Options& options)
{
    const size_t colon = text.find(':');
    std::vector<float> id;
    std::vector<float> size;
    if (colon == std::string::npos || !ParseNumbers(text.substr(0, colon), 1, 1, id) ||
        !ParseNumbers(text.substr(colon + 1), 1, 1, size)) {
        return Fail("marker " + text + " is not ID:SIZE");
    }
    if (id[0] < 0 || id[0] >= float(ZEDI::Kit::kMarkerIdCount) || id[0] != float(int32_t(id[0]))) {
        return Fail("marker " + text + " has no identifier from 0 to 511");
    }
    if (size[0] <= 0) {
        return Fail("marker " + text + " has no positive size");
    }
    options.markers.push_back({int32_t(id[0]), size[0]});
    return true;
}

bool ParseInput(const std::string& option, const std::string& value, Options& options)
{
    if (!options.inputKind.empty()) {
        return Fail("give only one of --images, --image and --device");
    }
    options.inputKind = option;
    options.input = value;
    return true;
}

struct OptionEntry {
    const char* name;
    std::function<bool(const std::string& value, Options& options)> parse;
};

const OptionEntry kOptions[] = {
    {"--marker", ParseMarker},
    {"--config",
     [](const std::string& value, Options& options) {
         options.config = value;
         return true;
     }},
    {"--dataset",
     [](const std::string& value, Options& options) {
         if (!options.dataSet.empty()) {
             return Fail("give one --dataset: the image tracker tracks one data set at a time");
         }
         options.dataSet = value;
         return true;
     }},
    {"--publisher-key",
     [](const std::string& value, Options&) {
         return KitSetPublisherKeyFile(value.c_str()) == 0 || Fail("no RSA public key in " + value);
     }},
    {"--images", [](const std::string& value, Options& options) { return ParseInput("--images", value, options); }},
    {"--image", [](const std::string& value, Options& options) { return ParseInput("--image", value, options); }},
    {"--device", [](const std::string& value, Options& options) { return ParseInput("--device", value, options); }},
    {"--focal",
     [](const std::string& value, Options& options) {
         return (ParseNumbers(value, 2, 2, options.focal) && options.focal[0] > 0 && options.focal[1] > 0) ||
                Fail("focal lengths " + value + " are not FX,FY above 0");
     }},
    {"--principal",
     [](const std::string& value, Options& options) {
         return ParseNumbers(value, 2, 2, options.principal) || Fail("principal point " + value + " is not CX,CY");
     }},
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--alone") {
            options.alone = true;
            continue;
        }
        const OptionEntry* entry = nullptr;
        for (const OptionEntry& candidate : kOptions) {
            entry = option == candidate.name ? &candidate : entry;
        }
        if (entry == nullptr) {
            return Fail((IsOption(argv[i]) ? "unknown option " : "unexpected argument ") + option);
        }
        if (!entry->parse(TakeValue(kUsage, argc, argv, i), options)) {
            return false;
        }
    }
    if (options.inputKind.empty()) {
        return Fail("give --images DIR, --image FILE or --device PATH");
    }
    if (options.alone && options.inputKind != "--images") {
        return Fail("--alone tracks the pictures of --images DIR one by one");
    }
    if (options.focal.empty() != options.principal.empty()) {
        return Fail("give --focal and --principal together");
    }
    if (options.markers.empty() && options.config.empty() && options.dataSet.empty()) {
        return Fail("nothing to track: give --marker ID:SIZE, --config FILE.xml or --dataset NAME.xml");
    }
    return true;
}

std::unique_ptr<FrameFeed> OpenFeed(const Options& options)
{
    if (options.inputKind == "--images") {
        return FrameFeed::OpenFolder(options.input);
    }
    if (options.inputKind == "--image") {
        return FrameFeed::OpenFile(options.input);
    }
    return FrameFeed::OpenDevice(options.input);
}

bool StartMarkerTracker(const Options& options)
{
    ZEDI::TrackerManager& trackers = ZEDI::TrackerManager::getInstance();
    auto* tracker = static_cast<ZEDI::MarkerTrackerFront*>(trackers.initTracker(ZEDI::kTrackerMarker));
    if (tracker == nullptr) {
        return Fail("the library has no marker tracker");
    }
    if (!options.config.empty() && !tracker->readConfiguration(options.config.c_str())) {
        return Fail("cannot read the marker configuration " + options.config);
    }
    for (const MarkerRequest& marker : options.markers) {
        const std::string name = "frame-" + std::to_string(marker.id);
        if (tracker->createFrameMarker(marker.id, name.c_str(), ZEDI::Vec2F{{marker.size, marker.size}}) == nullptr) {
            return Fail("the marker tracker refused marker " + std::to_string(marker.id));
        }
    }
    return true;
}

bool StartImageTracker(const std::string& path)
{
    ZEDI::TrackerManager& trackers = ZEDI::TrackerManager::getInstance();
    auto* tracker = static_cast<ZEDI::ImageTracker*>(trackers.initTracker(ZEDI::kTrackerImage));
    if (tracker == nullptr) {
        return Fail("the library has no image tracker");
    }
    ZEDI::DataSet* dataSet = tracker->createDataSet();
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (dataSet == nullptr || error || !dataSet->load(absolute.c_str(), ZEDI::kStorageAbsolute)) {
        return Fail("cannot load the data set " + path);
    }
    if (!tracker->activateDataSet(dataSet)) {
        return Fail("the image tracker refused the data set " + path);
    }
    return true;
}

// The library with the feed as its only camera, from start-up to shut-down.
class Library {
public:
    explicit Library(std::unique_ptr<FrameFeed> feed) : feed_(*feed)
    {
        Capture::AddVideoDevice(std::make_shared<Capture::Device>(std::move(feed), Capture::DevicePosition::kBack));
    }
    ~Library()
    {
        if (cameraStarted_) {
            ZEDI::CameraDevice::getInstance().stop();
        }
        ZEDI::StateUpdater::getInstance().setCallback(nullptr);
        if (started_) {
            ZEDI::deinit();
        }
        KitReleaseSlot(calibratedProfile_);
        Capture::RemoveAllVideoDevices();
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Trackers are made before the camera: they bind only to a camera not yet
    // initialised. So is a given calibration, read when the camera selects
    // its video mode.
    bool Start(const Options& options, bool printHeader)
    {
        const int32_t result = ZEDI::init();
        started_ = true;
        if (result != ZEDI::kInitDone) {
            return Fail("the library did not start (" + std::to_string(result) + ")");
        }
        // Pictures are tracked at the camera's size, their calibration scaled
        // to it; rows are printed in the pictures' own pixels.
        const std::optional<Capture::FrameSize> pictureSize = feed_.GetFirstFrameSize();
        const std::optional<Capture::FrameSize> cameraSize = HeldCaptureSize();
        std::optional<PinholeCalibration> calibration;
        if (!options.focal.empty()) {
            calibration = {{options.focal[0], options.focal[1]}, {options.principal[0], options.principal[1]}};
        } else if (pictureSize && cameraSize && *pictureSize != *cameraSize) {
            calibration = DefaultCalibration(*pictureSize);
        }
        if (calibration) {
            printed_ = *calibration;
            const bool scaled = pictureSize && cameraSize;
            calibratedProfile_ = InstallCalibratedProfile(
                scaled ? ScaleCalibration(*calibration, *pictureSize, *cameraSize) : *calibration);
            if (calibratedProfile_ == nullptr) {
                return false;
            }
        }
        const bool markers = !options.markers.empty() || !options.config.empty();
        if ((markers && !StartMarkerTracker(options)) ||
            (!options.dataSet.empty() && !StartImageTracker(options.dataSet))) {
            return false;
        }
        ZEDI::CameraDevice& camera = ZEDI::CameraDevice::getInstance();
        if (!camera.init()) {
            return Fail("the library cannot open the camera");
        }
        for (int32_t type : {ZEDI::kTrackerMarker, ZEDI::kTrackerImage}) {
            ZEDI::Tracker* tracker = ZEDI::TrackerManager::getInstance().getTracker(type);
            if (tracker != nullptr && !tracker->start()) {
                return Fail("a tracker did not start");
            }
        }
        if (!printed_) {
            const ZEDI::CameraCalibration& tracked = camera.getCameraCalibration();
            printed_ = {{tracked.getFocalLength().data[0], tracked.getFocalLength().data[1]},
                        {tracked.getPrincipalPoint().data[0], tracked.getPrincipalPoint().data[1]}};
        }
        printer_ = std::make_unique<TrackPrinter>(feed_, *printed_);
        ZEDI::StateUpdater::getInstance().setCallback(printer_.get());
        if (printHeader) {
            std::printf("%s\n", kTrackCsvHeader);
            std::fflush(stdout);
        }
        cameraStarted_ = camera.start();
        return cameraStarted_ || Fail("the camera did not start");
    }

    FrameFeed& GetFeed() const { return feed_; }

private:
    FrameFeed& feed_;
    std::unique_ptr<TrackPrinter> printer_;
    // The calibration of the pictures, or of the camera's frames.
    std::optional<PinholeCalibration> printed_;
    // Outlives the library's shut-down, which still reaches it.
    ZEDI::Kit::ActiveDeviceProfile* calibratedProfile_ = nullptr;
    bool started_ = false;
    bool cameraStarted_ = false;
};

// One run of the library over the feed, its frames numbered from first.
bool Track(std::unique_ptr<FrameFeed> feed, const Options& options, int64_t first)
{
    if (!feed) {
        return false;
    }
    feed->NumberFramesFrom(first);
    Library library(std::move(feed));
    return library.Start(options, first == 0) && library.GetFeed().AwaitEnd();
}

int Run(const Options& options)
{
    if (!options.alone) {
        return Track(OpenFeed(options), options, 0) ? 0 : 1;
    }
    const std::vector<std::string> pictures = FrameFeed::ListFolder(options.input);
    if (pictures.empty()) {
        return 1;
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!Track(FrameFeed::OpenFile(pictures[i]), options, int64_t(i))) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    AnswerHelp(kUsage, argc, argv);
    if (!ParseOptions(argc, argv, options)) {
        ExitWithUsageLine(kUsage);
    }
    return Run(options);
}
