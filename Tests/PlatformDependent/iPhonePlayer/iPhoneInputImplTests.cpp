#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

#include <array>
#include <string>
#include <utility>

#include "PlatformDependent/iPhonePlayer/MotionManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Input/InputTestSupport.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
constexpr int kScreenHeight = 960;
constexpr float kContentScale = 2.0f;
std::vector<EmulatedMouseEvent> s_MouseEvents;
bool s_MultipleTouch = false;

float ContentScale()
{
    return kContentScale;
}

int ScreenHeight()
{
    return kScreenHeight;
}

bool GetMultipleTouch()
{
    return s_MultipleTouch;
}

void SetMultipleTouch(bool enabled)
{
    s_MultipleTouch = enabled;
}

void RecordMouseEvent(const EmulatedMouseEvent& event)
{
    s_MouseEvents.push_back(event);
}

// A scripted touch screen: fingers are platform touches that live as long
// as the finger is down; every event is forwarded with the touches down.
class ScriptedTouchScreen
{
public:
    static constexpr int kFingers = 20;

    void Begin(int finger, float x, float y) { Send(finger, kTouchBegan, x, y); }
    void Move(int finger, float x, float y) { Send(finger, kTouchMoved, x, y); }
    void End(int finger) { Send(finger, kTouchEnded, m_Touches[finger].location.x, m_Touches[finger].location.y); }
    void Cancel(int finger)
    {
        Send(finger, kTouchCanceled, m_Touches[finger].location.x, m_Touches[finger].location.y);
    }
    void SetTimestampStep(double step) { m_TimestampStep = step; }
    PlatformTouch& Touch(int finger) { return m_Touches[finger]; }

    PlatformTouchSet Down() const
    {
        PlatformTouchSet down;
        for (int finger = 0; finger < kFingers; ++finger)
        {
            if (m_Down[finger])
                down.push_back(&m_Touches[finger]);
        }
        return down;
    }

private:
    void Send(int finger, int phase, float x, float y)
    {
        PlatformTouch& touch = m_Touches[finger];
        touch.phase = phase;
        touch.previousLocation = phase == kTouchBegan ? Vector2f(x, y) : touch.location;
        touch.location = Vector2f(x, y);
        touch.tapCount = 1;
        m_Timestamp += m_TimestampStep;
        touch.timestamp = m_Timestamp;
        m_Down[finger] = true;
        const PlatformTouchSet all = Down();
        if (phase == kTouchEnded || phase == kTouchCanceled)
            m_Down[finger] = false;
        ForwardTouches({&touch}, all);
    }

    std::array<PlatformTouch, kFingers> m_Touches{};
    std::array<bool, kFingers> m_Down{};
    double m_Timestamp = 10.0;
    double m_TimestampStep = 0.01;
};

class iPhoneInputTests : public InputObjectSystemFixture
{
protected:
    void SetUp() override
    {
        InputObjectSystemFixture::SetUp();
        CreateManager(TimeManager::kClassID, ManagerContext::kTimeManager);
        m_Input = static_cast<InputManager*>(CreateManager(InputManager::kClassID, ManagerContext::kInputManager));
        ResetPlatformInputForTests();
        PlatformInputHost host;
        host.getContentScale = &ContentScale;
        host.getScreenHeight = &ScreenHeight;
        host.queueMouseEvent = &RecordMouseEvent;
        SetPlatformInputHost(host);
        SetScriptedMotionHardware(ScriptedMotionHardware());
        s_MouseEvents.clear();
        InitPlatformInput();
    }

    void TearDown() override
    {
        ResetPlatformInputForTests();
        SetScriptedMotionHardware(ScriptedMotionHardware());
        InputObjectSystemFixture::TearDown();
    }

    // What the shell does per frame before the player loop, and the end of the loop.
    void Frame()
    {
        m_Input->EndFrame();
        s_MouseEvents.clear();
        UpdateMotionSensors();
        UpdateTouchesPerFrame();
    }

