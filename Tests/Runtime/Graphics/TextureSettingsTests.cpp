#include "Runtime/Graphics/TextureSettings.h"

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

struct AnisoCase
{
    int filteringMode;
    int filter;
    int aniso;
    int expected;
};

class TextureAnisoTest : public TextureTest, public ::testing::WithParamInterface<AnisoCase>
{
};

TEST_P(TextureAnisoTest, TheDeviceGetsTheClampedAnisotropy)
{
    const AnisoCase& c = GetParam();
    Texture::SetAnisotropicFiltering(c.filteringMode);
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.GetSettings().m_FilterMode = c.filter;
    texture.GetSettings().m_Aniso = c.aniso;
    m_Device.settings.clear();
    texture.ApplyTextureSettings();
    ASSERT_EQ(m_Device.settings.size(), 1u);
    EXPECT_EQ(m_Device.settings[0].params.anisotropy, c.expected);
    EXPECT_EQ(m_Device.settings[0].filter, c.filter);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureAnisoTest,
                         ::testing::Values(AnisoCase{kAnisoEnable, kTexFilterTrilinear, 0, 1},
                                           AnisoCase{kAnisoEnable, kTexFilterNearest, 4, 1},
                                           AnisoCase{kAnisoEnable, kTexFilterBilinear, 4, 4},
                                           AnisoCase{kAnisoEnable, kTexFilterBilinear, 30, 16},
                                           AnisoCase{kAnisoForceEnable, kTexFilterBilinear, 1, 9},
                                           AnisoCase{kAnisoForceEnable, kTexFilterBilinear, 12, 12},
                                           AnisoCase{kAnisoForceEnable, kTexFilterBilinear, 30, 16},
                                           AnisoCase{kAnisoDisable, kTexFilterTrilinear, 8, 1}));

TEST_F(TextureTest, ChangingTheFilteringModeReappliesEveryLiveTexture)
{
    Texture2D& first = MakeTexture2D(4, 4, kTexFormatRGBA32);
    Texture2D& second = MakeTexture2D(4, 4, kTexFormatRGBA32);
    first.GetSettings().m_Aniso = 2;
    second.GetSettings().m_Aniso = 2;
    Texture::SetAnisotropicFiltering(kAnisoForceEnable);
    ASSERT_EQ(m_Device.settings.size(), 2u);
    EXPECT_EQ(m_Device.settings[0].params.anisotropy, 9);
    int minimum = 0, maximum = 0;
    TextureSettings::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 9);
    EXPECT_EQ(maximum, 16);
    Texture::SetAnisotropicFiltering(kAnisoForceEnable);
    EXPECT_EQ(m_Device.settings.size(), 2u);
}

TEST_F(TextureTest, SettersReachTheDeviceOnlyWhenTheValueChanges)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32, kTextureCreateMipMap);
    texture.SetFilterMode(kTexFilterBilinear);
    texture.SetAnisoLevel(1);
    texture.SetMipMapBias(0.0f);
    texture.SetWrapMode(kTexWrapRepeat);
    texture.SetStoredColorSpace(0);
    EXPECT_TRUE(m_Device.settings.empty());
    texture.SetWrapMode(kTexWrapClamp);
    ASSERT_EQ(m_Device.settings.size(), 1u);
    EXPECT_EQ(m_Device.settings[0].texture, texture.GetTextureID());
    EXPECT_EQ(m_Device.settings[0].params.wrap, kTexWrapClamp);
    EXPECT_TRUE(m_Device.settings[0].params.hasMipMaps);
    texture.SetFilterMode(kTexFilterNearest);
    texture.SetMipMapBias(1.0f);
    EXPECT_EQ(m_Device.settings.size(), 3u);
}

TEST_F(TextureTest, SettingsAlsoReachThePaddedCopy)
{
    Texture2D& texture = MakeTexture2D(3, 3, kTexFormatRGBA32);
    texture.UploadImageToDevice(false);
    m_Device.settings.clear();
    texture.SetWrapMode(kTexWrapClamp);
    ASSERT_EQ(m_Device.settings.size(), 2u);
    EXPECT_EQ(m_Device.settings[1].texture, texture.GetPaddedTextureID());
}

TEST_F(TextureTest, TheConsistencyCheckRepairsOutOfRangeModes)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.GetSettings().m_WrapMode = 5;
    texture.GetSettings().m_FilterMode = -3;
    texture.GetSettings().m_Aniso = 99;
    texture.CheckConsistency();
    EXPECT_EQ(texture.GetWrapMode(), 1);
    EXPECT_EQ(texture.GetFilterMode(), 0);
    EXPECT_EQ(texture.GetAnisoLevel(), 99);
}

TEST_F(TextureTest, AnisoLimitsOutsideTheRangeAreReportedAndKept)
{
    TextureSettings::SetAnisoLimits(0, 17);
    EXPECT_EQ(m_Log.WithMessage("gUserMinAniso < 1").size(), 1u);
    EXPECT_EQ(m_Log.WithMessage("gUserMaxAniso > 16").size(), 1u);
    int minimum = 0, maximum = 0;
    TextureSettings::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 17);
}

TEST_F(TextureTest, TheMasterLimitReuploadsAtOnceOnlyWhenAsked)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32, kTextureCreateMipMap);
    texture.UploadImageToDevice(false);
    Texture::SetMasterTextureLimit(1, false);
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    Texture::SetMasterTextureLimit(2, true);
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    EXPECT_EQ(m_Device.uploads[1].masterTextureLimit, 2);
    Texture::SetMasterTextureLimit(2, true);
    EXPECT_EQ(m_Device.uploads.size(), 2u);
    Texture::ReloadAllTextures();
    EXPECT_EQ(m_Device.uploads.size(), 3u);
}

TEST_F(TextureTest, BindingEnvironmentsHearOfMipBiasChanges)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    TexEnv environment(kTexDim2D);
    Vector4f texelInfo;
    environment.AssignTexture2D(&texture, texelInfo, -1);
    EXPECT_FLOAT_EQ(texelInfo.x, 0.25f);
    EXPECT_FLOAT_EQ(texelInfo.z, 4.0f);
    texture.SetMipMapBias(-1.5f);
    EXPECT_FLOAT_EQ(environment.GetMipBias(), -1.5f);
    EXPECT_EQ(environment.GetTextureID(), texture.GetTextureID());
}

TEST_F(TextureTest, ADestroyedTextureLeavesItsEnvironmentsUnlinked)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    TexEnv environment(kTexDim2D);
    Vector4f texelInfo;
    environment.AssignTexture2D(&texture, texelInfo, -1);
    EXPECT_TRUE(environment.IsLinkedToTexture());
    DestroyTexture(texture);
    EXPECT_FALSE(environment.IsLinkedToTexture());
}
