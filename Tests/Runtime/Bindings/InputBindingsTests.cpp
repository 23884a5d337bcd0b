#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>

#include "PlatformDependent/iPhonePlayer/MotionManager.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "InputScenarios";

// Before main, so the environment's registration of all classes includes it.
const bool s_InputClassRegistered = [] {
    RegisterClass_InputManager();
    return true;
}();

bool s_MultipleTouch = false;

MonoString* Text(const char* text)
{
    return mono_string_new(mono_domain_get(), text);
}

float CallFloat(const char* method, const char* name)
{
    void* arguments[] = {Text(name)};
    MonoObject* boxed = CallStatic(kScenarios, method, arguments);
    return boxed != nullptr ? *static_cast<float*>(mono_object_unbox(boxed)) : -1000.0f;
}

class InputFromScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_InputClassRegistered);
        m_Input = static_cast<InputManager*>(CreateObjectFromClassID(InputManager::kClassID, 0, kMemBaseObject, CreateLocked));
        ASSERT_NE(m_Input, nullptr);
        SetManagerInContext(ManagerContext::kInputManager, m_Input);
        ResetPlatformInputForTests();
        SetScriptedMotionHardware(ScriptedMotionHardware());
        PlatformInputHost host;
        host.getMultipleTouchEnabled = [] { return s_MultipleTouch; };
        host.setMultipleTouchEnabled = [](bool enabled) { s_MultipleTouch = enabled; };
        SetPlatformInputHost(host);
        s_MultipleTouch = false;
        InitPlatformInput();
    }

    void TearDown() override
    {
        ResetPlatformInputForTests();
        SetScriptedMotionHardware(ScriptedMotionHardware());
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
    }

    std::string Key(int code, const char* name)
    {
        void* arguments[] = {&code, Text(name)};
        return CallStaticForString(kScenarios, "Key", arguments);
    }

    InputManager* m_Input = nullptr;
};

TEST_F(InputFromScript, KeysByCodeAndByNameFollowTheThreeKeySets)
{
    const int a = 'a';
    EXPECT_EQ(Key(a, "a"), "000 000");
    m_Input->SetKeyState(a, true);
    EXPECT_EQ(Key(a, "a"), "110 110") << "pressed this frame";
    m_Input->EndFrame();
    EXPECT_EQ(Key(a, "a"), "100 100") << "held";
    m_Input->SetKeyState(a, false);
    EXPECT_EQ(Key(a, "a"), "001 001") << "released this frame";
    m_Input->SetKeyState(569, true);
    EXPECT_EQ(Key(569, "joystick 11 button 19"), "110 110") << "the last key code";
}

TEST_F(InputFromScript, KeyCodesOutsideTheRangeAndUnknownNamesRaise)
{
    const struct
    {
        int code;
        const char* outcome;
    } codes[] = {{0, "0"}, {1, "0"}, {569, "0"}, {570, "ZorvoException: Invalid KeyCode enum."},
                 {-1, "ZorvoException: Invalid KeyCode enum."}};
    for (const auto& c : codes)
    {
        int code = c.code;
        void* arguments[] = {&code};
        EXPECT_EQ(CallStaticForString(kScenarios, "KeyCodeOutcome", arguments), c.outcome) << c.code;
    }
    const struct
    {
        const char* name;
        const char* outcome;
    } names[] = {{"space", "0"}, {"", "ZorvoException: Input Key named:  is unknown"},
                 {"no such key", "ZorvoException: Input Key named: no such key is unknown"}};
    for (const auto& c : names)
    {
        void* arguments[] = {Text(c.name)};
        EXPECT_EQ(CallStaticForString(kScenarios, "KeyNameOutcome", arguments), c.outcome) << c.name;
    }
}

TEST_F(InputFromScript, MouseButtonsAreKeyCodesFrom323AndNeverRaise)
{
    m_Input->SetKeyState(323, true);
    m_Input->SetKeyState(326, true);
    m_Input->SetMousePosition(Vector2f(10.5f, 20.0f));
    const struct
    {
        int button;
        const char* expected;
    } cases[] = {{0, "110 10.5,20,0"}, {1, "000 10.5,20,0"}, {3, "110 10.5,20,0"}, {300, "000 10.5,20,0"},
                 {-400, "000 10.5,20,0"}};
    for (const auto& c : cases)
    {
        int button = c.button;
        void* arguments[] = {&button};
        EXPECT_EQ(CallStaticForString(kScenarios, "Mouse", arguments), c.expected) << c.button;
    }
    EXPECT_EQ(CallStaticForString(kScenarios, "AnyKey", nullptr), "11");
    m_Input->EndFrame();
    EXPECT_EQ(CallStaticForString(kScenarios, "AnyKey", nullptr), "10");
}

