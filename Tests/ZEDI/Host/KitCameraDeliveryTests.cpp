#include "ZEDI/Host/KitCamera.h"

#include "Tests/ZEDI/Host/KitCameraTestFixture.h"
#include "ZEDI/Host/CameraModule.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
struct CopiedImage
{
    KitCameraImage record;
    std::vector<uint8_t> pixels;
};

struct CopiedFrame
{
    int32_t frameIndex;
    uintptr_t cameraHandle;
    std::vector<CopiedImage> images;
};

// Copies every frame; releases it unless told to keep it.
struct FrameCollector
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<CopiedFrame> frames;
    bool release = true;
    int stopAnswer = 0;
    int registerAnswer = 0;
    bool tryFromCallback = false;

    static void Callback(KitCameraFrame* frame, void* userData)
    {
        auto* self = static_cast<FrameCollector*>(userData);
        CopiedFrame copy{frame->frameIndex, frame->cameraHandle, {}};
        for (uint32_t i = 0; i < frame->imageCount; ++i)
        {
            const KitCameraImage& image = *frame->images[i];
            copy.images.push_back({image, std::vector<uint8_t>(image.pixels, image.pixels + image.bufferSize)});
        }
        if (self->tryFromCallback)
        {
            self->stopAnswer = KitCameraStop(frame->cameraHandle);
            self->registerAnswer = KitCameraRegisterCallback(frame->cameraHandle, &Other, nullptr);
        }
        if (self->release)
            KitCameraReleaseFrame(frame);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->frames.push_back(std::move(copy));
        self->arrived.notify_all();
    }
    static void Other(KitCameraFrame*, void*) {}

    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return frames.size() >= count; });
    }
};

class KitCameraDeliveryTest : public KitCameraTest
{
protected:
    void SetUp() override
    {
        KitCameraTest::SetUp();
        KitCameraMode mode = {640, 480, kKitCameraPixelNv12, 200.0f, 0, nullptr, 0};
        handle = OpenBack(&mode);
        ASSERT_NE(handle, 0u);
        camera = KitCameraFromHandle(handle);
    }

    KitCameraHandle handle = 0;
    CameraInfo* camera = nullptr;
};

TEST_F(KitCameraDeliveryTest, DeliversEveryFrameConvertedPerOutputInOrder)
{
    const ZEDI::Kit::KitScale half = {0.5f, 0.5f};
    const ZEDI::Kit::KitScale full = {1.0f, 1.0f};
    const uint32_t grey = kKitCameraPixelGrey8;
    CameraOutputInfo* greyOutput = KitCameraAcquireOutput(handle, &half, &grey);
    CameraOutputInfo* nv12Output = KitCameraAcquireOutput(handle, &full, nullptr);
    ASSERT_NE(greyOutput, nullptr);
    ASSERT_NE(nv12Output, nullptr);

    FrameCollector collector;
    ASSERT_EQ(KitCameraRegisterCallback(handle, &FrameCollector::Callback, &collector), 0);
    EXPECT_EQ(KitCameraIsCallbackRegistered(handle, &FrameCollector::Callback), 1);
    ASSERT_EQ(KitCameraStart(handle), 0);
    ASSERT_TRUE(collector.WaitFor(kFrames));
    ASSERT_EQ(KitCameraStop(handle), 0);

    ASSERT_EQ(collector.frames.size(), size_t(kFrames));
    for (int k = 0; k < kFrames; ++k)
    {
        const CopiedFrame& frame = collector.frames[size_t(k)];
        EXPECT_EQ(frame.frameIndex, k);
        EXPECT_EQ(frame.cameraHandle, handle);
        ASSERT_EQ(frame.images.size(), 2u);
        const KitCameraImage& small = frame.images[0].record;
        EXPECT_EQ(small.width, 320);
        EXPECT_EQ(small.height, 240);
        EXPECT_EQ(small.stride, 320);
        EXPECT_EQ(small.bufferSize, 76800u);
        EXPECT_EQ(small.format, grey);
        const KitCameraImage& whole = frame.images[1].record;
        EXPECT_EQ(whole.stride, 960);
        EXPECT_EQ(whole.bufferSize, 460800u);
        const uint8_t luma = GreyLuma(FrameGreyLevel(k));
        EXPECT_EQ(frame.images[1].pixels[640 * 240 + 320], luma);
        EXPECT_EQ(frame.images[1].pixels[640 * 480], 128);
        EXPECT_EQ(frame.images[0].pixels[320 * 120 + 160], luma);
    }
    EXPECT_EQ(camera->frameInfoArray.size(), 1u) << "released frames reuse their slot";
    EXPECT_EQ(KitCameraReleaseOutput(greyOutput), 0);
    EXPECT_EQ(KitCameraReleaseOutput(nv12Output), 0);
    EXPECT_EQ(KitCameraReleaseOutput(nv12Output), -1) << "already gone";
    EXPECT_EQ(KitCameraUnregisterCallback(handle, &FrameCollector::Callback), 0);
    EXPECT_EQ(KitCameraUnregisterCallback(handle, &FrameCollector::Callback), -1);
}