    static std::vector<TouchRecord> VisibleTouches()
    {
        std::vector<TouchRecord> touches(GetTouchCount());
        for (int index = 0; index < static_cast<int>(touches.size()); ++index)
            EXPECT_TRUE(GetTouch(index, touches[index]));
        TouchRecord beyond{};
        EXPECT_FALSE(GetTouch(static_cast<int>(touches.size()), beyond));
        return touches;
    }

    ScriptedTouchScreen m_Screen;
    InputManager* m_Input = nullptr;
};

using FingerPhases = std::vector<std::pair<int, int>>;

std::string Describe(const FingerPhases& phases)
{
    std::string text;
    for (const auto& [finger, phase] : phases)
        text += "(" + std::to_string(finger) + "," + std::to_string(phase) + ")";
    return text;
}

// Touch sequences, frame by frame. Some rows are deliberate: an end in the
// frame the touch began is shown one frame later, after the begin.
TEST_F(iPhoneInputTests, TouchSequencesAsScriptsSeeThem)
{
    struct Step
    {
        char kind; // b begin, m move, e end, c cancel, F frame
        int finger;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<FingerPhases> frames; // visible (finger ID, phase) after each F
    };
    const Case cases[] = {
        {"tap between frames: began, then ended one frame later, then gone",
         {{'b', 0}, {'e', 0}, {'F', 0}, {'F', 0}, {'F', 0}},
         {{{0, kTouchBegan}}, {{0, kTouchEnded}}, {}}},
        {"cancel between frames is deferred alike",
         {{'b', 0}, {'c', 0}, {'F', 0}, {'F', 0}},
         {{{0, kTouchBegan}}, {{0, kTouchCanceled}}}},
        {"held still: stationary every later frame",
         {{'b', 0}, {'F', 0}, {'F', 0}, {'F', 0}},
         {{{0, kTouchBegan}}, {{0, kTouchStationary}}, {{0, kTouchStationary}}}},
        {"moved then ended in one frame: ended at once",
         {{'b', 0}, {'F', 0}, {'m', 0}, {'e', 0}, {'F', 0}, {'F', 0}},
         {{{0, kTouchBegan}}, {{0, kTouchEnded}}, {}}},
        {"a new touch takes the lowest free slot, so finger IDs are reused",
         {{'b', 0}, {'b', 1}, {'F', 0}, {'e', 0}, {'F', 0}, {'b', 2}, {'F', 0}},
         {{{0, kTouchBegan}, {1, kTouchBegan}},
          {{0, kTouchEnded}, {1, kTouchStationary}},
          {{0, kTouchBegan}, {1, kTouchStationary}}}},
        {"a second begin of a new touch in a slot ended this frame waits for the release",
         {{'b', 0}, {'F', 0}, {'e', 0}, {'b', 1}, {'F', 0}, {'F', 0}},
         {{{0, kTouchBegan}}, {{0, kTouchEnded}, {1, kTouchBegan}}, {{1, kTouchStationary}}}},
    };
    for (const Case& c : cases)
    {
        ResetPlatformInputForTests();
        InitPlatformInput();
        ScriptedTouchScreen screen;
        std::vector<FingerPhases> seen;
        for (const Step& step : c.steps)
        {
            const float x = 10.0f * static_cast<float>(seen.size() + 1);
            switch (step.kind)
            {
            case 'b': screen.Begin(step.finger, x, 20.0f); break;
            case 'm': screen.Move(step.finger, x + 5.0f, 20.0f); break;
            case 'e': screen.End(step.finger); break;
            case 'c': screen.Cancel(step.finger); break;
            default:
            {
                Frame();
                FingerPhases visible;
                for (const TouchRecord& touch : VisibleTouches())
                    visible.emplace_back(touch.fingerId, touch.phase);
                seen.push_back(visible);
            }
            }
        }
        ASSERT_EQ(seen.size(), c.frames.size()) << c.name;
        for (size_t frame = 0; frame < seen.size(); ++frame)
            EXPECT_EQ(Describe(seen[frame]), Describe(c.frames[frame])) << c.name << ", frame " << frame;
    }
}

