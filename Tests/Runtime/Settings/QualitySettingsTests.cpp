#include "Runtime/Settings/QualitySettings.h"

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Settings/MemoryPlayerPrefs.h"
#include "Tests/Runtime/Settings/SettingsTestSupport.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const Bytes kTwoLevelTable = {
    0x01, 0x00, 0x00, 0x00,                         // m_CurrentQuality 1
    0x02, 0x00, 0x00, 0x00,                         // m_QualitySettings: 2 levels
    0x03, 0x00, 0x00, 0x00, 0x4C, 0x6F, 0x77, 0x00, // name "Low", align
    0x01, 0x00, 0x00, 0x00,                         // pixelLightCount 1
    0x02, 0x00, 0x00, 0x00,                         // shadows 2
    0x03, 0x00, 0x00, 0x00,                         // shadowResolution 3
    0x00, 0x00, 0x00, 0x00,                         // shadowProjection 0
    0x04, 0x00, 0x00, 0x00,                         // shadowCascades 4
    0x00, 0x00, 0x48, 0x41,                         // shadowDistance 12.5
    0x02, 0x00, 0x00, 0x00,                         // blendWeights 2
    0x03, 0x00, 0x00, 0x00,                         // textureQuality 3
    0x01, 0x00, 0x00, 0x00,                         // anisotropicTextures 1
    0x04, 0x00, 0x00, 0x00,                         // antiAliasing 4
    0x01, 0x00, 0x00, 0x00,                         // softParticles true, softVegetation false, align
    0x02, 0x00, 0x00, 0x00,                         // vSyncCount 2
    0x00, 0x00, 0x40, 0x3F,                         // lodBias 0.75
    0x05, 0x00, 0x00, 0x00,                         // maximumLODLevel 5
    0x05, 0x00, 0x00, 0x00, 0x55, 0x6C, 0x74, 0x72, 0x61, 0x00, 0x00, 0x00, // name "Ultra", align
    0x06, 0x00, 0x00, 0x00,                         // pixelLightCount 6
    0x01, 0x00, 0x00, 0x00,                         // shadows 1
    0x02, 0x00, 0x00, 0x00,                         // shadowResolution 2
    0x01, 0x00, 0x00, 0x00,                         // shadowProjection 1
    0x02, 0x00, 0x00, 0x00,                         // shadowCascades 2
    0x00, 0x00, 0x96, 0x43,                         // shadowDistance 300
    0x04, 0x00, 0x00, 0x00,                         // blendWeights 4
    0x00, 0x00, 0x00, 0x00,                         // textureQuality 0
    0x03, 0x00, 0x00, 0x00,                         // anisotropicTextures 3
    0x08, 0x00, 0x00, 0x00,                         // antiAliasing 8
    0x00, 0x01, 0x00, 0x00,                         // softParticles false, softVegetation true, align
    0x01, 0x00, 0x00, 0x00,                         // vSyncCount 1
    0x00, 0x00, 0x20, 0x40,                         // lodBias 2.5
    0x03, 0x00, 0x00, 0x00,                         // maximumLODLevel 3
    0x02, 0x00, 0x00, 0x00,                         // m_StrippedMaximumLODLevel 2
};

// What ApplySettings handed to the texture system and the level-of-detail manager.
struct ReceivedValues
{
    std::vector<int> anisotropic;
    std::vector<int> textureLimit;
    std::vector<float> lodBias;
    std::vector<int> maximumLODLevel;
};
ReceivedValues s_Received;

// Records the resolution requests that rebuild the display surface.
class RecordingScreenManager : public ScreenManager
{
public:
    RecordingScreenManager() { SetWidthAndHeight(640, 960); }
    Resolution GetCurrentResolution() const override { return {GetWidth(), GetHeight(), 30}; }
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate) override
    {
        requests.push_back({width, height, refreshRate});
        fullScreenRequests.push_back(fullScreen);
        return true;
    }
    std::vector<Resolution> requests;
    std::vector<bool> fullScreenRequests;
};

