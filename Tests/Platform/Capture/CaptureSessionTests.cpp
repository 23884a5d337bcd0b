#include "Platform/Capture/CaptureSession.h"

#include "Platform/Capture/CaptureFrameClock.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Platform/Capture/CapturePixelPacking.h"
#include "Tests/Platform/Capture/FrameClockOn.h"
#include "Tests/Platform/Capture/TestImageSequence.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

namespace
{
using namespace Capture;

struct DeliveredFrame
{
    SampleBuffer buffer;
    std::vector<uint8_t> bytes;
};

// Keeps a copy of every delivered frame; waits for a count without relying on timing.
class CollectingDelegate : public SampleBufferDelegate
{
public:
    // Runs on the capture thread as each frame arrives, before it is kept.
    std::function<void()> onPicture;

    void DidOutputSampleBuffer(const SampleBuffer& buffer) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (onPicture)
            onPicture();
        m_Frames.push_back({buffer, std::vector<uint8_t>(buffer.data, buffer.data + buffer.dataSize)});
        m_Arrived.notify_all();
    }

    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Arrived.wait_for(lock, std::chrono::seconds(20), [&] { return m_Frames.size() >= count; });
    }

    std::vector<DeliveredFrame> Frames()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Frames;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    std::vector<DeliveredFrame> m_Frames;
};

class CaptureSessionTest : public ::testing::Test
{
protected:
    void MakeSession(int frameCount, bool loop)
    {
        ImageSequenceOptions options;
        options.folder = MakeSequenceFolder("session", frameCount, 64, 48);
        options.loop = loop;
        options.controls.supported[int(Control::kFocus)] = ModeBit(kFocusLocked) | ModeBit(kFocusContinuousAutoFocus);
        device = std::make_shared<Device>(ImageSequenceSource::Create(options), DevicePosition::kBack);
        output = std::make_shared<VideoDataOutput>();
        output->SetSampleBufferDelegate(&delegate);
        output->SetMinFrameDuration({1, 200});
        ASSERT_TRUE(session.CanAddInput(device));
        session.AddInput(device);
        ASSERT_TRUE(session.CanAddOutput(output));
        session.AddOutput(output);
        EXPECT_FALSE(session.CanAddInput(device));
        EXPECT_FALSE(session.CanAddOutput(output));
    }

    CollectingDelegate delegate;
    std::shared_ptr<Device> device;
    std::shared_ptr<VideoDataOutput> output;
    Session session;
};

TEST_F(CaptureSessionTest, DeliversEveryFrameOnceInOrderAtThePresetSize)
{
    MakeSession(4, false);
    ASSERT_TRUE(session.SetSessionPreset(kSessionPresetLow));
    ASSERT_TRUE(session.StartRunning());
    EXPECT_TRUE(session.IsRunning());
    ASSERT_TRUE(delegate.WaitFor(4));
    EXPECT_TRUE(session.StopRunning());
    EXPECT_FALSE(session.IsRunning());

    const std::vector<DeliveredFrame> frames = delegate.Frames();
    ASSERT_EQ(frames.size(), 4u); // a sequence that does not loop ends
    for (int k = 0; k < 4; ++k)
    {
        const DeliveredFrame& frame = frames[size_t(k)];
        EXPECT_EQ(frame.buffer.sequenceNumber, k);
        EXPECT_EQ(frame.buffer.width, 192);
        EXPECT_EQ(frame.buffer.height, 144);
        EXPECT_EQ(frame.buffer.pixelFormat, kPixelFormatNV12);
        ASSERT_EQ(frame.bytes.size(), PackedFrameBytes(kPixelFormatNV12, 192, 144));
        EXPECT_EQ(frame.bytes[192 * 144 / 2], GreyLuma(FrameGreyLevel(k)));
    }
}

