#include "Runtime/Graphics/LightmapSettings.h"

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightmapSetup.h"
#include "Runtime/Filters/AdditiveLightmaps.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
template<class T>
T& Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return *object;
}

class LightmapSettingsTest : public ::testing::Test
{
protected:
    LightmapSettingsTest() : m_Settings(Make<LightmapSettings>()), m_Texture(Make<Texture2D>()) {}

    std::vector<LightmapData> Lightmaps(size_t count) const
    {
        LightmapData data;
        data.lightmap = PPtr<Texture2D>(&m_Texture);
        return std::vector<LightmapData>(count, data);
    }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
    LightmapSettings& m_Settings;
    Texture2D& m_Texture;
};

TEST_F(LightmapSettingsTest, ANewLevelHasNoLightmapsAndTheDualMode)
{
    EXPECT_TRUE(m_Settings.GetLightmaps().empty());
    EXPECT_EQ(m_Settings.GetLightmapsMode(), 1);
    EXPECT_EQ(m_Settings.GetLightProbes(), nullptr);
    EXPECT_EQ(m_Settings.GetLightmapTextureIDs(0), (LightmapSettings::TextureIDs{0, 0, 0}));
}

// The table holds each lightmap's device textures, 0 for a missing one, and zeros past its end.
TEST_F(LightmapSettingsTest, TheTextureTableFollowsTheLightmapList)
{
    std::vector<LightmapData> lightmaps = Lightmaps(2);
    lightmaps[1].lightmap = PPtr<Texture2D>();
    lightmaps[1].indirectLightmap = PPtr<Texture2D>(&m_Texture);
    m_Settings.SetLightmaps(lightmaps);
    const TextureID id = m_Texture.GetTextureID();
    ASSERT_NE(id, 0);
    EXPECT_EQ(m_Settings.GetTextureIDTableSize(), 2);
    EXPECT_EQ(m_Settings.GetLightmapTextureIDs(0), (LightmapSettings::TextureIDs{id, 0, 0}));
    EXPECT_EQ(m_Settings.GetLightmapTextureIDs(1), (LightmapSettings::TextureIDs{0, id, 0}));
    EXPECT_EQ(m_Settings.GetLightmapTextureIDs(2), (LightmapSettings::TextureIDs{0, 0, 0}));
    EXPECT_EQ(m_Settings.GetLightmapTextureIDs(-1), (LightmapSettings::TextureIDs{0, 0, 0}));
    m_Settings.SetLightmaps({});
    EXPECT_EQ(m_Settings.GetTextureIDTableSize(), 0);
}

TEST_F(LightmapSettingsTest, AppendingPastTheLimitKeepsWhatFitsAndReports)
{
    m_Settings.SetLightmaps(Lightmaps(250));
    LogRecorder logs;
    m_Settings.AppendLightmaps(Lightmaps(10));
    EXPECT_EQ(m_Settings.GetLightmaps().size(), 254u);
    EXPECT_EQ(m_Settings.GetTextureIDTableSize(), 254);
    EXPECT_EQ(logs.WithMessage("Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending "
                               "only 4 lightmaps. Objects that use lightmaps past that limit won't get proper "
                               "lightmaps.")
                  .size(),
              1u);
    m_Settings.AppendLightmaps(Lightmaps(1));
    EXPECT_EQ(m_Settings.GetLightmaps().size(), 254u);
}

TEST_F(LightmapSettingsTest, AppendingWithinTheLimitAddsEveryLightmap)
{
    m_Settings.SetLightmaps(Lightmaps(3));
    LogRecorder logs;
    m_Settings.AppendLightmaps(Lightmaps(2));
    EXPECT_EQ(m_Settings.GetLightmaps().size(), 5u);
    EXPECT_TRUE(logs.Logs().empty());
}

// The current settings hold two lightmaps; the added level brings three, a
// renderer on its second, one not lightmapped and one on the reserved 254.
TEST_F(LightmapSettingsTest, AnAdditiveLevelsLightmapsFollowTheCurrentOnesAndItsRenderersMoveWithThem)
{
    m_Settings.SetLightmaps(Lightmaps(2));
    SetManagerInContext(ManagerContext::kLightmapSettings, &m_Settings);
    LightmapSettings& added = Make<LightmapSettings>();
    added.SetLightmaps(Lightmaps(3));
    MeshRenderer& lit = AddRenderer<MeshRenderer>(m_Scene.scene.AddObject("Lit"));
    lit.SetLightmapIndex(1);
    MeshRenderer& unlit = AddRenderer<MeshRenderer>(m_Scene.scene.AddObject("Unlit"));
    MeshRenderer& reserved = AddRenderer<MeshRenderer>(m_Scene.scene.AddObject("Reserved"));
    reserved.SetLightmapIndex(254);
    const std::vector<int> loaded = {added.GetInstanceID(), lit.GetInstanceID(), unlit.GetInstanceID(),
                                     reserved.GetInstanceID(), m_Texture.GetInstanceID()};

    // The offset is what the added level's terrains shift their indices by.
    EXPECT_EQ(MergeAdditiveLightmaps(added, loaded), 2);
    EXPECT_EQ(m_Settings.GetLightmaps().size(), 5u);
    EXPECT_EQ(m_Settings.GetTextureIDTableSize(), 5);
    EXPECT_EQ(lit.GetLightmapIndex(), 3);
    EXPECT_EQ(unlit.GetLightmapIndex(), -1);
    EXPECT_EQ(reserved.GetLightmapIndexByte(), 254);
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
}

