#include "Classes/OrientationSupport.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "Classes/LaunchImage.h"
#include "Classes/ZorvoViewController.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Classes/GLViewSurfaceFixture.h"
#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Host/KitRendering.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

namespace
{
struct ScreenOrientationCase
{
    int interfaceOrientation;
    int expected;
    int bit;
};

// The AR library started for one test, so that it takes rotations and surfaces.
struct StartedARLibrary
{
    StartedARLibrary() { started = ZEDIZorvoPlayer::getInstance()->init(nullptr, 20) == 100; }
    ~StartedARLibrary() { ZEDIZorvoPlayer::destroyInstance(); }
    KitFileTestFolders folders;
    bool started = false;
};

const ScreenOrientationCase kScreenOrientationCases[] = {
    {0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {5, 1, 1}, {-3, 1, 1},
};
}

TEST(ToScreenOrientationTests, MapsEveryValueToAnOrientationAndItsBit)
{
    for (const ScreenOrientationCase& orientationCase : kScreenOrientationCases)
    {
        SCOPED_TRACE(orientationCase.interfaceOrientation);
        int bit = 0;
        EXPECT_EQ(ToScreenOrientation(orientationCase.interfaceOrientation, &bit), orientationCase.expected);
        EXPECT_EQ(bit, orientationCase.bit);
    }
}

// A GL view in a key window under the view controller, with its surface on
// Mesa ES 2.0, a screen manager, and a player-loop step that counts frames.
class OrientationTests : public GLViewSurfaceFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpSurface(GLES::ClientAPI::kES2, true))
            return;
        ResetOrientationSupport();
        Device::Current().ApplyProfile(DeviceProfile());
        Screen::Main().SetSizeAndScale(Size{kPointWidth, kPointHeight}, kScreenScale);
        m_Screen = new ScreenManager();
        SetScreenManager(m_Screen);
        m_Window = new Window(Screen::Main().GetBounds());
        m_Controller.SetView(m_View);
        m_Window->SetRootViewController(&m_Controller);
        m_Window->AddSubview(*m_View);
        m_Window->makeKeyAndVisible();
        ASSERT_TRUE(CreateSurface(m_View, m_Surface));
        SetRelayoutPlayerLoopStep([this] { ++m_Frames; });
        for (const char* name : {kZorvoViewWillRotateNotification, kZorvoViewDidRotateNotification})
            m_Observers.push_back(NotificationCenter::Default().AddObserver(
                name, [this](const std::string& posted, const void* object) {
                    m_Posted.push_back(posted);
                    EXPECT_EQ(object, &m_Controller);
                }));
    }

    void TearDown() override
    {
        for (NotificationCenter::ObserverId observer : m_Observers)
            NotificationCenter::Default().RemoveObserver(observer);
        RemoveLaunchImage();
        ResetOrientationSupport();
        if (m_View != nullptr)
            m_View->RemoveFromSuperview();
        delete m_Window;
        m_Window = nullptr;
        ReleaseScreenManager();
        ZEDIZorvoPlayer::destroyInstance();
        Device::Current().ApplyProfile(DeviceProfile());
        GLViewSurfaceFixture::TearDown();
    }

    void AllowOnly(int bits)
    {
        for (int bit : {1, 2, 4, 8})
            m_Screen->SetAllowedOrientation(bit, (bits & bit) != 0);
        ClearOrientationSettingsChanged();
    }

    ZorvoViewController m_Controller;
    Window* m_Window = nullptr;
    ScreenManager* m_Screen = nullptr;
    int m_Frames = 0;
    std::vector<std::string> m_Posted;
    std::vector<NotificationCenter::ObserverId> m_Observers;
};

