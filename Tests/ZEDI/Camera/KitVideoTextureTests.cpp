#include "ZEDI/Camera/KitVideoTexture.h"

#include "Platform/GLES/GLESContext.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Host/KitExtensions.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(KitNextPowerOfTwoTest, RoundsUpWithinRange)
{
    const struct {
        uint32_t n;
        uint32_t expected;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {480, 512}, {640, 1024}, {65536, 65536}, {65537, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(KitNextPowerOfTwo(c.n), c.expected) << c.n;
    }
}

TEST(KitGLFormatTest, MapsLibraryFormats)
{
    const struct {
        uint32_t pixelFormat;
        uint32_t format;
        uint32_t type;
    } cases[] = {
        {kKitCameraPixelGrey8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
        {kKitCameraPixelRgb565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {kKitCameraPixelRgb888, GL_RGB, GL_UNSIGNED_BYTE},
        {kKitCameraPixelRgba8888, GL_RGBA, GL_UNSIGNED_BYTE},
        {kKitCameraPixelRgba5551, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {kKitCameraPixelRgba4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {kKitCameraPixelNv12, 0x0500, 0x0500},
        {kKitCameraPixelYuv420Planar, 0x0500, 0x0500},
        {kKitCameraPixelBgra8888, 0x0500, 0x0500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KitGLFormatOf(c.pixelFormat), c.format) << std::hex << c.pixelFormat;
        EXPECT_EQ(KitGLTypeOf(c.pixelFormat), c.type) << std::hex << c.pixelFormat;
    }
}

TEST(KitVideoProjectionTest, FlipsDepthWithNegativeZeroTranslation)
{
    float matrix[16];
    ASSERT_EQ(KitVideoProjectionInit(matrix), 1);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(matrix[i], expected[i]) << i;
    }
    EXPECT_TRUE(std::signbit(matrix[12]));
    EXPECT_TRUE(std::signbit(matrix[13]));
    EXPECT_FALSE(std::signbit(matrix[14]));
}

class KitVideoTextureGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.Create(GLES::ClientAPI::kES2, {16, 16}));
        SelectApi(kKitRenderingApiGles2);
    }

    void TearDown() override { SelectApi(kKitRenderingApiNone); }

    static void SelectApi(uint32_t code)
    {
        const KitRenderingApi api = {0, code};
        KitSetRenderingApi(&api);
    }

    static KitGlTexture LuminanceRecord(int32_t imageWidth, int32_t imageHeight)
    {
        return {0, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, -1, 1024, 512, imageWidth, imageHeight, nullptr};
    }

    GLES::Context context;
};

TEST_F(KitVideoTextureGLTest, CreatesTextureWithGivenOrNewName)
{
    KitGlTexture texture = LuminanceRecord(640, 480);
    ASSERT_EQ(KitVideoTextureCreate(&texture, 0), 1);
    EXPECT_NE(texture.name, 0u);
    EXPECT_EQ(glIsTexture(texture.name), GL_TRUE);

    GLuint existing = 0;
    glGenTextures(1, &existing);
    KitGlTexture given = LuminanceRecord(640, 480);
    ASSERT_EQ(KitVideoTextureCreate(&given, existing), 1);
    EXPECT_EQ(given.name, existing);
}

TEST_F(KitVideoTextureGLTest, CreationFailsWithoutGlRenderingOrOnGlError)
{
    KitGlTexture texture = LuminanceRecord(640, 480);
    SelectApi(kKitRenderingApiNone);
    EXPECT_EQ(KitVideoTextureCreate(&texture, 0), 0);

    SelectApi(kKitRenderingApiGles2);
    KitGlTexture invalid = LuminanceRecord(640, 480);
    invalid.format = 0x0500;
    EXPECT_EQ(KitVideoTextureCreate(&invalid, 0), 0);
}

TEST_F(KitVideoTextureGLTest, UploadsOnlyFullOrHalfSizedImages)
{
    std::vector<uint8_t> pixels(640 * 480, 7);
    const KitCameraImage image = {640, 480, kKitCameraPixelGrey8, pixels.data(), 640 * 480, 640};
    const struct {
        int32_t width;
        int32_t height;
        int expected;
    } cases[] = {{640, 480, 1}, {320, 240, 1}, {480, 360, 0}, {640, 240, 0}};
    for (const auto& c : cases) {
        KitGlTexture texture = LuminanceRecord(c.width, c.height);
        ASSERT_EQ(KitVideoTextureCreate(&texture, 0), 1);
        texture.pixels = pixels.data();
        EXPECT_EQ(KitVideoTextureUpload(&texture, &image, 0), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(KitGLNoError(), 1);
    }
    KitGlTexture withoutPixels = LuminanceRecord(640, 480);
    ASSERT_EQ(KitVideoTextureCreate(&withoutPixels, 0), 1);
    EXPECT_EQ(KitVideoTextureUpload(&withoutPixels, &image, 1), 0);
}

GLuint CompileOneSamplerProgram()
{
    const char* vertexText = "attribute vec4 p; void main() { gl_Position = p; }";
    const char* fragmentText =
        "precision mediump float; uniform sampler2D onlySampler; void main() { gl_FragColor = texture2D(onlySampler, "
        "vec2(0.5)); }";
    const GLuint program = glCreateProgram();
    const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const char* texts[2] = {vertexText, fragmentText};
    for (int i = 0; i < 2; ++i) {
        const GLuint shader = glCreateShader(kinds[i]);
        glShaderSource(shader, 1, &texts[i], nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

TEST_F(KitVideoTextureGLTest, UploadSetsSamplerEvenAtLocationZero)
{
    const GLuint program = CompileOneSamplerProgram();
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    glUseProgram(program);
    KitGlTexture texture = LuminanceRecord(640, 480);
    ASSERT_TRUE(KitUniformLocation(program, &texture.samplerLocation, "onlySampler"));
    // The only uniform of the program: the location GL gives first.
    EXPECT_EQ(texture.samplerLocation, 0);
    int32_t missing = 0;
    EXPECT_FALSE(KitUniformLocation(program, &missing, "noSuchSampler"));
    EXPECT_EQ(missing, -1);
    texture.unit = 3;
    ASSERT_EQ(KitVideoTextureCreate(&texture, 0), 1);
    std::vector<uint8_t> pixels(640 * 480);
    texture.pixels = pixels.data();
    const KitCameraImage image = {640, 480, kKitCameraPixelGrey8, pixels.data(), 640 * 480, 640};
    ASSERT_EQ(KitVideoTextureUpload(&texture, &image, 0), 1);
    GLint unit = -1;
    glGetUniformiv(program, texture.samplerLocation, &unit);
    EXPECT_EQ(unit, 3);
    glUseProgram(0);
    glDeleteProgram(program);
}

TEST_F(KitVideoTextureGLTest, NoErrorReflectsGlState)
{
    EXPECT_EQ(KitGLNoError(), 1);
    glBindTexture(0x0500, 0);
    EXPECT_EQ(KitGLNoError(), 0);
    EXPECT_EQ(KitGLNoError(), 1);
}

}  // namespace
