#include "ZEDI/Host/KitRendering.h"

#include "Platform/GLES/GLESContext.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

class KitRenderingProjectionTest : public ::testing::TestWithParam<GLES::ClientAPI> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Create(GetParam(), {16, 16}));
        const KitRenderingApi code = {0, GetParam() == GLES::ClientAPI::kES1 ? kKitRenderingApiGles1
                                                                            : kKitRenderingApiGles2};
        ASSERT_EQ(KitSetRenderingApi(&code), 0);
        KitTakeError();
    }

    void TearDown() override
    {
        const KitRenderingApi none = {0, kKitRenderingApiNone};
        KitSetRenderingApi(&none);
    }

    GLES::Context gl;
};

constexpr float kMatrix[16] = {1.5f, 0, 0, 0, 0, -2.0f, 0, 0, 0.25f, -0.125f, 1.001f, 1, 0, 0, -1.0005f, 0};

TEST_P(KitRenderingProjectionTest, LoadsTheFixedFunctionProjectionOnlyOnEs1)
{
    if (GetParam() == GLES::ClientAPI::kES1) {
        ASSERT_EQ(arRenderingSetProjection(kMatrix), 0);
        GLfloat loaded[16] = {};
        glGetFloatv(GL_PROJECTION_MATRIX, loaded);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(loaded[i], kMatrix[i]) << i;
        }
        GLint matrixMode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        EXPECT_EQ(matrixMode, GL_PROJECTION);
    } else {
        EXPECT_EQ(arRenderingSetProjection(kMatrix), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    }
}

INSTANTIATE_TEST_SUITE_P(BothApis, KitRenderingProjectionTest,
                         ::testing::Values(GLES::ClientAPI::kES1, GLES::ClientAPI::kES2));

}  // namespace