class QualitySettingsTests : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        s_Received = {};
        QualityReceivers receivers;
        receivers.setAnisotropicFiltering = [](int mode) { s_Received.anisotropic.push_back(mode); };
        receivers.setMasterTextureLimit = [](int limit) { s_Received.textureLimit.push_back(limit); };
        receivers.setLODBias = [](float bias) { s_Received.lodBias.push_back(bias); };
        receivers.setMaximumLODLevel = [](int level) { s_Received.maximumLODLevel.push_back(level); };
        SetQualityReceivers(receivers);
        m_Screen = new RecordingScreenManager();
        SetScreenManager(m_Screen);
        m_Quality = CreateManager<QualitySettings>(ManagerContext::kQualitySettings);
    }

    void TearDown() override
    {
        SetQualityReceivers(QualityReceivers());
        ReleaseScreenManager();
        SettingsFixture::TearDown();
    }

    // The six default levels with the given level current.
    void UseDefaults(int current)
    {
        m_Quality->Reset();
        m_Quality->SetQualityLevel(current, false);
        s_Received = {};
    }

    // Requests reach the screen manager at the end of the frame.
    size_t SurfaceRebuilds()
    {
        m_Screen->ApplyPendingRequests();
        return m_Screen->requests.size();
    }

    MemoryPlayerPrefs m_Prefs;
    RecordingScreenManager* m_Screen = nullptr;
    QualitySettings* m_Quality = nullptr;
};

TEST_F(QualitySettingsTests, WritesTheTableInStoredOrder)
{
    ASSERT_TRUE(ReadObjectFromBytes(*m_Quality, ToArray(kTwoLevelTable), 0));
    dynamic_array<uint8_t> written(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Quality, written, 0));
    EXPECT_EQ(ToBytes(written), kTwoLevelTable);

    ASSERT_EQ(m_Quality->GetLevels().size(), 2u);
    const QualitySetting& ultra = m_Quality->GetLevels()[1];
    EXPECT_EQ(m_Quality->GetCurrentIndex(), 1);
    EXPECT_EQ(ultra.name, "Ultra");
    EXPECT_EQ(ultra.pixelLightCount, 6);
    EXPECT_FLOAT_EQ(ultra.shadowDistance, 300.0f);
    EXPECT_EQ(ultra.antiAliasing, 8);
    EXPECT_FALSE(ultra.softParticles);
    EXPECT_TRUE(ultra.softVegetation);
    EXPECT_EQ(ultra.vSyncCount, 1);
    EXPECT_FLOAT_EQ(ultra.lodBias, 2.5f);
    EXPECT_EQ(ultra.maximumLODLevel, 3);
    EXPECT_EQ(m_Quality->GetStrippedMaximumLODLevel(), 2);
}

TEST_F(QualitySettingsTests, DefaultTableWritesItsFirstLevel)
{
    m_Quality->Reset();
    dynamic_array<uint8_t> written(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Quality, written, 0));
    const Bytes expectedStart = {
        0x03, 0x00, 0x00, 0x00,                                     // m_CurrentQuality 3
        0x06, 0x00, 0x00, 0x00,                                     // m_QualitySettings: 6 levels
        0x07, 0x00, 0x00, 0x00, 0x46, 0x61, 0x73, 0x74, 0x65, 0x73, 0x74, 0x00, // name "Fastest", align
        0x00, 0x00, 0x00, 0x00,                                     // pixelLightCount 0
        0x00, 0x00, 0x00, 0x00,                                     // shadows 0
        0x00, 0x00, 0x00, 0x00,                                     // shadowResolution 0
        0x01, 0x00, 0x00, 0x00,                                     // shadowProjection 1
        0x01, 0x00, 0x00, 0x00,                                     // shadowCascades 1
        0x00, 0x00, 0x70, 0x41,                                     // shadowDistance 15
        0x01, 0x00, 0x00, 0x00,                                     // blendWeights 1
        0x01, 0x00, 0x00, 0x00,                                     // textureQuality 1
        0x00, 0x00, 0x00, 0x00,                                     // anisotropicTextures 0
        0x00, 0x00, 0x00, 0x00,                                     // antiAliasing 0
        0x00, 0x00, 0x00, 0x00,                                     // softParticles, softVegetation, align
        0x00, 0x00, 0x00, 0x00,                                     // vSyncCount 0
        0x9A, 0x99, 0x99, 0x3E,                                     // lodBias 0.3f
        0x00, 0x00, 0x00, 0x00,                                     // maximumLODLevel 0
        0x04, 0x00, 0x00, 0x00, 0x46, 0x61, 0x73, 0x74,             // name "Fast"
    };
    const Bytes bytes = ToBytes(written);
    ASSERT_GT(bytes.size(), expectedStart.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expectedStart.size())), expectedStart);
    // The table ends with the stripped level, 0 in a new object.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x00, 0x00, 0x00, 0x00}));
}

TEST_F(QualitySettingsTests, TruncatedTableIsRefused)
{
    LogRecorder logs;
    for (size_t cut : {1u, 4u, 70u})
        EXPECT_FALSE(ReadObjectFromBytes(*m_Quality, Truncated(kTwoLevelTable, cut), 0)) << cut;
}

