#include "Runtime/Settings/PlayerSettings.h"

#include <map>
#include <set>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Settings/SettingsTestSupport.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// Every field differs from its default, so a swapped or skipped field shows.
const Bytes kStoredSettings = {
    0x01, 0x00, 0x00, 0x00,                         // AndroidProfiler true, align
    0x03, 0x00, 0x00, 0x00,                         // defaultScreenOrientation 3
    0x04, 0x00, 0x00, 0x00,                         // targetDevice 4
    0x05, 0x00, 0x00, 0x00,                         // targetPlatform 5
    0x06, 0x00, 0x00, 0x00,                         // targetResolution 6
    0x1E, 0x00, 0x00, 0x00,                         // accelerometerFrequency 30
    0x02, 0x00, 0x00, 0x00, 0x5A, 0x6F, 0x00, 0x00, // companyName "Zo", align
    0x04, 0x00, 0x00, 0x00, 0x44, 0x65, 0x6D, 0x6F, // productName "Demo"
    0xE8, 0x03, 0x00, 0x00,                         // defaultScreenWidth 1000
    0xBC, 0x02, 0x00, 0x00,                         // defaultScreenHeight 700
    0x84, 0x03, 0x00, 0x00,                         // defaultScreenWidthWeb 900
    0xF4, 0x01, 0x00, 0x00,                         // defaultScreenHeightWeb 500
    0x02, 0x00, 0x00, 0x00,                         // m_RenderingPath 2
    0x01, 0x00, 0x00, 0x00,                         // m_ActiveColorSpace 1
    0x00, 0x00, 0x00, 0x00,                         // m_MTRendering false, align
    0x03, 0x00, 0x00, 0x00,                         // iosShowActivityIndicatorOnLoading 3
    0x04, 0x00, 0x00, 0x00,                         // androidShowActivityIndicatorOnLoading 4
    0x00, 0x00, 0x00, 0x00,                         // displayResolutionDialog 0
    // allowedAutorotateTo Portrait, PortraitUpsideDown, LandscapeRight, LandscapeLeft,
    // useOSAutorotation, use32BitDisplayBuffer, use24BitDepthBuffer, align
    0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00,
    // defaultIsFullScreen, runInBackground, captureSingleScreen, "Override IPod Music", usePlayerLog,
    // xboxSkinOnGPU, xboxEnableAvatar, xboxEnableKinect, xboxEnableKinectAutoTracking, xboxEnableSpeech, align
    0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00,
    0x08, 0x00, 0x00, 0x00, // wiiHio2Usage 8
    0x09, 0x00, 0x00, 0x00, // wiiLoadingScreenRectPlacement 9
    0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, // background (0.5, 0.25, 1, 0)
    0xFA, 0x00, 0x00, 0x00,                                                 // wiiLoadingScreenPeriod 250
    0x05, 0x00, 0x00, 0x00, 0x61, 0x2E, 0x70, 0x6E, 0x67, 0x00, 0x00, 0x00, // wiiLoadingScreenFileName "a.png", align
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, // rect (1, 2, 3, 4)
    0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, // aspect ratios 4:3, 5:4, 16:10, 16:9, Others, align
    0x02, 0x00, 0x00, 0x00,                         // debugUnloadMode 2
};

