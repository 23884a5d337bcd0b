// The public classes and their exports over a camera registry and tracker
// registry built from the built-in device profile and two image-sequence
// cameras.

#include "Tests/ZEDI/Api/PluginApiFixture.h"
#include "Tests/ZEDI/Features/DataSetFiles.h"
#include "ZEDI/Api/CameraDeviceFront.h"
#include "ZEDI/Api/MarkerTrackerFront.h"
#include "ZEDI/Api/PluginExports.h"
#include "ZEDI/Api/PluginFrameUpdate.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Markers/MarkerTrackerImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ZEDI {
namespace {

class PublicInterfaceTest : public PluginApiTest {
protected:
    static MarkerTrackerFront& Markers()
    {
        auto* tracker = static_cast<MarkerTrackerFront*>(TrackerManager::getInstance().initTracker(kTrackerMarker));
        EXPECT_NE(tracker, nullptr);
        return *tracker;
    }

    // A processed frame whose results are one marker result per (marker, depth).
    static Kit::TrackingState* FrameWithMarkers(std::initializer_list<std::pair<Marker*, float>> markers)
    {
        auto* frame = new Kit::TrackingState(nullptr);
        frame->AddRef();
        KitArray<Kit::Result*> results;
        for (const auto& [marker, depth] : markers) {
            auto* result = new Kit::MarkerResultImpl();
            const float item[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10.0f, 20.0f, depth};
            result->Set(*static_cast<MarkerFront*>(marker)->getEntry(), item);
            results.Append(result);
        }
        frame->appendResults(results, nullptr);
        return frame;
    }

    // The current state after a processed frame with one 4-row camera image per width.
    static State StateWithImages(std::initializer_list<int32_t> widths)
    {
        auto* frame = new Kit::TrackingState(nullptr);
        frame->AddRef();
        for (int32_t width : widths) {
            frame->addImage(new Kit::AttributeImage(nullptr, false), KitImage::Create({width, 4}, kKitPixelGrey8, 16));
        }
        StateUpdater::getInstance().onNewFrame(frame);
        KitReleaseObject(frame);
        return StateUpdater::getInstance().getLatestState();
    }

    static std::vector<int32_t> ImageWidths(const Frame& frame)
    {
        std::vector<int32_t> widths;
        for (int32_t i = 0; i < frame.getNumImages(); ++i) {
            widths.push_back(frame.getImage(i)->getWidth());
        }
        return widths;
    }
};

TEST_F(PublicInterfaceTest, TrackerManagerMakesEachTrackerOnceAndHandsOutFreshIds)
{
    TrackerManager& manager = TrackerManager::getInstance();
    EXPECT_EQ(manager.nextId(), 0);
    EXPECT_EQ(manager.nextId(), 1);
    EXPECT_FALSE(manager.deinitTracker(kTrackerMarker)) << "not initialised yet";
    Tracker* first = manager.initTracker(kTrackerMarker);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getType(), kTrackerMarker);
    EXPECT_EQ(manager.initTracker(kTrackerMarker), nullptr);
    EXPECT_EQ(manager.getTracker(kTrackerMarker), first);
    EXPECT_EQ(manager.initTracker(2), nullptr);
    EXPECT_FALSE(manager.deinitTracker(2));
    EXPECT_EQ(manager.getTracker(2), nullptr);
    EXPECT_TRUE(manager.deinitTracker(kTrackerMarker));
    EXPECT_EQ(manager.getTracker(kTrackerMarker), nullptr);
    EXPECT_NE(manager.initTracker(kTrackerMarker), nullptr) << "a deinitialised tracker can be made again";

    // The image tracker with the library's natural-feature nodes.
    Tracker* images = manager.initTracker(kTrackerImage);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->getType(), kTrackerImage);
    EXPECT_TRUE(images->start());
    images->stop();
    EXPECT_TRUE(manager.deinitTracker(kTrackerImage));
}

