#include "ZEDI/Host/KitPlatformStartup.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Kernels/StageTimers.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitGlFramebufferBinding.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Host/KitRendering.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace {

TEST(KitPlatformStartupTest, StartStopAndRestart)
{
    KitFileTestFolders folders;
    const KitRenderingApi gles2 = {0, kKitRenderingApiGles2};
    KitSetRenderingApi(&gles2);

    ASSERT_EQ(KitPlatformStart(), 0);
    EXPECT_EQ(KitGetRenderingApi()->code, kKitRenderingApiNone);
    EXPECT_TRUE(std::filesystem::is_directory(folders.Caches()));
    EXPECT_EQ(KitGlFramebufferBindingQuery(), static_cast<uint32_t>(GL_FRAMEBUFFER_BINDING));
    EXPECT_EQ(ZEDI::Kit::StageTimerLastDuration(ZEDI::Kit::kStageTimerPixelConversion), -1.0f);
    ZEDIExt* extension = KitRenderingExt();
    EXPECT_NE(extension, nullptr);

    // The camera module exists once.
    EXPECT_EQ(KitPlatformStart(), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);

    EXPECT_EQ(KitRenderingExt(), extension) << "a failed start keeps the extension state";

    EXPECT_EQ(KitPlatformShutdown(), 0);
    EXPECT_EQ(KitRenderingExt(), nullptr);
    EXPECT_EQ(KitPlatformStart(), 0);
    EXPECT_EQ(KitPlatformShutdown(), 0);
}

}  // namespace