class PlayerSettingsTests : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_Settings = CreateManager<PlayerSettings>(ManagerContext::kPlayerSettings);
        m_SavedCaps = gGraphicsCaps;
    }

    void TearDown() override
    {
        gGraphicsCaps = m_SavedCaps;
        SettingsFixture::TearDown();
    }

    void SetStoredValues()
    {
        PlayerSettings& s = *m_Settings;
        s.AndroidProfiler = true;
        s.defaultScreenOrientation = 3;
        s.targetDevice = 4;
        s.targetPlatform = 5;
        s.targetResolution = 6;
        s.accelerometerFrequency = 30;
        s.companyName = "Zo";
        s.productName = "Demo";
        s.defaultScreenWidth = 1000;
        s.defaultScreenHeight = 700;
        s.defaultScreenWidthWeb = 900;
        s.defaultScreenHeightWeb = 500;
        s.m_RenderingPath = 2;
        s.m_ActiveColorSpace = 1;
        s.m_MTRendering = false;
        s.iosShowActivityIndicatorOnLoading = 3;
        s.androidShowActivityIndicatorOnLoading = 4;
        s.displayResolutionDialog = 0;
        s.allowedAutorotateToPortraitUpsideDown = false;
        s.allowedAutorotateToLandscapeLeft = false;
        s.useOSAutorotation = false;
        s.use32BitDisplayBuffer = true;
        s.use24BitDepthBuffer = true;
        s.defaultIsFullScreen = true;
        s.captureSingleScreen = true;
        s.overrideIPodMusic = true;
        s.usePlayerLog = false;
        s.xboxSkinOnGPU = false;
        s.xboxEnableAvatar = true;
        s.xboxEnableKinectAutoTracking = true;
        s.xboxEnableSpeech = true;
        s.wiiHio2Usage = 8;
        s.wiiLoadingScreenRectPlacement = 9;
        s.wiiLoadingScreenBackground = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.0f);
        s.wiiLoadingScreenPeriod = 250;
        s.wiiLoadingScreenFileName = "a.png";
        s.wiiLoadingScreenRect = Rectf(1.0f, 2.0f, 3.0f, 4.0f);
        s.m_SupportedAspectRatios.aspect5by4 = false;
        s.m_SupportedAspectRatios.aspect16by9 = false;
        s.debugUnloadMode = 2;
    }

    PlayerSettings* m_Settings = nullptr;
    GraphicsCaps m_SavedCaps;
};

TEST_F(PlayerSettingsTests, WritesFieldsInStoredOrderWithTheirAlignment)
{
    SetStoredValues();
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Settings, bytes, 0));
    EXPECT_EQ(ToBytes(bytes), kStoredSettings);
}

TEST_F(PlayerSettingsTests, ReadingStoredDataRestoresEveryField)
{
    ASSERT_TRUE(ReadObjectFromBytes(*m_Settings, ToArray(kStoredSettings), 0));
    EXPECT_TRUE(m_Settings->AndroidProfiler);
    EXPECT_EQ(m_Settings->accelerometerFrequency, 30);
    EXPECT_EQ(m_Settings->productName, "Demo");
    EXPECT_EQ(m_Settings->defaultScreenHeightWeb, 500);
    EXPECT_FALSE(m_Settings->allowedAutorotateToLandscapeLeft);
    EXPECT_TRUE(m_Settings->overrideIPodMusic);
    EXPECT_EQ(m_Settings->wiiLoadingScreenBackground, ColorRGBAf(0.5f, 0.25f, 1.0f, 0.0f));
    EXPECT_EQ(m_Settings->wiiLoadingScreenFileName, "a.png");
    EXPECT_FLOAT_EQ(m_Settings->wiiLoadingScreenRect.height, 4.0f);
    EXPECT_FALSE(m_Settings->m_SupportedAspectRatios.aspect16by9);
    EXPECT_EQ(m_Settings->debugUnloadMode, 2);

    dynamic_array<uint8_t> written(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Settings, written, 0));
    EXPECT_EQ(ToBytes(written), kStoredSettings);
}

TEST_F(PlayerSettingsTests, TruncatedDataIsRefused)
{
    LogRecorder logs;
    for (size_t cut : {1u, 4u, 40u})
        EXPECT_FALSE(ReadObjectFromBytes(*m_Settings, Truncated(kStoredSettings, cut), 0)) << cut;
}

TEST_F(PlayerSettingsTests, TypeTreeNamesTheRecords)
{
    TypeTree tree;
    GenerateTypeTree(*m_Settings, tree, 0);
    EXPECT_EQ(tree.m_Type, "PlayerSettings");
    ASSERT_EQ(tree.m_Children.size(), 43u);
    std::map<std::string, std::string> types;
    for (const TypeTree& child : tree.m_Children)
        types[child.m_Name] = child.m_Type;
    EXPECT_EQ(types["wiiLoadingScreenBackground"], "ColorRGBA");
    EXPECT_EQ(types["wiiLoadingScreenRect"], "Rectf");
    EXPECT_EQ(types["m_SupportedAspectRatios"], "AspectRatios");
    EXPECT_EQ(types["Override IPod Music"], "bool");
    EXPECT_EQ(tree.m_Children.front().m_Name, "AndroidProfiler");
    EXPECT_EQ(tree.m_Children.back().m_Name, "debugUnloadMode");
}