TEST_F(QualitySettingsTests, TypeTreeVersionsAndMetaFlags)
{
    m_Quality->Reset();
    TypeTree tree;
    GenerateTypeTree(*m_Quality, tree, 0);
    EXPECT_EQ(tree.m_Version, 5);
    ASSERT_EQ(tree.m_Children.size(), 3u);
    auto child = tree.m_Children.begin();
    EXPECT_EQ(child->m_Name, "m_CurrentQuality");
    EXPECT_EQ(child->m_MetaFlag & 0x800u, 0x800u);
    ++child;
    EXPECT_EQ(child->m_Name, "m_QualitySettings");
    EXPECT_EQ(child->m_Type, "vector");
    EXPECT_EQ(child->m_MetaFlag & 0x800u, 0x800u);
    const TypeTree& element = child->m_Children.front().m_Children.back();
    EXPECT_EQ(element.m_Type, "QualitySetting");
    EXPECT_EQ(element.m_Version, 2);
    const char* names[] = {"name", "pixelLightCount", "shadows", "shadowResolution", "shadowProjection",
                           "shadowCascades", "shadowDistance", "blendWeights", "textureQuality",
                           "anisotropicTextures", "antiAliasing", "softParticles", "softVegetation",
                           "vSyncCount", "lodBias", "maximumLODLevel"};
    ASSERT_EQ(element.m_Children.size(), std::size(names));
    auto field = element.m_Children.begin();
    for (const char* name : names)
    {
        EXPECT_EQ(field->m_Name, name);
        const uint32_t expectedFlag = std::string(name) == "softVegetation" ? 0x801u : 0x800u;
        EXPECT_EQ(field->m_MetaFlag & 0xFFFu, expectedFlag) << name;
        ++field;
    }
    ++child;
    EXPECT_EQ(child->m_Name, "m_StrippedMaximumLODLevel");
    EXPECT_EQ(child->m_MetaFlag & 0x800u, 0u);
}