TEST_F(InputFromScript, AxesOfOneNameAnswerTheLargestMagnitudeWithItsSign)
{
    InputAxis lookX("Look");
    lookX.SetType(kAxisMouseMovement);
    lookX.SetAxis(0);
    lookX.SetSensitivity(1.0f);
    InputAxis lookY = lookX;
    lookY.SetAxis(1);
    InputAxis fire("Fire");
    fire.SetKeys('f', 0, 0, 0);
    m_Input->GetAxes() = {lookX, lookY, fire};
    m_Input->SetMouseDelta(Vector3f(0.25f, -0.75f, 0.0f));
    m_Input->SetKeyState('f', true);
    m_Input->ProcessInput();

    EXPECT_EQ(CallFloat("Axis", "Look"), -0.75f);
    EXPECT_EQ(CallFloat("AxisRaw", "Look"), -0.75f);
    EXPECT_EQ(CallFloat("AxisRaw", "Fire"), 1.0f);
    EXPECT_EQ(CallFloat("Axis", "Missing"), 0.0f);
    void* fireName[] = {Text("Fire")};
    EXPECT_EQ(CallStaticForString(kScenarios, "Button", fireName), "110");
    void* missingName[] = {Text("Missing")};
    EXPECT_EQ(CallStaticForString(kScenarios, "Button", missingName), "000");
}

std::string DescribeNativeTouches()
{
    std::ostringstream text;
    const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    text << GetTouchCount() << ':';
    for (int index = 0; index < GetTouchCount(); ++index)
    {
        TouchRecord touch{};
        EXPECT_TRUE(GetTouch(index, touch));
        text << ' ' << touch.fingerId << '/' << phases[touch.phase] << '/' << touch.position.x << ',' << touch.position.y
             << '/' << touch.deltaPosition.x << ',' << touch.deltaPosition.y << '/' << touch.tapCount;
    }
    return text.str();
}

constexpr const char* kTouchBounds = " past=ZorvoException: Index out of bounds. negative=ZorvoException: Index out of bounds.";

TEST_F(InputFromScript, TouchesArrayCopiesTheNativeRecordsInIndexOrder)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "Touches", nullptr), std::string("0:") + kTouchBounds);

    PlatformTouch first;
    first.location = Vector2f(10.0f, 30.0f);
    first.previousLocation = first.location;
    first.tapCount = 2;
    first.timestamp = 1.0;
    PlatformTouch second = first;
    second.location = Vector2f(50.0f, 70.0f);
    second.previousLocation = second.location;
    second.tapCount = 1;
    ForwardTouches({&first, &second}, {&first, &second});
    UpdateTouchesPerFrame();
    ASSERT_EQ(GetTouchCount(), 2);
    EXPECT_EQ(CallStaticForString(kScenarios, "Touches", nullptr), DescribeNativeTouches() + kTouchBounds);

    first.phase = kTouchMoved;
    first.previousLocation = first.location;
    first.location = Vector2f(14.0f, 27.0f);
    first.timestamp = 1.5;
    ForwardTouches({&first}, {&first, &second});
    UpdateTouchesPerFrame();
    const std::string moved = DescribeNativeTouches();
    EXPECT_NE(moved.find("/Moved/"), std::string::npos) << moved;
    EXPECT_EQ(CallStaticForString(kScenarios, "Touches", nullptr), moved + kTouchBounds);
}

