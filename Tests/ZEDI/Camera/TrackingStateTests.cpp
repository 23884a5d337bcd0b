#include "Tests/ZEDI/Camera/CameraDeviceTestSupport.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/GraphCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

// ---- Binding trackers -----------------------------------------------------------

TEST_F(CameraDeviceTest, FirstTrackerInsertsTheMotionModelOnce)
{
    RegisterFactory(kMarkerTrackerName);
    RegisterFactory(kImageTrackerName);
    CameraContext* context = Context();
    ASSERT_NE(context, nullptr);
    OutputPort* cameraOutput = context->getCameraNode()->GetOutput(0);
    EXPECT_EQ(cameraOutput->GetConnection(), context->getReporter()->GetInput(0));

    ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);
    ASSERT_TRUE(context->isMotionModelInserted());
    INode* motionModel = cameraOutput->GetConnection()->GetNodeInterface();
    EXPECT_STREQ(motionModel->GetName().CStr(), "MotionModelConstantVelocity");
    EXPECT_EQ(motionModel->GetOutput(0)->GetConnection(), context->getReporter()->GetInput(0));

    ASSERT_NE(core->createTracker(kImageTrackerName, camera), nullptr);
    EXPECT_EQ(cameraOutput->GetConnection()->GetNodeInterface(), motionModel) << "inserted once";
    EXPECT_EQ(context->getImplementationCount(), 2u);
    EXPECT_EQ(counters.bindingChanges, 1) << "the bound tracker hears of the second";
}

TEST_F(CameraDeviceTest, RefusedTrackerLeavesTheMarkClear)
{
    RegisterFactory(kMarkerTrackerName);
    CountingTrackerFactory duplicate(kMarkerTrackerName, counters);
    EXPECT_FALSE(core->registerTrackerFactory(&duplicate)) << "same name twice: the caller keeps it";
    Tracker* tracker = core->createTracker(kMarkerTrackerName, camera);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(core->createTracker(kMarkerTrackerName, camera), nullptr) << "already bound";
    EXPECT_EQ(core->createTracker("NoSuchTracker", camera), nullptr);
    EXPECT_EQ(core->createTracker(kMarkerTrackerName, nullptr), nullptr);
    ASSERT_TRUE(camera->init()) << "the mark was cleared on every refusal";

    EXPECT_FALSE(core->destroyTracker(tracker)) << "the camera is initialized";
    RegisterFactory(kImageTrackerName);
    EXPECT_EQ(core->createTracker(kImageTrackerName, camera), nullptr);
    ASSERT_TRUE(camera->deinit());
    EXPECT_TRUE(core->destroyTracker(tracker));
    EXPECT_FALSE(core->destroyTracker(tracker)) << "no longer bound";
}

TEST_F(CameraDeviceTest, TrackerWhoseInitFailsIsUnbound)
{
    RegisterFactory(kMarkerTrackerName)->initSucceeds = false;
    EXPECT_EQ(core->createTracker(kMarkerTrackerName, camera), nullptr);
    EXPECT_EQ(Context()->getImplementationCount(), 0u);
    EXPECT_TRUE(camera->init());
}

TEST_F(CameraDeviceTest, ShutDownFreesTrackersStillBound)
{
    RegisterFactory(kMarkerTrackerName);
    RegisterFactory(kImageTrackerName);
    ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);
    ASSERT_NE(core->createTracker(kImageTrackerName, camera), nullptr);
    core->shutDown();
    EXPECT_EQ(counters.detachments, 2) << "each left the graph before it went";
    EXPECT_EQ(counters.trackersDestroyed, 2);
    EXPECT_EQ(counters.implementationsDestroyed, 2);
}

TEST_F(CameraDeviceTest, CallbackOnlyWhileTheCameraIsNotInitialized)
{
    struct Ignore : TrackingUpdateCallback {
        void onUpdate(TrackingState*) override {}
    } callback;
    EXPECT_TRUE(core->setUpdateCallback(camera, &callback));
    ASSERT_TRUE(camera->init());
    EXPECT_FALSE(core->setUpdateCallback(camera, &callback));
    EXPECT_FALSE(core->setUpdateCallback(nullptr, &callback));
}

// ---- Per-frame state ------------------------------------------------------------