TEST_F(iPhoneInputTests, PositionsAreScreenPixelsFromTheBottomLeft)
{
    m_Screen.Begin(0, 100.0f, 40.0f);
    Frame();
    std::vector<TouchRecord> touches = VisibleTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].position, Vector2f(200.0f, kScreenHeight - 80.0f));
    EXPECT_EQ(touches[0].deltaPosition, Vector2f(0.0f, 0.0f));
    EXPECT_EQ(touches[0].tapCount, 1);

    m_Screen.Move(0, 110.0f, 30.0f);
    m_Screen.Move(0, 115.0f, 35.0f);
    Frame();
    touches = VisibleTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, kTouchMoved);
    EXPECT_EQ(touches[0].deltaPosition, Vector2f(30.0f, 10.0f)) << "both moves of the frame add up";
    EXPECT_NEAR(touches[0].deltaTime, 0.02f, 1e-4);

    Frame();
    touches = VisibleTouches();
    EXPECT_EQ(touches[0].deltaPosition, Vector2f(0.0f, 0.0f));
    EXPECT_NEAR(touches[0].deltaTime, 0.02f, 1e-4) << "a stationary frame keeps the delta time";
}

TEST_F(iPhoneInputTests, NegativeTimeBetweenEventsAddsNothing)
{
    m_Screen.Begin(0, 10.0f, 10.0f);
    Frame();
    m_Screen.SetTimestampStep(-1.0);
    m_Screen.Move(0, 20.0f, 10.0f);
    Frame();
    const std::vector<TouchRecord> touches = VisibleTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].deltaTime, 0.0f);
}

TEST_F(iPhoneInputTests, SeventeenthFingerIsIgnoredWhileSixteenAreDown)
{
    for (int finger = 0; finger < 17; ++finger)
        m_Screen.Begin(finger, 10.0f + finger, 10.0f);
    Frame();
    EXPECT_EQ(GetTouchCount(), 16);
    EXPECT_EQ(CountActiveTouches(), 16);
    m_Screen.End(3);
    Frame();
    m_Screen.Begin(17, 5.0f, 5.0f);
    Frame();
    std::vector<TouchRecord> touches = VisibleTouches();
    ASSERT_EQ(touches.size(), 16u);
    EXPECT_EQ(touches[3].fingerId, 3);
    EXPECT_EQ(touches[3].phase, kTouchBegan);
    EXPECT_EQ(touches[3].position.x, 10.0f) << "the freed slot went to the new finger";
}

TEST_F(iPhoneInputTests, TouchMissingFromTheEventIsCancelledAsStale)
{
    m_Screen.Begin(0, 10.0f, 10.0f);
    m_Screen.Begin(1, 20.0f, 10.0f);
    Frame();
    LogRecorder logs;
    PlatformTouch& second = m_Screen.Touch(1);
    second.phase = kTouchMoved;
    ForwardTouches({&second}, {&second});
    const std::vector<RecordedLog> errors = logs.WithMessage("Stale touch detected!");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].mode, 1);
    EXPECT_EQ(errors[0].file, "PlatformDependent/iPhonePlayer/iPhoneInputImpl");
    EXPECT_EQ(CountActiveTouches(), 1);
    Frame();
    // The cancel keeps the slot's old frame stamp, so scripts never see it.
    std::vector<TouchRecord> touches = VisibleTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[0].phase, kTouchMoved);
}

TEST_F(iPhoneInputTests, OneFingerHoldsMouseZeroAndQueuesButtonEvents)
{
    m_Screen.Begin(0, 100.0f, 40.0f);
    Frame();
    EXPECT_TRUE(m_Input->GetKeyDown(kMouseButtonKeyCode));
    EXPECT_TRUE(m_Input->GetButtonDown("Fire1"));
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(200.0f, 880.0f));
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector3f(200.0f, 880.0f, 0.0f)) << "the first delta is measured from (0, 0)";
    ASSERT_EQ(s_MouseEvents.size(), 2u);
    EXPECT_EQ(s_MouseEvents[0].type, 3) << "moving with button 0 held drags";
    EXPECT_EQ(s_MouseEvents[0].button, 0);
    EXPECT_EQ(s_MouseEvents[1].type, 0);
    EXPECT_EQ(s_MouseEvents[1].button, 0);
    EXPECT_EQ(s_MouseEvents[1].mousePosition, Vector2f(200.0f, 80.0f)) << "GUI coordinates from the top left";
    EXPECT_EQ(s_MouseEvents[1].pressure, 1.0f);
    EXPECT_EQ(s_MouseEvents[1].clickCount, 1);

    Frame();
    EXPECT_TRUE(m_Input->GetButton("Fire1"));
    EXPECT_FALSE(m_Input->GetButtonDown("Fire1"));
    EXPECT_TRUE(s_MouseEvents.empty()) << "a still finger queues nothing";

    m_Screen.End(0);
    Frame();
    EXPECT_TRUE(m_Input->GetKeyUp(kMouseButtonKeyCode)) << "released in the frame that shows the end";
    ASSERT_EQ(s_MouseEvents.size(), 1u);
    EXPECT_EQ(s_MouseEvents[0].type, 1);
    EXPECT_EQ(s_MouseEvents[0].button, 0);
}