TEST_F(PlayerSettingsTests, ClassInitialisationDeclaresTheOlderFieldNames)
{
    ClearTransferNameConversionsForTests();
    Object::CallClassInitFunctions();
    const std::pair<const char*, const char*> renames[] = {{"defaultScreenWidthWeb", "defaultWebScreenWidth"},
                                                           {"defaultScreenHeightWeb", "defaultWebScreenHeight"}};
    for (const auto& [current, old] : renames)
    {
        const std::set<std::string>* oldNames = GetFieldRenames("PlayerSettings", current);
        ASSERT_NE(oldNames, nullptr) << current;
        EXPECT_EQ(oldNames->count(old), 1u) << current;
    }
    ClearTransferNameConversionsForTests();
}

TEST_F(PlayerSettingsTests, ConsistencyClampsRenderingPathAndColorSpace)
{
    const struct
    {
        int renderingPath, colorSpace, expectedPath, expectedSpace;
    } cases[] = {{7, 5, 2, 1}, {-3, -1, 0, 0}, {1, 0, 1, 0}};
    for (const auto& c : cases)
    {
        m_Settings->m_RenderingPath = c.renderingPath;
        m_Settings->m_ActiveColorSpace = c.colorSpace;
        m_Settings->accelerometerFrequency = -4;
        m_Settings->CheckConsistency();
        EXPECT_EQ(m_Settings->m_RenderingPath, c.expectedPath);
        EXPECT_EQ(m_Settings->m_ActiveColorSpace, c.expectedSpace);
        EXPECT_EQ(m_Settings->accelerometerFrequency, -4);
    }
}

TEST_F(PlayerSettingsTests, AutorotationByOrientationIndex)
{
    m_Settings->allowedAutorotateToPortrait = false;
    m_Settings->allowedAutorotateToLandscapeRight = false;
    const bool expected[] = {false, true, false, true};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(m_Settings->GetAutorotationAllowed(index), expected[index]) << index;
    // Portrait upside down 2, landscape left 4.
    EXPECT_EQ(m_Settings->GetAllowedOrientationBits(), 2 | 4);
}

TEST_F(PlayerSettingsTests, AutorotationFlagsMapToOrientationBits)
{
    const std::pair<bool PlayerSettings::*, int> flags[] = {{&PlayerSettings::allowedAutorotateToPortrait, 1},
                                                            {&PlayerSettings::allowedAutorotateToPortraitUpsideDown, 2},
                                                            {&PlayerSettings::allowedAutorotateToLandscapeRight, 8},
                                                            {&PlayerSettings::allowedAutorotateToLandscapeLeft, 4}};
    for (const auto& [only, bit] : flags)
    {
        for (const auto& [flag, unused] : flags)
            m_Settings->*flag = flag == only;
        EXPECT_EQ(m_Settings->GetAllowedOrientationBits(), bit);
    }
}

TEST_F(PlayerSettingsTests, OrientationIndexOutOfRangeIsReported)
{
    LogRecorder logs;
    EXPECT_FALSE(m_Settings->GetAutorotationAllowed(4));
    EXPECT_FALSE(m_Settings->GetAutorotationAllowed(-1));
    EXPECT_EQ(logs.WithMessage("orientation out of range").size(), 2u);
}

TEST_F(PlayerSettingsTests, DefaultOrientationMapsToScreenOrientation)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {5, 0}, {-1, 0}};
    for (const auto& [stored, screen] : cases)
    {
        m_Settings->defaultScreenOrientation = stored;
        EXPECT_EQ(m_Settings->GetInitialScreenOrientation(), screen) << stored;
    }
}

TEST_F(PlayerSettingsTests, ColorSpaceNeedsLinearSupport)
{
    m_Settings->m_ActiveColorSpace = 1;
    gGraphicsCaps.hasLinearColorSpace = false;
    EXPECT_EQ(m_Settings->GetColorSpaceSetting(), 0);
    gGraphicsCaps.hasLinearColorSpace = true;
    EXPECT_EQ(m_Settings->GetColorSpaceSetting(), 1);
    m_Settings->m_ActiveColorSpace = 0;
    EXPECT_EQ(m_Settings->GetColorSpaceSetting(), 0);
}
}
