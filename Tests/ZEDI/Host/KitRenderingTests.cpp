#include "ZEDI/Host/KitRendering.h"

#include "Platform/UI/View.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitGLView.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Host/ZEDIExt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr Rect kScreen = {{0, 0}, {320, 480}};

// Counts the renders of one named method and remembers the thread they ran on.
class RenderCounter {
public:
    std::function<void()> method()
    {
        return [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
            thread_ = std::this_thread::get_id();
            changed_.notify_all();
        };
    }

    // True once count renders happened; false after a generous limit.
    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return count_ >= count; });
    }

    int count()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

    std::thread::id thread()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return thread_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
    std::thread::id thread_;
};

class KitRenderingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KitRenderingExtCreate(), 0);
        extension = KitRenderingExt();
        ASSERT_NE(extension, nullptr);
        KitTakeError();
    }

    void TearDown() override
    {
        arRenderingSetMode(kKitRenderModeApplication);
        KitRenderingExtDestroy();
    }

    uint32_t Mode()
    {
        uint32_t mode = 99;
        EXPECT_EQ(arRenderingGetMode(&mode), 0);
        return mode;
    }

    ZEDIExt* extension = nullptr;
};

TEST_F(KitRenderingTest, ModesAndArguments)
{
    const struct {
        uint32_t mode;
        int supported;
        int32_t code;
    } cases[] = {{0, 1, kKitErrorNone}, {1, 0, kKitErrorInvalidArgument}, {2, 1, kKitErrorNone},
                 {3, 0, kKitErrorInvalidArgument}};
    for (const auto& c : cases) {
        EXPECT_EQ(arRenderingIsModeSupported(c.mode), c.supported) << c.mode;
        EXPECT_EQ(KitTakeError(), c.code) << c.mode;
    }
    EXPECT_EQ(arRenderingSetMode(1), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(arRenderingGetMode(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(arRenderingSetFunctionIdentifier(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(arRenderingGetFunctionIdentifierType(), 1);

    // Mode 0 before any thread ran changes nothing but the mode.
    EXPECT_EQ(arRenderingSetMode(0), 0);
    EXPECT_EQ(Mode(), 0u);
    EXPECT_FALSE(extension->renderScheduler()->isRunning());
    EXPECT_EQ(extension->renderFrameSelectorName(), "renderFrameZEDI");
}

TEST_F(KitRenderingTest, FpsLimitsChooseTheRateBySynchronousMode)
{
    const struct {
        uint32_t mode;
        bool synchronous;
        int32_t rate;
    } cases[] = {{1, true, 30}, {0, false, 60}, {2, false, 60}, {1, true, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(arRenderingSetFpsLimits(c.mode, 30, 60), 0);
        EXPECT_EQ(extension->synchronous(), c.synchronous) << c.mode;
        EXPECT_EQ(extension->renderScheduler()->timerFrequencyHz(), c.rate) << c.mode;
    }
}

TEST_F(KitRenderingTest, RenderViewRotationThroughTheExtensionTable)
{
    EXPECT_EQ(arRenderingSetRenderViewRotation(0x10005012), 0x10005012);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), 0x10005012);
    EXPECT_EQ(KitGetRenderViewRotation(), 0x10005012);
    arRenderingSetRenderViewRotation(0);

    const struct {
        const char* name;
        KitExtensionFunction function;
    } rows[] = {
        {"arRenderingIsModeSupported", reinterpret_cast<KitExtensionFunction>(&arRenderingIsModeSupported)},
        {"arRenderingSetMode", reinterpret_cast<KitExtensionFunction>(&arRenderingSetMode)},
        {"arRenderingRequestRender", reinterpret_cast<KitExtensionFunction>(&arRenderingRequestRender)},
        {"arRenderingSetProjection", reinterpret_cast<KitExtensionFunction>(&arRenderingSetProjection)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LookupExtensionFunction(row.name), row.function) << row.name;
    }
    EXPECT_EQ(LookupExtensionFunction("arRenderingSetTiling"), nullptr);
}

TEST_F(KitRenderingTest, NoGlViewKeepsModeZero)
{
    Window window(kScreen);
    View root(kScreen);
    KitGLView withoutMethod(kScreen);
    window.AddSubview(root);
    root.AddSubview(withoutMethod);
    window.makeKeyAndVisible();

    CaptureStderr();
    EXPECT_EQ(arRenderingSetMode(2), -1);
    const std::string log = GetCapturedStderr();
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(Mode(), 0u);
    EXPECT_FALSE(extension->renderScheduler()->isRunning());
    EXPECT_NE(log.find("UIView has CAEAGLLayer class"), std::string::npos) << log;
    EXPECT_NE(log.find("UIView does not respond to selector renderFrameZEDI"), std::string::npos) << log;
    EXPECT_NE(log.find("Could not find a UIView with CAEAGLLayer layer class that responds to selector renderFrameZEDI"),
              std::string::npos)
        << log;
}

TEST_F(KitRenderingTest, FindsTheGrandchildThatRespondsAndRendersOnItsOwnThread)
{
    RenderCounter wrongMethod;
    RenderCounter counter;
    Window window(kScreen);
    View root(kScreen);
    KitGLView rejected(kScreen);
    View parent(kScreen);
    KitGLView accepted(kScreen);
    rejected.addRenderMethod("drawSomethingElse", wrongMethod.method());
    accepted.addRenderMethod("renderFrameZEDI", counter.method());
    window.AddSubview(root);
    root.AddSubview(rejected);
    root.AddSubview(parent);
    parent.AddSubview(accepted);
    window.makeKeyAndVisible();

    arRenderingSetFpsLimits(0, 30, 200);
    CaptureStderr();
    ASSERT_EQ(arRenderingSetMode(2), 0);
    const std::string log = GetCapturedStderr();
    EXPECT_NE(log.find("UIView responds to selector renderFrameZEDI"), std::string::npos) << log;
    EXPECT_EQ(extension->appView(), &accepted);
    EXPECT_EQ(Mode(), 2u);
    ASSERT_TRUE(counter.waitFor(2));
    EXPECT_NE(counter.thread(), std::this_thread::get_id());

    // Mode 2 again keeps the view and the running thread.
    EXPECT_EQ(arRenderingSetMode(2), 0);
    EXPECT_EQ(extension->appView(), &accepted);
    EXPECT_TRUE(extension->renderScheduler()->isRunning());

    EXPECT_EQ(arRenderingSetMode(0), 0);
    EXPECT_FALSE(extension->renderScheduler()->isRunning());
    EXPECT_EQ(extension->appView(), nullptr);
    EXPECT_EQ(Mode(), 0u);
    const int afterStop = counter.count();
    EXPECT_EQ(wrongMethod.count(), 0);

    // A new method name applies from the next lookup on.
    EXPECT_EQ(arRenderingSetFunctionIdentifier("drawSomethingElse"), 0);
    ASSERT_EQ(arRenderingSetMode(2), 0);
    EXPECT_EQ(extension->appView(), &rejected);
    ASSERT_TRUE(wrongMethod.waitFor(1));
    EXPECT_EQ(arRenderingSetMode(0), 0);
    EXPECT_EQ(counter.count(), afterStop);
}

TEST_F(KitRenderingTest, RequestsRenderBeforeThePeriodEnds)
{
    RenderCounter counter;
    Window window(kScreen);
    KitGLView view(kScreen);
    view.addRenderMethod("renderFrameZEDI", counter.method());
    window.AddSubview(view);
    window.makeKeyAndVisible();

    // One render a second when nobody asks.
    arRenderingSetFpsLimits(1, 1, 60);
    ASSERT_EQ(arRenderingSetMode(2), 0);
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRenders = 10;
    while (counter.count() < kRenders && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        arRenderingRequestRender();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(counter.count(), kRenders);
    // Ten renders by the timer alone would take ten seconds.
    EXPECT_LT(elapsed, std::chrono::seconds(kRenders - 1));
    // The view must outlive the render thread.
    EXPECT_EQ(arRenderingSetMode(0), 0);
}

TEST_F(KitRenderingTest, RequestNeverBlocksOnABusyScheduler)
{
    arRenderingSetFpsLimits(1, 30, 60);
    RenderScheduler* scheduler = extension->renderScheduler();
    ASSERT_EQ(pthread_mutex_lock(scheduler->mutexPtr()), 0);
    EXPECT_EQ(arRenderingRequestRender(), 0);
    pthread_mutex_unlock(scheduler->mutexPtr());
}

TEST(KitRenderingWithoutState, FailsWithInvalidState)
{
    ASSERT_EQ(KitRenderingExt(), nullptr);
    KitTakeError();
    uint32_t mode = 0;
    EXPECT_EQ(arRenderingGetMode(&mode), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(arRenderingSetMode(0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(arRenderingRequestRender(), 0);
}

TEST(RenderScheduler, StartTwiceAndStop)
{
    RenderCounter counter;
    RenderScheduler scheduler(counter.method());
    scheduler.setTimerFrequencyHz(500);
    ASSERT_TRUE(scheduler.start());
    EXPECT_FALSE(scheduler.start()) << "already running";
    ASSERT_TRUE(counter.waitFor(3));
    scheduler.stop();
    EXPECT_FALSE(scheduler.isRunning());
    EXPECT_TRUE(scheduler.exitRequested());
    const int stopped = counter.count();
    scheduler.stop();
    EXPECT_EQ(counter.count(), stopped);
    ASSERT_TRUE(scheduler.start()) << "a stopped scheduler starts again";
    EXPECT_FALSE(scheduler.exitRequested());
}

}  // namespace