TEST_F(iPhoneInputTests, TwoFingersAverageAndDragWithButtonOne)
{
    m_Screen.Begin(0, 100.0f, 100.0f);
    Frame();
    m_Screen.Begin(1, 200.0f, 300.0f);
    Frame();
    EXPECT_TRUE(m_Input->GetKey(kMouseButtonKeyCode));
    EXPECT_TRUE(m_Input->GetKey(kMouseButtonKeyCode + 1));
    EXPECT_FALSE(m_Input->GetKey(kMouseButtonKeyCode + 2));
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(300.0f, kScreenHeight - 400.0f));
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector3f(100.0f, -200.0f, 0.0f));
    ASSERT_EQ(s_MouseEvents.size(), 2u);
    EXPECT_EQ(s_MouseEvents[0].type, 3);
    EXPECT_EQ(s_MouseEvents[0].button, 1);
    EXPECT_EQ(s_MouseEvents[1].type, 0);
    EXPECT_EQ(s_MouseEvents[1].button, 1);

    m_Screen.Begin(2, 10.0f, 10.0f);
    Frame();
    EXPECT_TRUE(m_Input->GetKey(kMouseButtonKeyCode + 2));
    for (const EmulatedMouseEvent& event : s_MouseEvents)
        EXPECT_NE(event.type, 0) << "key 325 queues no button event";
}

TEST_F(iPhoneInputTests, NoTouchesLeaveTheMouseWhereItWas)
{
    m_Screen.Begin(0, 50.0f, 50.0f);
    m_Screen.End(0);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(GetTouchCount(), 0);
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(100.0f, kScreenHeight - 100.0f));
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector3f(0.0f, 0.0f, 0.0f));
}

