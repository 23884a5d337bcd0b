#include "Platform/UI/ViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
class MaskController : public ViewController
{
public:
    int allowedMask = 1; // bit (1 << (orientation - 1))
    std::vector<std::string> log;

    bool shouldAutorotateToInterfaceOrientation(int orientation) override
    {
        return (allowedMask & (1 << (orientation - 1))) != 0;
    }
    void willRotateToInterfaceOrientation(int orientation, double duration) override
    {
        log.push_back("will " + std::to_string(orientation) + " from " + std::to_string(GetInterfaceOrientation()) +
                      (duration > 0.0 ? " animated" : ""));
    }
    void didRotateFromInterfaceOrientation(int from) override
    {
        log.push_back("did from " + std::to_string(from) + " now " + std::to_string(GetInterfaceOrientation()));
    }
};

class RotationTest : public testing::Test
{
protected:
    RotationTest()
        : m_Window(Screen::Main().GetBounds())
        , m_View(Screen::Main().GetBounds())
    {
        Device::Current().ApplyProfile(DeviceProfile());
        Device::Current().SetOrientation(1);
        m_Controller.SetView(&m_View);
        m_Window.SetRootViewController(&m_Controller);
        m_Window.makeKeyAndVisible();
    }
    ~RotationTest() override
    {
        Device::Current().SetOrientation(1);
        Application::Shared().SetStatusBarOrientation(1);
    }

    Window m_Window;
    View m_View;
    MaskController m_Controller;
};
} // namespace

TEST(InterfaceOrientation, DeviceLandscapeSidesAreSwapped)
{
    const int expected[kDeviceOrientationCount] = {0, 1, 2, 4, 3, 0, 0};
    for (int device = 0; device < kDeviceOrientationCount; ++device)
        EXPECT_EQ(InterfaceOrientationForDeviceOrientation(device), expected[device]) << device;
}

TEST_F(RotationTest, DeviceTurnRotatesAnAcceptingController)
{
    m_Controller.allowedMask = 1 | 8;
    Device::Current().SetOrientation(3);
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(m_Controller.log, (std::vector<std::string>{"will 4 from 1 animated", "did from 1 now 4"}));
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 4);
    EXPECT_EQ(m_View.GetBounds().size, (Size{480.0f, 320.0f}));
    EXPECT_EQ(m_View.GetCenter(), (Point{160.0f, 240.0f}));
    const Point turned = m_View.GetTransform().Apply(Point{1.0f, 0.0f});
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, -1.0f, 1e-6f);
    EXPECT_EQ(Application::Shared().GetStatusBarOrientation(), 4);
}

TEST_F(RotationTest, RefusedOrUnchangedOrientationDoesNothing)
{
    m_Controller.allowedMask = 1;
    Device::Current().SetOrientation(4);
    ViewController::attemptRotationToDeviceOrientation();
    Device::Current().SetOrientation(5); // face up: no interface orientation
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_FALSE(m_Controller.RotateToInterfaceOrientation(1));
    EXPECT_FALSE(m_Controller.RotateToInterfaceOrientation(0));
    EXPECT_TRUE(m_Controller.log.empty());
    EXPECT_EQ(m_View.GetBounds().size, (Size{320.0f, 480.0f}));
}

TEST_F(RotationTest, KeyboardFollowsTheInterfaceOrientation)
{
    struct Input : TextInput
    {
        std::string text;
        int returns = 0;
        void textDidChange(const std::string& changed) override { text = changed; }
        void textInputShouldReturn() override { ++returns; }
    } input;
    std::vector<std::string> posted;
    std::vector<Rect> endFrames;
    NotificationCenter& center = NotificationCenter::Default();
    std::vector<NotificationCenter::ObserverId> observers;
    for (const char* name : {kKeyboardDidShowNotification, kKeyboardWillHideNotification, kKeyboardDidChangeFrameNotification})
        observers.push_back(center.AddObserver(name, [&](const std::string& which, const void* object) {
            posted.push_back(which);
            endFrames.push_back(static_cast<const KeyboardFrameChange*>(object)->endFrame);
        }));

    Keyboard& keyboard = Keyboard::Shared();
    EXPECT_EQ(keyboard.GetFrame(), Rect{});
    keyboard.TypeText("ignored without input");
    keyboard.Show(input);
    EXPECT_EQ(keyboard.GetFrame(), (Rect{Point{0.0f, 264.0f}, Size{320.0f, 216.0f}}));
    keyboard.TypeText("hello");
    keyboard.PressReturn();
    m_Controller.allowedMask = 1 | 4;
    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(3));
    EXPECT_EQ(keyboard.GetFrame(), (Rect{Point{0.0f, 158.0f}, Size{480.0f, 162.0f}}));
    keyboard.Hide();
    keyboard.Hide();
    for (NotificationCenter::ObserverId observer : observers)
        center.RemoveObserver(observer);

    EXPECT_EQ(input.text, "hello");
    EXPECT_EQ(input.returns, 1);
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.GetFrame(), Rect{});
    EXPECT_EQ(posted, (std::vector<std::string>{kKeyboardDidChangeFrameNotification, kKeyboardDidShowNotification,
                                                kKeyboardDidChangeFrameNotification, kKeyboardWillHideNotification,
                                                kKeyboardDidChangeFrameNotification}));
    ASSERT_EQ(endFrames.size(), 5u);
    EXPECT_EQ(endFrames.back().origin.y, 320.0f); // below the landscape screen
}