// Publishes camera frames into the graph by hand, so reports can be driven
// one at a time.
class TrackingStateTest : public CameraDeviceTest {
protected:
    AttributeStore* Store() { return core->getGraphCore()->GetAttributeStore(); }

    AttributeBLOB* PublishBlock(const char* source, double time)
    {
        auto* block = core->getGraphCore()->GetAttributePool()->Acquire<AttributeBLOB>();
        block->SetName("camera-image");
        block->SetSource(source);
        block->SetDataTime(time);
        block->SetData(&record);
        Store()->Push(block);
        return block;
    }

    KitCameraFrame record = {0, 7, 12.5, 0, nullptr};
};

TEST_F(TrackingStateTest, OneStatePerNewCameraImage)
{
    RegisterFactory(kMarkerTrackerName);
    CameraContext* context = Context();
    ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);

    PublishBlock("camera_1", 5.0);
    context->onReport(Store(), 0);
    EXPECT_EQ(context->acquireLatestState(), nullptr) << "another camera's image";

    PublishBlock("camera_0", 5.0);
    context->onReport(Store(), 0);
    TrackingState* first = context->acquireLatestState();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFrame()->getIndex(), 7);
    EXPECT_EQ(first->getFrame()->getTimeStamp(), 12.5);
    ASSERT_EQ(first->getNumResults(), 1u);
    EXPECT_EQ(static_cast<CountedResult*>(first->getResult(0))->frameTime, 5.0);
    EXPECT_EQ(first->getResult(1), nullptr);
    EXPECT_EQ(first->getResult(-1), nullptr);

    context->onReport(Store(), 0);
    TrackingState* again = context->acquireLatestState();
    EXPECT_EQ(again, first) << "no newer image: no new state";
    EXPECT_EQ(counters.taken, 1);
    KitReleaseObject(again);
    KitReleaseObject(first);
    context->onReport(nullptr, 0);
    EXPECT_EQ(counters.taken, 1);
}

TEST_F(TrackingStateTest, StatesAreReusedAndResultsHandedBack)
{
    RegisterFactory(kMarkerTrackerName);
    CameraContext* context = Context();
    ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);
    PublishBlock("camera_0", 1.0);
    context->onReport(Store(), 0);
    TrackingState* first = context->acquireLatestState();
    KitReleaseObject(first);
    PublishBlock("camera_0", 2.0);
    context->onReport(Store(), 0);
    PublishBlock("camera_0", 3.0);
    context->onReport(Store(), 0);
    TrackingState* third = context->acquireLatestState();
    EXPECT_EQ(third, first) << "the first state went back to the pool and came out again";
    KitReleaseObject(third);
    EXPECT_EQ(counters.handedBack, 2);
    EXPECT_EQ(counters.destroyed, 2);
}

TEST_F(TrackingStateTest, HeldStateOfAnUnboundTrackerDestroysItsResults)
{
    RegisterFactory(kMarkerTrackerName);
    CameraContext* context = Context();
    Tracker* tracker = core->createTracker(kMarkerTrackerName, camera);
    ASSERT_NE(tracker, nullptr);
    PublishBlock("camera_0", 1.0);
    context->onReport(Store(), 0);
    TrackingState* held = context->acquireLatestState();
    ASSERT_TRUE(core->destroyTracker(tracker));
    PublishBlock("camera_0", 2.0);
    context->onReport(Store(), 0);
    TrackingState* latest = context->acquireLatestState();
    EXPECT_EQ(latest->getNumResults(), 0u) << "no trackers left";
    KitReleaseObject(latest);
    EXPECT_EQ(counters.destroyed, 0);
    KitReleaseObject(held);
    EXPECT_EQ(counters.handedBack, 0);
    EXPECT_EQ(counters.destroyed, 1);
}