TEST_F(QualitySettingsTests, ResetGivesTheSixDefaultLevelsWithGoodCurrent)
{
    m_Quality->Reset();
    EXPECT_EQ(m_Quality->GetQualitySettingsNames(),
              (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    EXPECT_EQ(m_Quality->GetCurrentIndex(), 3);
    const QualitySetting& good = m_Quality->GetCurrent();
    EXPECT_EQ(good.pixelLightCount, 2);
    EXPECT_EQ(good.shadowCascades, 2);
    EXPECT_FLOAT_EQ(good.shadowDistance, 40.0f);
    EXPECT_EQ(good.vSyncCount, 1);
    EXPECT_TRUE(good.softVegetation);
    EXPECT_FALSE(good.softParticles);
    EXPECT_EQ(m_Quality->GetLevels()[0].lodBias, 0.3f);
    EXPECT_EQ(m_Quality->GetLevels()[0].textureQuality, 1);
    EXPECT_EQ(m_Quality->GetLevels()[5].shadowCascades, 4);
    EXPECT_EQ(m_Quality->GetLevels()[5].antiAliasing, 2);
}

TEST_F(QualitySettingsTests, ConsistencyFillsAnEmptyTable)
{
    m_Quality->CheckConsistency();
    EXPECT_EQ(m_Quality->GetLevels().size(), 6u);
    EXPECT_EQ(m_Quality->GetCurrentIndex(), 0);
}

// A one-level table whose values are all out of range; cascades, anti-aliasing
// and blend weights are stepped and all take the given value.
Bytes OutOfRangeTable(int stepped)
{
    Bytes bytes;
    const auto word = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    };
    const auto number = [&word](int value) { word(static_cast<uint32_t>(value)); };
    number(0);                                      // m_CurrentQuality
    number(1);                                      // one level
    word(0x00000001);                               // name of one byte
    word(0x00000058);                               // "X", align
    for (int value : {-2, 3, -1, 2, stepped})       // pixelLightCount .. shadowCascades
        number(value);
    word(0xC0A00000);                               // shadowDistance -5
    for (int value : {stepped, 4, -1, stepped})     // blendWeights .. antiAliasing
        number(value);
    word(0);                                        // soft flags, align
    number(3);                                      // vSyncCount
    word(0xBF800000);                               // lodBias -1
    number(8);                                      // maximumLODLevel
    number(0);                                      // m_StrippedMaximumLODLevel
    return bytes;
}

TEST_F(QualitySettingsTests, ConsistencyBringsEveryValueIntoRange)
{
    struct
    {
        int value, cascades, antiAliasing, blendWeights;
    } const stepped[] = {{-1, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {2, 2, 2, 2}, {3, 2, 2, 2},
                         {4, 4, 4, 4},  {5, 4, 4, 4}, {7, 4, 4, 4}, {8, 4, 8, 4}, {16, 4, 8, 4}};
    for (const auto& step : stepped)
    {
        ASSERT_TRUE(ReadObjectFromBytes(*m_Quality, ToArray(OutOfRangeTable(step.value)), 0));
        m_Quality->CheckConsistency();
        const QualitySetting& checked = m_Quality->GetCurrent();
        EXPECT_EQ(checked.name, "X");
        EXPECT_EQ(checked.shadowCascades, step.cascades) << step.value;
        EXPECT_EQ(checked.antiAliasing, step.antiAliasing) << step.value;
        EXPECT_EQ(checked.blendWeights, step.blendWeights) << step.value;
        EXPECT_EQ(checked.pixelLightCount, 0);
        EXPECT_EQ(checked.shadows, 2);
        EXPECT_EQ(checked.shadowResolution, 0);
        EXPECT_EQ(checked.shadowProjection, 1);
        EXPECT_EQ(checked.shadowDistance, 0.0f);
        EXPECT_EQ(checked.textureQuality, 3);
        EXPECT_EQ(checked.anisotropicTextures, 0);
        EXPECT_EQ(checked.vSyncCount, 2);
        EXPECT_EQ(checked.lodBias, 0.0f);
        EXPECT_EQ(checked.maximumLODLevel, 7);
    }
}

TEST_F(QualitySettingsTests, LoadTakesTheRememberedLevelClampedToTheTable)
{
    const std::pair<int, int> cases[] = {{9, 5}, {-4, 0}, {2, 2}};
    for (const auto& [remembered, expected] : cases)
    {
        m_Prefs.SetInt("ZorvoGraphicsQuality", remembered);
        m_Quality->Reset();
        m_Quality->AfterLoad(1);
        EXPECT_EQ(m_Quality->GetCurrentIndex(), expected) << remembered;
    }
}

TEST_F(QualitySettingsTests, LoadWithoutARememberedLevelKeepsTheStoredOne)
{
    ASSERT_TRUE(ReadObjectFromBytes(*m_Quality, ToArray(kTwoLevelTable), 0));
    m_Quality->CheckConsistency();
    m_Quality->AfterLoad(1);
    EXPECT_EQ(m_Quality->GetCurrentIndex(), 1);
    EXPECT_EQ(s_Received.anisotropic, std::vector<int>{3});
    EXPECT_EQ(s_Received.textureLimit, std::vector<int>{0});
    EXPECT_EQ(s_Received.lodBias, std::vector<float>{2.5f});
    EXPECT_EQ(SurfaceRebuilds(), 0u);
}

TEST_F(QualitySettingsTests, LevelChangesAreClampedAndRemembered)
{
    UseDefaults(5);
    m_Quality->SetQualityLevel(m_Quality->GetCurrentIndex() + 1, false);
    EXPECT_EQ(m_Quality->GetCurrentIndex(), 5);
    EXPECT_EQ(m_Prefs.GetInt("ZorvoGraphicsQuality", -1), 5);
    m_Quality->SetQualityLevel(0, false);
    m_Quality->SetQualityLevel(m_Quality->GetCurrentIndex() - 1, false);
    EXPECT_EQ(m_Quality->GetCurrentIndex(), 0);
    EXPECT_EQ(m_Prefs.GetInt("ZorvoGraphicsQuality", -1), 0);
}

TEST_F(QualitySettingsTests, SurfaceIsRebuiltOnlyForExpensiveChangesOfItsSettings)
{
    // Good (3) and Beautiful (4) differ in anti-aliasing; Fastest (0) and Fast (1) in neither setting.
    const struct
    {
        int from, to;
        bool expensive;
        size_t rebuilds;
    } cases[] = {{3, 4, true, 1}, {3, 4, false, 0}, {0, 1, true, 0}, {2, 3, true, 1}};
    for (const auto& c : cases)
    {
        UseDefaults(c.from);
        m_Screen->requests.clear();
        m_Quality->SetQualityLevel(c.to, c.expensive);
        EXPECT_EQ(SurfaceRebuilds(), c.rebuilds) << c.from << " -> " << c.to;
    }
}

TEST_F(QualitySettingsTests, RebuildRequestsTheCurrentResolutionAgain)
{
    UseDefaults(3);
    m_Quality->SetQualityLevel(4, true);
    ASSERT_EQ(SurfaceRebuilds(), 1u);
    EXPECT_EQ(m_Screen->requests[0].width, 640);
    EXPECT_EQ(m_Screen->requests[0].height, 960);
    EXPECT_EQ(m_Screen->requests[0].refreshRate, 30);
    EXPECT_FALSE(m_Screen->fullScreenRequests[0]);
}

TEST_F(QualitySettingsTests, ApplyHandsTheLevelToTexturesAndLevelOfDetail)
{
    UseDefaults(0);
    m_Quality->SetQualityLevel(4, false);
    EXPECT_EQ(s_Received.anisotropic, std::vector<int>{2});
    EXPECT_EQ(s_Received.textureLimit, std::vector<int>{0});
    EXPECT_EQ(s_Received.lodBias, std::vector<float>{1.5f});
    EXPECT_EQ(s_Received.maximumLODLevel, std::vector<int>{0});
}

TEST_F(QualitySettingsTests, StrippedLevelRaisesTheMaximumWhilePlaying)
{
    ASSERT_TRUE(ReadObjectFromBytes(*m_Quality, ToArray(kTwoLevelTable), 0));
    m_Quality->CheckConsistency();
    ASSERT_TRUE(IsWorldPlaying());
    // Low's 5 is above the stripped 2 and stays; a maximum of 0 is raised to 2.
    m_Quality->SetQualityLevel(0, false);
    m_Quality->SetMaximumLODLevel(0);
    EXPECT_EQ(s_Received.maximumLODLevel, (std::vector<int>{5, 2}));
}

TEST_F(QualitySettingsTests, CheapSettersStoreWithTheirOwnRules)
{
    UseDefaults(3);
    m_Quality->SetShadowCascades(3);
    EXPECT_EQ(m_Quality->GetCurrent().shadowCascades, 2);
    m_Quality->SetShadowCascades(9);
    EXPECT_EQ(m_Quality->GetCurrent().shadowCascades, 4);
    m_Quality->SetShadowDistance(-5.0f);
    EXPECT_EQ(m_Quality->GetShadowDistance(), 0.0f);
    m_Quality->SetShadowProjection(4);
    EXPECT_EQ(m_Quality->GetCurrent().shadowProjection, 1);
    m_Quality->SetPixelLightCount(-3);
    EXPECT_EQ(m_Quality->GetCurrent().pixelLightCount, -3);
    m_Quality->SetSoftVegetation(false);
    EXPECT_FALSE(m_Quality->GetCurrent().softVegetation);
    EXPECT_TRUE(s_Received.lodBias.empty());
    EXPECT_EQ(SurfaceRebuilds(), 0u);
}

TEST_F(QualitySettingsTests, AntiAliasingIsSteppedAndRebuildsOnlyWhenChanged)
{
    const struct
    {
        int value, stored;
        size_t rebuilds;
    } cases[] = {{3, 2, 1}, {16, 8, 1}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        UseDefaults(3);
        m_Screen->requests.clear();
        m_Quality->SetAntiAliasing(c.value);
        EXPECT_EQ(m_Quality->GetCurrent().antiAliasing, c.stored) << c.value;
        EXPECT_EQ(SurfaceRebuilds(), c.rebuilds) << c.value;
    }
    UseDefaults(3);
    m_Screen->requests.clear();
    m_Quality->SetVSyncCount(2);
    EXPECT_EQ(SurfaceRebuilds(), 1u);
}

TEST_F(QualitySettingsTests, AppliedSettersCheckAndApplyWhenChanged)
{
    UseDefaults(3);
    m_Quality->SetLODBias(-2.0f);
    EXPECT_EQ(m_Quality->GetCurrent().lodBias, 0.0f);
    EXPECT_EQ(s_Received.lodBias, std::vector<float>{0.0f});
    m_Quality->SetBlendWeights(3);
    EXPECT_EQ(m_Quality->GetCurrent().blendWeights, 2);
    EXPECT_EQ(s_Received.lodBias.size(), 2u);
    // Unchanged: neither checked nor applied.
    m_Quality->SetBlendWeights(2);
    m_Quality->SetLODBias(0.0f);
    EXPECT_EQ(s_Received.lodBias.size(), 2u);
    m_Quality->SetMaximumLODLevel(9);
    EXPECT_EQ(m_Quality->GetCurrent().maximumLODLevel, 7);
    EXPECT_EQ(s_Received.maximumLODLevel.back(), 7);
    EXPECT_EQ(SurfaceRebuilds(), 0u);
}
}