TEST_F(LightmapSettingsTest, AnAdditiveLevelWithoutLightmapsMovesNothing)
{
    m_Settings.SetLightmaps(Lightmaps(2));
    SetManagerInContext(ManagerContext::kLightmapSettings, &m_Settings);
    LightmapSettings& added = Make<LightmapSettings>();
    MeshRenderer& lit = AddRenderer<MeshRenderer>(m_Scene.scene.AddObject("Lit"));
    lit.SetLightmapIndex(0);

    EXPECT_EQ(MergeAdditiveLightmaps(added, {added.GetInstanceID(), lit.GetInstanceID()}), 0);
    EXPECT_EQ(m_Settings.GetLightmaps().size(), 2u);
    EXPECT_EQ(lit.GetLightmapIndex(), 0);
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
}

// The render loops' lightmap set-up reads the level's table.
class LightmapSetupTest : public LightmapSettingsTest
{
protected:
    LightmapSetupTest() { SetManagerInContext(ManagerContext::kLightmapSettings, &m_Settings); }
    ~LightmapSetupTest() override { SetManagerInContext(ManagerContext::kLightmapSettings, nullptr); }
    static bool Enabled(const char* keyword)
    {
        return (GetEnabledShaderKeywords() & ShaderKeywordBit(GetOrCreateShaderKeyword(keyword))) != 0;
    }
    TextureID Bound(const char* name) const
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinTextureParam(name, index));
        return m_Device.device.GetBuiltinParamValues().texEnvs[index].textureID;
    }
};

TEST_F(LightmapSetupTest, ALightmappedIndexBindsItsTexturesTilingAndMatrix)
{
    Texture2D& indirect = Make<Texture2D>();
    Texture2D& third = Make<Texture2D>();
    std::vector<LightmapData> lightmaps = Lightmaps(2);
    lightmaps[1].indirectLightmap = PPtr<Texture2D>(&indirect);
    lightmaps[1].thirdLightmap = PPtr<Texture2D>(&third);
    m_Settings.SetLightmaps(lightmaps);
    m_Settings.SetLightmapsMode(2);
    const Vector4f tilingOffset(0.5f, 0.25f, 0.125f, 0.75f);
    EXPECT_TRUE(SetupLightmaps(1, tilingOffset, true));
    EXPECT_TRUE(Enabled("LIGHTMAP_ON"));
    EXPECT_FALSE(Enabled("LIGHTMAP_OFF"));
    EXPECT_TRUE(Enabled("DIRLIGHTMAP_ON"));
    EXPECT_FALSE(Enabled("DIRLIGHTMAP_OFF"));
    ASSERT_NE(indirect.GetTextureID(), m_Texture.GetTextureID());
    EXPECT_EQ(Bound("zorvo_Lightmap"), m_Texture.GetTextureID());
    EXPECT_EQ(Bound("zorvo_LightmapInd"), indirect.GetTextureID());
    EXPECT_EQ(Bound("zorvo_LightmapThird"), third.GetTextureID());
    const BuiltinShaderParamValues& values = m_Device.device.GetBuiltinParamValues();
    int vector = -1, matrix = -1;
    ASSERT_TRUE(FindBuiltinVectorParam("zorvo_LightmapST", vector));
    ASSERT_TRUE(FindBuiltinMatrixPropertyParam("zorvo_LightmapMatrix", matrix));
    EXPECT_EQ(values.vectors[vector], tilingOffset);
    EXPECT_FLOAT_EQ(values.matrices[matrix].Get(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(values.matrices[matrix].Get(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(values.matrices[matrix].Get(0, 3), 0.125f);
    EXPECT_FLOAT_EQ(values.matrices[matrix].Get(1, 3), 0.75f);
    EXPECT_FLOAT_EQ(values.matrices[matrix].Get(2, 2), 1.0f);

    m_Settings.SetLightmapsMode(1);
    EXPECT_TRUE(SetupLightmaps(0, tilingOffset, false));
    EXPECT_FALSE(Enabled("DIRLIGHTMAP_ON"));
    EXPECT_TRUE(Enabled("DIRLIGHTMAP_OFF"));
}

// Past the table, without a first lightmap, or not lightmapped at all: the off keywords.
TEST_F(LightmapSetupTest, AnIndexWithoutAFirstLightmapSetsTheOffKeywords)
{
    std::vector<LightmapData> lightmaps = Lightmaps(2);
    lightmaps[1].lightmap = PPtr<Texture2D>();
    lightmaps[1].indirectLightmap = PPtr<Texture2D>(&m_Texture);
    m_Settings.SetLightmaps(lightmaps);
    for (int index : {1, 2, 254, -1})
    {
        SetupLightmaps(0, Vector4f(1, 1, 0, 0), false);
        EXPECT_FALSE(SetupLightmaps(index, Vector4f(1, 1, 0, 0), true)) << index;
        EXPECT_TRUE(Enabled("LIGHTMAP_OFF")) << index;
        EXPECT_FALSE(Enabled("LIGHTMAP_ON")) << index;
        EXPECT_TRUE(Enabled("DIRLIGHTMAP_OFF")) << index;
        EXPECT_FALSE(Enabled("DIRLIGHTMAP_ON")) << index;
    }
}
} // namespace