TEST_F(PublicInterfaceTest, MarkerTrackerCreatesListsAndDestroysFrameMarkers)
{
    MarkerTrackerFront& tracker = Markers();
    EXPECT_EQ(tracker.getMarker(-1), nullptr);
    EXPECT_EQ(tracker.getMarker(0), nullptr);
    Marker* marker = tracker.createFrameMarker(5, "m", Vec2F{{40.0f, 40.0f}});
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(tracker.getNumMarkers(), 1);
    EXPECT_EQ(tracker.getMarker(0), marker);
    EXPECT_EQ(marker->getMarkerId(), 5);
    EXPECT_EQ(marker->getMarkerType(), 1);
    EXPECT_STREQ(marker->getName(), "m");
    EXPECT_EQ(marker->getSize().data[0], 40.0f);
    EXPECT_EQ(marker->getStatus(), kStatusUnknown);
    EXPECT_TRUE(marker->isOfType(kTypeMarkerFront) && marker->isOfType(kTrackableMarker) &&
                marker->isOfType(kTypeMarker));
    EXPECT_FALSE(marker->isOfType(kTypeStateCopy));
    EXPECT_TRUE(marker->setSize(Vec2F{{30.0f, 20.0f}}));
    EXPECT_EQ(marker->getSize().data[1], 20.0f);

    for (int32_t id = 6; id < 22; ++id) {
        ASSERT_NE(tracker.createFrameMarker(id, "more", Vec2F{{10.0f, 10.0f}}), nullptr);
    }
    EXPECT_EQ(tracker.getNumMarkers(), 17);
    EXPECT_EQ(tracker.getMarkerList().Capacity(), 32u);

    MarkerFront stranger(nullptr, 99);
    {
        ::CapturedLog log;
        EXPECT_FALSE(tracker.destroyMarker(&stranger));
        EXPECT_EQ(log.Take(), "") << "a marker of no list is refused silently";
    }
    {
        ::CapturedLog log;
        EXPECT_FALSE(tracker.destroyMarker(nullptr));
        const std::string text = log.Take();
        EXPECT_EQ(text.rfind("ERROR/", 0), 0u) << text;
        EXPECT_NE(text.find("Failed to destroy frame marker."), std::string::npos) << text;
    }
    {
        ::CapturedLog log;
        EXPECT_TRUE(tracker.destroyMarker(marker));
        const std::string text = log.Take();
        EXPECT_EQ(text.rfind("INFO/", 0), 0u) << "a success is no error: " << text;
        EXPECT_NE(text.find("Successfully destroyed frame marker."), std::string::npos) << text;
    }
    EXPECT_EQ(tracker.getNumMarkers(), 16);
    EXPECT_EQ(tracker.getMarker(0)->getMarkerId(), 6) << "later markers move down in order";
}

