#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Runtime/Settings/SettingsTestSupport.h"

namespace
{
using SettingsRegistrationTests = SettingsFixture;

TEST_F(SettingsRegistrationTests, SettingsAreGlobalManagersInTheirSlots)
{
    PlayerSettings* player = CreateManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    BuildSettings* build = CreateManager<BuildSettings>(ManagerContext::kBuildSettings);
    QualitySettings* quality = CreateManager<QualitySettings>(ManagerContext::kQualitySettings);
    const struct
    {
        int classID;
        const char* name;
        const void* created;
        const void* fromContext;
    } cases[] = {{129, "PlayerSettings", player, GetPlayerSettingsPtr()},
                 {141, "BuildSettings", build, GetBuildSettingsPtr()},
                 {47, "QualitySettings", quality, GetQualitySettingsPtr()}};
    for (const auto& c : cases)
    {
        const ClassInfo* info = Object::GetClassInfo(c.classID);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->className, c.name);
        EXPECT_EQ(Object::GetSuperClassID(c.classID), 6) << c.name;
        EXPECT_FALSE(info->isAbstract) << c.name;
        EXPECT_NE(c.created, nullptr) << c.name;
        EXPECT_EQ(c.fromContext, c.created) << c.name;
    }
    EXPECT_TRUE(quality->GetLevels().empty());
}
}