// On the player's frame clock a picture comes for each frame begun, however
// fast the output's rate: picture k as the (k + 1)th frame since the start
// begins. The session waiting for a frame still stops at once.
TEST_F(CaptureSessionTest, OnTheFrameClockEachFrameBegunBringsOnePicture)
{
    FrameClock& clock = FrameClock::Shared();
    const FrameClockOn on(clock);
    MakeSession(3, true);
    std::vector<uint64_t> framesAtPicture;
    delegate.onPicture = [&] { framesAtPicture.push_back(clock.GetFrames()); };
    const uint64_t start = clock.GetFrames();
    ASSERT_TRUE(session.StartRunning());
    for (size_t k = 0; k < 5; ++k)
    {
        clock.BeginFrame();
        ASSERT_TRUE(delegate.WaitFor(k + 1));
    }
    EXPECT_TRUE(session.StopRunning());

    const std::vector<DeliveredFrame> frames = delegate.Frames();
    ASSERT_EQ(frames.size(), 5u);
    for (size_t k = 0; k < frames.size(); ++k)
    {
        EXPECT_EQ(framesAtPicture[k], start + k + 1) << "picture " << k;
        EXPECT_EQ(frames[k].buffer.sequenceNumber, int64_t(k));
    }
}

// The player waits, as each frame begins on the frame clock, until that
// frame's picture is handed on, however long the hand-off takes; the pictures
// stand a thirtieth of a second apart, counted from a whole second. A
// sequence that runs out lets the frames go on without pictures.
TEST_F(CaptureSessionTest, OnTheFrameClockEachFrameAwaitsItsPictureWhichStandsAtTheFramesTime)
{
    FrameClock& clock = FrameClock::Shared();
    const FrameClockOn on(clock);
    MakeSession(3, false);
    std::mutex mutex;
    std::vector<std::string> order;
    delegate.onPicture = [&] {
        // A slow tracker: the frame must not begin its scripts meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::lock_guard lock(mutex);
        order.push_back("handed on");
    };
    ASSERT_TRUE(session.StartRunning());
    for (int k = 0; k < 3; ++k)
    {
        clock.BeginFrame();
        EXPECT_TRUE(clock.AwaitPictures());
        const std::lock_guard lock(mutex);
        order.push_back("frame");
    }
    // Out of pictures: nothing to wait for.
    clock.BeginFrame();
    EXPECT_TRUE(clock.AwaitPictures());
    EXPECT_TRUE(session.StopRunning());

    EXPECT_EQ(order, (std::vector<std::string>{"handed on", "frame", "handed on", "frame", "handed on", "frame"}));
    const std::vector<DeliveredFrame> frames = delegate.Frames();
    ASSERT_EQ(frames.size(), 3u);
    const double first = frames[0].buffer.presentationSeconds;
    EXPECT_EQ(first, std::floor(first));
    EXPECT_GT(first, 1.0e9);
    for (size_t k = 1; k < frames.size(); ++k)
        EXPECT_DOUBLE_EQ(frames[k].buffer.presentationSeconds, first + double(k) / FrameClock::kFramesPerSecond);
}

// On the wall clock a picture stands when it arrives, and no frame waits for one.
TEST_F(CaptureSessionTest, OnTheWallClockPicturesCarryNoTimeAndNoFrameWaits)
{
    MakeSession(2, true);
    ASSERT_TRUE(session.StartRunning());
    ASSERT_TRUE(delegate.WaitFor(2));
    FrameClock::Shared().BeginFrame();
    EXPECT_TRUE(FrameClock::Shared().AwaitPictures());
    EXPECT_TRUE(session.StopRunning());
    EXPECT_EQ(delegate.Frames()[0].buffer.presentationSeconds, 0.0);
}

TEST_F(CaptureSessionTest, SwitchesFormatWhileRunning)
{
    MakeSession(2, true);
    ASSERT_TRUE(session.StartRunning());
    ASSERT_TRUE(delegate.WaitFor(1));
    ASSERT_TRUE(output->SetPixelFormat(kPixelFormatBGRA));
    const size_t before = delegate.Frames().size();
    ASSERT_TRUE(delegate.WaitFor(before + 2));
    session.StopRunning();
    const std::vector<DeliveredFrame> frames = delegate.Frames();
    const DeliveredFrame& last = frames.back();
    EXPECT_EQ(last.buffer.pixelFormat, kPixelFormatBGRA);
    EXPECT_EQ(last.bytes.size(), 64u * 48u * 4u); // "High" is the pictures' own size
    EXPECT_EQ(last.bytes[0], FrameGreyLevel(int(last.buffer.sequenceNumber % 2)));
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].buffer.sequenceNumber, frames[i - 1].buffer.sequenceNumber + 1);
}

