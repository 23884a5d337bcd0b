#include "Platform/UI/Application.h"

#include "Platform/UI/RunLoop.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Platform/UI/RecordingDelegate.h"

#include <atomic>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

namespace
{
using Log = std::vector<std::string>;

class ApplicationTest : public testing::Test
{
protected:
    // Runs the application over the script; a script that never terminates
    // is ended by a timer so a missing termination fails instead of hanging.
    int Run(const std::string& script, RecordingDelegate& delegate, ApplicationOptions options = {})
    {
        m_Folder.Write("input.txt", script);
        options.bundleFolder = m_Folder.Path();
        options.dataRoot = m_Folder.Path();
        options.inputScript = m_Folder.File("input.txt");
        auto previousLaunch = delegate.onLaunch;
        delegate.onLaunch = [&, previousLaunch](Application& application) {
            RunLoop::Main().PerformAfterDelay(10.0, [&] {
                delegate.log.push_back("guard timer");
                application.Terminate();
            });
            if (previousLaunch)
                previousLaunch(application);
        };
        return UIApplicationMain(options, delegate);
    }

    static ApplicationOptions OnTheFrameClock()
    {
        ApplicationOptions options;
        options.frameClock = true;
        return options;
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(ApplicationTest, ScriptedEventsReachTheDelegateInOrder)
{
    RecordingDelegate delegate;
    const char* const script =
        "# a short session\n"
        "0 touch 1 began 10 20\n"
        "0.01 touch 2 began 100 200 2\n"
        "0.01 touch 1 moved 15 25\n"
        "0.02 touch 1 ended 15 25\n"
        "0.02 accel 0 -1 0.5\n"
        "0.03 resign\n"
        "0.03 active\n"
        "0.04 background\n"
        "0.05 active\n"
        "0.06 memorywarning\n"
        "0.06 contextlost\n"
        "0.06 localnotification Wake up\n"
        "0.06 remotenotification Sale\n"
        "0.06 devicetoken 0aff\n"
        "0.06 registrationerror no network\n"
        "0.07 terminate\n"
        "0.08 resign\n";
    ASSERT_EQ(Run(script, delegate), 0);
    EXPECT_EQ(delegate.log, (Log{
        "launch",
        "active",
        "touch began 1 at 10,20 from 10,20 taps 1 fingers 1",
        "touch began 2 at 100,200 from 100,200 taps 2 fingers 2",
        "touch moved 1 at 15,25 from 10,20 taps 1 fingers 2",
        "touch ended 1 at 15,25 from 15,25 taps 1 fingers 2",
        "accel 0 -1 0.5",
        "resign",
        "active",
        "resign",
        "background",
        "foreground",
        "active",
        "memory",
        "context lost",
        "local Wake up",
        "remote Sale",
        "token 2 bytes, first 10",
        "registration error no network",
        "resign",
        "terminate",
    }));
}

TEST_F(ApplicationTest, AViewWithoutMultipleTouchSeesOnlyTheFirstFingerDown)
{
    RecordingDelegate delegate;
    delegate.multipleTouch = false;
    const char* const script =
        "0 touch 1 began 10 20\n"
        "0.01 touch 2 began 100 200\n"
        "0.01 touch 2 moved 110 210\n"
        "0.02 touch 1 ended 10 20\n"
        "0.02 touch 2 ended 110 210\n"
        "0.03 touch 3 began 30 40\n"
        "0.04 terminate\n";
    ASSERT_EQ(Run(script, delegate), 0);
    EXPECT_EQ(delegate.log, (Log{
        "launch",
        "active",
        "touch began 1 at 10,20 from 10,20 taps 1 fingers 1",
        "touch ended 1 at 10,20 from 10,20 taps 1 fingers 1",
        "touch began 3 at 30,40 from 30,40 taps 1 fingers 1",
        "resign",
        "terminate",
    }));
}

TEST_F(ApplicationTest, LaunchNotificationsArriveAsLaunchOptions)
{
    RecordingDelegate delegate;
    ASSERT_EQ(Run("launch localnotification Morning\nlaunch remotenotification Hi\n0 terminate\n", delegate), 0);
    EXPECT_EQ(delegate.log, (Log{"launch local:Morning remote", "active", "resign", "terminate"}));
}

// On the frame clock an event due at n thirtieths of a second arrives as
// frame n begins, however long the frames take: frames far slower than the
// script never take in the next frame's events, frames far faster never
// meet an event early.
TEST_F(ApplicationTest, OnTheFrameClockEachEventArrivesInTheFrameOfItsTime)
{
    const char* const script =
        "0 touch 1 began 10 20\n"
        "0.0333 touch 1 moved 11 21\n"
        "0.1 touch 1 ended 12 22\n"
        "0.1 accel 0 -1 0\n"
        "0.05 memorywarning\n"
        "0.11 contextlost\n"
        "0.2 terminate\n"
        "0.2 resign\n";
    for (const double frameSeconds : {0.1, 0.0})
    {
        RecordingDelegate delegate;
        int frame = 0;
        delegate.onLaunch = [&](Application& application) {
            RunLoop::Main().ScheduleRepeatingTimer(frameSeconds, [&] {
                delegate.log.push_back("frame " + std::to_string(frame++));
                application.BeginFrame();
            });
        };
        ASSERT_EQ(Run(script, delegate, OnTheFrameClock()), 0);
        EXPECT_EQ(delegate.log, (Log{
            "launch",
            "active",
            "frame 0",
            "touch began 1 at 10,20 from 10,20 taps 1 fingers 1",
            "frame 1",
            "touch moved 1 at 11,21 from 10,20 taps 1 fingers 1",
            "frame 2",
            "frame 3",
            "touch ended 1 at 12,22 from 11,21 taps 1 fingers 1",
            "accel 0 -1 0",
            "memory",
            "frame 4",
            "context lost",
            "frame 5",
            "frame 6",
            "resign",
            "terminate",
        })) << frameSeconds << " s a frame";
    }
}

// Observers run in the order they were added; one removed by an earlier one
// in the same frame no longer runs, and one returning false is removed.
TEST_F(ApplicationTest, FrameObserversRunInOrderAndMayRemoveThemselvesOrOthers)
{
    Application& application = Application::Shared();
    Log log;
    uint64_t third = 0;
    application.AddFrameObserver([&] {
        log.push_back("first");
        return false;
    });
    const uint64_t second = application.AddFrameObserver([&] {
        log.push_back("second");
        application.RemoveFrameObserver(third);
        return true;
    });
    third = application.AddFrameObserver([&] {
        log.push_back("third");
        return true;
    });
    const uint64_t fourth = application.AddFrameObserver([&] {
        log.push_back("fourth");
        return true;
    });
    application.BeginFrame();
    application.BeginFrame();
    application.RemoveFrameObserver(second);
    application.RemoveFrameObserver(fourth);
    application.BeginFrame();
    EXPECT_EQ(log, (Log{"first", "second", "fourth", "second", "fourth"}));
}

TEST_F(ApplicationTest, TerminateFromTheBackgroundDoesNotResignTwice)
{
    RecordingDelegate delegate;
    ASSERT_EQ(Run("0 background\n0 resign\n0 terminate\n", delegate), 0);
    EXPECT_EQ(delegate.log, (Log{"launch", "active", "resign", "background", "terminate"}));
}

TEST_F(ApplicationTest, SignalsDriveTheLifeCycle)
{
    RecordingDelegate delegate;
    int becameActive = 0;
    delegate.onBecomeActive = [&](Application&) {
        // First activation: resign and come back; second: terminate.
        if (++becameActive == 1)
        {
            std::raise(SIGUSR1);
            std::raise(SIGUSR2);
        }
        else
            std::raise(SIGTERM);
    };
    ASSERT_EQ(Run("", delegate), 0);
    EXPECT_EQ(delegate.log, (Log{"launch", "active", "resign", "active", "resign", "terminate"}));
}

TEST_F(ApplicationTest, ThreadWaitingOnTheMainThreadIsReleasedAtTermination)
{
    RecordingDelegate delegate;
    std::atomic<int> frames = 0;
    std::thread pacing;
    delegate.onLaunch = [&](Application&) {
        pacing = std::thread([&] {
            while (PerformOnMainThread([&] { ++frames; }, true))
            {
            }
        });
    };
    // Terminates once some frames ran; a waiter left blocked would hang the join.
    RunLoop::TimerId poll = 0;
    int framesAtTermination = -1;
    delegate.onBecomeActive = [&](Application& application) {
        poll = RunLoop::Main().ScheduleRepeatingTimer(0.001, [&] {
            if (frames >= 3)
            {
                RunLoop::Main().CancelTimer(poll);
                framesAtTermination = frames;
                application.Terminate();
            }
        });
    };
    ASSERT_EQ(Run("", delegate), 0);
    pacing.join();
    EXPECT_GE(frames, 3);
    EXPECT_EQ(frames, framesAtTermination); // no frame runs after termination
    EXPECT_EQ(delegate.log.back(), "terminate");
}

TEST_F(ApplicationTest, LocalNotificationsFireAtTheirDate)
{
    RecordingDelegate delegate;
    delegate.onBecomeActive = [&](Application& application) {
        PlatformLocalNotification soon;
        soon.alertBody = "soon";
        soon.fireDate = CurrentTimeSinceReferenceDate() + 0.02;
        application.scheduleLocalNotification(soon);

        PlatformLocalNotification cancelled = soon;
        cancelled.alertBody = "cancelled";
        application.scheduleLocalNotification(cancelled);
        application.cancelLocalNotification(cancelled);

        // Missed repeats are skipped: one delivery, then the next minute is scheduled.
        PlatformLocalNotification repeating;
        repeating.alertBody = "every minute";
        repeating.repeatInterval = 64;
        repeating.fireDate = CurrentTimeSinceReferenceDate() - 600.5;
        application.scheduleLocalNotification(repeating);

        RunLoop::Main().PerformAfterDelay(0.1, [&application, soon] {
            const std::vector<PlatformLocalNotification> scheduled = application.scheduledLocalNotifications();
            ASSERT_EQ(scheduled.size(), 1u);
            EXPECT_EQ(scheduled[0].alertBody, "every minute");
            const double untilNext = scheduled[0].fireDate - CurrentTimeSinceReferenceDate();
            EXPECT_GT(untilNext, 0.0);
            EXPECT_LE(untilNext, 60.0);
            application.ResignActive();
            application.presentLocalNotificationNow(soon);
            EXPECT_EQ(application.GetPresentedLocalNotifications().size(), 1u);
            application.cancelAllLocalNotifications();
            EXPECT_TRUE(application.scheduledLocalNotifications().empty());
            application.Terminate();
        });
    };
    ASSERT_EQ(Run("", delegate), 0);
    EXPECT_EQ(delegate.log, (Log{"launch", "active", "local every minute", "local soon", "resign", "terminate"}));
}

struct BadStartCase
{
    const char* name;
    const char* script;
    std::string deviceProfile;
};

class ApplicationBadStart : public ApplicationTest, public testing::WithParamInterface<BadStartCase>
{
};

TEST_P(ApplicationBadStart, EndsWithStatusOneBeforeLaunching)
{
    RecordingDelegate delegate;
    ApplicationOptions options;
    options.deviceProfile = GetParam().deviceProfile;
    EXPECT_EQ(Run(GetParam().script, delegate, options), 1);
    EXPECT_TRUE(delegate.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationBadStart,
    testing::Values(BadStartCase{"BadScriptLine", "0 touch 1 began ten 20\n", ""},
                    BadStartCase{"MissingDeviceProfile", "", "/nonexistent/profile.plist"}),
    [](const testing::TestParamInfo<BadStartCase>& info) { return std::string(info.param.name); });