// The event list is deliberately not emptied by frames without samples.
TEST_F(iPhoneInputTests, AccelerationEventsOfTheLastFrameWithSamples)
{
    struct Case
    {
        const char* name;
        std::vector<int> samplesPerFrame;
        int expectedCount;
    };
    const Case cases[] = {
        {"samples of one frame", {3}, 3},
        {"a new frame with samples starts a new list", {3, 2}, 2},
        {"frames without samples keep the old list", {3, 0, 0, 0}, 3},
        {"none ever", {0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        ResetPlatformInputForTests();
        InitPlatformInput();
        double timestamp = 1.0;
        for (int samples : c.samplesPerFrame)
        {
            for (int sample = 0; sample < samples; ++sample)
            {
                timestamp += 0.01;
                ForwardAcceleration(0.1f * sample, -1.0f, 0.0f, timestamp);
            }
            UpdateTouchesPerFrame();
        }
        EXPECT_EQ(GetAccelerationEventCount(), c.expectedCount) << c.name;
    }
}

TEST_F(iPhoneInputTests, AccelerationRecordsCarryTheTimeSinceThePreviousSample)
{
    ForwardAcceleration(0.0f, -1.0f, 0.0f, 5.0);
    ForwardAcceleration(0.5f, -0.5f, 0.25f, 5.25);
    ASSERT_EQ(GetAccelerationEventCount(), 2);
    EXPECT_EQ(GetAccelerationEvent(0).deltaTime, 0.0f) << "the first sample ever";
    EXPECT_EQ(GetAccelerationEvent(1).deltaTime, 0.25f);
    EXPECT_EQ(GetAccelerationEvent(1).acceleration, Vector3f(0.5f, -0.5f, 0.25f));
    EXPECT_EQ(GetAcceleration(), Vector3f(0.5f, -0.5f, 0.25f));
    ClearAccelerationEvents();
    EXPECT_EQ(GetAccelerationEventCount(), 0);
    EXPECT_EQ(GetAcceleration(), Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(iPhoneInputTests, GyroUpdateIntervalClampsAndWaitsForAManager)
{
    const std::pair<float, float> cases[] = {{0.001f, 0.016666668f}, {5.0f, 1.0f}, {0.1f, 0.1f}};
    for (const auto& [requested, expected] : cases)
    {
        SetGyroUpdateInterval(requested);
        EXPECT_EQ(GetGyroUpdateInterval(), 0.0f) << "no manager, nothing in force";
    }
    ScriptedMotionHardware hardware;
    hardware.hasMotionClass = hardware.hasGyroscope = true;
    SetScriptedMotionHardware(hardware);
    SetGyroEnabled(true);
    EXPECT_FLOAT_EQ(GetGyroUpdateInterval(), 0.1f) << "the stored request applies on creation";
    for (const auto& [requested, expected] : cases)
    {
        SetGyroUpdateInterval(requested);
        EXPECT_EQ(GetGyroUpdateInterval(), expected) << requested;
    }
}

TEST_F(iPhoneInputTests, DeviceWithoutGyroscopeIsNotTriedAgain)
{
    struct Case
    {
        bool hasMotionClass;
        bool hasGyroscope;
    };
    for (const Case c : {Case{false, false}, Case{true, false}})
    {
        ResetPlatformInputForTests();
        ScriptedMotionHardware hardware;
        hardware.hasMotionClass = c.hasMotionClass;
        hardware.hasGyroscope = c.hasGyroscope;
        SetScriptedMotionHardware(hardware);
        SetGyroEnabled(true);
        EXPECT_FALSE(IsGyroEnabled());
        EXPECT_FALSE(IsGyroAvailable());
        hardware.hasMotionClass = hardware.hasGyroscope = true;
        SetScriptedMotionHardware(hardware);
        SetGyroEnabled(true);
        EXPECT_FALSE(IsGyroEnabled()) << "creation is not retried";
        UpdateMotionSensors();
        EXPECT_EQ(GetGyroRotationRate(), Vector3f(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(GetAttitude(), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

TEST_F(iPhoneInputTests, GyroscopeAndDeviceMotionReadings)
{
    ScriptedMotionHardware hardware;
    hardware.hasMotionClass = hardware.hasGyroscope = true;
    hardware.hasGyroData = true;
    hardware.gyroRotationRate = {0.5, -0.25, 2.0};
    SetScriptedMotionHardware(hardware);
    SetGyroEnabled(true);
    ASSERT_TRUE(IsGyroEnabled());
    EXPECT_TRUE(IsGyroAvailable());
    EXPECT_FLOAT_EQ(GetGyroUpdateInterval(), 1.0f / 30.0f);
    UpdateMotionSensors();
    EXPECT_EQ(GetGyroRotationRate(), Vector3f(0.5f, -0.25f, 2.0f));
    EXPECT_EQ(GetGravity(), Vector3f(0.0f, 0.0f, 0.0f)) << "no device-motion data yet";
    EXPECT_EQ(GetAttitude(), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));

    hardware.hasDeviceMotion = true;
    hardware.deviceMotion.attitude[0] = 0.5;
    hardware.deviceMotion.attitude[3] = 0.8660254037844386;
    hardware.deviceMotion.rotationRate = {0.1, 0.2, 0.3};
    hardware.deviceMotion.gravity = {0.0, -1.0, 0.0};
    hardware.deviceMotion.userAcceleration = {0.01, 0.02, 0.03};
    SetScriptedMotionHardware(hardware);
    UpdateMotionSensors();
    EXPECT_EQ(GetAttitude(), Quaternionf(0.5f, 0.0f, 0.0f, 0.8660254f));
    EXPECT_EQ(GetGyroRotationRateUnbiased(), Vector3f(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(GetGravity(), Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(GetUserAcceleration(), Vector3f(0.01f, 0.02f, 0.03f));

    SetGyroEnabled(false);
    EXPECT_FALSE(IsGyroEnabled());
    EXPECT_EQ(GetGyroUpdateInterval(), 0.0f);
    UpdateMotionSensors();
    EXPECT_EQ(GetGyroRotationRate(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetUserAcceleration(), Vector3f(0.0f, 0.0f, 0.0f));
    SetGyroEnabled(true);
    EXPECT_TRUE(IsGyroEnabled()) << "enabling again creates a new manager";
}

TEST(MotionManagerTests, UpdatesDeliverOnlyWhileRunning)
{
    ScriptedMotionHardware hardware;
    EXPECT_EQ(MotionManager::Create(), nullptr) << "no motion class by default";
    hardware.hasMotionClass = hardware.hasGyroscope = hardware.hasGyroData = hardware.hasDeviceMotion = true;
    SetScriptedMotionHardware(hardware);
    std::unique_ptr<MotionManager> manager = MotionManager::Create();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->AreAccelerometerUpdatesRunning());
    EXPECT_EQ(manager->GetGyroRotationRate(), nullptr);
    EXPECT_EQ(manager->GetDeviceMotion(), nullptr);
    manager->StartGyroUpdates();
    manager->StartDeviceMotionUpdates();
    EXPECT_NE(manager->GetGyroRotationRate(), nullptr);
    EXPECT_NE(manager->GetDeviceMotion(), nullptr);
    SetScriptedMotionHardware(ScriptedMotionHardware());
}

TEST_F(iPhoneInputTests, OrientationQueriesSwitchNotificationsOn)
{
    SetDeviceOrientation(3);
    EXPECT_FALSE(AreDeviceOrientationNotificationsOn());
    EXPECT_EQ(GetDeviceOrientation(), 3);
    EXPECT_TRUE(AreDeviceOrientationNotificationsOn());
    ShutdownPlatformInput();
    EXPECT_FALSE(AreDeviceOrientationNotificationsOn());
}

TEST_F(iPhoneInputTests, MultiTouchNeedsAGLView)
{
    SetMultiTouchEnabled(true);
    EXPECT_FALSE(IsMultiTouchEnabled()) << "no GL view";
    PlatformInputHost host;
    host.getMultipleTouchEnabled = &GetMultipleTouch;
    host.setMultipleTouchEnabled = &SetMultipleTouch;
    SetPlatformInputHost(host);
    SetMultiTouchEnabled(true);
    EXPECT_TRUE(IsMultiTouchEnabled());
    SetMultiTouchEnabled(false);
    EXPECT_FALSE(s_MultipleTouch);
}

TEST_F(iPhoneInputTests, InitAndShutdownClearTouchesAndSamples)
{
    EXPECT_EQ(GetInputFrame(), 1u);
    m_Screen.Begin(0, 10.0f, 10.0f);
    ForwardAcceleration(1.0f, 0.0f, 0.0f, 1.0);
    Frame();
    EXPECT_EQ(GetInputFrame(), 2u);
    ASSERT_EQ(GetTouchCount(), 1);
    ShutdownPlatformInput();
    EXPECT_EQ(GetTouchCount(), 0);
    EXPECT_EQ(CountActiveTouches(), 0);
    EXPECT_EQ(GetAccelerationEventCount(), 0);
}
}

// A hardware key reaches the buttons bound to it; a name the input settings do
// not know must not hold the empty key slot that every button has.
TEST_F(iPhoneInputTests, HardwareKeysHoldTheirButtonsAndUnknownNamesNothing)
{
    ForwardKey("no such key", true);
    Frame();
    EXPECT_FALSE(m_Input->GetButton("Fire2"));
    EXPECT_FALSE(m_Input->GetAnyKey());

    ForwardKey("space", true);
    EXPECT_TRUE(m_Input->GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(m_Input->GetButton("Jump"));
    EXPECT_FALSE(m_Input->GetButtonDown("Jump"));
    ForwardKey("space", false);
    EXPECT_TRUE(m_Input->GetButtonUp("Jump"));
    EXPECT_FALSE(m_Input->GetButton("Jump"));
}