TEST_F(InputFromScript, AccelerationEventsAndTheLatestSample)
{
    ForwardAcceleration(0.5f, -1.0f, 0.25f, 2.0);
    ForwardAcceleration(-0.125f, -0.5f, 0.0f, 2.5);
    ASSERT_EQ(GetAccelerationEventCount(), 2);
    std::ostringstream expected;
    const Vector3f latest = GetAcceleration();
    expected << latest.x << ',' << latest.y << ',' << latest.z << ':';
    for (int index = 0; index < GetAccelerationEventCount(); ++index)
    {
        const AccelerationEventRecord sample = GetAccelerationEvent(index);
        expected << ' ' << sample.acceleration.x << '@' << sample.deltaTime;
    }
    expected << " past=ZorvoException: Index out of bounds.";
    EXPECT_EQ(CallStaticForString(kScenarios, "Acceleration", nullptr), expected.str());
}

TEST_F(InputFromScript, TextInputValuesLiveInTheInputManager)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "TextInput", nullptr),
              "[][] cursor=3,4 mode=On eat=0 selected=0 joysticks=0");
    EXPECT_EQ(m_Input->GetCompositionCursorPos(), Vector2f(3.0f, 4.0f));
    EXPECT_EQ(m_Input->GetIMECompositionMode(), 1);
    EXPECT_FALSE(m_Input->GetEatKeyPressOnTextFieldFocus());
}

TEST_F(InputFromScript, OrientationAndMultiTouchComeFromThePlatform)
{
    SetDeviceOrientation(3);
    EXPECT_EQ(CallStaticForString(kScenarios, "Device", nullptr), "orientation=LandscapeLeft multiTouch=1");
    EXPECT_TRUE(s_MultipleTouch) << "the setter reaches the view";
}

TEST_F(InputFromScript, GyroscopeWithoutMotionHardwareStaysOff)
{
    float interval = 0.5f;
    void* arguments[] = {&interval};
    EXPECT_EQ(CallStaticForString(kScenarios, "GyroEnable", arguments),
              "same=1 off=0 enabled=0 on=0 available=0 supported=0");
}

TEST_F(InputFromScript, GyroscopeIntervalIsClampedAndAppliedOnceRunning)
{
    ScriptedMotionHardware hardware;
    hardware.hasMotionClass = true;
    hardware.hasGyroscope = true;
    hardware.hasGyroData = true;
    hardware.gyroRotationRate = {0.5, 0.0, 0.0};
    hardware.hasDeviceMotion = true;
    hardware.deviceMotion.rotationRate = {0.25, 0.0, 0.0};
    hardware.deviceMotion.gravity = {0.0, -1.0, 0.0};
    hardware.deviceMotion.userAcceleration = {0.0, 0.0, 0.125};
    hardware.deviceMotion.attitude[0] = 0.6;
    hardware.deviceMotion.attitude[3] = 0.8;
    const struct
    {
        float requested;
        const char* enabled;
    } cases[] = {
        {0.001f, "same=1 off=0 enabled=1 on=0.0166666675 available=1 supported=1"},
        {5.0f, "same=1 off=0 enabled=1 on=1 available=1 supported=1"},
        {0.1f, "same=1 off=0 enabled=1 on=0.1 available=1 supported=1"},
    };
    for (const auto& c : cases)
    {
        SetScriptedMotionHardware(hardware);
        float interval = c.requested;
        void* arguments[] = {&interval};
        EXPECT_EQ(CallStaticForString(kScenarios, "GyroEnable", arguments), c.enabled) << c.requested;
        UpdateMotionSensors();
        EXPECT_EQ(CallStaticForString(kScenarios, "GyroReadings", nullptr),
                  "rate=0.5 unbiased=0.25 gravity=-1 user=0.125 attitude=0.6,0.8");
        EXPECT_EQ(CallStaticForString(kScenarios, "GyroDisable", nullptr), "enabled=0 interval=0");
    }
}

TEST_F(InputFromScript, EveryKeyCodeOfTheScriptsIsAKeyTheInputManagerNames)
{
    auto* values = reinterpret_cast<MonoArray*>(CallStatic(kScenarios, "KeyCodes", nullptr));
    ASSERT_NE(values, nullptr);
    std::set<int> managed;
    for (int i = 0; i < GetScriptingArrayLength(values); ++i)
        managed.insert(mono_array_get(values, int, i));
    std::set<int> named = {0};
    for (int code = 1; code < kKeyCodeCount; ++code)
    {
        if (!KeyCodeToName(code).empty())
            named.insert(code);
    }
    EXPECT_EQ(managed, named);
}
}