TEST_F(KitCameraDeliveryTest, HeldFramesEachTakeASlotUntilTheCallbackGoes)
{
    FrameCollector collector;
    collector.release = false;
    ASSERT_EQ(KitCameraRegisterCallback(handle, &FrameCollector::Callback, &collector), 0);
    EXPECT_EQ(KitCameraRegisterCallback(handle, &FrameCollector::Callback, &collector), -1);
    ASSERT_EQ(KitCameraStart(handle), 0);
    ASSERT_TRUE(collector.WaitFor(kFrames));
    ASSERT_EQ(KitCameraStop(handle), 0);
    ASSERT_EQ(camera->frameInfoArray.size(), size_t(kFrames));
    for (const std::unique_ptr<CameraFrameInfo>& slot : camera->frameInfoArray)
    {
        EXPECT_EQ(slot->refCount, 1);
        EXPECT_EQ(slot->frame->imageCount, 0u);
        EXPECT_EQ(slot->frame->images, nullptr);
    }
    KitCameraFrame* first = camera->frameInfoArray[0]->frame;
    EXPECT_EQ(KitCameraReleaseFrame(first), 0);
    EXPECT_EQ(camera->frameInfoArray[0]->refCount, 0);
    EXPECT_EQ(KitCameraUnregisterCallback(handle, &FrameCollector::Callback), 0);
    for (const std::unique_ptr<CameraFrameInfo>& slot : camera->frameInfoArray)
        EXPECT_EQ(slot->refCount, 0);
    EXPECT_EQ(KitCameraReleaseFrame(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
}

TEST_F(KitCameraDeliveryTest, CallbacksCannotStopOrRegister)
{
    FrameCollector collector;
    collector.tryFromCallback = true;
    ASSERT_EQ(KitCameraRegisterCallback(handle, &FrameCollector::Callback, &collector), 0);
    ASSERT_EQ(KitCameraStart(handle), 0);
    ASSERT_TRUE(collector.WaitFor(1));
    EXPECT_EQ(KitCameraStop(handle), 0);
    EXPECT_EQ(collector.stopAnswer, -1);
    EXPECT_EQ(collector.registerAnswer, -1);
    EXPECT_EQ(KitCameraIsCallbackRegistered(handle, &FrameCollector::Other), 0);
}

// What another thread finds of the camera's locks while a frame callback
// runs: a callback may wait for threads that take them.
struct LockProbe
{
    CameraInfo* camera = nullptr;
    std::atomic<bool> probed{false};
    bool framesFree = false;
    bool outputsFree = false;
    bool callbacksFree = false;
    int unregisterAnswer = 0;

    static bool Free(KitMutexHandle* mutex)
    {
        if (KitMutexTryLock(mutex) != 0)
            return false;
        KitMutexUnlock(mutex);
        return true;
    }

    static void Callback(KitCameraFrame* frame, void* userData)
    {
        auto* self = static_cast<LockProbe*>(userData);
        if (!self->probed)
        {
            std::thread([self] {
                self->framesFree = Free(self->camera->frameInfoArrayMutex);
                self->outputsFree = Free(self->camera->outputInfoArrayMutex);
                self->callbacksFree = Free(self->camera->callbackArrayMutex);
                self->unregisterAnswer = KitCameraUnregisterCallback(self->camera->Handle(), &LockProbe::Callback);
            }).join();
            self->probed = true;
        }
        KitCameraReleaseFrame(frame);
    }
};

TEST_F(KitCameraDeliveryTest, CallbacksRunWithTheCameraListsUnlockedButBusy)
{
    LockProbe probe;
    probe.camera = camera;
    ASSERT_EQ(KitCameraRegisterCallback(handle, &LockProbe::Callback, &probe), 0);
    ASSERT_EQ(KitCameraStart(handle), 0);
    for (int wait = 0; wait < 2000 && !probe.probed; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(KitCameraStop(handle), 0);
    ASSERT_TRUE(probe.probed);
    EXPECT_TRUE(probe.framesFree);
    EXPECT_TRUE(probe.outputsFree);
    EXPECT_TRUE(probe.callbacksFree);
    EXPECT_EQ(probe.unregisterAnswer, -1) << "a callback being called cannot be taken away";
    EXPECT_EQ(KitCameraUnregisterCallback(handle, &LockProbe::Callback), 0);
}

TEST_F(KitCameraDeliveryTest, OutputsAreSharedAndLimitedToTheConverter)
{
    const ZEDI::Kit::KitScale full = {1.0f, 1.0f};
    const ZEDI::Kit::KitScale quarter = {0.25f, 0.25f};
    const uint32_t rgb565 = kKitCameraPixelRgb565;
    const uint32_t rgba = kKitCameraPixelRgba8888;
    CameraOutputInfo* first = KitCameraAcquireOutput(handle, &full, &rgb565);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KitCameraAcquireOutput(handle, &full, &rgb565), first);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(KitCameraReleaseOutput(first), 0);
    EXPECT_EQ(camera->outputInfoArray.size(), 1u);
    EXPECT_EQ(KitCameraReleaseOutput(first), 0);
    EXPECT_TRUE(camera->outputInfoArray.empty());

    EXPECT_EQ(KitCameraAcquireOutput(handle, &quarter, &rgb565), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitCameraAcquireOutput(handle, &full, &rgba), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitCameraAcquireOutput(handle, nullptr, &rgba), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitCameraAcquireOutput(0, &full, &rgba), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
}

TEST_F(KitCameraDeliveryTest, AClosedRunningCameraDropsFrames)
{
    FrameCollector collector;
    ASSERT_EQ(KitCameraRegisterCallback(handle, &FrameCollector::Callback, &collector), 0);
    ASSERT_EQ(KitCameraClose(handle), 0);
    ASSERT_EQ(KitCameraStart(handle), 0);
    EXPECT_EQ(camera->status.load(), uint32_t(kKitCameraRunning));
    ASSERT_TRUE(collector.WaitFor(1));
    ASSERT_EQ(KitCameraStop(handle), 0);
    EXPECT_EQ(camera->status.load(), uint32_t(kKitCameraOpened));
    EXPECT_EQ(collector.frames.front().frameIndex, 0);
}
} // namespace
