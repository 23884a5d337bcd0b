#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"
#include "Tests/Support/MemberValueWalk.h"

// A wrap or filter mode outside its enum, stored or set by a script: the load brings it to the nearest mode
// and says so, the setter refuses it and keeps its mode.
TEST_F(TextureTest, ModesOutsideTheirEnumsAreRefusedEitherWay)
{
    using T = Texture2D;
    WalkChoices<T>(m_Log, SettingWalk<T>("Texture", [this]() -> T& { return MakeTexture2D(4, 4, kTexFormatRGBA32); }),
                   {{"m_WrapMode", "wrapMode", [](T& t, int v) { t.SetWrapMode(v); },
                     [](const T& t) { return t.GetWrapMode(); }, kTexWrapRepeat, kTexWrapClamp, {77, 255}},
                    {"m_FilterMode", "filterMode", [](T& t, int v) { t.SetFilterMode(v); },
                     [](const T& t) { return t.GetFilterMode(); }, kTexFilterNearest, kTexFilterTrilinear, {77, 255}}});
}

TEST_F(TextureTest, AStoredModeOutsideItsEnumTakesTheNearestMode)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.SetName("brick");
    texture.GetSettings().m_WrapMode = 77;
    texture.GetSettings().m_FilterMode = -3;
    texture.CheckConsistency();
    EXPECT_EQ(texture.GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(texture.GetFilterMode(), kTexFilterNearest);
    EXPECT_EQ(m_Log.Count("Texture 'brick' holds a stored m_WrapMode of 77, which is not one of 0 to 1; it takes 1."), 1u);
    EXPECT_EQ(m_Log.Count("Texture 'brick' holds a stored m_FilterMode of -3, which is not one of 0 to 2; it takes 0."),
              1u);
}