TEST_F(TrackingStateTest, ImagesOfTheSameTimeOnly)
{
    CameraContext* context = Context();
    GraphCore* graph = core->getGraphCore();
    AttributeBLOB* block = PublishBlock("camera_0", 4.0);
    std::vector<KitImage*> images;
    for (double time : {4.0, 4.0 + 1e-9, 4.0}) {
        KitImage* image = new KitImage();
        image->AddRef();
        images.push_back(image);
        auto* attribute = graph->GetAttributePool()->Acquire<AttributeImage>();
        attribute->SetName("camera-image");
        attribute->SetSource("camera_0");
        attribute->SetDataTime(time);
        attribute->SetImage(image);
        attribute->SetParent(block);
        Store()->Push(attribute);
    }
    context->onReport(Store(), 0);
    TrackingState* state = context->acquireLatestState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->getFrame()->getNumImages(), 2u);
    EXPECT_EQ(state->getFrame()->getImage(0), images[0]);
    EXPECT_EQ(state->getFrame()->getImage(1), images[2]);
    EXPECT_EQ(state->getFrame()->getImage(2), nullptr);
    KitReleaseObject(state);
    for (KitImage* image : images) {
        KitReleaseObject(image);
    }
}

// ---- End to end -----------------------------------------------------------------

class FrameRecorder : public TrackingUpdateCallback {
public:
    struct Seen {
        int32_t frameIndex;
        uint32_t images;
        uint32_t results;
        int32_t width;
    };

    void onUpdate(TrackingState* state) override
    {
        const TrackingFrame* frame = state->getFrame();
        const KitImage* image = frame->getImage(0);
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back({frame->getIndex(), frame->getNumImages(), state->getNumResults(),
                         image == nullptr ? 0 : image->Width()});
        changed_.notify_all();
    }

    std::vector<Seen> WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(30), [&] { return seen_.size() >= count; });
        return seen_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;
};

TEST_F(CameraDeviceTest, SequenceFramesReachTheTrackingState)
{
    RegisterFactory(kMarkerTrackerName);
    FrameRecorder recorder;
    ASSERT_TRUE(core->setUpdateCallback(camera, &recorder));
    ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);
    ASSERT_TRUE(Context()->isMotionModelInserted());
    ASSERT_TRUE(camera->init());
    EXPECT_EQ(counters.modeChanges, 1) << "init selects the default mode";
    ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
    ASSERT_TRUE(camera->start());

    const std::vector<FrameRecorder::Seen> seen = recorder.WaitFor(kFrames);
    ASSERT_TRUE(camera->stop());
    ASSERT_EQ(seen.size(), size_t(kFrames));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].images, 1u) << i;
        EXPECT_EQ(seen[i].results, 1u) << i;
        EXPECT_EQ(seen[i].width, 640) << i;
        if (i > 0) {
            EXPECT_GT(seen[i].frameIndex, seen[i - 1].frameIndex);
        }
    }
    TrackingState* latest = Context()->acquireLatestState();
    ASSERT_NE(latest, nullptr);
    const KitImage* image = latest->getFrame()->getImage(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Format(), kKitCameraPixelGrey8);
    EXPECT_EQ(image->Data()[0], GreyLuma(FrameGreyLevel(kFrames - 1)));
    KitReleaseObject(latest);
    EXPECT_EQ(counters.taken, kFrames);
}

// A camera stopped and deinitialised, as a paused application leaves it,
// delivers frames again once initialised and started anew. The sequence
// loops: a loaded machine may read past the frames recorded before the stop.
class RestartedCameraTest : public CameraDeviceTest {
protected:
    void SetUp() override
    {
        loop = true;
        CameraDeviceTest::SetUp();
    }
};

TEST_F(RestartedCameraTest, FramesComeBackAfterTheCameraIsRestarted)
{
    RegisterFactory(kMarkerTrackerName);
    FrameRecorder recorder;
    ASSERT_TRUE(core->setUpdateCallback(camera, &recorder));
    ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);
    ASSERT_TRUE(camera->init());
    ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
    ASSERT_TRUE(camera->start());
    const size_t before = recorder.WaitFor(2).size();
    ASSERT_GE(before, 2u);
    ASSERT_TRUE(camera->stop());
    ASSERT_TRUE(camera->deinit());
    const size_t stopped = recorder.WaitFor(0).size();

    ASSERT_TRUE(camera->init());
    ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
    ASSERT_TRUE(camera->start());
    EXPECT_GE(recorder.WaitFor(stopped + 2).size(), stopped + 2) << "no frames after the restart";
    ASSERT_TRUE(camera->stop());
}

}  // namespace