TEST_F(CaptureSessionTest, PresetsAndFormatsOutsideTheSourceAreRefused)
{
    MakeSession(1, true);
    EXPECT_EQ(session.GetSessionPreset(), kSessionPresetHigh);
    EXPECT_FALSE(session.CanSetSessionPreset("AVCaptureSessionPresetUnknown"));
    EXPECT_FALSE(session.SetSessionPreset("AVCaptureSessionPresetUnknown"));
    EXPECT_EQ(session.GetSessionPreset(), kSessionPresetHigh);
    EXPECT_TRUE(session.SetSessionPreset(kSessionPresetPhoto));
    EXPECT_FALSE(output->SetPixelFormat(FourCharCode('y', '4', '2', '0')));
    EXPECT_EQ(output->GetPixelFormat(), kPixelFormatNV12);
    Session empty;
    EXPECT_FALSE(empty.CanSetSessionPreset(kSessionPreset640x480));
    EXPECT_FALSE(empty.StartRunning());
}

class StoppingDelegate : public SampleBufferDelegate
{
public:
    void DidOutputSampleBuffer(const SampleBuffer&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!called)
            stopAnswer = session->StopRunning();
        called = true;
        done.notify_all();
    }
    Session* session = nullptr;
    std::mutex mutex;
    std::condition_variable done;
    bool called = false;
    bool stopAnswer = true;
};

TEST_F(CaptureSessionTest, StopFromTheCaptureThreadIsRefusedInsteadOfWaitingForItself)
{
    MakeSession(1, true);
    StoppingDelegate stopper;
    stopper.session = &session;
    output->SetSampleBufferDelegate(&stopper);
    ASSERT_TRUE(session.StartRunning());
    {
        std::unique_lock<std::mutex> lock(stopper.mutex);
        ASSERT_TRUE(stopper.done.wait_for(lock, std::chrono::seconds(20), [&] { return stopper.called; }));
        EXPECT_FALSE(stopper.stopAnswer);
    }
    EXPECT_TRUE(session.IsRunning());
    EXPECT_TRUE(session.StopRunning());
}

TEST_F(CaptureSessionTest, ASourceThatBreaksDownLeavesTheSessionFailedUntilItStartsAgain)
{
    MakeSession(2, true);
    ASSERT_TRUE(session.StartRunning());
    ASSERT_TRUE(delegate.WaitFor(1));
    EXPECT_FALSE(session.HasFailed());
    const std::vector<std::string> files = static_cast<ImageSequenceSource&>(device->GetSource()).GetFiles();
    std::vector<std::string> kept;
    for (const std::string& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::ofstream(file) << "no longer a picture";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!session.HasFailed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(session.HasFailed());
    EXPECT_TRUE(session.IsRunning()) << "stopped only by its owner";

    ASSERT_TRUE(session.StopRunning());
    for (size_t i = 0; i < files.size(); ++i)
        std::ofstream(files[i], std::ios::binary) << kept[i];
    ASSERT_TRUE(session.StartRunning());
    EXPECT_FALSE(session.HasFailed());
    const size_t before = delegate.Frames().size();
    EXPECT_TRUE(delegate.WaitFor(before + 1));
    EXPECT_TRUE(session.StopRunning());
}

TEST_F(CaptureSessionTest, DeviceControlsNeedTheLockAndASupportedMode)
{
    MakeSession(1, true);
    EXPECT_FALSE(device->HasTorch());
    EXPECT_EQ(device->GetMode(Control::kFocus), kFocusContinuousAutoFocus);
    EXPECT_FALSE(device->SetMode(Control::kFocus, kFocusLocked)); // not locked
    ASSERT_TRUE(device->LockForConfiguration());
    EXPECT_FALSE(device->LockForConfiguration());
    EXPECT_FALSE(device->SetMode(Control::kFocus, kFocusAutoFocus));
    EXPECT_TRUE(device->SetMode(Control::kFocus, kFocusLocked));
    device->UnlockForConfiguration();
    EXPECT_EQ(device->GetMode(Control::kFocus), kFocusLocked);
    EXPECT_FALSE(device->IsModeSupported(Control::kTorch, kTorchOn));
    EXPECT_FALSE(device->IsModeSupported(Control::kTorch, 40));
}
} // namespace