TEST_F(OrientationTests, AutomaticRotationAcceptsOnlyAllowedOrientations)
{
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(1);
    EXPECT_TRUE(m_Controller.shouldAutorotateToInterfaceOrientation(1));
    EXPECT_FALSE(m_Controller.shouldAutorotateToInterfaceOrientation(2));
    EXPECT_FALSE(m_Controller.shouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(m_Controller.shouldAutorotateToInterfaceOrientation(4));
    AllowOnly(4 | 8);
    EXPECT_FALSE(m_Controller.shouldAutorotateToInterfaceOrientation(1));
    EXPECT_TRUE(m_Controller.shouldAutorotateToInterfaceOrientation(3));
    EXPECT_TRUE(m_Controller.shouldAutorotateToInterfaceOrientation(4));
}

TEST_F(OrientationTests, RequestedOrientationIsTheOnlyOneAccepted)
{
    m_Screen->SetRequestedOrientation(3);
    AllowOnly(15);
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_EQ(m_Controller.shouldAutorotateToInterfaceOrientation(orientation), orientation == 3) << orientation;
}

TEST_F(OrientationTests, RotatingToLandscapePostsAroundAndRebuildsTheSurface)
{
    StartedARLibrary library;
    ASSERT_TRUE(library.started);
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    GLDrawableLayer& layer = m_View->GetLayer();
    const uint64_t presentedBefore = layer.GetPresentedFrameCount();
    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(4));

    EXPECT_EQ(m_Posted, (std::vector<std::string>{"kZorvoViewWillRotate", "kZorvoViewDidRotate"}));
    EXPECT_EQ(GetCurrentInterfaceOrientation(), 4);
    EXPECT_EQ(m_Screen->GetScreenOrientation(), 4);
    EXPECT_EQ(m_Surface->width, kPointHeight * kScreenScale);
    EXPECT_EQ(m_Surface->height, kPointWidth * kScreenScale);
    EXPECT_EQ(layer.GetPixelWidth(), 48);
    EXPECT_EQ(m_Frames, 2);
    EXPECT_FALSE(IsPresentSuppressed());
    EXPECT_EQ(layer.GetPresentedFrameCount(), presentedBefore + 1);
    EXPECT_EQ(layer.GetPresentedWidth(), 48);
    // The AR library follows the rotation and the rebuilt surface.
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeLeft);
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 48);
    EXPECT_EQ(ZEDI::GetSurfaceSize().height, 64);
}

TEST_F(OrientationTests, LandscapeToLandscapeKeepsTheSurface)
{
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(3));
    const int framesAfterFirst = m_Frames;
    const GLuint renderbuffer = m_Surface->renderbuffer;
    m_Posted.clear();

    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(4));
    EXPECT_EQ(m_Frames, framesAfterFirst);
    EXPECT_EQ(m_Surface->renderbuffer, renderbuffer);
    EXPECT_EQ(GetCurrentInterfaceOrientation(), 4);
    EXPECT_EQ(m_Posted.size(), 2u);
}

TEST_F(OrientationTests, WithoutAPreparedRunLoopNoFramesRunAtRelayout)
{
    SetRelayoutPlayerLoopStep(nullptr);
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    const uint64_t presentedBefore = m_View->GetLayer().GetPresentedFrameCount();
    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(3));
    EXPECT_EQ(m_Surface->width, 48.0f);
    EXPECT_EQ(m_View->GetLayer().GetPresentedFrameCount(), presentedBefore);
}

TEST_F(OrientationTests, RequestedOrientationIsAppliedOnce)
{
    StartedARLibrary library;
    ASSERT_TRUE(library.started);
    m_Screen->SetRequestedOrientation(3);
    ApplyRequestedOrientation();
    EXPECT_EQ(GetCurrentInterfaceOrientation(), 3);
    EXPECT_EQ(m_View->GetTransform(), AffineTransform::Rotation(static_cast<float>(std::numbers::pi / 2.0)));
    EXPECT_EQ(m_View->GetBounds(), (Rect{Point{}, Size{kPointHeight, kPointWidth}}));
    EXPECT_EQ(Application::Shared().GetStatusBarOrientation(), 3);
    EXPECT_EQ(m_Screen->GetScreenOrientation(), 3);
    EXPECT_EQ(m_Surface->width, 48.0f);
    EXPECT_EQ(m_Frames, 2);

    ApplyRequestedOrientation();
    EXPECT_EQ(m_Frames, 2);

    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationLandscapeRight);
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 48);

    m_Screen->SetRequestedOrientation(1);
    ApplyRequestedOrientation();
    EXPECT_EQ(m_View->GetTransform(), AffineTransform::Identity());
    EXPECT_EQ(m_Surface->width, 64.0f);
    EXPECT_EQ(arRenderingGetRenderViewRotation(), ZEDI::kViewRotationPortrait);
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 64);
    EXPECT_EQ(m_Frames, 4);
    Application::Shared().SetStatusBarOrientation(1);
}