TEST_F(PublicInterfaceTest, MarkerExportsWithoutATrackerAnswerTheirErrors)
{
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        int32_t expected;
        const char* message;
    };
    const float size[2] = {1.0f, 1.0f};
    const Case cases[] = {
        {"start", [] { return markerTrackerStart(); }, 0, "Error: Marker Tracker does not exist.\n"},
        {"stop", [] { markerTrackerStop(); return 0; }, 0, "Error: Marker Tracker could not be stopped.\n"},
        {"create", [] { return markerTrackerCreateMarker(5, "m", 40.0f); }, -1,
         "Error: Marker Tracker not ready. Could not create Marker.\n"},
        {"destroy", [] { return markerTrackerDestroyMarker(0); }, 0,
         "Error: Marker Tracker not ready. Could not destroy Marker.\n"},
        {"count", [] { return markerTrackerGetNumMarkers(); }, 0, ""},
        {"id", [] { return markerGetId("m"); }, -1, "Error: Marker Tracker not ready. Could not get ID.\n"},
        {"size", [&size] { return markerSetSize(0, size); }, 0, ""},
        {"deinit image", [] { return trackerManagerDeinitTracker(0); }, 0,
         "Error: Image Tracker could not be deinitialized.\n"},
        {"init other", [] { return trackerManagerInitTracker(7); }, 0,
         "Error: Unknown Tracker type could not be initialized.\n"},
        {"deinit marker", [] { return trackerManagerDeinitTracker(1); }, 0,
         "Error: Marker Tracker could not be deinitialized.\n"},
        {"deinit other", [] { return trackerManagerDeinitTracker(-1); }, 0,
         "Error: Unknown Tracker type could not be deinitialized.\n"},
    };
    for (const Case& c : cases) {
        int32_t result = 0;
        EXPECT_EQ(Printed([&] { result = c.call(); }), c.message) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST_F(PublicInterfaceTest, MarkerExportsCreateFindResizeAndDestroyByTrackableId)
{
    ASSERT_EQ(trackerManagerInitTracker(1), 1);
    int32_t id = -1;
    EXPECT_EQ(Printed([&] { id = markerTrackerCreateMarker(5, "m", 40.0f); }),
              "Successfully created Marker: 5, m, 40.000000x40.000000.\n");
    ASSERT_GE(id, 0);
    // Whether the tracker takes a marker without a name or not, the message
    // names none.
    int32_t unnamed = -1;
    const std::string message = Printed([&] { unnamed = markerTrackerCreateMarker(7, nullptr, 40.0f); });
    EXPECT_EQ(message, std::string(unnamed >= 0 ? "Successfully created" : "Failed to create") +
                           " Marker: 7, , 40.000000x40.000000.\n");
    if (unnamed >= 0) {
        EXPECT_EQ(markerTrackerDestroyMarker(unnamed), 1);
    }
    const int32_t second = markerTrackerCreateMarker(6, "m", 10.0f);
    EXPECT_EQ(markerTrackerGetNumMarkers(), 2);
    EXPECT_EQ(markerGetId("m"), second) << "the last marker of that name";
    EXPECT_EQ(markerGetId("none"), -1);
    const float size[2] = {3.0f, 4.0f};
    EXPECT_EQ(markerSetSize(0, size), 1);
    EXPECT_EQ(markerSetSize(2, size), 0);
    EXPECT_EQ(Printed([] { EXPECT_EQ(markerTrackerDestroyMarker(1234), 0); }),
              "Warning: Failed to destroy Marker. Marker with trackable ID 1234 does not exist.\n");
    EXPECT_EQ(markerTrackerDestroyMarker(id), 1);
    EXPECT_EQ(markerTrackerGetNumMarkers(), 1);
    EXPECT_EQ(trackerManagerDeinitTracker(1), 1);
}

// A marker without a name is shown with an empty one.
TEST_F(PublicInterfaceTest, MarkerExportsNameTheMarkerTheyMakeOrRefuse)
{
    ASSERT_EQ(trackerManagerInitTracker(1), 1);
    const struct {
        int32_t id;
        const char* name;
        bool made;
        const char* message;
    } cases[] = {
        {600, "big", false, "Failed to create Marker: 600, big, 40.000000x40.000000.\n"},
        {600, nullptr, false, "Failed to create Marker: 600, , 40.000000x40.000000.\n"},
        {5, nullptr, true, "Successfully created Marker: 5, , 40.000000x40.000000.\n"},
    };
    for (const auto& c : cases) {
        int32_t id = -1;
        EXPECT_EQ(Printed([&] { id = markerTrackerCreateMarker(c.id, c.name, 40.0f); }), c.message);
        EXPECT_EQ(id >= 0, c.made) << c.message;
    }
    EXPECT_EQ(markerTrackerGetNumMarkers(), 1);
    EXPECT_EQ(trackerManagerDeinitTracker(1), 1);
}

TEST_F(PublicInterfaceTest, CameraDeviceFrontsTheDefaultCamera)
{
    CameraDevice& device = CameraDevice::getInstance();
    ::CapturedLog log;
    const CameraCalibration& unset = device.getCameraCalibration();
    EXPECT_NE(log.Take().find("Failed to get camera calibration because the camera is not initialized."),
              std::string::npos);
    EXPECT_EQ(unset.getFocalLength().data[0], 0.0f);
    EXPECT_EQ(unset.getSize().data[1], 0.0f);
    EXPECT_FALSE(device.start()) << "no internal camera before init";
    EXPECT_EQ(device.getNumVideoModes(), 0);

    ASSERT_TRUE(device.init());
    EXPECT_EQ(device.getNumVideoModes(), 2);
    const VideoMode mode = device.getVideoMode(0);
    EXPECT_EQ(mode.width, 640);
    EXPECT_EQ(mode.height, 480);
    EXPECT_EQ(mode.frameRate, 30.0f);
    ASSERT_TRUE(device.selectVideoMode(1));
    EXPECT_FALSE(device.selectVideoMode(9));
    EXPECT_EQ(static_cast<CameraDeviceFront&>(device).getSelectedVideoModeIndex(), 1) << "a refused mode keeps the last";
    EXPECT_GT(device.getCameraCalibration().getFocalLength().data[0], 0.0f);
    EXPECT_TRUE(device.deinit());
    EXPECT_TRUE(device.deinit()) << "nothing held";
}

TEST(PixelFormats, BitsBufferSizesAndInternalCodes)
{
    EXPECT_EQ(getBufferSize(640, 480, kPixelFormatYUV), 460800);
    EXPECT_EQ(getBufferSize(640, 480, kPixelFormatRGB565), 614400);
    EXPECT_EQ(getBufferSize(640, 480, 3), 0);
    EXPECT_EQ(getBitsPerPixel(kPixelFormatRGB888), 24);
    EXPECT_EQ(getBitsPerPixel(kPixelFormatGray), 8);
    EXPECT_EQ(PublicPixelFormat(0x10001109u), kPixelFormatYUV);
    EXPECT_EQ(PublicPixelFormat(0x10001107u), kPixelFormatYUV);
    EXPECT_EQ(PublicPixelFormat(0x1000110Au), kPixelFormatUnknown);
    EXPECT_EQ(InternalPixelFormat(kPixelFormatGray), 0x10001101u);
    EXPECT_EQ(InternalPixelFormat(5), 0x10001100u);
}

TEST_F(PublicInterfaceTest, EachFrameGivesTheMarkersTheirStatusAndPoseInAState)
{
    MarkerTrackerFront& tracker = Markers();
    Marker* seen = tracker.createFrameMarker(5, "seen", Vec2F{{40.0f, 40.0f}});
    Marker* unseen = tracker.createFrameMarker(6, "unseen", Vec2F{{40.0f, 40.0f}});
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(unseen, nullptr);

    Kit::TrackingState* frame = FrameWithMarkers({{seen, 300.0f}, {seen, 999.0f}});
    StateUpdater::getInstance().onNewFrame(frame);
    KitReleaseObject(frame);

    const State state = StateUpdater::getInstance().getLatestState();
    ASSERT_EQ(state.getNumTrackables(), 2);
    ASSERT_EQ(state.getNumActiveTrackables(), 1);
    EXPECT_EQ(state.getActiveTrackable(1), nullptr);
    const Trackable* copy = state.getActiveTrackable(0);
    EXPECT_EQ(copy->getId(), seen->getId());
    EXPECT_EQ(copy->getStatus(), kStatusDetected) << "markers are detected, never tracked";
    EXPECT_EQ(copy->getPose().data[11], 300.0f) << "the first result of that marker";
    EXPECT_TRUE(copy->isOfType(kTypeStateCopy) && copy->isOfType(kTypeMarkerCopy));
    EXPECT_FALSE(const_cast<Marker*>(static_cast<const Marker*>(copy))->setSize(Vec2F{{1.0f, 1.0f}}));
    EXPECT_STREQ(copy->getName(), "seen");
    EXPECT_EQ(state.getTrackable(1)->getStatus(), kStatusNotFound);
    EXPECT_EQ(seen->getStatus(), kStatusDetected);
    EXPECT_EQ(unseen->getStatus(), kStatusNotFound);
    EXPECT_EQ(state.getFrame().getNumImages(), 0) << "a frame without images";
    EXPECT_EQ(State().getFrame().getNumImages(), -1);
    EXPECT_EQ(State().getActiveTrackable(0), nullptr);
}

// Scripts that read the camera images take a frame every player frame and
// let it go within it: the released record is kept for the next, whatever
// its number of images, and never shared with a frame still held.
TEST_F(PublicInterfaceTest, AFrameTakenAfterTheLastOneWentShowsItsOwnImagesInTheKeptRecord)
{
    EXPECT_EQ(ImageWidths(StateWithImages({8, 16}).getFrame()), (std::vector<int32_t>{8, 16}));
    const State fewer = StateWithImages({32});
    const int32_t blocks = KitAllocationCount();
    {
        const Frame frame = fewer.getFrame();
        EXPECT_EQ(KitAllocationCount(), blocks) << "the kept record's image list serves again";
        EXPECT_EQ(ImageWidths(frame), (std::vector<int32_t>{32}));
        EXPECT_EQ(frame.getImage(1), nullptr);
    }
    EXPECT_EQ(ImageWidths(StateWithImages({4, 12, 20}).getFrame()), (std::vector<int32_t>{4, 12, 20}))
        << "more images than the kept record listed";

    const Frame held = StateWithImages({6}).getFrame();
    const Frame next = StateWithImages({10, 14}).getFrame();
    EXPECT_EQ(ImageWidths(held), (std::vector<int32_t>{6}));
    EXPECT_EQ(ImageWidths(next), (std::vector<int32_t>{10, 14}));
}

TEST_F(PublicInterfaceTest, AnOldStateGivesItsCopiesBackWhenItsLastHandleGoes)
{
    Markers().createFrameMarker(5, "m", Vec2F{{40.0f, 40.0f}});
    StateUpdater& updater = StateUpdater::getInstance();
    updater.onNewFrame(nullptr);
    State old = updater.getLatestState();
    updater.onNewFrame(nullptr);
    const uint32_t pooled = StateUpdater::pooledMarkerCopies();
    old = State();
    EXPECT_EQ(StateUpdater::pooledMarkerCopies(), pooled + 1) << "only the old state's copy";
    updater.onNewFrame(nullptr);
    EXPECT_EQ(StateUpdater::pooledMarkerCopies(), pooled + 1) << "the next frame reuses it, the current one comes back";
}

TEST_F(PublicInterfaceTest, FrameUpdateWritesEnginePosesAndDropsNaNPoses)
{
    MarkerTrackerFront& tracker = Markers();
    Marker* a = tracker.createFrameMarker(5, "a", Vec2F{{40.0f, 40.0f}});
    Marker* b = tracker.createFrameMarker(6, "b", Vec2F{{40.0f, 40.0f}});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Kit::TrackingState* frame = FrameWithMarkers({{a, 300.0f}, {b, std::nanf("")}});
    StateUpdater::getInstance().onNewFrame(frame);
    KitReleaseObject(frame);

    TrackableData records[3] = {};
    records[2].id = 77;
    const FrameRecords arrays = {records, 3, nullptr, 0, nullptr, 0};
    EXPECT_EQ(UpdateFrame(arrays, 3, false), 1) << "two active, one dropped for its NaN pose";
    EXPECT_EQ(records[0].status, kStatusDetected);
    EXPECT_EQ(records[0].pose.position[0], 10.0f);
    EXPECT_EQ(records[0].pose.position[1], -20.0f) << "y turns for the engine";
    EXPECT_EQ(records[0].pose.position[2], 300.0f);
    EXPECT_EQ(records[0].pose.orientation[3], 1.0f);
    EXPECT_EQ(records[1].status, kStatusNotFound);
    EXPECT_EQ(records[2].id, -1) << "slots past the state's trackables are reset";
    EXPECT_EQ(records[2].status, kStatusNotFound);
}

TEST_F(PublicInterfaceTest, RendererKeepsTheConfigurationAndHasNoTextureBeforeTheFirstFrame)
{
    VideoBGCfgData config = {1, 1, {3, 4}, {640, 480}};
    rendererSetVideoBackgroundCfg(&config);
    VideoBGCfgData read = {};
    rendererGetVideoBackgroundCfg(&read);
    EXPECT_EQ(read.enabled, 1);
    EXPECT_EQ(read.position.y, 4);
    EXPECT_EQ(read.size.x, 640);
    VideoTextureInfo info = {};
    EXPECT_EQ(rendererGetVideoBackgroundTextureInfo(&info), 0);
    EXPECT_EQ(rendererIsVideoBackgroundTextureInfoAvailable(), 0);
    EXPECT_EQ(info.textureSize.x, 0);
}

}  // namespace
}  // namespace ZEDI