TEST_F(OrientationTests, NoRequestLeavesTheLayoutAlone)
{
    m_Screen->SetRequestedOrientation(0);
    ApplyRequestedOrientation();
    EXPECT_EQ(GetCurrentInterfaceOrientation(), 1);
    EXPECT_EQ(m_Frames, 0);
    EXPECT_EQ(m_View->GetTransform(), AffineTransform::Identity());
}

TEST_F(OrientationTests, AutomaticRotationRotatesToTheDeviceOnlyWhenARecheckWasRequested)
{
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    Device::Current().SetOrientation(3);
    ApplyRequestedOrientation();
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 1);

    RequestAutorotationCheck();
    ApplyRequestedOrientation();
    // A device turned landscape left shows the interface landscape right.
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 4);
    EXPECT_EQ(GetCurrentInterfaceOrientation(), 4);

    // Changing the allowed mask asks for the check too, from system 5.0 on.
    Device::Current().SetOrientation(1);
    m_Screen->SetAllowedOrientation(2, true);
    ApplyRequestedOrientation();
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 1);
    Device::Current().SetOrientation(1);
    Application::Shared().SetStatusBarOrientation(1);
}

TEST_F(OrientationTests, BeforeSystemFiveNoRecheckHappens)
{
    DeviceProfile profile;
    profile.systemVersion = "4.3";
    profile.screenSize = Size{kPointWidth, kPointHeight};
    Device::Current().ApplyProfile(profile);
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    Device::Current().SetOrientation(3);
    RequestAutorotationCheck();
    ApplyRequestedOrientation();
    EXPECT_EQ(m_Controller.GetInterfaceOrientation(), 1);
    Device::Current().SetOrientation(1);
}

TEST_F(OrientationTests, LaunchImageOnAPhoneStaysUprightWhileTheInterfaceTurns)
{
    CreateLaunchImage(*m_View);
    ImageView* launchImage = GetLaunchImageView();
    ASSERT_NE(launchImage, nullptr);
    EXPECT_EQ(launchImage->GetImageName(), "Default@2x");
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(3));
    EXPECT_EQ(launchImage->GetTransform(), GetOrientationViewTransform(4));
    EXPECT_EQ(launchImage->GetCenter(), (Point{kPointHeight * 0.5f, kPointWidth * 0.5f}));
    EXPECT_EQ(launchImage->GetBounds(), Screen::Main().GetBounds());
    // Animations are off only during the rotation.
    EXPECT_TRUE(View::AreAnimationsEnabled());
    RemoveLaunchImage();
    EXPECT_EQ(GetLaunchImageView(), nullptr);
}

TEST_F(OrientationTests, LaunchImageOnATabletSwitchesToTheImageOfTheNewOrientation)
{
    TemporaryFolder bundle;
    const std::string previousBundle = GetMainBundlePath();
    bundle.Write("Info.plist",
                 FormatPropertyList(PropertyListValue(PropertyListValue::Dictionary{
                     {"UISupportedInterfaceOrientations",
                      PropertyListValue(PropertyListValue::Array{"UIInterfaceOrientationPortrait",
                                                                 "UIInterfaceOrientationLandscapeRight"})}})));
    SetMainBundlePath(bundle.Path());
    DeviceProfile profile;
    profile.idiom = UserInterfaceIdiom::Pad;
    profile.screenSize = Size{kPointWidth, kPointHeight};
    profile.scale = 1.0f;
    Device::Current().ApplyProfile(profile);
    CreateLaunchImage(*m_View);
    ImageView* launchImage = GetLaunchImageView();
    ASSERT_NE(launchImage, nullptr);
    EXPECT_EQ(launchImage->GetImageName(), "Default-Portrait");
    m_Screen->SetRequestedOrientation(5);
    AllowOnly(15);
    ASSERT_TRUE(m_Controller.RotateToInterfaceOrientation(3));
    EXPECT_EQ(launchImage->GetImageName(), "Default-Landscape");
    // A tablet turns the image itself; its transform stays.
    EXPECT_EQ(launchImage->GetTransform(), AffineTransform::Identity());
    RemoveLaunchImage();
    SetMainBundlePath(previousBundle);
}
